/*
 * Runs the lottery's stage bar: the total draw count fills a slider, and each box pays out its
 * stage once that count reaches its need. Boxes keep little state of their own; whether one can be
 * claimed comes from the manager's live count and the claimed flag in its data. A tap that passes
 * all checks sends a claim, whose reply updates just that box. The bar reacts to progress and
 * claim events while enabled, and rebuilds itself through InitUI, which relies on the child
 * lookups done in OnAwake.
 */
#include "screens/events/lottery/UIHammyLotteryProgress.h"

#include "assets/AudioPlayer.h"
#include "assets/TopTip.h"
#include "core/DaySignUtils.h"
#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/Language.h"
#include "engine/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "screens/reward/RewardTargetProgressSlider.h"
#include "ui/UIFillSlicedImage.h"
#include "features/events/lottery/HammyLotteryMgr.h"
#include "screens/events/lottery/LotteryUi.h"
#include "state/BackInfo.h"
#include "state/GameStateUtils.h"
#include "ui/SkinUIMgr.h"
#include "ui/StageRewardBubble.h"
#include "ui/TapShowItem.h"
#include "ui/Widgets.h"
#include "ui/WindowManager.h"

namespace game::lottery {

namespace {

using ui::Mgr;
using namespace widgets;

}  // namespace

// ---- box ----

void UIHammyLotteryRewardBox::Awake() {
    _numText = widgets::Find<engine::ui::Text>(*this, "Need");
    _hasGetGo = widgets::FindGo(*this, "HasGet");
    _canGetEffectGo = widgets::FindGo(*this, "CanGet");
    _boxImage = gameObject().GetComponent<engine::ui::Image>();
    _boxBtn = gameObject().GetComponent<engine::ui::Button>();
}

// Reaching the need exactly is enough: with a need of 10, the tenth draw makes the box claimable.
// A missing manager or missing data counts as not claimable.
bool UIHammyLotteryRewardBox::CanReward() const {
    const HammyLotteryMgr* mgr = HammyLotteryMgr::Instance();
    return mgr && data() && mgr->Data.LotteryTimes >= data()->NeedNum && !data()->HasClaim;
}

// Covers stages already claimed when the box is filled; a claim made while it is on show hides the
// number in RequstCompleteCallback.
void UIHammyLotteryRewardBox::OnInitBox() {
    if (data() && data()->HasClaim && _numText) _numText->gameObject().SetActive(false);
}

// The order of the checks matters: an ended event comes before everything, and a claim is sent
// only for a stage that is reached and not yet claimed.
void UIHammyLotteryRewardBox::OnClickBox() {
    HammyLotteryMgr* mgr = Mgr();
    if (!mgr || !data()) return;
    if (mgr->ActIsDone()) {
        EventCenter::Invoke(EventNames::HammyPartyActIsDone);
        return;
    }
    // A second tap on the same box closes its bubble. A bubble belonging to another stage does not
    // match the id, so the tap carries on.
    if (StageRewardBubble::IsShowing() && StageRewardBubble::showingIndex() == data()->StageId) {
        StageRewardBubble::Hide();
        return;
    }
    if (data()->HasClaim) {
        TopTip::ShowTopTip(Language::GetText("HammyLottery.HasReward"), HammyLotteryMgr::TipSeconds);
        return;
    }
    if (!CanReward()) {
        ShowRewardPreviewBubble();
        return;
    }
    GameStateUtils::ActiveLoadingUntil(Claim(data()->StageId));
}

engine::Routine UIHammyLotteryRewardBox::Claim(int stageId) {
    // The reply can arrive after the box has been destroyed, so the callback holds a Ref and tests
    // it instead of using a bare this.
    engine::Ref<UIHammyLotteryRewardBox> self(this);
    HammyLotteryMgr* mgr = Mgr();
    if (!mgr) co_return;
    std::function<void(bool)> answer = [self](bool ok) {
        if (self) self->RequstCompleteCallback(ok);
    };
    co_await mgr->RequstStageReward(stageId, std::move(answer));
}

// A failed claim changes nothing, so the box stays claimable and can be tapped again.
void UIHammyLotteryRewardBox::RequstCompleteCallback(bool isSuc) {
    if (!isSuc) return;
    // Setting the flag turns CanReward false, which stops a later OnWinChange from lighting the
    // effect again.
    if (_data) _data->HasClaim = true;
    Show(_hasGetGo.get(), true);
    if (_numText) _numText->gameObject().SetActive(false);
    Show(_canGetEffectGo.get(), false);
}

// Opening and closing share one handler because either can change which window is current.
void UIHammyLotteryRewardBox::OnBoxItemEnable() {
    EventCenter::AddListener(EventNames::OpenWindow, {this, &UIHammyLotteryRewardBox::OnWinChange}, WhileEnabled());
    EventCenter::AddListener(EventNames::CloseWindow, {this, &UIHammyLotteryRewardBox::OnWinChange}, WhileEnabled());
}

// The claimable effect shows only while the board is the current window. On return it is worked
// out afresh, so draws made in the meantime count.
void UIHammyLotteryRewardBox::OnWinChange(const BackInfo&) {
    UIManager* ui = UIManager::Instance();
    if (!ui || ui->CurrentWinId() != WinID::UIHammyLotteryPanel) {
        Show(_canGetEffectGo.get(), false);
        return;
    }
    if (data()) Show(_canGetEffectGo.get(), CanReward());
}

// ---- bar ----

void UIHammyLotteryProgress::OnAwake() {
    _targetSlider = gameObject().GetComponent<RewardTargetProgressSlider>();
    _curProgressText = widgets::Find<engine::ui::Text>(*this, "ProgressBox/Progress");
    _bigRewardBtn = widgets::Find<engine::ui::Button>(*this, "BigBox/BigReward");
    _bigRewardPreview = widgets::Find<UIBigRewardPreview>(*this, "BigPreview");
    // These lookups start from the preview, not from the bar, so the paths are relative to the
    // preview's own object.
    if (_bigRewardPreview) {
        _bigRewardPreview->_currentProgressText = widgets::Find<engine::ui::Text>(*_bigRewardPreview, "Title");
        if (engine::GameObject* list = widgets::FindGo(*_bigRewardPreview, "List"))
            _bigRewardPreview->_previewTrans = &list->transform();
        _bigRewardPreview->_previewItemPrefab = widgets::FindGo(*_bigRewardPreview, "Templates/Item");
        _bigRewardPreview->_tapShowItem = _bigRewardPreview->gameObject().GetComponent<TapShowItem>();
    }
    if (_targetSlider) {
        _targetSlider->_progressSlicedImage = widgets::Find<UIFillSlicedImage>(*this, "Fill");
        _targetSlider->_itemParentTrans = widgets::Find<engine::ui::RectTransform>(*this, "Items");
        _targetSlider->_originItemGO = widgets::FindGo(*this, "Items/Item");
        _targetSlider->SetValue(0, false);
    }
    engine::Ref<UIHammyLotteryProgress> self(this);
    widgets::OnClick(_bigRewardBtn.get(), [self] {
        if (self) self->OnBigRewardBtnClick();
    });
    // The party's skin colours the fill; without the skin the bar keeps its built-in one.
    if (const SkinUIMgr* skins = SkinUIMgr::Instance(); skins && _targetSlider && _targetSlider->_progressSlicedImage)
        if (auto sprite = skins->GetSprite("hammyParty", "lottery_progress_green"))
            _targetSlider->_progressSlicedImage->set_sprite(std::move(sprite));
}

void UIHammyLotteryProgress::OnItemEnable() {
    EventCenter::AddListener(EventNames::HammyPartyClaimStageReward, {this, &UIHammyLotteryProgress::OnClaimDone},
                             WhileEnabled());
    EventCenter::AddListener(EventNames::HammyPartyUpdateProgress, {this, &UIHammyLotteryProgress::OnUpdateProgress},
                             WhileEnabled());
}

std::string UIHammyLotteryProgress::StageText() const {
    const HammyLotteryMgr* mgr = HammyLotteryMgr::Instance();
    if (!mgr) return {};
    return std::to_string(mgr->CurrentStageLevel()) + "/" + std::to_string(mgr->ToatalStageLevel());
}

// With no current group the bar is left as it stands. The targets are stored before the base class
// builds from them, and the count is applied last. This also runs after a claim inside an
// unfinished group, so the daily routine is started again each time and must limit itself.
void UIHammyLotteryProgress::InitUI(bool showBool) {
    HammyLotteryMgr* mgr = Mgr();
    const HammyStageRewardGroupData* group = mgr ? mgr->GetCurStageRewardGroupData() : nullptr;
    if (!group) return;
    _rewardTargetList = group->StageRewardItemList;
    UIBigRewardProgressBase::InitUI(showBool);
    OnUpdateProgress();
    StartRoutine(ShowBigRewardOnceADay());
}

// The day is checked after the wait and marked before the preview opens, so when two calls of
// InitUI overlap, the first routine to wake uses up the day and the second ends quietly.
engine::Routine UIHammyLotteryProgress::ShowBigRewardOnceADay() {
    co_await engine::Seconds{1.2f};
    auto days = DaySignUtils::Instance();
    if (!days || !days->IsFreshDay(DayMark)) co_return;
    days->SetFinishDay(DayMark);
    OnBigRewardBtnClick();
}

// The preview receives a pointer to the reward list, not a copy, along with the stage text.
void UIHammyLotteryProgress::OnBigRewardBtnClick() {
    HammyLotteryMgr* mgr = Mgr();
    if (mgr && _bigRewardPreview) _bigRewardPreview->Show(&mgr->FinalStageRewards(), StageText());
}

// Slider and label both take the raw draw count: after 12 draws the label reads "12", while
// StageText counts stages.
void UIHammyLotteryProgress::OnUpdateProgress() {
    HammyLotteryMgr* mgr = Mgr();
    if (!mgr) return;
    const std::int32_t times = mgr->Data.LotteryTimes;
    if (_targetSlider) {
        _targetSlider->SetValue(times, true);
        _targetSlider->RefreshItems();
    }
    if (_curProgressText) _curProgressText->set_text(std::to_string(times));
}

// A finished group plays its sound and hides the items without calling InitUI here; otherwise the
// same group is rebuilt from the manager's data.
void UIHammyLotteryProgress::OnClaimDone(const bool& groupDone) {
    if (groupDone) {
        AudioPlayer::Play(ClaimSound);
        StartRoutine(HideItems());
    } else {
        InitUI(true);
    }
}

}  // namespace game::lottery
