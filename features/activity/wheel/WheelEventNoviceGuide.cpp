/*
 * Wraps the base class's guide routine in hiding and showing the main interface, and registers the
 * guide under its id.
 */
#include "features/activity/wheel/WheelEventNoviceGuide.h"

#include <any>
#include <vector>

#include "features/guide/GuideRegistry.h"
#include "state/GameStateMgr.h"

namespace game::activity {

namespace {

void SetMainVisible(bool visible) {
    if (GameStateMgr* states = GameStateMgr::Instance())
        states->UIMainVisible().SetValue(visible, GameStateChannel::WheelEvent);
}

}  // namespace

engine::Routine WheelEventNoviceGuide::MainGuide() {
    SetMainVisible(false);
    // Both visibility calls use the WheelEvent channel, so the second one undoes exactly the hold
    // set by the first.
    co_await ForceGuideBase::MainGuide();
    SetMainVisible(true);
}

void WheelEventNoviceGuide::Register() { GuideRegistry::Register<WheelEventNoviceGuide>(GuideID::WheelEventNovice); }

}  // namespace game::activity
