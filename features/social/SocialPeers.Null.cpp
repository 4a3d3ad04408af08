/*
 * Answers the union and chat queries while no manager provides them: every override goes through
 * Missing with its name, and those that return something give a neutral value. UserCardData::Init
 * counts on sex() being nullopt rather than 0 here, because 0 would read as a man.
 */
#include "core/NullService.h"
#include "features/social/SocialPeers.h"

namespace game {

namespace {

class NullUnion final : public NullService<ISocialUnion> {
public:
    bool IsInUnion() override { return Missing("IsInUnion", false); }
    std::int32_t UnionId() override { return Missing("UnionId", 0); }
};

class NullChat final : public NullService<ISocialChat> {
public:
    bool HasNewChat() override { return Missing("HasNewChat", false); }
    std::optional<std::int32_t> sex() override { return Missing("sex", std::nullopt); }
    void SetSex(std::int32_t) override { Missing("SetSex"); }
    void CleanSomeMsgRecord() override { Missing("CleanSomeMsgRecord"); }
};

}  // namespace

ISocialUnion& ISocialUnion::Null() { return NullInstance<NullUnion>(); }

ISocialChat& ISocialChat::Null() { return NullInstance<NullChat>(); }

ISLAND_SERVICE(ISocialUnion);
ISLAND_SERVICE(ISocialChat);

}  // namespace game
