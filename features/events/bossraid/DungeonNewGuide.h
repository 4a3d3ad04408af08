#pragma once
// The boss raid's first-time guide (2, forced), started by the manager after entering the
// raid while it is unfinished: once the raid's main overlay shows, two lines, the summon
// button and the confirmation's open button; it is reported there, before the battle, so
// a player who leaves before the cannon does not see it again. In the battle: a line and
// the finger on the cannon.
//
// The activity list's guide leads to an activity's entrance; this one never needs that
// way (the manager starts it inside the raid), so it stands on the forced base alone.

#include "engine/Routine.h"
#include "features/events/common/EventGuide.h"
#include "features/guide/GuideBase.h"

namespace game::dungeon {

class DungeonNewGuide : public EventGuide<DungeonNewGuide, GuideID::Dungeon> {
public:
    static constexpr int IntroDialog = 110;
    static constexpr int SummonDialog = 111;
    static constexpr int CannonDialog = 113;
    static constexpr float BattleWaitSeconds = 0.1f;

    engine::Routine MainGuide() override;

private:
    engine::Routine OpenDungeon();
    engine::Routine EnterBattle();
    static bool MainShown();
};

}  // namespace game::dungeon
