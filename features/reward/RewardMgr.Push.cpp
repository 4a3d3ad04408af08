// Pushed rewards and the special windows that follow a reward's flight: the part of
// the manager that reaches the window layer and the features beside this one.
#include <array>

#include "assets/TopTip.h"
#include "core/CoroutineProxy.h"
#include "core/IGameStateSwitches.h"
#include "core/KTDebug.h"
#include "core/Services.h"
#include "features/reward/IPayDeliveries.h"
#include "features/reward/IRewardCollectEffect.h"
#include "features/reward/PropertyNames.h"
#include "features/reward/RewardMgr.h"
#include "features/reward/RewardWinParams.h"
#include "features/reward/SpecialRewardWindows.h"
#include "state/GameStateUtils.h"
#include "state/GameTask.h"
#include "state/IGuide.h"
#include "state/INavigation.h"
#include "ui/WindowIds.h"
#include "ui/WindowManager.h"

namespace game {

namespace {

constexpr float kSplitTipSeconds = 5;
constexpr float kAddAssetTipSeconds = 2;

// One such card anywhere in the merged infos is enough to choose the card window.
bool HasSingleCard(const PushRewardShowParam& param) {
    return param.IsContainsReward(PropertyNames::GuardCard) || param.IsContainsReward(PropertyNames::ActionCard);
}

// Params and Result are deduced from the window id alone; type_identity_t keeps the other
// arguments out of deduction, so callers can pass {} or anything convertible. Without a UI manager
// the routine just ends and onClose is not called.
template <class Params, class Result>
engine::Routine OpenWin(WindowId<Params, Result> id, std::type_identity_t<WinCloseCallback<Result>> onClose,
                        std::type_identity_t<Params> params) {
    UIManager* ui = UIManager::Instance();
    if (!ui) co_return;
    co_await ui->OpenWin(id, std::move(onClose), std::move(params));
}

}  // namespace

// An info that a waiting param accepts needs no task of its own, as that param's task is already
// queued.
void RewardMgr::ShowPushReward(PushRewardInfoPtr info) {
    if (!info) return;
    for (const PushRewardShowParamPtr& param : _pushRewardQueue)
        if (param->TryMerge(info)) return;
    _pushRewardQueue.push_back(std::make_shared<PushRewardShowParam>(std::move(info)));
    // There is one task per queued param, but a task shows whatever is at the front, not the param
    // it was created with.
    auto task = GameTask::Create([this] { ShowOldestPushReward(); }, &RewardMgr::PushRewardShowPredicate,
                                 TaskPriority::GetPushReward);
    task->Invoke();
}

// Depends on global services alone and not on the reward, so the same conditions hold back all
// pushed rewards.
bool RewardMgr::PushRewardShowPredicate() {
    return !Services::Get<IGuide>().IsGuidingIncludeOptional() && Services::Get<INavigation>().IsOnWheelPage() &&
           Services::Get<IGameStateSwitches>().ContentEnabled() && !Services::Get<IWheelAutoPlay>().IsAutoPlay();
}

void RewardMgr::ShowOldestPushReward() {
    if (_pushRewardQueue.empty()) return;
    PushRewardShowParamPtr param = std::move(_pushRewardQueue.front());
    // Removed before its window opens, so a push arriving meanwhile starts a new param instead of
    // merging into the one on show.
    _pushRewardQueue.pop_front();
    if (!HasSingleCard(*param)) {
        GameStateUtils::DisableInputUntil(OpenWin(WindowIds::UIGainPushReward, {}, std::move(param)));
        return;
    }
    // Held while the card window opens, not while it shows: it waits for the player's tap.
    GameStateUtils::DisableInputUntil(Services::Get<IRewardCardWindows>().OpenGainCard(param->infoList.front()->Reward));
}

// Entries are pushed one by one: a frame with two cards makes two calls, and the queue decides
// whether they merge.
void RewardMgr::OnWheelCardPush(const Json& frame) {
    const RewardData reward(JsonUtils::GetJson(JsonUtils::GetJson(frame, "data"), "reward"));
    for (const RewardDetailPtr& entry : reward.DetailRwardList)
        if (entry) ShowPushReward(std::make_shared<PushRewardInfo>(entry, nullptr));
}

void RewardMgr::OnAddAssetPush(const Json& frame) {
    const std::string reason = JsonUtils::GetString(frame, "reason");
    if (!reason.empty()) TopTip::ShowTopTip(reason, kAddAssetTipSeconds);
    // Payment frames go on whole to the pay deliveries and build no display info here; their
    // reason tip has been shown by then.
    if (JsonUtils::GetString(frame, "type") == "pay") {
        Services::Get<IPayDeliveries>().OnPaySuccessFromWebSocket(frame);
        return;
    }
    RewardDisplayInfoPtr info = GetRewardDisplayInfo(JsonUtils::GetJson(frame, "data"));
    // With nothing to show, the info is still finished directly, so the totals in the frame reach
    // the user's properties.
    info->Display(info->HasRewardToDisplay());
}

// The order is the order of the windows, pets first and universal cards last. A key added here
// needs a branch in the single-entry overload too, or its entry only waits a frame.
const std::vector<std::string>& RewardMgr::SpecialRewardKeys() {
    static const std::vector<std::string> keys = {
        PropertyNames::Pet,          PropertyNames::PetTrialCard, PropertyNames::ActionCard,
        PropertyNames::GuardCard,    PropertyNames::HeadFrame,    PropertyNames::LimitCardBox,
        PropertyNames::GuardCardBox, PropertyNames::LuckyBox,     PropertyNames::UniversalCard,
    };
    return keys;
}

// The callback also runs for a null reward, so a caller waiting for it is not left hanging.
// Otherwise it comes after the collect effect and the last window.
engine::Routine RewardMgr::TryShowSpecialRewardDisplay(std::shared_ptr<RewardData> reward,
                                                       std::function<void()> onDisplayDone) {
    if (!reward) {
        if (onDisplayDone) onDisplayDone();
        co_return;
    }
    co_await Services::Get<IRewardCollectEffect>().ShowRewardEffect(reward, true);
    // Goes by key and not by the reward's own order: a head frame listed before a pet is still
    // shown after it. Awaiting each entry keeps the windows from overlapping.
    for (const std::string& key : SpecialRewardKeys()) {
        for (const RewardDetailPtr& entry : reward->GetRewardsByType(key)) co_await TryShowSpecialRewardDisplay(entry);
    }
    if (onDisplayDone) onDisplayDone();
}

engine::Routine RewardMgr::TryShowSpecialRewardDisplay(RewardDetailPtr reward) {
    if (!reward) co_return;
    // A reference into the reward stays valid across the awaits, because the coroutine holds the
    // reward as its parameter.
    const std::string& key = reward->PropertyKey();
    if (key == PropertyNames::UniversalCard) {
        co_await Services::Get<IRewardCardWindows>().ShowUniversalCard(reward);
    } else if (key == PropertyNames::LuckyBox) {
        // Shared between the window's callback and this routine, so the flag exists for as long as
        // either of them needs it.
        auto done = std::make_shared<bool>(false);
        std::function<void()> onDone = [done] { *done = true; };
        engine::Routine show =
            OpenWin(WindowIds::UILuckyBox, {}, std::make_shared<LuckyBoxWinParams>(reward, std::move(onDone)));
        // Ends when the open call is through, not when the player is done with the box, hence the
        // second wait below.
        co_await std::move(show);
        // A window that could not be made never calls back.
        const engine::Until finished{[done] {
            UIManager* ui = UIManager::Instance();
            return *done || !ui || !ui->IsWinOpened(WinID::UILuckyBox);
        }};
        co_await finished;
    } else if (key == PropertyNames::GuardCard || key == PropertyNames::ActionCard) {
        co_await Services::Get<IRewardCardWindows>().ShowGainCard(reward);
    } else if (key == PropertyNames::PetTrialCard) {
        co_await Services::Get<IRewardPetWindows>().ShowPetTrialCard(reward);
    } else if (key == PropertyNames::GuardCardBox || key == PropertyNames::LimitCardBox) {
        co_await Services::Get<IRewardCardWindows>().ShowCardBox(reward);
    } else if (key == PropertyNames::Pet) {
        co_await Services::Get<IRewardPetWindows>().OnPetRewardDisplay(reward);
    } else if (key == PropertyNames::HeadFrame) {
        // The same wait as for the lucky box, but ended by the window's close callback, as the
        // params here are just the reward.
        auto closed = std::make_shared<bool>(false);
        UIWin::CloseCallback onClose = [closed](const WinClosed<>&) { *closed = true; };
        engine::Routine show = OpenWin(WindowIds::UIGainHeadFrame, std::move(onClose), reward);
        co_await std::move(show);
        // A window that could not be made never calls back.
        const engine::Until gone{[closed] {
            UIManager* ui = UIManager::Instance();
            return *closed || !ui || !ui->IsWinOpened(WinID::UIGainHeadFrame);
        }};
        co_await gone;
    } else {
        // Other keys have no window and cost one frame.
        co_await engine::NextFrame{};
    }
}

engine::Routine RewardMgr::ShowRewardSplitTips(std::shared_ptr<const RewardData> reward) {
    if (!reward) co_return;
    for (const RewardDetailPtr& entry : reward->DetailRwardList) {
        // Entries that have not been split have no sub-rewards to name, so they are passed over
        // without a tip or a wait.
        if (!entry || !entry->IsSplitable() || entry->actualRewardList.empty()) continue;
        TopTip::ShowTopTip(entry->GetRewardSplitTips(), kSplitTipSeconds);
        // Spreads the tips over successive frames instead of raising them all in one.
        co_await engine::NextFrame{};
    }
}

}  // namespace game
