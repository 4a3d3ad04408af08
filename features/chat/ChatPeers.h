#pragma once
// What the chat asks of the unions, which sit beside it: the union manager provides this
// when it is built. Until then the null object answers as a player without a union.

#include <cstdint>
#include <string>
#include <string_view>

namespace game {

// The player's own union as the chat extras carry it.
struct ChatUnionCard {
    std::int32_t id = 0;
    std::string name;
    std::int32_t level = 0;
    std::int32_t joinOp = 0;
    std::int32_t memberCount = 0;
    // The external chat group bound to the union; empty when none.
    std::string groupId;
};

class UnionRecruitExtra;

class IChatUnion {
public:
    static constexpr std::string_view ServiceName = "IChatUnion";
    static IChatUnion& Null();
    virtual ~IChatUnion() = default;

    // UnionManager.JoinUnionChatRoom: when the player has a union, MyChatMgr::JoinRoom
    // with the Union type and the union id in decimal.
    virtual void JoinUnionChatRoom() = 0;
    // UnionManager.IsHaveUnion.
    virtual bool IsHaveUnion() = 0;
    // The player's own position type in the union (Chief 1, Deputy 2, Elder 3, Member 4;
    // 4 for a member without one).
    virtual std::int32_t OwnPosition() = 0;
    // UnionLog.Message of kind UnionChat: "{record time}/{message time}" with the union
    // manager's RecordTime.
    virtual void LogUnionChat(std::int64_t messageTime) = 0;
    virtual ChatUnionCard OwnUnion() = 0;
    // A tap on a union-group invitation: UnionGroupMgr.JoinGroupFromChat.
    virtual void JoinGroupFromChat(const std::string& groupId) = 0;
    // A tap on a recruit post's join action: UnionRecruit.JoinUnionFromGlobalChat. Without
    // the union windows nothing happens.
    virtual void JoinUnionFromRecruit(const UnionRecruitExtra& /*post*/) {}
};

}  // namespace game
