#pragma once
// One friend's free-spin status for today: who sent, who claimed, joined with the
// friend's record. The bits are the server's; the client sets sent and claimed on its
// own copy after a successful request instead of reloading the list.

#include <cstdint>
#include <memory>

#include "core/UserId.h"
#include "features/social/FriendData.h"

namespace pb {
class UserfriendItemRsp;
}

namespace game {

class FriendSendEnergyData : public IFriendData {
public:
    static constexpr std::uint16_t SentBit = 1;
    static constexpr std::uint16_t ReceivedBit = 2;
    static constexpr std::uint16_t ClaimedBit = 4;

    FriendSendEnergyData(UserId uid, std::uint16_t status, std::shared_ptr<FriendData> friendData);
    // From a status list entry: the uid's low 32 bits, the friend's record (a placeholder
    // for an unknown user), its stars refreshed without an event when above 0.
    static std::shared_ptr<FriendSendEnergyData> From(const pb::UserfriendItemRsp& item);

    UserId Uid = 0;
    // The friend's record (the record's own name cannot be a member's in C++).
    std::shared_ptr<FriendData> GetFriendData() const override { return _friendData; }

    std::uint16_t SpinStatus() const { return _spinStatus; }
    bool CanClaim() const { return (_spinStatus & (ReceivedBit | ClaimedBit)) == ReceivedBit; }
    bool CanSend() const { return (_spinStatus & SentBit) == 0; }
    bool Received() const { return (_spinStatus & ReceivedBit) != 0; }
    void MarkSent() { _spinStatus |= SentBit; }
    void MarkClaimed() { _spinStatus |= ClaimedBit; }
    // 10 online, 5 platform friend, 1 claimable, 1 sendable.
    std::int32_t SortWeight() const;
    bool IsPlatformFriend() const;
    bool IsNewFriend() const;
    std::int32_t StarNum() const;

private:
    std::shared_ptr<FriendData> _friendData;
    std::uint16_t _spinStatus = 0;
};

// The list order: new friends first (between two new ones more stars first), then the
// NPC (uid 0), then the higher weight, more stars, the higher uid. A strict weak order:
// records of one user compare equal.
struct SendEnergyDataComparer {
    bool operator()(const FriendSendEnergyData& a, const FriendSendEnergyData& b) const;
    bool operator()(const std::shared_ptr<FriendSendEnergyData>& a,
                    const std::shared_ptr<FriendSendEnergyData>& b) const {
        return (*this)(*a, *b);
    }
};

}  // namespace game
