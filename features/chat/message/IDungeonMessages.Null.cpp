/*
 * Gives IDungeonMessages a null implementation that marks no invitation and enters no raid: either
 * call just passes its own name to Missing.
 */
#include "core/NullService.h"
#include "features/chat/message/IDungeonMessages.h"

namespace game {

namespace {

class NullDungeonMessages final : public NullService<IDungeonMessages> {
public:
    void MarkDungeonInvite() override { Missing("MarkDungeonInvite"); }
    void EnterDungeon(std::int32_t) override { Missing("EnterDungeon"); }
};

}  // namespace

IDungeonMessages& IDungeonMessages::Null() { return NullInstance<NullDungeonMessages>(); }
ISLAND_SERVICE(IDungeonMessages);

}  // namespace game
