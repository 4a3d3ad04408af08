/*
 * Runs the slot-ring game: opening the window, keeping its labels in step with the manager's data,
 * and playing. A play takes its cost from the balance at once, then runs the server request and
 * the moving light side by side; the request's callback stores the result, and the light slows
 * down and stops on it. MoveDoneHandle ends a play, either showing the reward or giving the cost
 * back. `_isPlaying` is set in between and holds off the controls and the next play. Bet, stage
 * and focus live in LunaTreasureHuntMgr, which is fetched anew at each use.
 */
#include "screens/events/treasurehunt/UITreasureHuntMainView.h"

#include <algorithm>

#include "assets/AudioPlayer.h"
#include "assets/TopTip.h"
#include "core/CoroutineProxy.h"
#include "core/DaySignKey.h"
#include "core/DaySignUtils.h"
#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/KTDebug.h"
#include "core/Language.h"
#include "core/ReportDataBase.h"
#include "core/ReportHelper.h"
#include "core/Services.h"
#include "core/UserData.h"
#include "core/UserPropertyData.h"
#include "core/Utils.Money.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITweens.h"
#include "features/activity/ActivityCenterMgr.h"
#include "features/activity/ActivityData.h"
#include "features/activity/ActivityName.h"
#include "features/adverts/SceneSubsidyMgr.h"
#include "features/card/GuardCardMgr.h"
#include "features/events/treasurehunt/LunaTreasureHuntMgr.h"
#include "features/guide/GuideMgr.h"
#include "features/main/ShopGroupType.h"
#include "features/reward/PropertyNames.h"
#include "features/reward/PropertyUtils.h"
#include "features/reward/RewardDisplayInfo.h"
#include "features/reward/RewardMgr.h"
#include "features/shop/QuickPaymentParam.h"
#include "features/shop/ShopMgr.h"
#include "screens/card/UIGuardCardGroup.h"
#include "screens/events/common/EventWindows.h"
#include "screens/events/treasurehunt/UITreasureHuntCardGroupPanel.h"
#include "screens/events/treasurehunt/UITreasureProgress.h"
#include "screens/reward/RewardCollectEffect.h"
#include "screens/reward/RewardPreviewItem.h"
#include "state/GameCamera.h"
#include "state/GameStateMgr.h"
#include "state/GameStateUtils.h"
#include "state/GameTask.h"
#include "state/Global.h"
#include "state/ICloudCover.h"
#include "state/TaskManager.h"
#include "ui/LongPressButton.h"
#include "ui/UICarouselInformation.h"
#include "ui/UISimpleRuleWin.h"
#include "ui/EventViewCamera.h"
#include "ui/Widgets.h"
#include "ui/WindowIds.h"
#include "ui/WindowManager.h"
#include "report.pb.h"

