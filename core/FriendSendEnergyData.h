#pragma once
// One friend's free-spin (energy) gift state for today, and the order of the gift list.

#include <cstdint>
#include <memory>
#include <vector>

#include "core/UserId.h"

namespace pb {
class UserfriendItemRsp;
}  // namespace pb

namespace game {

class IFriendEntry;

class FriendSendEnergyData {
public:
    // Status bits of the day.
    static constexpr std::uint16_t SentBit = 1;      // the player sent energy to the friend
    static constexpr std::uint16_t ReceivedBit = 2;  // the friend sent energy to the player
    static constexpr std::uint16_t ClaimedBit = 4;   // the player claimed it

    // The friend-list entry of the uid takes the friend's stars (raising
    // "RefreshFriendStatus" when asked).
    FriendSendEnergyData(const pb::UserfriendItemRsp& rsp, bool invokeRefreshFriendDataEvent);

    UserId Uid = 0;
    // Null while no friend list runs.
    std::shared_ptr<IFriendEntry> FriendData;

    bool CanSend() const { return (_spinStatus & SentBit) == 0; }
    bool Received() const { return (_spinStatus & ReceivedBit) != 0; }
    bool CanClaim() const { return Received() && (_spinStatus & ClaimedBit) == 0; }
    void Send() { _spinStatus |= SentBit; }
    void Claim() { _spinStatus |= ClaimedBit; }
    std::uint16_t SpinStatus() const { return _spinStatus; }

    // 10 online, 5 a social-platform friend, 1 claimable, 1 can send: 0 to 17.
    std::int32_t SortWeight() const;
    std::int32_t StarNum() const;
    bool IsNewFriend() const;

private:
    std::uint16_t _spinStatus = 0;
};

// The gift list: the same uid is equal; new friends first (between two, more stars
// first); then uid 0 first; then the higher sort weight, more stars, the higher uid.
class SendEnergyDataComparer {
public:
    using Entry = std::shared_ptr<FriendSendEnergyData>;

    // Negative when x comes first, 0 when equal, positive when x comes later.
    static int Compare(const FriendSendEnergyData& x, const FriendSendEnergyData& y);
    bool operator()(const Entry& x, const Entry& y) const { return Compare(*x, *y) < 0; }
    static void Sort(std::vector<Entry>& entries);
};

}  // namespace game
