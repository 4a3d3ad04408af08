/*
 * Points the finger at the union button, waits out the end pause, and on exit announces the
 * completion after the base class has done its own exit work.
 */
#include "features/union/UnionGuide.h"

#include <any>
#include <vector>

#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "features/guide/GuideRegistry.h"

namespace game {

engine::Routine UnionGuide::MainGuide() {
    co_await ShowFingerOutMask(GuideTargetID::UnionButton, 0, "", 0);
    co_await WaitForTime(EndPause);
}

void UnionGuide::OnGuideExit() {
    ForceGuideBase::OnGuideExit();
    EventCenter::Invoke(EventNames::FucUnlockGuideComplete);
}

void UnionGuide::Register() { GuideRegistry::Register<UnionGuide>(GuideID::Union); }

}  // namespace game
