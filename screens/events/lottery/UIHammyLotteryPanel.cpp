/*
 * Runs the lottery board: it fills the ring of cells, sends a light round it for a draw and opens
 * the reward window once the light has landed. PlayMoveHander takes the cost off the cake count
 * and starts two routines, the request on the manager and the light on this panel. The result
 * arrives as an event and sets _resultData and _targetIndex, which the light reads as it moves,
 * and OnMoveDone closes the draw. _isPlaying bars a second draw meanwhile. The lit place is kept
 * in the manager, so it does not go with the panel. A marquee of players' prizes runs alongside.
 */
#include "screens/events/lottery/UIHammyLotteryPanel.h"

#include <algorithm>

#include "assets/AudioPlayer.h"
#include "assets/TopTip.h"
#include "core/CoroutineProxy.h"
#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/KTDebug.h"
#include "core/Language.h"
#include "core/Services.h"
#include "core/LanguageController.h"
#include "core/StringUtils.h"
#include "core/Utils.Images.h"
#include "core/Utils.Text.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITweens.h"
#include "features/adverts/SceneSubsidyMgr.h"
#include "features/reward/PropertyUtils.h"
#include "features/union/IShopItemDesc.h"
#include "features/reward/RewardDisplayInfo.h"
#include "features/reward/RewardWinParams.h"
#include "screens/events/lottery/LotteryUi.h"
#include "screens/events/lottery/UIHammyLotteryProgress.h"
#include "screens/reward/RewardCollectEffect.h"
#include "screens/reward/RewardPreviewItem.h"
#include "state/GameCamera.h"
#include "state/GameStateMgr.h"
#include "state/Global.h"
#include "ui/MarkupText.h"
#include "ui/UICdnImage.h"
#include "ui/UISimpleRuleWin.h"
#include "ui/Widgets.h"
#include "ui/WindowIds.h"
#include "ui/WindowManager.h"
#include "interface.pb.h"

