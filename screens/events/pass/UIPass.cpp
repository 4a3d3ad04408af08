/*
 * Runs the battle pass window: a header with level, progress and season countdown, a virtual list
 * with one row per level, an action button and a sliding tip for the next headline reward. Opening
 * computes the list's scroll geometry and starts the entry animation, and the rows are built only
 * when that animation raises its ListItemAppear event. Buying the pass or levels arrives through
 * EventCenter and starts a chain of scrolls, delayed calls, tweens and animation events. The steps
 * of that chain talk to each other through flags and level marks on the shared PassMgr, so their
 * order matters.
 */
#include "screens/events/pass/UIPass.h"

#include <algorithm>
#include <cmath>

#include "assets/AudioPlayer.h"
#include "assets/SafeAreaAdaptiver.h"
#include "core/CoroutineProxy.h"
#include "core/DaySignUtils.h"
#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/ReportDataBase.h"
#include "core/ReportHelper.h"
#include "core/ScreenAdaptation.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "features/activity/ActivityData.h"
#include "features/reward/RewardData.h"
#include "features/reward/RewardDisplayInfo.h"
#include "report.pb.h"
#include "screens/events/pass/PassUi.h"
#include "screens/events/pass/UIPassListItem.h"
#include "ui/ScrollToCenterChild.h"
#include "ui/UIExtensions.h"
#include "ui/UIFillSlicedImage.h"
#include "ui/UISimpleRuleWin.h"
#include "ui/VirtualList.h"
#include "ui/Widgets.h"
#include "ui/WindowManager.h"

