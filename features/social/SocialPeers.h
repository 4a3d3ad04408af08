#pragma once
// What the friend list and the profile cards ask of chat and unions, which sit beside
// this feature: their managers provide these when they are built. Until then the null
// objects answer as a player without chats or union would.

#include <cstdint>
#include <optional>
#include <string_view>

namespace game {

class ISocialUnion {
public:
    static constexpr std::string_view ServiceName = "ISocialUnion";
    static ISocialUnion& Null();
    virtual ~ISocialUnion() = default;
    // UnionData.IsInUnion / UnionData.UnionId: the player's union.
    virtual bool IsInUnion() = 0;
    virtual std::int32_t UnionId() = 0;
};

class ISocialChat {
public:
    static constexpr std::string_view ServiceName = "ISocialChat";
    static ISocialChat& Null();
    virtual ~ISocialChat() = default;
    // MyChatMgr.HasNewChat: an unread private chat.
    virtual bool HasNewChat() = 0;
    // MyChatMgr.sex: the player's own gender (SexType) as the chat knows it.
    virtual std::optional<std::int32_t> sex() = 0;
    virtual void SetSex(std::int32_t sex) = 0;
    // MyChatMgr.CleanSomeMsgRecord: trims the private chats (the friends' gift list calls
    // it after each load).
    virtual void CleanSomeMsgRecord() = 0;
};

}  // namespace game
