/*
 * Runs the new player's guide through the cash-out page as one coroutine script. MainGuide first
 * claims and shows the guide reward, then goes step by step through the withdraw tab's areas to
 * the lottery tab and its play button. The reward request leaves its outcome in _requestSuc and
 * _rewardData, which the display part then reads. A step may end the guide while it is awaited, so
 * ExitRequested is checked before the next one starts. IsPause tells when the script should hold.
 */
#include "screens/events/cashout/EarningOnlineNoviceGuide.h"

#include <any>

#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/Language.h"
#include "core/UserData.h"
#include "features/events/cashout/EarningOnlineMgr.h"
#include "features/guide/GuideMgr.h"
#include "features/guide/GuideRegistry.h"
#include "features/reward/RewardDisplayInfo.h"
#include "features/reward/RewardMgr.h"
#include "interface.pb.h"
#include "screens/events/cashout/UIEarningOnline.h"
#include "state/Global.h"
#include "ui/Widgets.h"
#include "ui/WindowManager.h"

namespace game::cashout {

// The key picks the text: 3 gives "EarningOnlineNoviceGuide_3".
std::shared_ptr<DialogConfigItem> EarningOnlineNoviceGuide::CreateDialogConfigItem(int key, float offsetY) {
    auto item = std::make_shared<DialogConfigItem>();
    item->Context = widgets::Fmt("EarningOnlineNoviceGuide_{0}", key);
    item->OffsetY = offsetY;
    return item;
}

engine::Routine EarningOnlineNoviceGuide::ShowMaskAndDialog(GuideTargetID targetID, int languagekeyIndex, float offsetY) {
    std::vector<std::shared_ptr<DialogConfigItem>> lines;
    lines.push_back(CreateDialogConfigItem(languagekeyIndex, offsetY));
    co_await ShowDialogListOnMask(std::move(lines), targetID);
}

engine::Routine EarningOnlineNoviceGuide::MainGuide() {
    // Held for the script's life: the manager may let go of the guide first.
    std::shared_ptr<GuideBase> self = shared_from_this();
    // Subscribed before the first wait, so the handler is in place by the time the reward is on
    // display.
    EventCenter::AddListener(EventNames::UIDisplayReward3dClickClaimBtn,
                             {this, &EarningOnlineNoviceGuide::OnDisplayReward3DClickClaimBtn}, WhileRunning());
    co_await ForceGuideBase::MainGuide();
    if (UIManager* ui = UIManager::Instance()) ui->CloseAllWinNotBottom(WinID::None);
    co_await RequestAndShowGuideReward();
    // A step that ended the guide leaves the rest of the script undone.
    if (ExitRequested()) co_return;
    SetMaskActive(true);
    // The next three steps point at areas of the withdraw page. If that tab is already open, this
    // step is skipped.
    if (UIEarningOnline::IsOnAssignPage(EarningOnlineTabType::Lottery))
        co_await ShowFingerWithMask(GuideTargetID::EarningOnlineWithDrawTab, "", 0);
    if (ExitRequested()) co_return;
    co_await ShowMaskAndDialog(GuideTargetID::EarningOnlineInformationArea, 1, 0);
    if (ExitRequested()) co_return;
    co_await ShowMaskAndDialog(GuideTargetID::EarningOnlineQuotaArea, 2, 0);
    if (ExitRequested()) co_return;
    co_await ShowMaskAndDialog(GuideTargetID::EarningOnlineTaskArea, 3, 230);
    if (ExitRequested()) co_return;
    co_await ShowFingerWithMask(GuideTargetID::EarningOnlineLotteryTab, "", 0);
    while (!ExitRequested() && !UIEarningOnline::IsOnAssignPage(EarningOnlineTabType::Lottery)) co_await engine::NextFrame{};
    if (ExitRequested()) co_return;
    co_await ShowMaskAndDialog(GuideTargetID::EarningOnlineLottery, 4, -320);
    if (ExitRequested()) co_return;
    co_await ShowFingerWithMask(GuideTargetID::EarningOnlinePlayBtn, "", 0);
    // Exit is left out if a step has already asked for it.
    if (!ExitRequested()) Exit();
}

// A missing manager, no answer or a refusal ends the guide. A success without rewards just
// returns, and the script goes on.
engine::Routine EarningOnlineNoviceGuide::RequestAndShowGuideReward() {
    std::shared_ptr<GuideBase> self = shared_from_this();
    EarningOnlineMgr* mgr = EarningOnlineMgr::Instance();
    if (!mgr) {
        Exit();
        co_return;
    }
    bool answered = false;
    // The callback writes to a local of this coroutine by reference, so it must not run after the
    // await has finished.
    co_await mgr->RequestInviteReward(EarningOnlineRewardType::GuidReward, 0, 0,
                                      [this, &answered](bool ok, const pb::EarningOnlineRewardRpcRsp* rsp) {
                                          answered = true;
                                          _requestSuc = ok;
                                          // Copies the reward, so it stays usable once the
                                          // response is gone.
                                          if (rsp && rsp->has_reward())
                                              _rewardData = std::make_shared<pb::CommonRewardData>(rsp->reward());
                                      });
    if (!answered || !_requestSuc) {
        Exit();
        co_return;
    }
    if (!_rewardData || _rewardData->reward_size() == 0) co_return;
    // The mask would lie in the way of the reward display, so it is lifted until the claim.
    SetMaskActive(false);
    RewardDisplayInfoPtr info = RewardMgr::GetRewardDisplayInfo(_rewardData.get());
    // Fetches the manager again, since it may have gone during the wait; the worth then falls back
    // to 0.
    const std::int64_t worth = EarningOnlineMgr::Instance() ? EarningOnlineMgr::Instance()->NoviceGuideRewardWorth : 0;
    info->SetExtraMidTag(RewardMiddleAsset);
    info->SetBottomText(
        widgets::Fmt(Language::GetText("EarningOnlineNoviceGuide.GuideReward.Tips"), _rewardData->reward(0).num(), worth));
    // Captures nothing, so it can run even after the guide object is gone.
    info->SetCompleteCallback([] {
        if (GuideMgr::HasInstance()) GuideMgr::Instance().ReportGuide(GuideID::EarningOnlineNovice);
    });
    info->Display();
    for (;;) {
        RewardMgr* rewards = RewardMgr::Instance();
        if (!rewards || !rewards->IsDisplayingReward()) break;
        co_await engine::NextFrame{};
    }
    // Covers a display that ended without the claim press.
    SetMaskActive(true);
}

// The guide can end in the middle of a step, with a dialog or finger still up.
void EarningOnlineNoviceGuide::OnGuideExit() {
    ForceGuideBase::OnGuideExit();
    HideDialog();
    HideFinger();
}

void EarningOnlineNoviceGuide::OnDisplayReward3DClickClaimBtn() { SetMaskActive(true); }

bool EarningOnlineNoviceGuide::IsPause() {
    // Comes first, so a guide that is ending is never held back by the conditions below.
    if (ExitRequested()) return false;
    if (Global::userData && Global::userData->IsOnNoviceGuide()) return true;
    const EarningOnlineMgr* mgr = EarningOnlineMgr::Instance();
    if (!mgr || !mgr->IsActivityOnline()) return true;
    UIManager* ui = UIManager::Instance();
    return !ui || !ui->IsWinShowing(WinID::UIEarningOnline);
}

void EarningOnlineNoviceGuide::Register() {
    // Makes a new guide per call and ignores the arguments.
    GuideRegistry::Register(GuideID::EarningOnlineNovice, [](const std::vector<std::any>&) -> std::shared_ptr<GuideBase> {
        return GuideBase::Make<EarningOnlineNoviceGuide>();
    });
}

}  // namespace game::cashout