namespace game::lottery {

namespace {

constexpr float TipSeconds = 2;

using namespace widgets;
using ui::Mgr;

}  // namespace

// ---- cell ----

void UIHammyLotteryGridItem::SetItem(const HammyGridItemData& data) {
    // Keeps a copy, which OnClick reads later. Data with no Reward leaves the preview showing what
    // it had.
    _data = data;
    if (!_rewardItem) _rewardItem = Find<RewardPreviewItem>(*this, "Reward");
    if (_rewardItem && data.Reward) _rewardItem->SetItem(data.Reward);
}

void UIHammyLotteryGridItem::SetFocus(bool focus) {
    if (!_normalGo) _normalGo = FindGo(*this, "Normal");
    if (!_activeGo) _activeGo = FindGo(*this, "Active");
    Show(_activeGo.get(), focus);
    Show(_normalGo.get(), !focus);
}

bool UIHammyLotteryGridItem::IsFocused() const { return _activeGo && _activeGo->activeSelf(); }

void UIHammyLotteryGridItem::OnClick() {
    // A cell not yet filled, or one of Level 2 or lower, gives no tip; Level 3 is the first that
    // does.
    if (!_data || _data->Level <= 2) return;
    if (!_normalGo) _normalGo = FindGo(*this, "Normal");
    const engine::Vector3 at = _normalGo ? _normalGo->transform().position() : transform().position();
    Services::Get<IShopItemDesc>().Show(at, Language::GetText("HammyLottery.BigRewardTips"), 0);
}

// ---- marquee ----

HammyLotteryTopMessage::HammyLotteryTopMessage(const HammyBoardItemData& info) {
    const bool alphabetic = LanguageController::Instance() && LanguageController::Instance()->IsCurrentAlphabeticLanguage();
    // The name comes from other players: shortened, then kept from reading as mark-up.
    const std::string name = MarkupText::Escape(Utils::ShortenNick(info.UserName, 3, alphabetic));
    const std::string prize = info.Reward ? PropertyUtils::GetPropertyNameText(info.Reward->PropertyKey(), info.Reward->SubKey())
                                          : std::string();
    const std::int64_t amount = info.Reward ? info.Reward->Num() : 0;
    Content = Fmt(Language::GetText("HammyLottery.BroadcastTopTips", false), name, prize, amount);
}

HammyLotteryTopTips::HammyLotteryTopTips(engine::Transform* trans) {
    if (!trans) return;
    _strip = &trans->gameObject();
    engine::Transform* content = nullptr;
    for (engine::Transform* child : trans->children())
        if (child->gameObject().name() == "Content") content = child;
    if (!content) return;
    if (auto* rect = content->gameObject().GetComponent<engine::ui::RectTransform>()) ShowTextWidth = rect->rect().width;
    engine::Transform* current = content->Find("Current");
    if (!current) return;
    _moveTextRectTrans = current->gameObject().GetComponent<engine::ui::RectTransform>();
    if (_moveTextRectTrans) TextOriginPos = _moveTextRectTrans->anchoredPosition3D();
    _currentText = current->gameObject().GetComponent<engine::ui::Text>();
    if (engine::Transform* next = current->Find("Next")) _nextText = next->gameObject().GetComponent<engine::ui::Text>();
}

// The modulo takes the list round: at the last message the next is the first, and a lone message
// follows itself. Before the strip has started PlayingIndex is -1, which gives message 0.
const HammyLotteryTopMessage* HammyLotteryTopTips::GetNextMessage() const {
    if (HammyLotteryTopMessageList.empty()) return nullptr;
    const std::size_t next = static_cast<std::size_t>(PlayingIndex + 1) % HammyLotteryTopMessageList.size();
    return &HammyLotteryTopMessageList[next];
}

void HammyLotteryTopTips::InsertNewMsgs(std::vector<HammyLotteryTopMessage> msgs) {
    if (msgs.empty()) return;
    // Copied before the insert, which moves the strings out of msgs.
    const std::string first = msgs.front().Content;
    // New messages go right behind the one on show, so they come up next. With index 2 of five
    // showing, two new ones take places 3 and 4 and the old 3 becomes 5; with PlayingIndex at -1
    // they go to the front.
    const std::size_t at = std::min(static_cast<std::size_t>(PlayingIndex + 1), HammyLotteryTopMessageList.size());
    HammyLotteryTopMessageList.insert(HammyLotteryTopMessageList.begin() + static_cast<std::ptrdiff_t>(at),
                                      std::make_move_iterator(msgs.begin()), std::make_move_iterator(msgs.end()));
    SetText(_nextText.get(), first);
}

// Shows message after message: each has its text set at the origin, slides sideways if it is too
// wide, then lifts out while the next one follows. The list can change during a wait, so it is
// tested again for being empty before it is indexed.
engine::Routine HammyLotteryTopTips::Show() {
    PlayingIndex = -1;
    widgets::Show(_strip.get(), false);
    while (HammyLotteryTopMessageList.empty()) co_await engine::Seconds{1};
    widgets::Show(_strip.get(), true);
    PlayingIndex = 0;
    for (;;) {
        if (HammyLotteryTopMessageList.empty()) co_return;
        // From the second message on, the last pass left the strip 50 up, with Next in Current's
        // place. Without this reset the next lift, which goes to 50 and not by 50, would have no
        // way left to move.
        if (_moveTextRectTrans) _moveTextRectTrans->set_anchoredPosition3D(TextOriginPos);
        SetText(_currentText.get(), HammyLotteryTopMessageList[static_cast<std::size_t>(PlayingIndex)].Content);
        if (const HammyLotteryTopMessage* next = GetNextMessage()) SetText(_nextText.get(), next->Content);
        const float w = _currentText ? _currentText->preferredWidth() : 0;
        if (w > ShowTextWidth && _moveTextRectTrans) {
            const float d = w + 10 - ShowTextWidth;
            const float t = d * 0.015f;
            engine::ui::TweenAnchorPosX(*_moveTextRectTrans, -d, t);
            co_await engine::Seconds{t};
            co_await engine::Seconds{0.5f};
            if (!_moveTextRectTrans) co_return;
            engine::ui::TweenAnchorPosX(*_moveTextRectTrans, TextOriginPos.x, t);
            co_await engine::Seconds{t};
            co_await engine::Seconds{0.1f};
        } else {
            co_await engine::Seconds{2};
        }
        if (HammyLotteryTopMessageList.empty()) co_return;
        PlayingIndex = (PlayingIndex + 1) % static_cast<int>(HammyLotteryTopMessageList.size());
        if (_moveTextRectTrans) engine::ui::TweenAnchorPosY(*_moveTextRectTrans, 50, 1);
        co_await engine::Seconds{1};
    }
}

// ---- panel ----

void UIHammyLotteryPanel::OnAwake() {
    _boardGo = FindGo(*this, "Content/Board");
    _closeBtn = Find<engine::ui::Button>(*this, "Content/Close");
    _ruleBtn = Find<engine::ui::Button>(*this, "Content/Rule");
    if (engine::GameObject* grid = FindGo(*this, "Content/Board/Grid")) _gridTrans = &grid->transform();
    _bigItemTemplate = FindGo(*this, "Templates/BigItem");
    _smallItemTemplate = FindGo(*this, "Templates/SmallItem");
    _progress = Find<UIHammyLotteryProgress>(*this, "Content/Progress");
    _buttonLeft = Find<engine::ui::Button>(*this, "Content/Buttons/Left");
    _buttonRight = Find<engine::ui::Button>(*this, "Content/Buttons/Right");
    _buttonVideo = Find<engine::ui::Button>(*this, "Content/Buttons/Video");
    _buttonLeftText = Find<engine::ui::Text>(*this, "Content/Buttons/Left/LayoutTrans/Text");
    _buttonRightText = Find<engine::ui::Text>(*this, "Content/Buttons/Right/LayoutTrans/Text");
    _buttonLeftMultiText = Find<engine::ui::Text>(*this, "Content/Buttons/Left/LayoutTrans/Cost");
    _buttonRightMultiText = Find<engine::ui::Text>(*this, "Content/Buttons/Right/LayoutTrans/Cost");
    _quickBuyPanelBtn = Find<engine::ui::Button>(*this, "Content/Cake/QuickBuy");
    _currentCakeText = Find<engine::ui::Text>(*this, "Content/Cake/Num");
    if (engine::GameObject* tips = FindGo(*this, "Content/TopTips")) _topTipsTrans = &tips->transform();
    _defaultBgGo = FindGo(*this, "Content/BigPrize/Default");
    _bigPrizeWrapperGo = FindGo(*this, "Content/BigPrize");
    _insetBg = Find<UICdnImage>(*this, "Content/BigPrize/Inset");
    _lightAniLeft = Find<engine::anim::Animator>(*this, "Content/Board/LightLeft");
    _lightAniRight = Find<engine::anim::Animator>(*this, "Content/Board/LightRight");

    if (HammyLotteryMgr* mgr = Mgr(); mgr && _quickBuyPanelBtn) mgr->RegisterIconTrans(&_quickBuyPanelBtn->transform());
    engine::Ref<UIHammyLotteryPanel> self(this);
    // Turns a method into a click action that does nothing once the panel is gone; a bare this
    // would be left dangling.
    auto bind = [self](void (UIHammyLotteryPanel::*method)()) {
        return [self, method] {
            if (self) (self.get()->*method)();
        };
    };
    OnClick(_closeBtn.get(), bind(&UIHammyLotteryPanel::OnClickCloseBtn));
    OnClick(_ruleBtn.get(), bind(&UIHammyLotteryPanel::OnClickRuleBtn));
    OnClick(_quickBuyPanelBtn.get(), bind(&UIHammyLotteryPanel::OnClickQuickBuyPanelBtn));
    OnClick(_buttonVideo.get(), bind(&UIHammyLotteryPanel::OnClickFreeBtn));
    OnClick(_buttonLeft.get(), [self] {
        if (self) self->OnClickLotteryBtn(false);
    });
    OnClick(_buttonRight.get(), [self] {
        if (self) self->OnClickLotteryBtn(true);
    });
    _topTips = std::make_shared<HammyLotteryTopTips>(_topTipsTrans.get());
    if (_insetBg) _insetBg->SetDownloadCompleteCallback([self](bool ok) {
        if (self) self->OnDownloadBackgroundComplete(ok);
    });
    if (_gridTrans) {
        std::vector<engine::Transform*> slots(_gridTrans->children().begin(), _gridTrans->children().end());
        for (std::size_t i = 0; i < slots.size(); ++i) {
            // Every third slot takes the big cell: 0, 3, 6, 9 and 12 of 14.
            engine::GameObject* source = i % 3 == 0 ? _bigItemTemplate.get() : _smallItemTemplate.get();
            if (!source) continue;
            engine::GameObject* cell = engine::Instantiate(*source, slots[i], false);
            cell->SetActive(true);
            auto* item = cell->GetComponent<UIHammyLotteryGridItem>();
            if (!item) continue;
            engine::Ref<UIHammyLotteryGridItem> ref(item);
            OnClick(cell->GetComponent<engine::ui::Button>(), [ref] {
                if (ref) ref->OnClick();
            });
            // Elsewhere a place in this list is taken as the slot's number, and the light and
            // FoucsIndex both count by it. A slot passed over above would move the later cells one
            // place down.
            _gridItemList.push_back(item);
        }
    }
}

void UIHammyLotteryPanel::OnWinEnable() {
    // OnWinDisable removes none of these listeners itself; their end is left to WhileEnabled().
    EventCenter::AddListener(PropertyUtils::GetPropertyChangeEventName("hammy"),
                             [this](std::int64_t) { OnCakeNumChange(); }, WhileEnabled());
    EventCenter::AddListener(EventNames::HammyPartyLotteryResult, {this, &UIHammyLotteryPanel::OnHammyPartyLotteryResult},
                             WhileEnabled());
    EventCenter::AddListener(EventNames::OnGetSceneSubsidyReward,
                             {this, &UIHammyLotteryPanel::OnGetSceneSubsidyRewardSuccess}, WhileEnabled());
    EventCenter::AddListener(EventNames::HammyPartyHanderBroadcast, {this, &UIHammyLotteryPanel::OnBroadcastComing},
                             WhileEnabled());
    EventCenter::AddListener(EventNames::HammyPartyActIsDone, {this, &UIHammyLotteryPanel::OnActEndHander},
                             WhileEnabled());
    EventCenter::AddListener(EventNames::HammyPartyPlayEnterAni, {this, &UIHammyLotteryPanel::OnPlayEnterAni},
                             WhileEnabled());
    // Flying cakes land on the quick-buy button while the board shows.
    if (_quickBuyPanelBtn) RewardCollectEffect::RegisterDynamicTarget("hammy", &_quickBuyPanelBtn->transform());
}

void UIHammyLotteryPanel::OnWinDisable() {
    RewardCollectEffect::UnRegisterDynamicTarget("hammy");
    // The quick-buy button gives up the flying cakes here; if the manager has a target of its own,
    // they land on that from now on.
    HammyLotteryMgr* mgr = Mgr();
    if (engine::Transform* target = mgr ? mgr->GetCurEffectTarget() : nullptr)
        RewardCollectEffect::RegisterDynamicTarget("hammy", target);
    _moveHandle.Stop();
    _topTipsHandle.Stop();
}

void UIHammyLotteryPanel::OnOpen(const std::any&) {
    SetGridItems();
    SetButtonAndText();
    if (_progress) _progress->InitUI(true);
    InitTopMessage();
    SetLightAniSpeed(true);
    // The block shows once the big-prize picture has arrived, or the built-in one in its place.
    Show(_bigPrizeWrapperGo.get(), false);
    // Follows the hiding of the block: if the picture is at hand and the callback comes at once,
    // hiding later would cover what it had just shown.
    if (_insetBg) _insetBg->set_Url(Utils::GetCdnImageUrlByI18N("HammyLottery.BigPrize", "img/changeLog/"));
}

void UIHammyLotteryPanel::OnDownloadBackgroundComplete(bool isSuccess) {
    Show(_bigPrizeWrapperGo.get(), true);
    if (isSuccess) return;
    Show(_defaultBgGo.get(), true);
    if (_insetBg) Show(&_insetBg->gameObject(), false);
}

int UIHammyLotteryPanel::GridItemCount() const {
    const HammyLotteryMgr* mgr = HammyLotteryMgr::Instance();
    return mgr ? static_cast<int>(mgr->GridDataDict().size()) : 0;
}

int UIHammyLotteryPanel::CurrentFoucsIndex() const {
    const HammyLotteryMgr* mgr = HammyLotteryMgr::Instance();
    return mgr ? mgr->CurrentFocusIndex : 0;
}

void UIHammyLotteryPanel::SetCurrentFocusIndex(int index) {
    if (HammyLotteryMgr* mgr = Mgr()) mgr->CurrentFocusIndex = index;
}

void UIHammyLotteryPanel::SetGridItems() {
    HammyLotteryMgr* mgr = Mgr();
    if (!mgr) return;
    for (const auto& [id, cell] : mgr->GridDataDict()) {
        // FoucsIndex is the cell's place on the ring, not its key in the dictionary. The ring may
        // have been built with fewer slots than the manager has cells, and a cell beyond them is
        // passed over.
        if (cell.FoucsIndex < 0 || cell.FoucsIndex >= static_cast<int>(_gridItemList.size())) continue;
        UIHammyLotteryGridItem* item = _gridItemList[static_cast<std::size_t>(cell.FoucsIndex)];
        item->SetItem(cell);
        item->SetFocus(cell.FoucsIndex == mgr->CurrentFocusIndex);
    }
}

std::int32_t UIHammyLotteryPanel::GetCostCakeNum(bool isMultiple) const {
    const HammyLotteryMgr* mgr = HammyLotteryMgr::Instance();
    return mgr ? mgr->GetLotteryConfigItemDataByIndex(isMultiple ? 1 : 0).CostCakeNum : 1;
}

bool UIHammyLotteryPanel::CanShowAd() const {
    SceneSubsidyMgr* subsidies = SceneSubsidyMgr::Instance();
    return subsidies && subsidies->IsTriggerAble(FreeDrawScene);
}

void UIHammyLotteryPanel::SetButtonAndText() {
    HammyLotteryMgr* mgr = Mgr();
    if (!mgr) return;
    const HammyLotteryItemData single = mgr->GetLotteryConfigItemDataByIndex(0);
    const HammyLotteryItemData multiple = mgr->GetLotteryConfigItemDataByIndex(1);
    const std::string label = Language::GetText("HammyLottery.ButtonText", false);
    SetText(_buttonLeftText.get(), Fmt(label, single.Multiple));
    SetText(_buttonRightText.get(), Fmt(label, multiple.Multiple));
    SetText(_buttonLeftMultiText.get(), std::to_string(single.CostCakeNum));
    SetText(_buttonRightMultiText.get(), std::to_string(multiple.CostCakeNum));
    RefreshButton();
    OnCakeNumChange();
}

// Left and Video stand in the same place, so exactly one of them is active.
void UIHammyLotteryPanel::RefreshButton() {
    const bool ad = CanShowAd();
    if (_buttonLeft) _buttonLeft->gameObject().SetActive(!ad);
    if (_buttonVideo) _buttonVideo->gameObject().SetActive(ad);
}

void UIHammyLotteryPanel::SetLightAniSpeed(bool isNormalSpeed) {
    const float speed = isNormalSpeed ? 1.0f : 7.0f;
    if (_lightAniLeft) _lightAniLeft->set_speed(speed);
    if (_lightAniRight) _lightAniRight->set_speed(speed);
}

void UIHammyLotteryPanel::SetMultipleAni(bool focusStatus, bool playAudio) {
    for (UIHammyLotteryGridItem* item : _gridItemList) item->SetFocus(focusStatus);
    if (playAudio) AudioPlayer::Play(MultiSound);
}

void UIHammyLotteryPanel::OnCakeNumChange() {
    SetText(_currentCakeText.get(), std::to_string(Mgr() ? Mgr()->CakeNum() : 0));
    StartRoutine(PulseCakeText());
}

engine::Routine UIHammyLotteryPanel::PulseCakeText() {
    auto* animator = _currentCakeText ? _currentCakeText->gameObject().GetComponent<engine::anim::Animator>() : nullptr;
    if (!animator) co_return;
    engine::Ref<engine::anim::Animator> ref(animator);
    // On for 0.15 s so the animation gets to run, then off again. The text may be destroyed during
    // the wait, hence the check of ref after it.
    ref->set_enabled(true);
    co_await engine::Seconds{0.15f};
    if (ref) ref->set_enabled(false);
}

// ---- buttons ----

void UIHammyLotteryPanel::OnClickCloseBtn() {
    if (_isPlaying) return;
    engine::Ref<UIHammyLotteryPanel> self(this);
    // The panel comes as a parameter because a coroutine keeps its parameters in its own frame,
    // while a capture would belong to the lambda object, which is gone when this method returns.
    auto close = [](engine::Ref<UIHammyLotteryPanel> panel) -> engine::Routine {
        if (GameCamera* camera = Global::Camera()) co_await camera->Play(CameraStatus::Main);
        if (panel) panel->CloseWithoutParam();
    };
    CoroutineProxy::Start(close(self));
}

void UIHammyLotteryPanel::OnClickRuleBtn() {
    HammyLotteryMgr* mgr = Mgr();
    if (!mgr || mgr->ActIsDone()) {
        OnActEndHander();
        return;
    }
    CoroutineProxy::Start(UISimpleRuleWin::Show("HammyLottery.UIRule", false, RuleOpenType::TitleIndex));
}

void UIHammyLotteryPanel::OnClickQuickBuyPanelBtn() {
    HammyLotteryMgr* mgr = Mgr();
    if (!mgr || mgr->ActIsDone()) {
        OnActEndHander();
        return;
    }
    if (_isPlaying) return;
    CoroutineProxy::Start(mgr->OpenHammyLotteryQuickBuyPanel());
}

void UIHammyLotteryPanel::OnClickLotteryBtn(bool isMultiple) {
    HammyLotteryMgr* mgr = Mgr();
    if (!mgr || mgr->ActIsDone()) {
        OnActEndHander();
        return;
    }
    if (_isPlaying) return;
    // PlayMoveHander charges by this flag, PlayFocusMove picks the ending by it and OnMoveDone
    // pays back by it, so it must keep its value until the draw is over.
    _isUseMultiple = isMultiple;
    const HammyLotteryItemData config = mgr->GetLotteryConfigItemDataByIndex(isMultiple ? 1 : 0);
    if (mgr->CakeNum() < config.CostCakeNum) {
        OnClickQuickBuyPanelBtn();
        return;
    }
    PlayMoveHander(config.Multiple, HammySceneType::Cake);
}

void UIHammyLotteryPanel::OnClickFreeBtn() {
    _isUseMultiple = false;
    HammyLotteryMgr* mgr = Mgr();
    if (!mgr || mgr->ActIsDone()) {
        OnActEndHander();
        return;
    }
    if (_isPlaying) return;
    SceneSubsidyMgr* subsidies = SceneSubsidyMgr::Instance();
    if (!subsidies) return;
    // Held from the moment the advert is asked for, so no draw or purchase begins under it.
    // Success leaves it set, as the reward event then starts the draw; a failure releases it here.
    _isPlaying = true;
    engine::Ref<UIHammyLotteryPanel> self(this);
    subsidies->Trigger(
        FreeDrawScene,
        [self](bool, bool isSuccess) {
            if (self && !isSuccess) self->_isPlaying = false;
        },
        true, "");
}

void UIHammyLotteryPanel::OnGetSceneSubsidyRewardSuccess(const std::string& scene) {
    RefreshButton();
    if (scene == FreeDrawScene) PlayMoveHander(1, HammySceneType::Ads);
}

void UIHammyLotteryPanel::OnActEndHander() {
    TopTip::ShowTopTip(Language::GetText("HammyLottey.ActEnd"), TipSeconds);
    // While a draw is running the close is turned down, so the tip is all that happens then.
    OnClickCloseBtn();
}

void UIHammyLotteryPanel::OnPlayEnterAni() {
    if (!_boardGo) return;
    engine::Transform& board = _boardGo->transform();
    // A tween still running from an earlier call would pull against the new one. The board jumps
    // to 1.5 and eases down to 0.9 in 0.6 s.
    engine::anim::Tweens::Kill(&board);
    board.set_localScale({1.5f, 1.5f, 1.5f});
    engine::anim::TweenScale(board, engine::Vector3{0.9f, 0.9f, 1}, 0.6f).SetEase(engine::anim::Ease::OutQuart);
}

void UIHammyLotteryPanel::InitTopMessage() {
    if (!_topTips) return;
    _topTips->HammyLotteryTopMessageList.clear();
    if (HammyLotteryMgr* mgr = Mgr())
        for (const HammyBoardItemData& entry : mgr->Data.HammyBoardDataList) _topTips->HammyLotteryTopMessageList.emplace_back(entry);
    // Two marquees at once would both move the strip and share PlayingIndex, so the old one stops
    // before the new one starts.
    _topTipsHandle.Stop();
    _topTipsHandle = StartRoutine(_topTips->Show());
}

void UIHammyLotteryPanel::OnBroadcastComing(const std::vector<HammyBoardItemData>& list) {
    if (list.empty() || !_topTips) return;
    std::vector<HammyLotteryTopMessage> lines;
    for (const HammyBoardItemData& entry : list) lines.emplace_back(entry);
    _topTips->InsertNewMsgs(std::move(lines));
}

// ---- the draw ----

void UIHammyLotteryPanel::PlayMoveHander(std::int32_t multiple, HammySceneType type) {
    HammyLotteryMgr* mgr = Mgr();
    if (!mgr) return;
    _isPlaying = true;
    // Cleared before the request starts, so that an answer that comes at once is not wiped. Until
    // the result is in, the light aims at place 0.
    _isLotteryRequestBack = false;
    _resultData.reset();
    _targetIndex = 0;
    mgr->UpdateCakeNum(mgr->CakeNum() - GetCostCakeNum(_isUseMultiple));
    engine::Ref<UIHammyLotteryPanel> self(this);
    std::function<void(bool)> answer = [self](bool ok) {
        if (self) self->OnHanderRequestResult(ok);
    };
    // Runs on the manager rather than the panel, so that closing the panel does not cut the
    // request off; the answer checks that the panel is still there.
    mgr->StartRoutine(mgr->RequstLottery(multiple, type, std::move(answer)));
    _lightTrace.clear();
    _moveHandle = StartRoutine(PlayFocusMove());
}

// A result is stored and sets the target; the light keeps moving and stops there by itself. A null
// result means the draw failed.
void UIHammyLotteryPanel::OnHammyPartyLotteryResult(const std::shared_ptr<HammyLotteryRspData>& result) {
    if (result) {
        _resultData = result;
        _targetIndex = Mgr() ? Mgr()->GetFocusIndexById(result->RewardGridId) : 0;
        return;
    }
    _resultData.reset();
    HanderRequestFail();
}

void UIHammyLotteryPanel::OnHanderRequestResult(bool ok) {
    if (!ok) HanderRequestFail();
    _isLotteryRequestBack = true;
}

// A failed draw can be reported twice, by a null result event and by the request's own answer. The
// first report stops the light and ends the draw through OnMoveDone; the second finds it stopped
// and returns, so the cakes come back at most once.
void UIHammyLotteryPanel::HanderRequestFail() {
    if (!_moveHandle.IsRunning()) return;
    _moveHandle.Stop();
    OnMoveDone(false);
}

engine::Routine UIHammyLotteryPanel::MoveFocus(float gap) {
    const int n = GridItemCount();
    AudioPlayer::Play(MoveSound);
    const int from = CurrentFoucsIndex();
    // One place on, round the ring: with 14 cells, 13 is followed by 0. The count comes from the
    // manager and the cells from the prefab, so both accesses to the list are checked.
    const int to = n > 0 ? (from + 1) % n : 0;
    if (from >= 0 && from < static_cast<int>(_gridItemList.size())) _gridItemList[static_cast<std::size_t>(from)]->SetFocus(false);
    SetCurrentFocusIndex(to);
    if (to < static_cast<int>(_gridItemList.size())) _gridItemList[static_cast<std::size_t>(to)]->SetFocus(true);
    _lightTrace.push_back({to, gap});
    co_await engine::Seconds{gap};
}

engine::Routine UIHammyLotteryPanel::PlayFocusMove() {
    engine::Ref<UIHammyLotteryPanel> self(this);
    const int n = GridItemCount();
    if (_targetIndex < 0 || _targetIndex >= n) {
        KTDebug::LogError(LogTag, "Wrong targetIndex for LotteryPanel, with targetIndex = " + std::to_string(_targetIndex) +
                                      ", rewardCount = " + std::to_string(n));
        OnMoveDone(false);
        co_return;
    }
    const int lit = CurrentFoucsIndex();
    if (lit >= 0 && lit < static_cast<int>(_gridItemList.size())) _gridItemList[static_cast<std::size_t>(lit)]->SetFocus(true);
    // Taken before the speed-up, whose 0.4 + 0.2 + 0.1 + 0.05 = 0.75 s thus count towards the 2.5
    // s.
    const double t0 = engine::Time::timeAsDouble();
    float g = 0.4f;
    co_await MoveFocus(g);
    // Speed-up: 0.2, 0.1, 0.05; g ends at 0.025.
    g *= 0.5f;
    while (g > 0.04f) {
        co_await MoveFocus(g);
        g *= 0.5f;
    }
    // Full speed for at least 2.5 s, on to six places past the target (0 while no result).
    for (;;) {
        co_await MoveFocus(g);
        // The target is read anew at each step, as the result can come in during the loop. With 14
        // places and target 10 the loop ends on (10 + 6) % 14 = 2.
        if (engine::Time::timeAsDouble() - t0 >= 2.5 && CurrentFoucsIndex() == (_targetIndex + 6) % n) break;
    }
    // Leaves the light seven places past the target; while the answer is out it goes on at full
    // speed from there.
    co_await MoveFocus(g);
    while (!_isLotteryRequestBack) co_await MoveFocus(g);
    // A result outside the ring (none can be reached): the draw has no place to end.
    if (_targetIndex < 0 || _targetIndex >= n) {
        OnMoveDone(false);
        co_return;
    }
    if (!_isUseMultiple) {
        // Each step is 1.17 times slower, and the light stops on the target only when the gap has
        // reached 0.3 s. From seven past the target on a ring of 14, it first meets the target
        // after 7 steps at 0.075 s, passes it, and stops there after 21, when the gap stands at
        // 0.68 s.
        while (CurrentFoucsIndex() != _targetIndex || g < 0.3f) {
            co_await MoveFocus(g);
            g = std::min(g * 1.17f, 1.0f);
        }
    } else {
        const int start = CurrentFoucsIndex();
        // Lights the whole ring: MoveFocus would put out the place it leaves, so the step is done
        // here without that. The test comes last because the light begins on the very place that
        // ends the loop, and 14 places take 14 steps.
        do {
            co_await engine::Seconds{g};
            AudioPlayer::Play(MoveSound);
            const int to = (CurrentFoucsIndex() + 1) % n;
            SetCurrentFocusIndex(to);
            if (to < static_cast<int>(_gridItemList.size())) _gridItemList[static_cast<std::size_t>(to)]->SetFocus(true);
            _lightTrace.push_back({to, g});
        } while (CurrentFoucsIndex() != start);
        co_await PlayMultiTwinkAni();
    }
    // After a multiple draw the light is back where that lap began, so the target is set by hand;
    // after a single one it is there already.
    SetCurrentFocusIndex(_targetIndex);
    if (_resultData && _resultData->HasBigPrize && !_isUseMultiple) {
        SetLightAniSpeed(false);
        co_await engine::Seconds{1.0f};
    } else {
        co_await engine::Seconds{0.5f};
    }
    OnMoveDone(true);
}

engine::Routine UIHammyLotteryPanel::PlayMultiTwinkAni() {
    SetLightAniSpeed(false);
    for (int i = 0; i < 3; ++i) {
        // The first flash is silent, and the loop ends dark, so the flash after it leaves the ring
        // lit. In all, 7 waits of 0.16 s make 1.12 s.
        SetMultipleAni(true, i > 0);
        co_await engine::Seconds{0.16f};
        SetMultipleAni(false, false);
        co_await engine::Seconds{0.16f};
    }
    SetMultipleAni(true, true);
    co_await engine::Seconds{0.16f};
}

void UIHammyLotteryPanel::OnMoveDone(bool isSuc) {
    SetLightAniSpeed(true);
    _isPlaying = false;
    HammyLotteryMgr* mgr = Mgr();
    // A light that ran to its end with no result counts as a failed draw too. The cost goes back
    // on the count unless the manager reports the outcome as unknown, since such a draw may have
    // gone through.
    if (!isSuc || !_resultData) {
        if (mgr && !mgr->DrawOutcomeUnknown()) mgr->UpdateCakeNum(mgr->CakeNum() + GetCostCakeNum(_isUseMultiple));
        return;
    }
    if (_resultData->HasBigPrize) AudioPlayer::Play(BigPrizeSound);
    auto param = std::make_shared<ActivityRewardWinParams>(RewardDisplayInfo::Make(_resultData->RewardData.get()),
                                                           _resultData->RareList);
    engine::Ref<UIHammyLotteryPanel> self(this);
    UIManager::CloseCallback onClose = [self](const WinClosed<>&) {
        if (self) self->OnRewardFinish();
    };
    if (UIManager* ui = UIManager::Instance())
        CoroutineProxy::Start(ui->OpenWin(WindowIds::UIActivityReward, std::move(onClose), param));
    StartRoutine(ResetGridLater());
}

engine::Routine UIHammyLotteryPanel::ResetGridLater() {
    // Until this runs a multiple draw leaves the whole ring lit; SetGridItems then lights just the
    // place the draw ended on.
    co_await engine::Seconds{0.5f};
    SetGridItems();
}

void UIHammyLotteryPanel::OnRewardFinish() {
    if (!_resultData) return;
    // The routine holds its own share of the reward, so a new draw that resets _resultData does
    // not take it away.
    CoroutineProxy::Start(WaitInputThenTip(_resultData->RewardData));
}

engine::Routine UIHammyLotteryPanel::WaitInputThenTip(std::shared_ptr<const pb::CommonRewardData> reward) {
    // With no state manager there is nothing to wait for, and the routine goes straight on to the
    // tip.
    co_await engine::Until([] {
        GameStateMgr* states = GameStateMgr::Instance();
        return !states || states->InputEnabled().Value();
    });
    if (HammyLotteryMgr* mgr = Mgr()) co_await mgr->OpenHammyLotteryPanelFucunlockTipPanel(std::move(reward));
}

}  // namespace game::lottery
