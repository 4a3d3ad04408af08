/*
 * Reveals a list of rewards in pages of boxes and hands the shown total to the collect effect at
 * the end. ShowReward is the hub, called on open and by each claim press: it picks the page
 * routine, the single-box routine or the closing routine by how many rewards are left. The page
 * routines take rewards off the front of the shared parameters and add them to _showedReward, so
 * the list itself records the progress. OnClose finishes the display record unless the closing
 * routine has taken that over.
 */
#include "screens/reward/UIActivityReward.h"

#include "assets/AudioPlayer.h"
#include "assets/SkeletonGraphic.h"
#include "core/CoroutineProxy.h"
#include "core/Language.h"
#include "engine/ComponentAt.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/reward/RewardMgr.h"
#include "screens/reward/RewardPreviewItem.h"
#include "state/GameStateUtils.h"
#include "ui/WindowIds.h"
#include "ui/WindowManager.h"

namespace game {

namespace {

void SetChildActive(engine::GameObject* box, std::string_view name, bool active) {
    if (engine::Transform* node = box ? box->transform().Find(name) : nullptr) node->gameObject().SetActive(active);
}

// The mark is found by position, not name, so the order of a box's children matters; a box with
// fewer than three children simply has no mark.
void SetRareMark(engine::GameObject* box, bool active) {
    if (box && box->transform().childCount() > 2) box->transform().GetChild(2)->gameObject().SetActive(active);
}

}  // namespace

engine::Routine UIActivityReward::Show(ParamPtr openParam, CloseCallback onClose) {
    UIManager* ui = UIManager::Instance();
    if (!ui) co_return;
    co_await ui->OpenWin(WindowIds::UIActivityReward, std::move(onClose), std::move(openParam));
}

void UIActivityReward::OnAwake() {
    _multiRewards.clear();
    // The number of children found here is the page size for the window's whole life.
    if (engine::GameObject* multi = engine::ObjectAt(*_transform, "Multi"))
        for (engine::Transform* child : multi->transform().children()) _multiRewards.push_back(&child->gameObject());
    _singleReward = engine::ObjectAt(*_transform, "Single");
    _claim = engine::ObjectAt(*_transform, "Claim");
    _claimTimes = engine::ObjectAt(*_transform, "ClaimTimes");
    if (_claim) {
        _txtClaim = _claim->GetComponentInChildren<engine::ui::Text>(true);
        if (auto* button = _claim->GetComponent<engine::ui::Button>()) button->onClick().AddListener([this] { ShowReward(); });
    }
    if (_claimTimes) _txtClaimTimes = _claimTimes->GetComponentInChildren<engine::ui::Text>(true);
}

void UIActivityReward::OnOpen(const std::shared_ptr<ActivityRewardWinParams>& p) {
    // A new object each time, because the closing routine hands the old one to its record as
    // commonRewardData.
    _showedReward = std::make_shared<RewardData>();
    _isFirstShow = true;
    _closingAfterClaims = false;
    if (_claim) _claim->SetActive(false);
    if (_claimTimes) _claimTimes->SetActive(false);
    if (!p || !p->rewardInfo) {
        LogWrongOpenParams();
        CloseWithoutParam();
        return;
    }
    _rewardParam = p;
    // At least 1, so a window without page boxes does not divide by zero below.
    const int pageSize = std::max(1, PageSize());
    // Rounds up: 8 rewards in 3 boxes give (8 + 3 - 1) / 3 = 3 pages.
    _totalPages = (_rewardParam->Count() + pageSize - 1) / pageSize;
    _curPage = 0;
    ShowReward();
}

void UIActivityReward::OnClose() {
    UIWin::OnClose();
    // Moving the parameters out leaves _rewardParam null, so a later ShowReward returns at once.
    ParamPtr param = std::move(_rewardParam);
    if (!_closingAfterClaims && param && param->rewardInfo && !param->rewardInfo->IsComplete())
        param->rewardInfo->Finish(0);
}

void UIActivityReward::ShowReward() {
    if (!_rewardParam) return;
    const int count = _rewardParam->Count();
    if (count < 1) {
        // Run by CoroutineProxy and not by the window, since this routine closes the window and
        // still has work to do afterwards.
        CoroutineProxy::Start(ShowCollectEffectAndClose());
    } else if (count == 1) {
        StartRoutine(Show1Reward());
    } else {
        // The boxes come from the parameters, which the close takes away.
        EndAtClose(GameStateUtils::DisableInputUntil(ShowMultiRewards()));
    }
}

void UIActivityReward::HideBoxes() {
    if (_singleReward) _singleReward->SetActive(false);
    for (engine::GameObject* box : _multiRewards) box->SetActive(false);
}

// Fills the box while it is hidden and shows it one frame end later, with its number and rare mark
// still off; OpenReward turns those on.
engine::Routine UIActivityReward::PrepareBox(engine::GameObject* box, RewardDetailPtr reward) {
    if (!box) co_return;
    // The box can be destroyed during the wait, so it is reached through a reference that can be
    // tested afterwards.
    engine::Ref<engine::GameObject> alive(box);
    RewardPreviewItem::Of(*box).SetItem(reward);
    SetChildActive(box, "Num", false);
    box->SetActive(false);
    if (auto* spine = box->GetComponent<SkeletonGraphic>()) spine->Initialize(true);
    SetRareMark(box, false);
    co_await engine::EndOfFrame{};
    if (alive) alive->SetActive(true);
}

engine::Routine UIActivityReward::OpenReward(engine::GameObject* box, bool isRare) {
    if (!box) co_return;
    engine::Ref<engine::GameObject> alive(box);
    SetChildActive(box, "Num", true);
    if (auto* spine = box->GetComponent<SkeletonGraphic>()) spine->ChangeAnimation("Openthe", false, 1);
    AudioPlayer::Play("ActivityReward.mp3");
    co_await engine::Seconds{OpenSeconds};
    if (alive) SetRareMark(alive.get(), isRare);
}

engine::Routine UIActivityReward::ShowMultiRewards() {
    engine::Ref<UIActivityReward> self(this);
    HideBoxes();
    const int pageSize = PageSize();
    // The count still includes the page about to be shown, so a count above the page size means
    // another page follows.
    if (_txtClaim)
        _txtClaim->set_text(Language::GetText(_rewardParam->Count() > pageSize ? "Common.continueClaimReward" : "Common.ok"));
    ++_curPage;
    if (_txtClaimTimes) _txtClaimTimes->set_text(Language::GetText("Common.claimedSchedule", _curPage, _totalPages));
    if (_isFirstShow) {
        if (_claim) _claim->SetActive(false);
        if (_claimTimes) _claimTimes->SetActive(false);
    }
    // Fixed before the loop, because the list gets shorter with each pass.
    const int shown = std::min(_rewardParam->Count(), pageSize);
    for (int i = 0; i < shown; ++i) {
        // Index 0 each time: the reward just shown is removed below, which brings the next one to
        // the front.
        RewardDetailPtr reward = _rewardParam->GetRewardDetailData(0);
        _showedReward->AddReward(reward);
        engine::GameObject* box = _multiRewards[static_cast<std::size_t>(i)];
        co_await PrepareBox(box, reward);
        if (!self) co_return;
        _rewardParam->Remove1stData();
        // The rare flag is read before its entry is removed; rewards and flags are separate lists
        // and must advance together. The opening is not awaited, so with a gap of 0.15 s and an
        // opening of 0.3 s neighbouring boxes overlap.
        StartRoutine(OpenReward(box, _rewardParam->IsRare(0)));
        _rewardParam->Remove1stRare();
        co_await engine::Seconds{BoxGapSeconds};
        if (!self) co_return;
    }
    if (_claim) _claim->SetActive(true);
    if (_claimTimes) _claimTimes->SetActive(true);
    _isFirstShow = false;
    co_await RewardMgr::ShowRewardSplitTips(_showedReward);
}

engine::Routine UIActivityReward::Show1Reward() {
    HideBoxes();
    if (_txtClaim) _txtClaim->set_text(Language::GetText("Common.ok"));
    RewardDetailPtr reward = _rewardParam->GetRewardDetailData(0);
    co_await PrepareBox(_singleReward, reward);
    _showedReward->AddReward(reward);
    _rewardParam->Remove1stData();
    if (_claim) _claim->SetActive(true);
    co_await OpenReward(_singleReward, _rewardParam->IsRare(0));
    _rewardParam->Remove1stRare();
    co_await RewardMgr::ShowRewardSplitTips(_showedReward);
}

engine::Routine UIActivityReward::ShowCollectEffectAndClose() {
    // Local copies, because closing the window moves _rewardParam away while this routine still
    // needs the record.
    ParamPtr param = _rewardParam;
    std::shared_ptr<RewardData> showed = _showedReward;
    param->rewardInfo->commonRewardData = showed;
    // Must be set before the close: otherwise OnClose would finish the record at once, ahead of
    // the effect and special windows.
    _closingAfterClaims = true;
    CloseWithoutParam();
    RewardDisplayInfoPtr info = param->rewardInfo;
    // Holds the record itself and not the window, so it can still be finished once the window is
    // gone.
    std::function<void()> finish = [info] { info->Finish(0); };
    engine::Routine special = RewardMgr::TryShowSpecialRewardDisplay(showed, std::move(finish));
    co_await std::move(special);
}

}  // namespace game
