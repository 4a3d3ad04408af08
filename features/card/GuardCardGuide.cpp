/*
 * Plays the guard-card guide as one routine whose steps run strictly in turn, each awaited before
 * the next starts. After a finger step it looks at ExitRequested, so a guide that was left shows
 * no further dialogs. Exit runs the base clean-up first, then reports to the manager and fires the
 * unlock event.
 */
#include "features/card/GuardCardGuide.h"

#include <any>
#include <string>
#include <vector>

#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "features/card/GuardCardMgr.h"
#include "features/guide/GuideRegistry.h"

namespace game {

namespace {

bool HasGroupToShow() {
    GuardCardMgr* cards = GuardCardMgr::Instance();
    // A missing manager counts as no group, so the guide skips the group step and goes on to the
    // reward.
    return cards && cards->HasCardGroupCanGuide();
}

}  // namespace

engine::Routine GuardCardGuide::MainGuide() {
    std::vector<int> intro(1, IntroDialog);
    co_await ShowDialogListOnMask(std::move(intro));
    co_await ShowFingerWithMask(GuideTargetID::MainGuardCardBtn, std::string(), 0);
    if (ExitRequested()) co_return;
    co_await WaitForTime(0.3f);
    std::vector<int> tab(1, TabDialog);
    co_await ShowDialogListOnMask(std::move(tab));
    if (HasGroupToShow()) {
        // The wait comes first because the dialog and finger that follow need the group's target
        // on screen.
        co_await WaitForFingerTargetRegister(GuideTargetID::GuardCardFirstGroup);
        std::vector<int> group(1, GroupDialog);
        co_await ShowDialogListOnMask(std::move(group));
        co_await ShowFingerWithMask(GuideTargetID::GuardCardFirstGroup, std::string(), 0);
        if (ExitRequested()) co_return;
    }
    co_await WaitForTime(0.5f);
    std::vector<int> reward(std::begin(RewardDialogs), std::end(RewardDialogs));
    co_await ShowDialogListOnMask(std::move(reward));
    std::vector<int> last(1, RewardTargetDialog);
    co_await ShowDialogListMaskTarget(GuideTargetID::GuardCardGroupReward, std::move(last));
}

void GuardCardGuide::Exit() {
    ForceGuideBase::Exit();
    if (GuardCardMgr* cards = GuardCardMgr::Instance()) cards->ReportFinishGuide();
    EventCenter::Invoke(EventNames::FucUnlockGuideComplete);
}

void GuardCardGuide::Register() { GuideRegistry::Register<GuardCardGuide>(GuideID::GuardCard); }

}  // namespace game
