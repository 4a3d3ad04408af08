/*
 * Runs one coroutine in which each awaited step puts a finger on a button, and the checks between
 * steps stop it once an exit has been requested. A failed request reported on the event bus can
 * ask for that exit from outside the routine, and Exit adds the event the unlock flow listens for.
 */
#include "features/guide/coinmine/OreIslandGuide.h"

#include <string>
#include <vector>

#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/Services.h"
#include "features/guide/GuideRegistry.h"
#include "state/INavigation.h"

namespace game {

engine::Routine OreIslandGuide::MainGuide() {
    EventCenter::AddListener(EventNames::RequestFail, {this, &OreIslandGuide::OnRequestFail}, WhileRunning());
    if (!Services::Get<INavigation>().IsOnBuildPage()) {
        co_await ShowFingerOutMask(GuideTargetID::NaviBuild, 0, std::string(), 0);
        if (ExitRequested()) co_return;
    }
    co_await ShowFingerOutMask(GuideTargetID::SavingPot, 0, std::string(), 0);
    if (ExitRequested()) co_return;
    // The tap only sets the camera off: the claim button is pointed at once the camera has arrived
    // and the button is registered.
    co_await WaitForCameraStatus(CameraStatus::SavingPot);
    co_await WaitForFingerTargetRegister(GuideTargetID::MapGoldClaimBtnn);
    co_await WaitForTime(0.2f);
    co_await ShowFingerWithMask(GuideTargetID::MapGoldClaimBtnn, std::string(), 0);
    if (ExitRequested()) co_return;
    co_await WaitForTime(0.5f);
    co_await WaitForFingerTargetRegister(GuideTargetID::MapGoldUpgradeLevelBtn);
    co_await ShowFingerWithMask(GuideTargetID::MapGoldUpgradeLevelBtn, std::string(), 0);
    if (ExitRequested()) co_return;
    co_await ShowFingerWithMask(GuideTargetID::MapGoldUpgradeEnsureBtn, std::string(), 0);
}

void OreIslandGuide::OnRequestFail(const std::string& path) {
    // The exit check keeps a repeated failure from raising the unlock event twice.
    if (path == MineListPath && !ExitRequested()) Exit();
}

void OreIslandGuide::Exit() {
    ForceGuideBase::Exit();
    EventCenter::Invoke(EventNames::FucUnlockGuideComplete);
}

void OreIslandGuide::Register() { GuideRegistry::Register<OreIslandGuide>(GuideID::OreIsland); }

}  // namespace game