namespace game::pass {

using namespace ui;
using namespace widgets;
using KESTRUNE::UIActions::UIExtensions;

namespace {

// Seconds, used in two roles: the pause between jumping the list and starting a purchase
// animation, and the length of the header's tweens. A change here moves both.
constexpr float kDelay = 0.2f;
constexpr float kTipMoveSeconds = 0.25f;
// The most reward cells the headline tip shows, whatever the level actually grants.
constexpr int kBigTipRewards = 2;

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

void OpenWin(WinID id) {
    if (UIManager* manager = UIManager::Instance()) CoroutineProxy::Start(manager->OpenWin(id));
}

// Reads the top offset of the object's rect. A null object or one without a RectTransform reads as
// 0, and the matching setter then does nothing, so callers need no checks of their own.
float TopEdge(const engine::GameObject* go) {
    auto* rect = go ? go->GetComponent<engine::ui::RectTransform>() : nullptr;
    return rect ? rect->offsetMax().y : 0;
}

void SetTopEdge(engine::GameObject* go, float y) {
    if (auto* rect = go ? go->GetComponent<engine::ui::RectTransform>() : nullptr) rect->set_offsetMax({rect->offsetMax().x, y});
}

float PosY(const engine::GameObject* go) {
    auto* rect = go ? go->GetComponent<engine::ui::RectTransform>() : nullptr;
    return rect ? rect->anchoredPosition().y : 0;
}

void SetPosY(engine::GameObject* go, float y) {
    if (auto* rect = go ? go->GetComponent<engine::ui::RectTransform>() : nullptr)
        rect->set_anchoredPosition({rect->anchoredPosition().x, y});
}

// Tweens one float of an object over its getter and setter.
void TweenFloat(engine::GameObject* go, float (*get)(const engine::GameObject*), void (*set)(engine::GameObject*, float),
                float to, float seconds) {
    if (!go) return;
    // The tween can outlive the object, so both lambdas hold a Ref and test it on each call
    // instead of keeping the raw pointer.
    engine::Ref<engine::GameObject> ref(go);
    engine::anim::Tweens::To<float>([ref, get] { return ref ? get(ref.get()) : 0.0f; },
                                    [ref, set](float v) {
                                        if (ref) set(ref.get(), v);
                                    },
                                    to, seconds)
        .SetTarget(go);
}

}  // namespace

// Falls back to 0 without a manager, so the list geometry and the row count then describe a ladder
// with a header only.
int UIPass::Levels() const {
    const PassMgr* mgr = Mgr();
    return mgr ? mgr->Data().MaxLevel() : 0;
}

// ---- creation ----

void UIPass::OnAwake() {
    _top = FindGo(*this, "Content/Top");
    _middle = FindGo(*this, "Content/Middle");
    _bottom = FindGo(*this, "Content/Bottom");
    _endTimeText = Find<engine::ui::Text>(*this, "Content/Top/EndTime");
    _levelText = Find<engine::ui::Text>(*this, "Content/Top/Level");
    _levelIconAnimator = Find<engine::anim::Animator>(*this, "Content/Top/LevelIcon");
    _bar = Find<UIFillSlicedImage>(*this, "Content/Top/Progress/Bar");
    _currentText = Find<engine::ui::Text>(*this, "Content/Top/Progress/Current");
    _needText = Find<engine::ui::Text>(*this, "Content/Top/Progress/Need");
    _progressLight = FindGo(*this, "Content/Top/Progress/Light");
    _progressLightAnimator = Find<engine::anim::Animator>(*this, "Content/Top/Progress/Light");
    _list = Find<VirtualList>(*this, "Content/Middle/List");
    _scroll = Find<engine::ui::ScrollRect>(*this, "Content/Middle/List");
    _listFrame = Find<engine::ui::RectTransform>(*this, "Content/Middle/List");
    _bigTip = FindGo(*this, "Content/Middle/BigTip");
    _bigTipRewards = FindGo(*this, "Content/Middle/BigTip/Rewards");
    _bigTipText = Find<engine::ui::Text>(*this, "Content/Middle/BigTip/Text");
    _actionText = Find<engine::ui::Text>(*this, "Content/Bottom/Action/Text");
    _actionEffect = FindGo(*this, "Content/Bottom/Action/Effect");
    _animator = Find<engine::anim::Animator>(*this, "Content");
    _rewardTemplate = FindGo(*this, "Templates/Reward");

    if (_list) {
        engine::GameObject* top = FindGo(*this, "Templates/Top");
        engine::GameObject* item = FindGo(*this, "Templates/Item");
        _list->SetItemPrefabs({engine::Ref<engine::GameObject>(top), engine::Ref<engine::GameObject>(item)});
        _list->GetItemPrefabIndex += VirtualList::PrefabIndexChooser::Listener(this, &UIPass::ChooseTemplate);
        // Index 0 is the header and has its own height. OnOpen's LIST_HEIGHT uses the same two
        // constants, so the sizes given here and that sum have to stay in step or scroll targets
        // drift.
        _list->GetItemSize = [](int index) { return index == 0 ? LIST_HEADER_HEIGHT : LIST_ITEM_HEIGHT; };
        _list->OnRequestItem += engine::Event<VirtualListItem&>::Listener(this, &UIPass::OnRequestItem);
        _list->OnInited += engine::Event<>::Listener(this, &UIPass::OnListInit);
    }
    if (auto* drags = Find<ScrollRectEventHandler>(*this, "Content/Middle/List")) {
        engine::Ref<UIPass> pass(this);
        drags->OnBeginDragCallback = [pass](engine::ui::PointerEventData&) {
            if (pass) pass->OnListBeginDrag();
        };
        drags->OnDragCallback = [pass](engine::ui::PointerEventData& e) {
            if (pass) pass->OnListDrag(e.delta.y);
        };
        drags->OnEndDragCallback = [pass](engine::ui::PointerEventData&) {
            if (pass) pass->OnListEndDrag();
        };
    }
    // The resting places are read once, before any drag has moved the header. OnListDrag clamps
    // around them and OnListEndDrag returns to them.
    _topInitY = PosY(_top.get());
    _middleInitTop = TopEdge(_middle.get());

    engine::Ref<UIPass> self(this);
    OnClick(Find<engine::ui::Button>(*this, "Content/Top/Back"), CloseOf(this));
    OnClick(Find<engine::ui::Button>(*this, "Content/Top/Rule"),
            [] { CoroutineProxy::Start(UISimpleRuleWin::Show("UIPass.Rule", true, RuleOpenType::SingleIndex)); });
    for (const char* path : {"Content/Top/Progress", "Content/Top/MedalIcon", "Content/Top/LevelIcon"})
        OnClick(Find<engine::ui::Button>(*this, path), [] { OpenWin(WinID::UIPassEventIntroduce); });
    OnClick(Find<engine::ui::Button>(*this, "Content/Bottom/Action"), [self] {
        if (self) self->OnActionBtnClicked();
    });
    OnClick(Find<engine::ui::Button>(*this, "Content/Middle/BigTip"), [self] {
        if (self) self->OnClickBigTip();
    });
    PlaceForSafeArea();
    if (auto* relay = Find<AnimEventTransmit>(*this, "Content"))
        relay->callBackString = [self](const std::string& name) {
            if (self) self->OnAnimComplate(name);
        };
    // Every scroll change, whether from a finger or a tween, re-evaluates which headline reward
    // the tip should announce.
    if (_scroll)
        _scroll->onValueChanged().AddListener([self](engine::Vector2) {
            if (self) self->OnListScrollChanged();
        });
}

void UIPass::PlaceForSafeArea() {
    if (!SafeAreaAdaptiver::HasDangerArea) return;
    // The shift is capped at 50. A safe area starting at 34 puts the bottom bar at -34 and the
    // list's lower offset at 93; one starting at 80 gives -50 and 77. Both are set as absolute
    // values, so running this again on RefreshSafeArea does not add up.
    const float m = std::min(SafeAreaAdaptiver::GetSafeArea().y, 50.0f);
    if (auto* rect = _bottom ? _bottom->GetComponent<engine::ui::RectTransform>() : nullptr)
        rect->set_anchoredPosition({0, -m});
    if (auto* rect = _middle ? _middle->GetComponent<engine::ui::RectTransform>() : nullptr)
        rect->set_offsetMin({rect->offsetMin().x, 127 - m});
}

void UIPass::OnWinEnable() {
    EventCenter::AddListener(EventNames::PassActivePass, {this, &UIPass::OnActivePass}, WhileEnabled());
    EventCenter::AddListener(
        EventNames::PassBuyPassBoost, [this](const std::int32_t& gain) { OnBuyBoost(gain); }, WhileEnabled());
    EventCenter::AddListener(
        EventNames::PassClaimAllRewards,
        [this](const PassGetRewardParam&) {
            // Claiming everything changes both the rows and the header, so the whole list is
            // rebuilt rather than single rows refreshed.
            BuildList();
            RefreshUI();
        },
        WhileEnabled());
    EventCenter::AddListener(
        EventNames::PassActivePassTips,
        [this] {
            // Switching it off first makes each event a fresh activation, even when the effect is
            // already showing.
            Show(_actionEffect.get(), false);
            Show(_actionEffect.get(), true);
        },
        WhileEnabled());
    EventCenter::AddListener(EventNames::RefreshSafeArea, [this] { PlaceForSafeArea(); }, WhileEnabled());
}

void UIPass::OnWinDisable() {
    // OnOpen starts the countdown again, so nothing ticks while the window is disabled.
    _countDown.Stop();
}

// ---- opening ----

void UIPass::OnOpen(const std::any&) {
    PassMgr* mgr = Mgr();
    if (!mgr) {
        CloseWithoutParam();
        return;
    }
    PassRuntimeData& data = mgr->Data();
    const float levels = static_cast<float>(Levels());
    const float v = _listFrame ? _listFrame->rect().height : 0;
    // Geometry for the scroll formulas. Taking rows of 100, a header of 42, ten levels and a view
    // 500 high: the content is 1042, the part that can scroll is 542 of it (0.52), one row is
    // 100/542 = 0.1845 of the scroll range, and the view holds 5 rows, half of it 2.5.
    LIST_HEIGHT = levels * LIST_ITEM_HEIGHT + LIST_HEADER_HEIGHT;
    // Stands for the header's height measured in rows, since the position formulas add it directly
    // to a row number.
    HEADER_PRECENT = 0.42f;
    VISUAL_LIST_PRECENT = (LIST_HEIGHT - v) / LIST_HEIGHT;
    // When the content fits in the view there is nothing to scroll. The zero then makes every row
    // position come out as 1, the top, and avoids a division by zero or a negative step.
    LIST_ITEM_PRECENT = VISUAL_LIST_PRECENT > 0 ? LIST_ITEM_HEIGHT / LIST_HEIGHT / VISUAL_LIST_PRECENT : 0;
    ALL_LIST_PRECENT = v / LIST_ITEM_HEIGHT;
    HALF_LIST_PRECENT = ALL_LIST_PRECENT * 0.5f;

    // Keeps OnListInit from scrolling until OnShowListItem has run for this opening.
    _initListDone = false;
    if (_animator) {
        _animator->set_enabled(true);
        _animator->Play(ANI_ENTER, -1, 0);
    }
    // Both animators stay off until the level-up sequence switches them on, in CountUp and
    // OnNumShake.
    if (_progressLightAnimator) _progressLightAnimator->set_enabled(false);
    if (_levelIconAnimator) _levelIconAnimator->set_enabled(false);
    // The level-up replay is wanted when the level has risen since it was last shown, except when
    // the day counts as fresh for this panel. It decides both where the list first scrolls and
    // whether OnListInit goes on to the unlock sequence.
    _needShowLvUp = data.LastShowLv < data.CurrentLevel && !DaySignUtils::Instance()->IsFreshDay(OpenPanelMark);
    if (_list) _list->ClearList();
    RefreshUI();
    // Stops the loop of an earlier opening, so that two never tick side by side.
    _countDown.Stop();
    _countDown = StartRoutine(CountDown());
}

engine::Routine UIPass::CountDown() {
    engine::Ref<UIPass> self(this);
    while (self) {
        const PassMgr* mgr = Mgr();
        // Only a record that exists and is no longer active ends the loop. With no record yet it
        // keeps ticking, so one that turns up later is picked up within a second.
        if (mgr && mgr->ActData() && !mgr->ActData()->IsActive()) co_return;
        Tick();
        co_await engine::Seconds{1};
    }
}

void UIPass::OnShowListItem() {
    _initListDone = true;
    BuildList();
}

void UIPass::BuildList() {
    // One more than the levels, because the header takes index 0 and level n therefore sits at
    // index n.
    if (_list) _list->Rebuild(Levels() + 1);
}

void UIPass::OnRequestItem(VirtualListItem& item) {
    PassMgr* mgr = Mgr();
    if (!mgr || !item.itemObject) return;
    if (item.Index == 0) {
        if (auto* top = item.itemObject->GetComponent<UIPassListItemTop>()) top->SetData();
        return;
    }
    auto& levels = mgr->Data().LevelData;
    // Row n shows LevelData[n - 1], so an index equal to the size is still valid and only larger
    // ones are turned away.
    if (item.Index > static_cast<int>(levels.size())) return;
    if (auto* row = item.itemObject->GetComponent<UIPassListItem>())
        row->SetData(item.Index, &levels[static_cast<std::size_t>(item.Index - 1)]);
}

// ---- header and countdown ----

void UIPass::RefreshUI() {
    PassMgr* mgr = Mgr();
    if (!mgr) return;
    PassRuntimeData& data = mgr->Data();
    const int level = data.CurrentLevel;
    const int levels = data.MaxLevel();
    if (level < levels) {
        // LevelData counts from 0, so indexing with the current level gives the next one: at level
        // 3 this reads entry 3, which is level 4 and the experience needed to reach it.
        const int need = data.LevelData[static_cast<std::size_t>(level)].NeedExp();
        SetText(_currentText.get(), std::to_string(data.CurrentExp));
        SetText(_needText.get(), std::to_string(need));
        // A level that needs nothing shows a full bar instead of dividing by zero.
        if (_bar) _bar->set_sliceFillAmount(need > 0 ? static_cast<float>(data.CurrentExp) / static_cast<float>(need) : 1);
    } else {
        // At the top there is no next level, so the last level's requirement stands on both sides
        // and the bar is full. An empty ladder shows 0.
        const std::string need = levels > 0 ? std::to_string(data.LevelData.back().NeedExp()) : "0";
        SetText(_currentText.get(), need);
        SetText(_needText.get(), need);
        if (_bar) _bar->set_sliceFillAmount(1);
    }
    // At the top the number shown is one below the level held: with 30 levels, level 30 reads 29.
    // CountUp makes the same subtraction so its animation ends on the number this line writes.
    SetText(_levelText.get(), std::to_string(level >= levels ? level - 1 : level));
    RefreshActionText();
}

void UIPass::RefreshActionText() {
    const PassMgr* mgr = Mgr();
    const bool bought = mgr && mgr->Data().PassUnlock;
    SetText(_actionText.get(), Language::GetText(bought ? "UIPass.ActBtn.BuyBoost" : "UIPass.ActBtn.BuyPass"));
}

void UIPass::Tick() {
    const PassMgr* mgr = Mgr();
    const auto& record = mgr ? mgr->ActData() : nullptr;
    SetText(_endTimeText.get(), CountdownText(record ? record->LeftSecond() : 0, record != nullptr));
}

// Picks the two largest units that fit. 90061 s gives 1 day and 1 hour, 3661 s gives 1 hour and 1
// minute, 125 s gives 2 minutes and 5 seconds, and 45 s gives seconds alone. A missing record or
// less than a second left gives the season-ended text.
std::string UIPass::CountdownText(std::int64_t s, bool hasRecord) {
    if (!hasRecord || s < 1) return Language::GetText("UIPass.SeasonEndsIn.End");
    const std::int64_t rest = s % 86400;
    const std::int64_t hours = rest / 3600, minutes = rest % 3600 / 60, seconds = rest % 60;
    // A whole unit left shows as that unit (60 s is one minute, not "0 s").
    if (s >= 86400) return TextFmt("UIPass.SeasonEndsIn.Days", s / 86400, hours);
    if (s >= 3600) return TextFmt("UIPass.SeasonEndsIn.Hours", hours, minutes);
    if (s < 60) return TextFmt("UIPass.SeasonEndsIn.Second", s);
    return TextFmt("UIPass.SeasonEndsIn.Minute", minutes, seconds);
}

// ---- the action button ----

void UIPass::OnActionBtnClicked() {
    PassMgr* mgr = Mgr();
    if (!mgr) return;
    // The event can end while the window is open, so this is asked at each click before anything
    // is reported or opened. The window closes from the tip's callback, not at once.
    if (!mgr->IsEventOnline()) {
        engine::Ref<UIPass> self(this);
        mgr->ShowEventEndTips([self] {
            if (self) self->CloseWithoutParam();
        });
        return;
    }
    const bool bought = mgr->Data().PassUnlock;
    // Levels are on sale only to pass owners, so a full ladder stops the click only when the pass
    // is bought. A player at the top without the pass still gets the purchase window.
    if (bought && mgr->Data().CurrentLevel == mgr->Data().MaxLevel()) {
        PassMgr::ShowTips(Language::GetText("UIPass.CompleteTips"));
        return;
    }
    ReportHelper::ReportToDataCenter(std::make_shared<ReportOptionalData>(
        bought ? ReportAction::PassBoost : ReportAction::ClickPayEntrance, ReportOperationType::Active,
        ReportModules(pb::ReportMod1Action, pb::ReportMod2Pass), 0));
    OpenWin(bought ? WinID::UIPassBuyBoost : WinID::UIPassBuyPass);
}

// ---- scrolling ----

float UIPass::RowCentrePosition(int row) const {
    // Scroll position that centres a row, where 1 is the top of the list and 0 the bottom. With
    // the sizes in OnOpen's example, row 5 has its centre 4.92 rows down; less half a view that is
    // 2.42 rows, times 0.1845 is 0.4465, so the position is 0.5535. The clamp keeps the first and
    // last rows within the scroll range.
    return 1 - Clamp01(LIST_ITEM_PRECENT * (HEADER_PRECENT + static_cast<float>(row) - 0.5f - HALF_LIST_PRECENT));
}

// Scroll position at which the row's lower edge meets the lower edge of the view. In the same
// example row 5 ends 5.42 rows down, 0.42 beyond a full view of 5, which gives 1 - 0.0775 =
// 0.9225.
float UIPass::RowBottomPosition(int row) const {
    return 1 - Clamp01(LIST_ITEM_PRECENT * (HEADER_PRECENT + static_cast<float>(row) - ALL_LIST_PRECENT));
}

// Brings a level's row to the middle, at once or by a tween. The callback runs straight away when
// there is no scroll rect or no animation and is otherwise handed to the tween, so callers can
// hang their next step on it.
void UIPass::ScrollToReward(int jumpLevel, std::function<void()> callback, bool action, std::optional<float> duration) {
    const float target = RowCentrePosition(jumpLevel);
    if (!_scroll) {
        if (callback) callback();
        return;
    }
    if (!action) {
        _scroll->set_verticalNormalizedPosition(target);
        if (callback) callback();
        return;
    }
    // Without a given duration the time grows with the distance, which keeps the pace even: on ten
    // levels, half the scroll range takes 10.42 * 0.5 = 5.21 times _scrollSpeed.
    const float seconds = duration ? *duration
                                   : (static_cast<float>(Levels()) + 0.42f) * _scrollSpeed *
                                         std::abs(target - _scroll->verticalNormalizedPosition());
    UIExtensions::ScrollTo(*_scroll, target, seconds, true, std::move(callback));
}

int UIPass::FirstScrollLevel() const {
    const PassMgr* mgr = Mgr();
    if (!mgr) return 0;
    // A pending replay starts from the level last shown, so the player sees the climb from there.
    // Otherwise the list opens at the lowest level the data reports as having a reward.
    return _needShowLvUp ? mgr->Data().LastShowLv : mgr->Data().GetMinRewardLevel();
}

void UIPass::OnListInit() {
    // The list may report itself ready before the entry animation has asked for rows, and that
    // call must not scroll.
    if (!_initListDone) return;
    engine::Ref<UIPass> self(this);
    ScrollToReward(
        FirstScrollLevel(),
        [self] {
            PassMgr* mgr = Mgr();
            if (!self || !mgr || !self->_needShowLvUp) return;
            // Sets the starting level of the climb before the delayed part moves LastShowLv up to
            // the current one; after that the old value is gone.
            mgr->Data().LastLevel = mgr->Data().LastShowLv;
            mgr->DelayDo(
                [self] {
                    PassMgr* m = Mgr();
                    if (!m) return;
                    m->HideItemLight = true;
                    // The level marks are updated before the two events go out, so rows that
                    // refresh in response read the new values. This happens even if the window is
                    // gone by then; only the unlock sequence needs it alive.
                    m->Data().LastShowLv = m->Data().CurrentLevel;
                    EventCenter::Invoke(EventNames::PassHideListItemLight);
                    EventCenter::Invoke(EventNames::PassRefreshListItem);
                    if (self) self->StartUnlockNewLevel();
                },
                0.3f);
        },
        true, 0.0f);
}

// ---- the window's animation events ----

void UIPass::OnAnimComplate(const std::string& name) {
    // Steps are keyed by the strings the animation sends, so a name changed on one side only drops
    // its step silently. Unknown names are ignored.
    PassMgr* mgr = Mgr();
    if (name == "ListItemAppear") {
        OnShowListItem();
    } else if (name == "ActBtnSwitch") {
        RefreshActionText();
        // The button changes text at the point the animation chooses, not when the pass is bought,
        // so the old caption stays until then.
        EventCenter::Invoke(EventNames::PassShowListItemLight);
    } else if (name == "ListItemUnlock") {
        EventCenter::Invoke(EventNames::PassActivePassUpdateItem);
    } else if (name == "JieSuoComplete") {
        if (!mgr) return;
        // Closes what OnActivePass opened: both flags it raised are lowered here, when the unlock
        // animation reports its end.
        mgr->RefreshListItemDelay = 0;
        mgr->IsPlayingUnlockPassAction = false;
        mgr->DontPlayListEnter = false;
    } else if (name == "NumShake") {
        OnNumShake();
    } else if (name == "NumComplete") {
        // The animator stays off from here, so OnActivePass, CountUp and OnOpen each enable it
        // again before playing a clip.
        if (_animator) _animator->set_enabled(false);
    } else if (name == "YelloLightFadeOut") {
        EventCenter::Invoke(EventNames::PassHideListItemLight);
    }
}

// ---- the pass bought ----

void UIPass::OnActivePass() {
    // Raises the flags first, jumps to the last level without animation, then plays the unlock
    // clip after a short pause. The rest of the sequence is driven by the events that reach
    // OnAnimComplate.
    PassMgr* mgr = Mgr();
    if (!mgr) return;
    mgr->IsPlayingUnlockPassAction = true;
    mgr->DontPlayListEnter = true;
    ScrollToReward(mgr->Data().LastLevel, {}, false);
    engine::Ref<UIPass> self(this);
    mgr->DelayDo(
        [self] {
            if (!self || !self->_animator) return;
            self->_animator->set_enabled(true);
            self->_animator->Play(ANI_UNLOCK, -1, 0);
            AudioPlayer::Play("PassUnlock.mp3");
        },
        kDelay);
}

// ---- levels bought ----

void UIPass::OnBuyBoost(int gain) {
    PassMgr* mgr = Mgr();
    if (!mgr) return;
    // Stays false through the count-up; StartUnlockNewLevel raises it when the row part begins.
    mgr->IsPlayingBoostAction = false;
    mgr->DontPlayListEnter = true;
    ScrollToReward(mgr->Data().LastLevel, {}, false);
    engine::Ref<UIPass> self(this);
    mgr->DelayDo(
        [self, gain] {
            // Lowered before the window is tested, so the flag on the shared manager does not stay
            // up if the window closed during the pause.
            if (PassMgr* m = Mgr()) m->DontPlayListEnter = false;
            if (self) self->CountUp(gain);
        },
        kDelay);
}

// Fills the bar, then counts the level number up, then plays the number's clip. The NumShake event
// carries on from there in OnNumShake, which redraws the true values and unlocks the rows.
void UIPass::CountUp(int gain) {
    PassMgr* mgr = Mgr();
    if (!mgr) return;
    EventCenter::Invoke(EventNames::PassHideListItemLight);
    AudioPlayer::Play("PassProgressBar.mp3");
    mgr->HideItemLight = true;
    // Kept in a member because the final number is worked out later, once the bar is full, and
    // needs the same one-below rule as RefreshUI.
    _ladderComplete = mgr->Data().CurrentLevel >= Levels();
    engine::Ref<UIPass> self(this);
    auto onFull = [self] {
        PassMgr* m = Mgr();
        if (!self || !m) return;
        Show(self->_progressLight.get(), true);
        if (self->_progressLightAnimator) {
            self->_progressLightAnimator->set_enabled(true);
            self->_progressLightAnimator->Play(ANI_PROGRESS_LIGHT, -1, 0);
        }
        if (self->_levelText) self->_levelText->transform().set_localScale({1.8f, 1.8f, 1.8f});
        if (self->_animator) self->_animator->set_enabled(false);
        AudioPlayer::Play("PassLevelUpNum.mp3");
        const int level = self->_ladderComplete ? m->Data().CurrentLevel - 1 : m->Data().CurrentLevel;
        if (!self->_levelText) return;
        UIExtensions::NumberProgressTo(*self->_levelText, level, 0.3f, [self] {
            if (!self || !self->_animator) return;
            self->_animator->set_enabled(true);
            self->_animator->Play(ANI_PROGRESS_NUM, -1, 0);
        });
    };
    if (_bar) {
        const float fill = _bar->sliceFillAmount();
        // The time shrinks with what is left to fill: a bar at 0.6 needs 0.4 * 0.25 = 0.1 s. The
        // bar always runs to full here, and RefreshUI sets its real fraction afterwards.
        UIExtensions::ProgressTo(*_bar, 1.0f, (1 - fill) * 0.25f, onFull);
    } else {
        // Without a bar the next step is called directly, so the level number still counts up.
        onFull();
    }
    if (_currentText) {
        // The count starts from the number on screen: a text of 40 and a gain of 200 run to 240.
        // Text that is not a number counts from 0 rather than throwing out of the handler.
        int shown = 0;
        try {
            shown = std::stoi(_currentText->text());
        } catch (const std::exception&) {
        }
        UIExtensions::NumberProgressTo(*_currentText, shown + gain, 0.5f);
    }
}

void UIPass::OnNumShake() {
    if (_levelIconAnimator) {
        _levelIconAnimator->set_enabled(true);
        _levelIconAnimator->Play(ANI_PROGRESS_LEVEL, -1, 0);
    }
    AudioPlayer::Play("PassLevelUpIcon.mp3");
    // Replaces the animated figures, a full bar and a running total, with the real experience and
    // requirement of the level now reached.
    RefreshUI();
    StartUnlockNewLevel();
}

// Shared last step of a level purchase and of the replay on opening: scrolls to the current level
// while the rows unlock, then settles the data and shows the row lights again.
void UIPass::StartUnlockNewLevel() {
    PassMgr* mgr = Mgr();
    if (!mgr) return;
    mgr->IsPlayingBoostAction = true;
    ScrollToReward(mgr->Data().CurrentLevel, [] {
        PassMgr* m = Mgr();
        if (!m) return;
        // Runs when the scroll ends and touches only the manager, so it needs no window. The data
        // is settled and the flags lowered before the event, so rows that answer it see the
        // finished state.
        m->Data().ApplyLevelAndExp();
        m->Data().LastShowLv = m->Data().CurrentLevel;
        m->IsPlayingBoostAction = false;
        m->HideItemLight = false;
        EventCenter::Invoke(EventNames::PassShowListItemLight);
    }, true);
    EventCenter::Invoke(EventNames::PassUnlockListItemLight);
}

// ---- the header's pull-down ----

void UIPass::OnListBeginDrag() {
    _onDrag = true;
    // Stops a scroll tween still running on the list, which would otherwise pull against the
    // finger.
    if (_scroll) engine::anim::Tweens::Kill(_scroll.get());
}

void UIPass::OnListDrag(float deltaY) {
    // A downward pull moves the header only once the list is at its top; before that the list
    // itself takes the drag. Upward drags pass at any position.
    if (deltaY < 0 && _scroll && _scroll->verticalNormalizedPosition() < 1) return;
    SetTopEdge(_middle.get(), std::clamp(TopEdge(_middle.get()) + deltaY, _middleInitTop - MAX_DRAG_DOWN_DELTA,
                                         _middleInitTop + MAX_DRAG_UP_DELTA));
    // The header and the list's upper edge take the same delta and the same limits, so they travel
    // together without a gap.
    SetPosY(_top.get(),
            std::clamp(PosY(_top.get()) + deltaY, _topInitY - MAX_DRAG_DOWN_DELTA, _topInitY + MAX_DRAG_UP_DELTA));
}

void UIPass::OnListEndDrag() {
    _onDrag = false;
    // Only a header pulled below its resting place springs back. One pushed up stays there and
    // leaves the list more room.
    if (TopEdge(_middle.get()) >= _middleInitTop) return;
    TweenFloat(_middle.get(), &TopEdge, &SetTopEdge, _middleInitTop, kDelay);
    TweenFloat(_top.get(), &PosY, &SetPosY, _topInitY, kDelay);
}

// ---- the headline tip ----

void UIPass::OnListScrollChanged() {
    const PassMgr* mgr = Mgr();
    if (!mgr || !_scroll) return;
    const float position = _scroll->verticalNormalizedPosition();
    int next = 0;
    for (const PassLevelData& level : mgr->Data().LevelData) {
        // Takes the first headline level whose pass reward is unclaimed and whose row is still
        // below the view. For level 6 in OnOpen's example the limit is row 5's 0.9225: at 0.95 row
        // 6 is out of sight and gets the tip, at 0.90 it has begun to show and the search moves
        // on.
        if (level.IsBigReward() && !level.GotPassReward() && position >= RowBottomPosition(level.ID() - 1)) {
            next = level.ID();
            break;
        }
    }
    // Scroll changes come in streams; without this check each one would restart the tip's tween.
    if (next == _curDisplayBigRewardLevel) return;
    _curDisplayBigRewardLevel = next;
    if (next <= 0)
        HideBigTip({});
    else
        ShowBigTip(next);
}

void UIPass::HideBigTip(std::function<void()> then) {
    if (!_bigTip) return;
    // Ends a show or hide still in progress. It finds them because both tweens set this transform
    // as their target, so a new tween on the tip must do the same.
    engine::anim::Tweens::Kill(&_bigTip->transform());
    auto tween = engine::anim::TweenLocalMoveY(_bigTip->transform(), TipHiddenY, kTipMoveSeconds);
    tween.SetTarget(&_bigTip->transform());
    // At rest the tip lies behind the list's edge, out of sight and out of reach: it goes
    // with its last text (or none yet) rather than showing there.
    engine::Ref<engine::GameObject> tip = _bigTip;
    tween.OnComplete([tip, then = std::move(then)] {
        if (tip) tip->SetActive(false);
        // Runs after the tip is switched off, which lets ShowBigTip switch it on again with new
        // content.
        if (then) then();
    });
}

void UIPass::ShowBigTip(int levelID) {
    engine::Ref<UIPass> self(this);
    // Always slides the old tip out first and changes the cells and text behind the list's edge,
    // so the player never sees them swap.
    HideBigTip([self, levelID] {
        const PassMgr* mgr = Mgr();
        if (!self || !mgr || !self->_bigTip || levelID < 1 || levelID > mgr->Data().MaxLevel()) return;
        self->_bigTip->SetActive(true);
        const PassLevelData& level = mgr->Data().LevelData[static_cast<std::size_t>(levelID - 1)];
        const auto reward = level.PassRewardData ? level.PassRewardData->commonRewardData : nullptr;
        // A level without reward data counts as 0 and the tip shows its text alone. Any cell index
        // below the count therefore implies that the reward exists.
        const int count = std::min(kBigTipRewards, reward ? reward->RewardCount() : 0);
        auto& items = self->_bigTipItems;
        // Cells are kept between tips and made only when too few exist: going from two rewards to
        // one switches the second cell off, and going back reuses it.
        while (static_cast<int>(items.size()) < count && self->_rewardTemplate && self->_bigTipRewards) {
            engine::GameObject* made =
                engine::Instantiate(*self->_rewardTemplate, &self->_bigTipRewards->transform(), false);
            items.emplace_back(made->GetComponent<UIPassRewardItem>());
        }
        for (int i = 0; i < static_cast<int>(items.size()); ++i) {
            if (!items[static_cast<std::size_t>(i)]) continue;
            items[static_cast<std::size_t>(i)]->gameObject().SetActive(i < count);
            if (i < count) items[static_cast<std::size_t>(i)]->SetData(reward->GetRewardByIndex(i), true);
        }
        SetText(self->_bigTipText.get(), TextFmt("UIPass.BigRewardTips", levelID - 1));
        auto tween = engine::anim::TweenLocalMoveY(self->_bigTip->transform(), TipShownY, kTipMoveSeconds);
        tween.SetTarget(&self->_bigTip->transform());
    });
}

void UIPass::OnClickBigTip() {
    if (_curDisplayBigRewardLevel <= 0) return;
    // Pushes the header up to its limit, as a full upward drag would, to give the list the most
    // room while it scrolls to the announced level.
    TweenFloat(_middle.get(), &TopEdge, &SetTopEdge, _middleInitTop + MAX_DRAG_UP_DELTA, kDelay);
    TweenFloat(_top.get(), &PosY, &SetPosY, _topInitY + MAX_DRAG_UP_DELTA, kDelay);
    // Uses a fixed duration, so a far reward is reached as quickly as a near one.
    ScrollToReward(_curDisplayBigRewardLevel, {}, true, _scrollDuration);
}

}  // namespace game::pass