namespace game::treasurehunt {

namespace {

// Registers the part as a guide target while it shows.
void MarkTarget(engine::GameObject* go, GuideTargetID id) {
    // A missing part is ignored, and a part that already has a register keeps the id it was given
    // first.
    if (!go || go->GetComponent<GuideTargetRegister>()) return;
    auto* target = go->AddComponent<GuideTargetRegister>();
    target->targetid = id;
    target->targetType = GuideTargetType::UI;
    target->trans = &go->transform();
    // Added to a shown part it registered before it had its id.
    if (go->activeInHierarchy()) GuideMgr::Instance().RegisterTarget(*target);
}

using namespace widgets;

constexpr float OfflineTipSeconds = 2;
// These ids tell the clicked controls apart in the records ReportClick sends.
constexpr int IconProgress = 1;
constexpr int IconPlayBtn = 2;
constexpr int IconCardGroup = 3;
constexpr int IconVideoBtn = 4;
const engine::Color kGrey{0.5f, 0.5f, 0.5f, 1};
const engine::Color kWhite{1, 1, 1, 1};

const char* ActivityId() { return activity::ActivityName::LunaTreasureHunt; }

// None until the card collection holds the event's group (it reads no action-card
// configuration yet).
GuardCardGroupPtr GroupOf(const LunaTreasureHuntData* data) {
    GuardCardMgr* cards = GuardCardMgr::Instance();
    if (!cards || !data) return nullptr;
    const auto& groups = cards->GetCardGroupDataDict(CardType::ActionCard);
    const auto found = groups.find(data->BaseConfigData.GroupID);
    return found == groups.end() ? nullptr : found->second;
}

}  // namespace

// ---- slot ----

void TreasureHuntGridItem::FindParts() {
    // Looks parts up on first use and repeats the search just for those still missing, so SetItem
    // and SetFocus do not depend on an earlier setup call.
    if (!_normalGo) _normalGo = FindGo(*this, "Normal");
    if (!_activeGo) _activeGo = FindGo(*this, "Active");
    if (!_rewardItem) _rewardItem = Find<RewardPreviewItem>(*this, "Reward");
}

void TreasureHuntGridItem::SetItem(const LunaGridItemData& data) {
    FindParts();
    // A slot shows the first reward of its data. Without one, the item keeps what it showed
    // before.
    if (_rewardItem && data.Reward && data.Reward->RewardCount() > 0) _rewardItem->SetItem(data.Reward->GetRewardByIndex(0));
}

// Shows exactly one of the two looks, so a slot is never both lit and unlit.
void TreasureHuntGridItem::SetFocus(bool focus) {
    FindParts();
    widgets::Show(_activeGo.get(), focus);
    widgets::Show(_normalGo.get(), !focus);
}

// Reads the highlight's own switch, so a hidden parent does not change the answer. Before the
// parts are found the slot counts as unfocused.
bool TreasureHuntGridItem::IsFocused() const { return _activeGo && _activeGo->activeSelf(); }

// ---- bet toast ----

BetChangeTips::BetChangeTips(engine::GameObject* go) : _go(go) {
    if (!go) return;
    _canvasGroup = go->GetComponent<engine::ui::CanvasGroup>();
    if (engine::Transform* tips = go->transform().Find("BG/Tips")) _tipsText = tips->gameObject().GetComponent<engine::ui::Text>();
}

// Shows the toast for about 1.2 seconds: 0.2 growing, 0.8 standing, 0.2 fading. Without a
// CanvasGroup there is no fade, and it disappears after 1 second.
engine::Routine BetChangeTips::ShowTips(int bet) {
    if (!_go) co_return;
    SetText(_tipsText.get(), Fmt(Language::GetText("LunaTreasureHunt.UnlockNewBet", false), bet));
    AudioPlayer::Play("Bet_ChangeMultiple.mp3");
    _go->SetActive(true);
    // The previous showing ended with alpha 0 and full scale, so both are set back before the
    // tween starts.
    if (_canvasGroup) _canvasGroup->set_alpha(1);
    _go->transform().set_localScale({0, 0, 0});
    engine::anim::TweenScale(_go->transform(), 1.0f, 0.2f).SetEase(engine::anim::Ease::OutBack);
    // As long as the scale tween, so the standing time counts from full size.
    co_await engine::Seconds{0.2f};
    co_await engine::Seconds{0.8f};
    if (_canvasGroup) {
        engine::ui::TweenFade(*_canvasGroup, 0, 0.2f);
        co_await engine::Seconds{0.2f};
    }
    // Tested again because the object may have gone during the waits.
    if (_go) _go->SetActive(false);
}

// ---- opening ----

engine::Routine UITreasureHuntMainView::Show() {
    // Opens the view behind the cloud cover. Nothing happens when the activity is not on show or
    // the window is already open.
    activity::ActivityCenterMgr* centre = activity::ActivityCenterMgr::Instance();
    UIManager* ui = UIManager::Instance();
    LunaTreasureHuntMgr* mgr = Mgr();
    if (!centre || !ui || !mgr || !centre->IsActivityShow(ActivityId()) || ui->IsWinOpened(WinID::UITreasureHuntMainView))
        co_return;
    // 0 waiting, 1 in, -1 failed.
    auto info = std::make_shared<int>(0);
    // The request runs on the manager while the window is created and the cover closes, so these
    // times overlap. The callback holds its own share of the flag, which therefore outlives
    // whichever side ends first.
    mgr->StartRoutine(mgr->RequsetInfoData([info](bool ok) { *info = ok ? 1 : -1; }));
    CoroutineProxy::Start(ui->CreateWin(WinID::UITreasureHuntMainView, false));
    GameCamera* camera = Global::Camera();
    if (camera && camera->Cloud()) co_await Services::Get<ICloudCover>().Show(*camera->Cloud(), 0);
    const engine::Until answered{[info] { return *info != 0; }};
    co_await answered;
    // Fetches the camera again when called, since the one from before the waits may be gone.
    auto hideCloud = [] {
        if (GameCamera* cam = Global::Camera(); cam && cam->Cloud()) Services::Get<ICloudCover>().Hide(*cam->Cloud());
    };
    // A failed info request ends the opening: the cover lifts and the view stays shut.
    if (*info < 0) {
        hideCloud();
        co_return;
    }
    // Fetched anew after the wait, as the manager may have gone in the meantime; the same is done
    // after OpenWin.
    ui = UIManager::Instance();
    if (!ui) co_return;
    co_await ui->OpenWin(WinID::UITreasureHuntMainView);
    ui = UIManager::Instance();
    // OpenWin can return without the window being open, so the state is asked for. Just in that
    // case does the cover have to be lifted from here.
    if (ui && ui->IsWinOpened(WinID::UITreasureHuntMainView)) {
        co_await EventViewCamera::DisableFor(WinID::UITreasureHuntMainView);
    } else {
        hideCloud();
    }
}

LunaTreasureHuntMgr* UITreasureHuntMainView::Mgr() { return LunaTreasureHuntMgr::Instance(); }

// Points into the manager itself, so the pointer must not be kept beyond the manager's life;
// callers ask again and test for null.
LunaTreasureHuntData* UITreasureHuntMainView::Data() {
    LunaTreasureHuntMgr* mgr = Mgr();
    return mgr ? &mgr->TreasureHuntData : nullptr;
}

// Looks up the parts, connects the controls and fills the ring. Without "Container" it stops
// before anything is connected, and the members stay empty.
void UITreasureHuntMainView::OnAwake() {
    engine::Transform* container = transform().Find("Container");
    if (!container) return;
    engine::Ref<UITreasureHuntMainView> self(this);
    // Wraps a method so that a click arriving after the view is gone does nothing: the Ref is
    // tested at the time of the click.
    auto bind = [self](void (UITreasureHuntMainView::*method)()) {
        return [self, method] {
            if (self) (self.get()->*method)();
        };
    };
    _smallTemplate = FindGo(*this, "Templates/SmallItem");
    _bigTemplate = FindGo(*this, "Templates/BigItem");
    OnClick(Find<engine::ui::Button>(*this, "Container/BottomUI/BtnBack"), bind(&UITreasureHuntMainView::OnClickBack));
    OnClick(Find<engine::ui::Button>(*this, "Container/BottomUI/RuleButton"), bind(&UITreasureHuntMainView::OnClickRule));
    OnClick(Find<engine::ui::Button>(*this, "Container/TopUI/Right"), bind(&UITreasureHuntMainView::OnClickShop));
    if (engine::GameObject* tips = FindGo(*this, "Container/BetChangeTips")) {
        _betChangeTips = std::make_shared<BetChangeTips>(tips);
        tips->SetActive(false);
    }
    const char* machine = "Container/Content/Machine";
    auto at = [machine](const char* rest) { return std::string(machine) + "/" + rest; };
    _betSubBtnGo = FindGo(*this, at("BtnGroup/SubBtn").c_str());
    _betAddBtnGo = FindGo(*this, at("BtnGroup/AddBtn").c_str());
    MarkTarget(_betAddBtnGo.get(), GuideTargetID::LunaTreasureHuntBetAddBtn);
    MarkTarget(FindGo(*this, at("Center").c_str()), GuideTargetID::LunaTreasureHuntCardEntranceBtn);
    _betSubBtnBg = Find<engine::ui::Image>(*this, at("BtnGroup/SubBtn").c_str());
    _betAddBtnBg = Find<engine::ui::Image>(*this, at("BtnGroup/AddBtn").c_str());
    OnClick(Find<engine::ui::Button>(*this, at("BtnGroup/SubBtn").c_str()), [self] {
        if (self) self->OnClickBetChange(-1);
    });
    OnClick(Find<engine::ui::Button>(*this, at("BtnGroup/AddBtn").c_str()), [self] {
        if (self) self->OnClickBetChange(+1);
    });
    _playBtn = Find<LongPressButton>(*this, at("BtnGroup/PlayBtn").c_str());
    _playBtnAnim = Find<engine::anim::Animator>(*this, at("BtnGroup/PlayBtn").c_str());
    if (_playBtn) {
        // Down, long press and up drive the button's state, and Update reads that state to decide
        // whether to play.
        _playBtn->OnLongPress += engine::Delegate<void()>(this, &UITreasureHuntMainView::OnPlayBtnLongPress);
        _playBtn->OnFingerDown += engine::Delegate<void()>(this, &UITreasureHuntMainView::OnPlayBtnFingerDown);
        _playBtn->OnFingerUp += engine::Delegate<void()>(this, &UITreasureHuntMainView::OnPlayBtnFingerUp);
        // The asset binds the plain click too: a quick tap plays once.
        OnClick(_playBtn.get(), bind(&UITreasureHuntMainView::OnClickPlay));
    }
    _videoBtnGo = FindGo(*this, at("BtnGroup/VideoBtn").c_str());
    OnClick(Find<engine::ui::Button>(*this, at("BtnGroup/VideoBtn").c_str()), bind(&UITreasureHuntMainView::OnClickVideo));
    if (engine::Transform* grid = transform().Find(at("Grid").c_str())) {
        int position = 0;
        // Walks a copy of the child list. Positions count from 1 here, so of 12 slots the 3rd,
        // 6th, 9th and 12th get the big item and the other eight the small one.
        for (engine::Transform* slot : std::vector<engine::Transform*>(grid->children().begin(), grid->children().end())) {
            ++position;
            engine::GameObject* source = position % 3 == 0 ? _bigTemplate.get() : _smallTemplate.get();
            if (!source) continue;
            engine::GameObject* copy = engine::Instantiate(*source, slot, false);
            copy->SetActive(true);
            // The list keeps the ring's order: index 0 belongs to grid id 1. RefreshSlots and the
            // moving light rely on that.
            if (auto* item = copy->GetComponent<TreasureHuntGridItem>()) _gridItemList.push_back(item);
        }
    }
    OnClick(Find<engine::ui::Button>(*this, at("Center").c_str()), bind(&UITreasureHuntMainView::OnClickCardGroup));
    _redPointGo = FindGo(*this, at("Center/RedPoint").c_str());
    widgets::Show(_redPointGo.get(), false);
    if (engine::GameObject* group = FindGo(*this, at("Center/GroupContainer").c_str())) _groupContainerTrans = &group->transform();
    // If the tips arrive before the window is open, nothing is refreshed here, as OnOpen does it.
    CoroutineProxy::Start(_groupTips.Load(this, _groupContainerTrans, [this] {
        if (IsOpened()) RefreshCardGroup();
    }));
    _progress = Find<UITreasureProgress>(*this, at("UI_TreasureProgress").c_str());
    if (_progress) _progress->SetClickHandle(bind(&UITreasureHuntMainView::OnClickProgress));
    _propIcon = Find<engine::ui::Image>(*this, at("Screen/IconContainer/Icon").c_str());
    _propNumText = Find<engine::ui::Text>(*this, at("Screen/Num").c_str());
    _carouselInfo = Find<UICarouselInformation>(*this, at("UI_CarouselInformation").c_str());
    _timeLeftText = Find<engine::ui::Text>(*this, at("TimeLeft").c_str());
    _betChangeAnim = Find<engine::anim::Animator>(*this, at("MaxOpenBetArea").c_str());
    if (_betChangeAnim)
        _betChangeAnim->animationEvent.Add(
            engine::Event<const engine::anim::AnimationEvent&>::Listener(this, &UITreasureHuntMainView::OnBetAnimEvent));
    _curBetGrayText = Find<engine::ui::Text>(*this, at("MaxOpenBetArea/gray/CurrentBet").c_str());
    _changeBetText = Find<engine::ui::Text>(*this, at("MaxOpenBetArea/gray/CurrentBet/ChangeBet").c_str());
    _curBetText = Find<engine::ui::Text>(*this, at("MaxOpenBetArea/light/CurBet").c_str());
    _raycastGo = FindGo(*this, "Container/Raycast");
    widgets::Show(_raycastGo.get(), false);
    OnClick(Find<engine::ui::Button>(*this, "Container/Raycast"), bind(&UITreasureHuntMainView::OnRaycastClick));
    // Starts both scenery loops by the state names their animators carry: "HouJing" behind,
    // "QianJing" in front.
    for (const char* name : {"Container/Content/Background", "Container/Content/Foreground"})
        if (auto* anim = Find<engine::anim::Animator>(*this, name)) anim->Play(std::string_view(name).ends_with("Background") ? "HouJing" : "QianJing");
}

// The listeners are registered with WhileEnabled(), and OnWinDisable removes none by hand.
void UITreasureHuntMainView::OnWinEnable() {
    EventCenter::AddListener(EventNames::OnGetSceneSubsidyReward,
                             {this, &UITreasureHuntMainView::OnGetSceneSubsidyReward}, WhileEnabled());
    EventCenter::AddListener(EventNames::RefreshSceneSubsidyStatus, {this, &UITreasureHuntMainView::RefreshVideoBtn},
                             WhileEnabled());
    EventCenter::AddListener(EventNames::LunaTreasureHuntBetChange, {this, &UITreasureHuntMainView::OnBetChange},
                             WhileEnabled());
    EventCenter::AddListener(EventNames::LunaTreasureHuntBroadcastMsg, {this, &UITreasureHuntMainView::OnBroadcast},
                             WhileEnabled());
    EventCenter::AddListener(EventNames::GuardCardNumChange, {this, &UITreasureHuntMainView::OnGuardCardNumChange},
                             WhileEnabled());
}

// Stops the two routines OnOpen starts; the next OnOpen starts them afresh.
void UITreasureHuntMainView::OnWinDisable() {
    _carouselHandle.Stop();
    _countDownHandle.Stop();
}

void UITreasureHuntMainView::OnWinDestroy() {
    _groupTips.Unload();
}

// Rebuilds what the window shows from the manager's data, so changes made while it was closed
// appear.
void UITreasureHuntMainView::OnOpen(const std::any&) {
    if (_carouselInfo) {
        // Stopped first so that opening twice in a row does not leave two routines driving the
        // same part; the countdown below is handled likewise.
        _carouselHandle.Stop();
        _carouselHandle = StartRoutine(_carouselInfo->Show());
    }
    if (_progress) _progress->Init(false);
    RefreshBetTexts();
    RefreshCost();
    RefreshSlots();
    RefreshCardGroup();
    RefreshVideoBtn();
    EntryStep();
    RefreshBetButtons();
    _countDownHandle.Stop();
    _countDownHandle = StartRoutine(CountDown());
}

// ---- derived ----

std::shared_ptr<UserPropertyData> UITreasureHuntMainView::CostPropertyData() const {
    const LunaTreasureHuntData* data = Data();
    if (!Global::userData || !data || data->CostPropertyName.empty()) return nullptr;
    return Global::userData->GetUserPropertyData(data->CostPropertyName);
}

std::int64_t UITreasureHuntMainView::CostPropertyNum() const {
    // The price grows with the bet: a base cost of 100 at bet 5 makes 500. A play that is not of
    // type Props costs 0, so `_playType` has to be set before this is asked.
    const LunaTreasureHuntData* data = Data();
    if (_playType != PlayType::Props || !data) return 0;
    return data->BaseConfigData.BaseCostNum * data->CurrentBet();
}

// Tells whether the balance covers the next play; having exactly the price is enough.
bool UITreasureHuntMainView::IsClickable() const {
    const auto property = CostPropertyData();
    return (property ? property->Value() : 0) >= CostPropertyNum();
}

// Grid ids start at 1 and indices at 0, so id 7 gives index 6. Until a result is there the answer
// is 0, which gives the moving light a provisional target.
int UITreasureHuntMainView::TargetIndex() const {
    return _playResultData ? std::max(0, _playResultData->TargetGridID - 1) : 0;
}

// The focus is kept in the manager, so a reopened view goes on from the slot where the light last
// stood.
int UITreasureHuntMainView::CurrentFocusIndex() const {
    const LunaTreasureHuntMgr* mgr = Mgr();
    return mgr ? mgr->CurrentFocusIndex : 0;
}

void UITreasureHuntMainView::SetCurrentFocusIndex(int index) {
    if (LunaTreasureHuntMgr* mgr = Mgr(); mgr && mgr->CurrentFocusIndex != index) mgr->SetCurrentFocusIndex(index);
}

// Without a state manager the content counts as enabled.
bool UITreasureHuntMainView::IsContentEnabled() const {
    GameStateMgr* states = GameStateMgr::Instance();
    return !states || states->ContentEnabled().Value();
}

// The moment a queued guide may start: content on, no play running, no reward on display and this
// window showing.
bool UITreasureHuntMainView::IsTaskCondition() const {
    RewardMgr* rewards = RewardMgr::Instance();
    UIManager* ui = UIManager::Instance();
    return IsContentEnabled() && !_isPlaying && !(rewards && rewards->IsDisplayingReward()) && ui &&
           ui->IsWinShowing(WinID::UITreasureHuntMainView);
}

// Queues a guide as a task whose condition is the second function. A finished guide is not queued,
// so callers can ask again freely.
void UITreasureHuntMainView::QueueGuide(GuideID id, bool waitProgress) {
    if (GuideMgr::Instance().IsGuideFinish(id)) return;
    TaskManager* tasks = TaskManager::Instance();
    if (!tasks) return;
    engine::Ref<UITreasureHuntMainView> self(this);
    tasks->Invoke(GameTask::Create([id] { GuideMgr::Instance().ActiveGuide(id); },
                                   [self, waitProgress] {
                                       // With the view gone the condition stays false, so the
                                       // guide does not start over some other screen.
                                       // `waitProgress` also holds it back while the score bar is
                                       // moving.
                                       if (!self || !self->IsTaskCondition()) return false;
                                       return !waitProgress || !self->_progress || !self->_progress->IsPlayAni;
                                   },
                                   TaskPriority::Default));
}

// ---- refreshes ----

void UITreasureHuntMainView::RefreshBetTexts() {
    const LunaTreasureHuntData* data = Data();
    if (!data) return;
    // All three labels get the same text, current bet over highest open bet, such as "5/20".
    const std::string text = Fmt(std::string("{0}/{1}"), data->CurrentBet(), data->MaxOpenBet());
    for (engine::ui::Text* each : {_changeBetText.get(), _curBetText.get(), _curBetGrayText.get()}) SetText(each, text);
}

void UITreasureHuntMainView::RefreshBetButtons() {
    const LunaTreasureHuntData* data = Data();
    if (!data) return;
    // "+" goes off at the highest open bet and "-" at the base bet. When the two are equal both
    // buttons are grey.
    const bool addOpen = data->CurrentBet() != data->MaxOpenBet();
    const bool subOpen = data->CurrentBet() != data->BaseConfigData.BaseBetNum;
    if (_betAddBtnBg) _betAddBtnBg->set_color(addOpen ? kWhite : kGrey);
    if (_betSubBtnBg) _betSubBtnBg->set_color(subOpen ? kWhite : kGrey);
    if (auto* add = _betAddBtnGo ? _betAddBtnGo->GetComponent<engine::ui::Button>() : nullptr) add->set_interactable(addOpen);
    if (auto* sub = _betSubBtnGo ? _betSubBtnGo->GetComponent<engine::ui::Button>() : nullptr) sub->set_interactable(subOpen);
}

void UITreasureHuntMainView::RefreshCost() {
    const LunaTreasureHuntData* data = Data();
    if (!data) return;
    if (_propIcon) CoroutineProxy::Start(PropertyUtils::SetPropertyIcon(_propIcon.get(), data->CostPropertyName, 0, {}));
    // Worked out here and not taken from CostPropertyNum, which gives 0 during a video play; the
    // label is to show the price of a paid one.
    const std::int64_t cost = data->BaseConfigData.BaseCostNum * data->CurrentBet();
    SetText(_propNumText.get(), data->CostPropertyName == PropertyNames::Money ? Utils::ShortenMoney(cost) : std::to_string(cost));
}

void UITreasureHuntMainView::RefreshSlots() {
    const LunaTreasureHuntData* data = Data();
    if (!data) return;
    for (const auto& [id, slot] : data->LunaGridDataDict()) {
        // The slot's own id decides its place, not the order of the dictionary. Ids outside the
        // ring are skipped, so a shorter ring still gets its valid slots.
        const int index = slot.GrideID - 1;
        if (index < 0 || index >= GridItemCount()) continue;
        _gridItemList[static_cast<std::size_t>(index)]->SetItem(slot);
        // Focus index 0 lights the slot with id 1. Setting each slot also switches off a highlight
        // that no longer belongs there.
        _gridItemList[static_cast<std::size_t>(index)]->SetFocus(slot.GrideID == CurrentFocusIndex() + 1);
    }
}

void UITreasureHuntMainView::RefreshCardGroup() {
    GuardCardCompleteTips* tips = _groupTips.Tips();
    // Before the tips are loaded this does nothing, not even to the red point; the load's callback
    // calls it again.
    if (!tips) return;
    const GuardCardGroupPtr group = GroupOf(Data());
    const LunaTreasureHuntMgr* mgr = Mgr();
    // The card parts show nothing while the collection lacks the event's group.
    widgets::Show(_redPointGo.get(), group && (group->HasAnyNewCard() || (mgr && mgr->IsNewOnLine)));
    if (group) tips->SetContent(group);
}

void UITreasureHuntMainView::RefreshVideoBtn() {
    SceneSubsidyMgr* subsidies = SceneSubsidyMgr::Instance();
    widgets::Show(_videoBtnGo.get(), subsidies && subsidies->IsTriggerAble(ActivityId()));
}

// Chooses what greets the player on entering. An unfinished introduction comes first and leaves
// the day unmarked, so the map can still open on a later entry the same day.
void UITreasureHuntMainView::EntryStep() {
    if (!GuideMgr::Instance().IsGuideFinish(GuideID::LunaTreasureHuntIntroduce)) {
        QueueGuide(GuideID::LunaTreasureHuntIntroduce, false);
        return;
    }
    auto days = DaySignUtils::Instance();
    if (!days || !days->IsFreshDay(DaySignKey::LunaTreasureHuntMainView)) return;
    // Marked before the map opens, so further entries on this day do not open it again.
    days->SetFinishDay(DaySignKey::LunaTreasureHuntMainView);
    OpenWinAsync(WinID::UITreasureHuntMap);
}

// ---- countdown and leaving ----

engine::Routine UITreasureHuntMainView::CountDown() {
    // Refreshes the remaining time once a second. The view and the manager are tested on each
    // round, since either may go during the wait.
    engine::Ref<UITreasureHuntMainView> self(this);
    for (;;) {
        LunaTreasureHuntMgr* mgr = Mgr();
        if (!self || !mgr || !mgr->ActData) co_return;
        if (!mgr->ActData->IsActive()) {
            TopTip::ShowTopTip(Language::GetText("LunaTreasureHunt.Tips.ActivityOffline"), OfflineTipSeconds);
            // Leave is started as a routine of its own, and the countdown ends here, so the notice
            // shows once.
            CoroutineProxy::Start(Leave());
            co_return;
        }
        SetText(_timeLeftText.get(), mgr->ActData->RemainTimeText());
        co_await engine::Seconds{1};
    }
}

// Takes the camera back to the main status, has the red dot refreshed and then closes the window.
// It refuses while the score bar is moving or the content is off; a running play is not tested
// here but in the click handlers.
engine::Routine UITreasureHuntMainView::Leave() {
    engine::Ref<UITreasureHuntMainView> self(this);
    if (!self || (_progress && _progress->IsPlayAni) || !IsContentEnabled()) co_return;
    if (GameCamera* camera = Global::Camera()) co_await camera->Play(CameraStatus::Main);
    if (LunaTreasureHuntMgr* mgr = Mgr()) mgr->OnRefreshRedDot();
    // The camera's move takes time, so the view may already be gone.
    if (self) self->CloseWithoutParam();
}

// ---- controls ----

void UITreasureHuntMainView::ReportClick(int iconId) {
    auto record = std::make_shared<ReportOptionalData>(ReportAction::Click, ReportOperationType::Active,
                                                       ReportModules(pb::ReportMod1Action, pb::ReportMod2Luna), 0);
    record->IconId = iconId;
    ReportHelper::ReportToDataCenter(std::move(record));
}

void UITreasureHuntMainView::OnClickBack() {
    if (_isPlaying) return;
    CoroutineProxy::Start(Leave());
}

void UITreasureHuntMainView::OnClickRule() {
    if (_isPlaying) return;
    CoroutineProxy::Start(UISimpleRuleWin::Show("LunaTreasureHunt.UIRule", false, RuleOpenType::TitleIndex));
}

void UITreasureHuntMainView::OnClickShop() {
    if (_isPlaying) return;
    ShopMgr::JumpToShop(ShopGroupType::Money);
    CoroutineProxy::Start(Leave());
}

void UITreasureHuntMainView::OnClickCardGroup() {
    if (_isPlaying) return;
    ReportClick(IconCardGroup);
    // Done before the group is looked up, so the click counts even when the collection has no such
    // group.
    if (LunaTreasureHuntMgr* mgr = Mgr()) mgr->SetIsNewOnline();
    GuardCardGroupPtr group = GroupOf(Data());
    if (!group) return;
    engine::Ref<UITreasureHuntMainView> self(this);
    // Closing the panel marks the cards as seen, so the red point has to be worked out again
    // afterwards.
    UIManager::CloseCallback onClose = [self](const WinClosed<>&) {
        if (self) self->RefreshCardGroup();
    };
    UITreasureHuntCardGroupPanel::Show(std::move(group), std::move(onClose));
}

// The new bet is stored first because each refresh reads it back from the data. Setting the
// current bet again changes nothing.
void UITreasureHuntMainView::SetBet(int bet) {
    LunaTreasureHuntData* data = Data();
    if (!data || bet == data->CurrentBet()) return;
    data->SetCurrentBet(bet);
    RefreshBetTexts();
    RefreshBetButtons();
    RefreshSlots();
    RefreshCost();
}

void UITreasureHuntMainView::OnClickBetChange(int delta) {
    if (_isPlaying) return;
    if (LunaTreasureHuntMgr* mgr = Mgr()) SetBet(mgr->GetBetNum(delta));
}

void UITreasureHuntMainView::OnClickVideo() {
    if (_isPlaying) return;
    ReportClick(IconVideoBtn);
    // The free play does not start here but in OnGetSceneSubsidyReward, once the reward is
    // reported.
    if (SceneSubsidyMgr* subsidies = SceneSubsidyMgr::Instance()) subsidies->Trigger(ActivityId(), {}, true, "");
}

void UITreasureHuntMainView::OnClickProgress() {
    if (_isPlaying) return;
    ReportClick(IconProgress);
    OpenWinAsync(WinID::UITreasureHuntMap);
}

void UITreasureHuntMainView::OnClickPlay() {
    // While the finger was down Update may already have started a play; this test then keeps the
    // click of the same tap from adding another.
    if (_isPlaying) return;
    ReportClick(IconPlayBtn);
    Play(PlayType::Props);
}

void UITreasureHuntMainView::ChangePlayBtnState(PlayButtonState state) {
    // Repeating a state has no effect, so sounds and clips do not restart while it lasts.
    if (state == _currentPlayBtnState) return;
    _currentPlayBtnState = state;
    switch (state) {
        case PlayButtonState::FingerUp:
            _hasClickPlayBtn = false;
            AudioPlayer::Play("ButtonUp.mp3");
            if (_playBtnAnim) _playBtnAnim->Play(ANI_UP);
            break;
        case PlayButtonState::FingerDown:
            _hasClickPlayBtn = true;
            AudioPlayer::Play("ButtonDown.mp3");
            AudioPlayer::Play("ButtonWheelStart.mp3");
            if (_playBtnAnim) _playBtnAnim->Play(ANI_DOWN);
            break;
        // `_hasClickPlayBtn` keeps its value here; for Update the state alone is enough to go on
        // playing.
        case PlayButtonState::AutoPlay:
            if (_playBtnAnim) _playBtnAnim->Play(ANI_PRESSING);
            break;
    }
    // The full-size tap catcher is on just for the automatic play and goes off with any other
    // state.
    widgets::Show(_raycastGo.get(), state == PlayButtonState::AutoPlay);
}

// Held long enough, the button turns to automatic play, provided the next play can be paid.
void UITreasureHuntMainView::OnPlayBtnLongPress() {
    if (IsClickable()) ChangePlayBtnState(PlayButtonState::AutoPlay);
}

void UITreasureHuntMainView::OnPlayBtnFingerDown() {
    // A press during the automatic play ends it. The release that follows finds the state already
    // at FingerUp and does nothing.
    ChangePlayBtnState(IsAutoPlay() ? PlayButtonState::FingerUp : PlayButtonState::FingerDown);
}

void UITreasureHuntMainView::OnPlayBtnFingerUp() {
    // Lifting the finger does not end an automatic play that can still be paid for; that is what
    // sets it apart from merely holding the button.
    if (IsAutoPlay() && IsClickable()) return;
    ChangePlayBtnState(PlayButtonState::FingerUp);
}

void UITreasureHuntMainView::OnRaycastClick() {
    if (IsAutoPlay()) ChangePlayBtnState(PlayButtonState::FingerUp);
}

// Starts the next play whenever the button is held or the automatic play is on, and nothing else
// is in the way: no play, guide or reward, and the content on.
void UITreasureHuntMainView::Update() {
    UIWin::Update();
    RewardMgr* rewards = RewardMgr::Instance();
    if (!IsContentEnabled() || GuideMgr::Instance().IsGuideing() || (rewards && rewards->IsDisplayingReward()) ||
        _isPlaying)
        return;
    if (!_hasClickPlayBtn && !IsAutoPlay()) return;
    // Too little balance: Play brings up the purchase offer, and the change to FingerUp then ends
    // holding and automatic play. Without it the offer would come back on the next update.
    if (!IsClickable()) {
        ReportClick(IconPlayBtn);
        Play(PlayType::Props);
        ChangePlayBtnState(PlayButtonState::FingerUp);
        return;
    }
    ReportClick(IconPlayBtn);
    Play(PlayType::Props);
}

// ---- events ----

void UITreasureHuntMainView::OnGetSceneSubsidyReward(const std::string& scene) {
    // The button is refreshed for any scene's reward, while the play below belongs to this
    // activity's alone.
    RefreshVideoBtn();
    if (scene != ActivityId()) return;
    // The bet goes to 1 before Play, which reads it for the request. SetBet also redraws the
    // labels, so the player sees the bet that is used.
    SetBet(1);
    Play(PlayType::Video);
}

void UITreasureHuntMainView::OnBetChange() {
    const LunaTreasureHuntData* data = Data();
    // Nothing is announced unless the data says the bet can be upgraded.
    if (!data || !data->IsAbleToUpgradeBet()) return;
    // An asset without the clip ends the announcement at once.
    if (_betChangeAnim && _betChangeAnim->HasState(0, engine::anim::Animator::StringToHash(ANI_ACTIVE)))
        _betChangeAnim->Play(ANI_ACTIVE);
    else
        OnBetAnimationEvent("End");
}

// "ChangeBet" comes midway and writes the new limit to one label, for example "5/10". Any other
// event name ends the announcement: labels, buttons, guide, toast, and the animator back to rest.
void UITreasureHuntMainView::OnBetAnimationEvent(const std::string& name) {
    const LunaTreasureHuntData* data = Data();
    if (!data) return;
    const LunaStageRewardItemData* stage = data->CurrentStageItemData();
    // The current stage's limit is preferred; without a stage the data's own is used.
    const int opened = stage ? stage->MaxOpenBet : data->MaxOpenBet();
    if (name == "ChangeBet") {
        SetText(_changeBetText.get(), Fmt(std::string("{0}/{1}"), data->CurrentBet(), opened));
        return;
    }
    RefreshBetTexts();
    RefreshBetButtons();
    QueueGuide(GuideID::LunaTreasureHuntFirstUpgradeBet, false);
    if (_betChangeTips) StartRoutine(_betChangeTips->ShowTips(opened));
    if (_betChangeAnim && _betChangeAnim->HasState(0, engine::anim::Animator::StringToHash(ANI_NORMAL)))
        _betChangeAnim->Play(ANI_NORMAL);
}

void UITreasureHuntMainView::OnBroadcast(const std::string& text) {
    if (_carouselInfo) _carouselInfo->InsetNewMsgs(text);
}

void UITreasureHuntMainView::OnBetAnimEvent(const engine::anim::AnimationEvent& e) { OnBetAnimationEvent(e.functionName); }

void UITreasureHuntMainView::OnGuardCardNumChange(const std::shared_ptr<GuardCardCardData>&) {
    RefreshCardGroup();
    // Called on each change in the number of cards; QueueGuide drops the request once the guide is
    // finished.
    QueueGuide(GuideID::LunaTreasureHuntFirstGetCard, true);
}

// ---- the play ----

void UITreasureHuntMainView::ShowPurchaseOffer() {
    const LunaTreasureHuntData* data = Data();
    // The quick payment is offered for money alone. With another property the button just returns
    // to rest.
    if (data && data->CostPropertyName == PropertyNames::Money) {
        auto param = std::make_shared<QuickPaymentMoneyParam>(CostPropertyNum());
        param->SetReport(ReportModules(pb::ReportMod1Action, pb::ReportMod2Luna));
        OpenWinAsync(WindowIds::UIQuickPay, std::shared_ptr<QuickPaymentOpenParam>(param));
    }
    if (_playBtnAnim) _playBtnAnim->Play(ANI_NORMAL);
}

// Runs one play: test the balance, take the cost, send the request and set the light moving. A
// call during a running play is ignored.
void UITreasureHuntMainView::Play(PlayType type) {
    LunaTreasureHuntMgr* mgr = Mgr();
    if (_isPlaying || !mgr) return;
    // Must come before CostPropertyNum, which reads it: a video play costs 0 and passes the
    // balance test even with nothing to spend.
    _playType = type;
    const auto property = CostPropertyData();
    const std::int64_t cost = CostPropertyNum();
    if ((property ? property->Value() : 0) < cost) {
        ShowPurchaseOffer();
        _playType = PlayType::Props;
        return;
    }
    // Cleared before the request starts, or the light would head for the last play's slot and take
    // the old answer for the new one.
    _playResultData.reset();
    _isRequestBack = false;
    _isPlaying = true;
    engine::Ref<UITreasureHuntMainView> self(this);
    // The request runs on the manager and can outlast the view; an answer for a vanished view is
    // dropped.
    LunaPlayParam param(type, mgr->TreasureHuntData.CurrentBet(), [self](std::shared_ptr<LunaPlayResultData> result) {
        if (self) self->PlayRequestCompleteCallback(std::move(result));
    });
    // Remembers what was taken so a failed play can return it. With a balance of 500 and a cost of
    // 300, 200 remain until the play fails and 300 are added again.
    _spentCost = cost;
    if (property && cost > 0) property->set_Value(property->Value() - cost);
    mgr->StartRoutine(mgr->RequestPlay(std::move(param)));
    _focusTrace.clear();
    _moveHandle.Stop();
    _moveHandle = StartRoutine(PlayFocusMove());
}

void UITreasureHuntMainView::PlayRequestCompleteCallback(std::shared_ptr<LunaPlayResultData> result) {
    _isRequestBack = true;
    // Compares an id counted from 1 with the number of slots, so id 12 still fits a ring of 12.
    const bool fits = result && result->IsSuccess && result->TargetGridID <= GridItemCount();
    if (result && result->IsSuccess && !fits)
        KTDebug::LogError(LogTag, "Wrong targetIndex for TreasureHunt, with targetIndex = " +
                                      std::to_string(result->TargetGridID - 1) +
                                      ", rewardCount = " + std::to_string(GridItemCount()));
    // A slot off the ring can never be reached: the play fails as a refused one does.
    if (!fits) {
        // The move routine may have ended the play by itself; settling it a second time is avoided
        // here.
        if (!_isPlaying) return;
        // When it is not known whether the play went through, the cost is not returned: with 0
        // here MoveDoneHandle skips the refund.
        if (result && result->OutcomeUnknown) _spentCost = 0;
        // Stopped before settling, so the light's routine cannot go on to settle the same play as
        // a success.
        _moveHandle.Stop();
        MoveDoneHandle(false);
        return;
    }
    // Stored in the same call that sets `_isRequestBack`, with no wait between, so the move
    // routine sees both together.
    _playResultData = std::move(result);
}

// Moves the light one slot on and then waits `gap` seconds.
engine::Routine UITreasureHuntMainView::MoveFocus(float gap) {
    const int n = GridItemCount();
    const std::int64_t now = static_cast<std::int64_t>(engine::Time::timeAsDouble() * 1000);
    // Steps can follow each other faster than the sound should, so it is played again only after
    // RotateSoundGapMs milliseconds.
    if (now - _lastAudioPlayTime >= RotateSoundGapMs) {
        AudioPlayer::Play(RotateSound);
        _lastAudioPlayTime = now;
    }
    const int from = CurrentFocusIndex();
    if (from >= 0 && from < n) _gridItemList[static_cast<std::size_t>(from)]->SetFocus(false);
    // Wraps at the end of the ring: of 12 slots, 11 is followed by 0. An empty ring gives 0 and
    // touches no slot.
    const int to = n > 0 ? (from + 1) % n : 0;
    SetCurrentFocusIndex(to);
    if (to < n) _gridItemList[static_cast<std::size_t>(to)]->SetFocus(true);
    _focusTrace.push_back({to, gap});
    co_await engine::Seconds{gap};
}

// Moves the light in phases: speed up, run at full speed, wait for the answer, slow down onto the
// target. TargetIndex is read afresh at each test, so an answer arriving on the way redirects the
// light.
engine::Routine UITreasureHuntMainView::PlayFocusMove() {
    engine::Ref<UITreasureHuntMainView> self(this);
    const int n = GridItemCount();
    // Play has just cleared the result, so the target is normally 0 here and the test catches an
    // empty ring. The play then ends as failed and the cost goes back.
    if (TargetIndex() < 0 || TargetIndex() >= n) {
        KTDebug::LogError(LogTag, "Wrong targetIndex for TreasureHunt, with targetIndex = " + std::to_string(TargetIndex()) +
                                      ", rewardCount = " + std::to_string(n));
        MoveDoneHandle(false);
        co_return;
    }
    const int lit = CurrentFocusIndex();
    if (lit >= 0 && lit < n) _gridItemList[static_cast<std::size_t>(lit)]->SetFocus(true);
    const double t0 = engine::Time::timeAsDouble();
    float gap = 0.15f;
    co_await MoveFocus(gap);
    // Speeds up from 0.15 through 0.09 and 0.054 to 0.0324 seconds, where the loop ends. The light
    // then runs at that pace for at least 1.5 seconds from the start, and on until it stands four
    // slots past the target.
    do {
        gap *= 0.6f;
        co_await MoveFocus(gap);
    } while (gap > 0.04f);
    while (engine::Time::timeAsDouble() - t0 < 1.5 || CurrentFocusIndex() != (TargetIndex() + 4) % n) co_await MoveFocus(gap);
    // One more step brings the light five past the target, leaving seven to go in a ring of 12.
    // While the answer is still out it keeps circling at full speed.
    co_await MoveFocus(gap);
    while (!_isRequestBack) co_await MoveFocus(gap);
    // Each step is half as long again, up to 1 second. From 0.0324 six steps lead to about 0.37,
    // above the 0.3 needed, so the seven left in a ring of 12 end on the target. If the target
    // comes up while the light is still too fast, it goes round once more.
    while (CurrentFocusIndex() != TargetIndex() || gap < 0.3f) {
        co_await MoveFocus(gap);
        gap = std::min(gap * 1.5f, 1.0f);
    }
    SetCurrentFocusIndex(TargetIndex());
    // A short rest on the slot before the reward covers the view.
    co_await engine::Seconds{0.2f};
    MoveDoneHandle(true);
}

void UITreasureHuntMainView::MoveDoneHandle(bool success) {
    if (success && _playResultData) {
        // The callback below holds the reward info itself, since the next play resets
        // `_playResultData`, possibly before the display is over.
        std::shared_ptr<RewardDisplayInfo> info = _playResultData->Reward;
        std::shared_ptr<const RewardData> rewards = info ? info->commonRewardData : nullptr;
        GameStateUtils::DisableContentUntil(RewardCollectEffect::PlayEffectThenDisplay(rewards, true, [info] {
            if (info) info->Finish(0);
        }));
    } else if (!success) {
        // Adds the cost to the present balance and does not restore an old figure, so changes made
        // during the play are kept.
        if (const auto property = CostPropertyData(); property && _spentCost > 0)
            property->set_Value(property->Value() + _spentCost);
    }
    // Cleared so that the same cost cannot be returned twice.
    _spentCost = 0;
    // Back to a paid play, so that IsClickable asks the real price again after a free one.
    _playType = PlayType::Props;
    // Lets the controls and Update start the next play, so it comes after the cost and type are
    // settled.
    _isPlaying = false;
}

}  // namespace game::treasurehunt
