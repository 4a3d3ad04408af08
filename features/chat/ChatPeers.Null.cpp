/*
 * Stands in for the union service until a real one is provided: each override reports its name
 * through Missing, and the queries answer as for a player without a union. JoinUnionFromRecruit
 * keeps the interface's empty default.
 */
#include "core/NullService.h"
#include "features/chat/ChatPeers.h"

namespace game {

namespace {

class NullUnion final : public NullService<IChatUnion> {
public:
    void JoinUnionChatRoom() override { Missing("JoinUnionChatRoom"); }
    bool IsHaveUnion() override { return Missing("IsHaveUnion", false); }
    std::int32_t OwnPosition() override { return Missing("OwnPosition", 0); }
    void LogUnionChat(std::int64_t) override { Missing("LogUnionChat"); }
    ChatUnionCard OwnUnion() override { return Missing<ChatUnionCard>("OwnUnion"); }
    void JoinGroupFromChat(const std::string&) override { Missing("JoinGroupFromChat"); }
};

}  // namespace

IChatUnion& IChatUnion::Null() { return NullInstance<NullUnion>(); }

ISLAND_SERVICE(IChatUnion);

}  // namespace game
