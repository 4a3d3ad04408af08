#pragma once
// What core's records read of one friend-list entry (friends and union members). The
// friend subsystem's FriendData implements it and its FriendMgr hands entries out
// through the friends service (IFriends::GetFriendByUid).

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>

namespace game {

class PlayerBaseData;

// The source of a friendship.
enum class FriendType : std::int32_t { FBandTencent = 1, SocialInvite = 11, Union = 101 };

class IFriendEntry {
public:
    virtual ~IFriendEntry() = default;

    virtual std::shared_ptr<PlayerBaseData> BaseData() const = 0;
    virtual std::string Name() const = 0;
    virtual std::int32_t StarNum() const = 0;
    virtual bool IsNewFriend() const = 0;
    virtual bool isOnline() const = 0;
    virtual std::string familyName() const = 0;  // union name
    virtual std::int32_t familyIcon() const = 0;  // union flag id
    // Whether the friend has any of the types.
    virtual bool IsType(std::initializer_list<FriendType> types) const = 0;
    // Takes a positive star count into the player record and, when asked, raises
    // "RefreshFriendStatus".
    virtual void RefreshData(std::int32_t starNum, bool invokeRefreshEvent) = 0;
};

}  // namespace game
