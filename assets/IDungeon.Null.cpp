/*
 * Gives IDungeon its fallback: the three queries hand Missing their own name and false, so callers
 * carry on as if outside a raid.
 */
#include "assets/IDungeon.h"

#include "core/NullService.h"

namespace game {

namespace {

class NullDungeon final : public NullService<IDungeon> {
public:
    bool HasBattleView() override { return Missing("HasBattleView", false); }
    bool IsGuiding() override { return Missing("IsGuiding", false); }
    bool IsInBattle() override { return Missing("IsInBattle", false); }
};

}  // namespace

IDungeon& IDungeon::Null() { return NullInstance<NullDungeon>(); }
ISLAND_SERVICE(IDungeon);

}  // namespace game
