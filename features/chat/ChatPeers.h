#pragma once
// What the chat asks of the unions, which sit beside it: the union manager provides this
// when it is built. Until then the null object answers as a player without a union.

#include <cstdint>
#include <string_view>

namespace game {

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
};

}  // namespace game
