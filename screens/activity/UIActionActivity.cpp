/*
 * Shows the activity window as a sorted, recycled list of cards, and leads guides to an activity's
 * entrance. SetupContent fetches and orders the records, then the virtual list asks OnRequestItem
 * for rows, and each row gets a fresh card component bound to its record. A card keeps its marks,
 * lock and countdown current by itself, and a tap passes control to the record's entrance together
 * with the card's unlock effect. Guides reach the window only through the MoveToActivityItem
 * event, which scrolls the list to the wanted card. The championship cards add a rank badge
 * through the hooks that the base card calls on waking and enabling.
 */
#include "screens/activity/UIActionActivity.h"

#include <algorithm>

#include "assets/IFucUnlock.h"
#include "assets/SkeletonGraphic.h"
#include "core/CoroutineProxy.h"
#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/Language.h"
#include "core/Listen.h"
#include "core/Services.h"
#include "core/StringUtils.h"
#include "core/Utils.Images.h"
#include "engine/ComponentAt.h"
#include "engine/GameObject.h"
#include "engine/anim/Skeleton.h"
#include "engine/anim/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITweens.h"
#include "features/activity/ActivityCenterMgr.h"
#include "features/activity/ActivityDataFactory.h"
#include "features/activity/ActivityName.h"
#include "features/guide/GuideMgr.h"
#include "features/unlock/FucUnlockMgr.h"
#include "features/activity/championship/IslandChampionshipMgr.h"
#include "features/union/championship/UnionChampionshipMgr.h"
#include "state/GameStateUtils.h"
#include "ui/UICdnImage.h"
#include "ui/VirtualList.h"

namespace game::activity {

namespace {

// The list, the tap and the guide's choice of route use this same position, so they agree on which
// activities belong to the window.
constexpr ActivityPosition Panel = ActivityPosition::ActivityPositionActivityPanel;
constexpr const char* ListPictureDirectory = "img/changeLog/";

void SetShown(engine::GameObject* go, bool shown) {
    if (go) go->SetActive(shown);
}

bool Shown(const engine::GameObject* go) { return go && go->activeSelf(); }

// The lock and the notice marks both ask this gate. The lock has a further condition of its own, a
// forced guide.
bool GateOpen(const std::string& id) { return Services::Get<IFucUnlock>().IsActOpen(id, false); }

// The card may go (the list rebuilt) before the click reaches its effect.
engine::Routine UnlockEffectOf(engine::Ref<ActionActivityItem> item) {
    // The reference is a by-value parameter, so the coroutine frame holds its own copy instead of
    // pointing into the caller's lambda.
    if (item) co_await item->UnlockEffect();
}

}  // namespace

// ---- the card ----

void ActionActivityItem::LockItem::SetStatus(const ActivityData& data) {
    // An activity whose gate is open still shows its lock while its forced guide runs. That leaves
    // UnlockEffect, which plays only during a guide, a lock to lift.
    bool locked = !GateOpen(data.Id());
    if (!locked) {
        GuideMgr* guides = &GuideMgr::Instance();
        const GuideID guide = ActivityDataFactory::GetGuideIdByActivityID(data.Id());
        locked = guides && guide != GuideID::None && guides->IsForceGuideingById(guide);
    }
    SetShown(_gameObject, locked);
    if (!locked) return;
    // Undoes what UnlockEffect leaves on a row that is used again: a background faded to nothing
    // and a hidden lock image. The tip it emptied is written anew below.
    if (_backgroundImage) _backgroundImage->set_color(engine::Color::white());
    SetShown(_lockImageGO, true);
    if (!_tipsText) return;
    const FucUnlockMgr* unlock = FucUnlockMgr::Instance();
    const FucUnlockItemPtr item = unlock ? unlock->GetUnlockDataById(data.Id()) : nullptr;
    // Only a record with another limit type gets the general text. A missing record falls through
    // to the planet text with 0 filled in, while an UnlockIsland of 3 fills in 3.
    if (item && item->LimitType != FucUnlockLimitType::Planet) {
        _tipsText->set_text(Language::GetText("Activity.Flag.LockMix"));
        return;
    }
    std::string tip = Language::GetText("Activity.Flag.LockPlanet");
    // A translated text that cannot be formatted is shown as it stands, so a bad placeholder does
    // not stop the card from being set up.
    try {
        tip = StringUtils::Format(tip, item ? item->UnlockIsland : 0);
    } catch (const std::exception&) {
    }
    _tipsText->set_text(tip);
}

void ActionActivityItem::Awake() {
    // Parts are looked up under "Container" when there is one, otherwise directly under the card.
    engine::Transform& container = transform().Find("Container") ? *transform().Find("Container") : transform();
    _button = container.gameObject().GetComponent<engine::ui::Button>();
    _insetImage = engine::ComponentAt<engine::ui::Image>(container, "Inset");
    // Shares its node with the plain image: this one loads the picture, the other takes the grey
    // tint once loading succeeds.
    _insetCdn = engine::ComponentAt<UICdnImage>(container, "Inset");
    if (_insetCdn) {
        engine::Ref<ActionActivityItem> self(this);
        _insetCdn->SetDownloadCompleteCallback([self](bool success) {
            if (self) self->OnDownloadInsetResult(success);
        });
    }
    _countDownGO = engine::ObjectAt(container, "CountDown");
    _countDownText = engine::ComponentAt<engine::ui::Text>(container, "CountDown/Text");
    _redPointGO = engine::ObjectAt(container, "RedPoint");
    _flagGO = engine::ObjectAt(container, "Flag");
    _lockItem._gameObject = engine::ObjectAt(container, "Lock");
    _lockItem._backgroundImage = engine::ComponentAt<engine::ui::Image>(container, "Lock");
    _lockItem._tipsText = engine::ComponentAt<engine::ui::Text>(container, "Lock/Tips");
    _lockItem._lockImageGO = engine::ObjectAt(container, "Lock/Image");
    _lockItem._unlockSpine = engine::ComponentAt<SkeletonGraphic>(container, "Lock/Spine");
    // Stays off until UnlockEffect plays it.
    SetShown(engine::ObjectAt(container, "Lock/Spine"), false);
    _championShipRankGo = engine::ObjectAt(container, "ChampionRank");
    _championShipRankText = engine::ComponentAt<engine::ui::Text>(container, "ChampionRank/Rank");
    SetShown(_championShipRankGo, false);
    // The tap is bound once, for the card's life: a card shown again (the list recycling it, the
    // window hidden and back) still takes taps.
    if (_button) Listen(_button->onClick(), engine::ui::UIEvent<>::Listener(this, &ActionActivityItem::OnClick), this);
    // Comes last, so a derived card finds the badge and the other parts already looked up.
    OnItemAwake();
}

void ActionActivityItem::OnEnable() {
    OnItemEnable();
    // Each enabling starts a new countdown, so one that ended earlier is judged again by the
    // record's present status. It may start before SetItem has run, since the routine first waits
    // for a record.
    StartRoutine(CountDown());
    EventCenter::AddListener(EventNames::RefreshActivityNotice, [this](const std::string&) { SetupNotice(); },
                             WhileEnabled());
}

void ActionActivityItem::SetItem(ActivityDataPtr data, std::function<void(bool)> callback) {
    // A null record is stored too: the card keeps its present look, its countdown waits and its
    // taps do nothing.
    _data = std::move(data);
    _clickCallbck = std::move(callback);
    if (!_data) return;
    SetupNotice();
    _lockItem.SetStatus(*_data);
    ActivityDataFactory::SetupGuideTarget(_data->Id(), &transform());
    // The picture's key comes from the activity id: an id of "abc" looks up "ActivityImg.abc"
    // under the list's picture directory.
    _insetUrl = Utils::GetCdnImageUrlByI18N("ActivityImg." + _data->Id(), ListPictureDirectory);
    if (_insetCdn) _insetCdn->set_Url(_insetUrl);
}

void ActionActivityItem::SetupNotice() {
    if (!_data) return;
    const bool open = GateOpen(_data->Id());
    const bool isNew = _data->Status() == ActivityStatus::ActivityStatusNew;
    // At most one mark shows. A new activity gets the flag even if it also has a notice, an older
    // one gets the red point only with a notice, and a closed gate hides both.
    SetShown(_flagGO, isNew && open);
    SetShown(_redPointGO, !isNew && open && _data->IsNotice());
}

void ActionActivityItem::OnDownloadInsetResult(bool success) {
    if (!success || !_data) return;
    // Tinted only once the picture has arrived, by the status at that moment; a failed download
    // leaves the colour alone. Waiting activities are drawn at half brightness and full opacity.
    _greyed = _data->Status() == ActivityStatus::ActivityStatusWaitingOnline;
    if (_insetImage) _insetImage->set_color(_greyed ? engine::Color{0.5f, 0.5f, 0.5f, 1} : engine::Color::white());
}

bool ActionActivityItem::FlagShown() const { return Shown(_flagGO); }
bool ActionActivityItem::RedPointShown() const { return Shown(_redPointGO); }
bool ActionActivityItem::CountDownShown() const { return Shown(_countDownGO); }
bool ActionActivityItem::LockShown() const { return Shown(_lockItem._gameObject); }

engine::Routine ActionActivityItem::CountDown() {
    const engine::Until bound{[this] { return _data != nullptr; }};
    // The checks below use the record without testing for null, so nothing may run before one is
    // bound.
    co_await bound;
    for (;;) {
        if (!_data->IsShowLeftSecond()) {
            SetShown(_countDownGO, false);
            co_return;
        }
        // An activity that is over gets its closing text once, then the record is told to refresh
        // its status and the routine ends.
        if (!_data->IsActive()) {
            std::string over = Language::GetText("Activity.Tips.HasOver");
            try {
                over = StringUtils::Format(over, std::string());
            } catch (const std::exception&) {
            }
            if (_countDownText) _countDownText->set_text(over);
            _data->RefreshStatus(true);
            co_return;
        }
        const ActivityStatus status = _data->Status();
        // A locked activity hides the countdown but keeps the loop alive, so the time appears
        // within about a second of the status changing. Waiting for the online state ends the
        // routine instead.
        if (status == ActivityStatus::ActivityStatusLock) {
            SetShown(_countDownGO, false);
        } else if (status == ActivityStatus::ActivityStatusWaitingOnline) {
            SetShown(_countDownGO, false);
            _greyed = true;
            co_return;
        } else {
            SetShown(_countDownGO, true);
            if (_countDownText) _countDownText->set_text(_data->RemainTimeText());
        }
        // The hook for derived cards runs once a second, in the locked state as well, but not on
        // the passes that end the routine.
        OnCountDown();
        co_await engine::Seconds{1};
    }
}

// Click runs as one routine from callback to entrance, and DisableInputUntil receives the whole of
// it.
void ActionActivityItem::OnClick() { GameStateUtils::DisableInputUntil(Click()); }

engine::Routine ActionActivityItem::Click() {
    if (!_data) co_return;
    // The local copy keeps this tap on the record it began with, even if SetItem binds the card to
    // another during the wait.
    const ActivityDataPtr data = _data;
    // In this window the callback is EnableScrollView, so a tap makes the list scrollable again
    // before the entrance opens.
    if (_clickCallbck) _clickCallbck(true);
    BeforeEnter unlockEffect = [self = engine::Ref<ActionActivityItem>(this)] { return UnlockEffectOf(self); };
    co_await data->OnEntranceClick(Panel, std::move(unlockEffect));
}

engine::Routine ActionActivityItem::UnlockEffect() {
    if (!_data) co_return;
    const FucUnlockMgr* unlock = FucUnlockMgr::Instance();
    // Plays only if the activity needs unlocking, has reached its condition and a guide is
    // running. Otherwise the routine ends at once and leaves the lock as it is.
    if (!unlock || !unlock->IsFucNeedUnlockById(_data->Id()) || !unlock->IsFucReachUnlockConditionById(_data->Id()) ||
        !GuideMgr::Instance().IsGuideing())
        co_return;
    SetShown(_lockItem._lockImageGO, false);
    SkeletonGraphic* spine = _lockItem._unlockSpine;
    if (!spine) co_return;
    spine->gameObject().SetActive(true);
    spine->Initialize(true);
    using Listener = engine::Event<engine::anim::TrackEntry&, const engine::anim::SkeletonEvent&>::Listener;
    // Read after Initialize, so the listener goes onto the state that plays the animation. It is
    // added before ChangeAnimation so that an event at the very start is not missed.
    engine::anim::AnimationState* state = spine->animationState();
    if (state) state->onEvent += Listener(this, &ActionActivityItem::OnUnlockSpineEvent);
    spine->ChangeAnimation(UnlockAnimation, false, 1);
    const engine::Ref<SkeletonGraphic> alive(spine);
    co_await spine->WaitForCompletion();
    // The spine may be destroyed or hold another state after the wait. The listener is removed
    // only from the state it was added to, and the comparison comes before that pointer is used.
    if (alive && spine->animationState() == state && state)
        state->onEvent -= Listener(this, &ActionActivityItem::OnUnlockSpineEvent);
}

void ActionActivityItem::OnUnlockSpineEvent(engine::anim::TrackEntry&, const engine::anim::SkeletonEvent& e) {
    // The lock fades at the moment the animation marks with this event, not when it ends; other
    // events are ignored.
    if (e.name != UnlockLiftEvent) return;
    if (_lockItem._backgroundImage) engine::ui::TweenFade(*_lockItem._backgroundImage, 0, UnlockFadeSeconds);
    if (_lockItem._tipsText) _lockItem._tipsText->set_text("");
}

// ---- the window ----

void UIActionActivity::OnAwake() {
    _container = engine::ObjectAt(transform(), "Container");
    if (auto* close = engine::ComponentAt<engine::ui::Button>(transform(), "Container/Close"))
        close->onClick().AddListener(engine::ui::UIEvent<>::Listener(this, &UIActionActivity::OnCloseBtn));
    _virtualList = engine::ComponentAt<VirtualList>(transform(), "Container/Scroll");
    if (_virtualList) {
        // The row template is handed over before the first Rebuild, which comes with OnOpen.
        if (engine::GameObject* item = engine::ObjectAt(transform(), ItemTemplatePath))
            _virtualList->SetItemPrefabs({item});
        _virtualList->OnRequestItem += engine::Event<VirtualListItem&>::Listener(this, &UIActionActivity::OnRequestItem);
    }
}

void UIActionActivity::OnWinEnable() {
    EventCenter::AddListener(EventNames::MoveToActivityItem, {this, &UIActionActivity::OnMoveToActivityItem},
                             WhileEnabled());
    // The event's text is ignored: a status change anywhere rebuilds the whole list and puts it
    // back at the top.
    EventCenter::AddListener(EventNames::RefreshActivityStatus, [this](const std::string&) { SetupContent(); },
                             WhileEnabled());
}

void UIActionActivity::OnOpen(const std::any&) { SetupContent(); }

void UIActionActivity::OnClose() {
    // The base class closes first, so listeners to the event are told after its work is done.
    UIWin::OnClose();
    EventCenter::Invoke(EventNames::OnActionActivityPanelClose);
}

engine::ui::ScrollRect* UIActionActivity::Scroll() const {
    // Looked up on each call and null without a list, so callers test the result.
    return _virtualList ? _virtualList->gameObject().GetComponent<engine::ui::ScrollRect>() : nullptr;
}

void UIActionActivity::SetupContent() {
    // Cleared first, so without a registry the window shows an empty list rather than old records.
    _dataList.clear();
    if (const ActivityCenterMgr* registry = ActivityCenterMgr::Instance())
        _dataList = registry->GetActivityDataForPosition(Panel);
    // The comparator gives a signed result, and below zero means "before". The stable sort keeps
    // records of equal priority in registry order, so cards do not swap places between refreshes.
    std::stable_sort(_dataList.begin(), _dataList.end(), [](const ActivityDataPtr& a, const ActivityDataPtr& b) {
        return ActivityCenterMgr::SortComparatorForPriorityAscending(*a, *b) < 0;
    });
    EnableScrollView(true);
    // Rows are requested by index into _dataList, so it has to be filled and sorted by now. The
    // position is set afterwards, where 1 is the top.
    if (_virtualList) _virtualList->Rebuild(static_cast<int>(_dataList.size()));
    if (engine::ui::ScrollRect* scroll = Scroll()) scroll->set_verticalNormalizedPosition(1);
}

void UIActionActivity::OnRequestItem(VirtualListItem& item) {
    // Rejects an index outside the current records: with 3 of them, 0 to 2 pass and 3 is ignored.
    if (!item.gameObject || item.Index < 0 || item.Index >= static_cast<int>(_dataList.size())) return;
    const ActivityDataPtr& record = _dataList[static_cast<std::size_t>(item.Index)];
    // A recycled row may carry a card of another class, and the class depends on the activity id.
    // The old component is therefore removed and a new one added, not merely bound again.
    if (auto* old = item.gameObject->GetComponent<ActionActivityItem>()) engine::Destroy(old);
    ActionActivityItem* card = AddActivityItemScript(item.gameObject, record->Id());
    engine::Ref<UIActionActivity> self(this);
    if (card) card->SetItem(record, [self](bool enable) {
        if (self) self->EnableScrollView(enable);
    });
    item.gameObject->set_name(record->Id());
}

ActionActivityItem* UIActionActivity::AddActivityItemScript(engine::GameObject* go, const std::string& actID) {
    if (!go || actID.empty()) return nullptr;
    // The two championships get cards with a rank badge, all other ids the plain card. An empty id
    // gets none, and the row is then left without a card.
    if (actID == ActivityName::IslandChampion) return go->AddComponent<ActionActivityItem_IslandChampionship>();
    if (actID == ActivityName::UnionChampionShip) return go->AddComponent<ActionActivityItem_UnionChampionship>();
    return go->AddComponent<ActionActivityItem>();
}

void UIActionActivity::EnableScrollView(bool enable) {
    if (engine::ui::ScrollRect* scroll = Scroll()) scroll->set_enabled(enable);
}

float UIActionActivity::GetActivityItemNormalizedPosition(const std::string& activityId) const {
    // Divides by the last index, and by at least 1 so that a list of one record does not divide by
    // zero. With 5 records, index 1 gives 1 - 1/4 = 0.75 and the last gives 0. An unknown id gives
    // 1, the top.
    const int n = std::max(1, static_cast<int>(_dataList.size()) - 1);
    for (std::size_t i = 0; i < _dataList.size(); ++i)
        if (_dataList[i]->Id() == activityId)
            return 1.0f - std::clamp(static_cast<float>(i) / static_cast<float>(n), 0.0f, 1.0f);
    return 1;
}

float UIActionActivity::GetAutoMoveTime(float moveNormalizedPos) { return std::abs(moveNormalizedPos) * 0.3f; }

void UIActionActivity::OnMoveToActivityItem(const std::string& id) {
    engine::ui::ScrollRect* scroll = Scroll();
    if (!scroll) return;
    const float target = GetActivityItemNormalizedPosition(id);
    const float current = scroll->verticalNormalizedPosition();
    engine::Ref<engine::ui::ScrollRect> ref(scroll);
    engine::Ref<UIActionActivity> self(this);
    // Stops an earlier move first, or two tweens would pull the list to different places.
    _moveTween.Kill();
    _moveTween = engine::anim::Tweens::Value<float>(current, target, GetAutoMoveTime(current - target),
                                       [ref](float v) {
                                           if (ref) ref->set_verticalNormalizedPosition(v);
                                       })
        .SetTarget(scroll)
        .OnComplete([self] {
            // While a guide is running, the end of the move does not switch scrolling on, so a
            // list held still for the guide stays so.
            GuideMgr* guides = &GuideMgr::Instance();
            if (self && !(guides && guides->IsGuideing())) self->EnableScrollView(true);
        });
}

// ---- the activity guide ----

engine::Routine ActivityGuide::StartActivityGuide(std::string actId, GuideTargetID guideTargetId) {
    const ActivityCenterMgr* registry = ActivityCenterMgr::Instance();
    if (!registry) co_return;
    const ActivityDataPtr record = registry->GetActDataByID(actId);
    if (!record) co_return;  // an activity the server did not send has no entrance to lead to
    using P = ActivityPosition;
    // The positions on the main screen win: a record that also sits in the panel is led to its
    // main entrance. One with none of these positions ends without a guide.
    if (record->HasPosition(P::ActivityPositionIslandTopLeft) || record->HasPosition(P::ActivityPositionMainTopRight) ||
        record->HasPosition(P::ActivityPositionMainBottomRight)) {
        co_await GuideInMainEntrance(guideTargetId);
    } else if (record->HasPosition(Panel)) {
        co_await GuideInActivityPanel(actId, guideTargetId);
    }
}

engine::Routine ActivityGuide::GuideInMainEntrance(GuideTargetID guideTargetId) {
    co_await GuideBase::MainGuide();
    // The finger needs a target to point at, so the routine waits until the target's key is known
    // to the guide manager.
    const engine::Until registered{[guideTargetId] {
        GuideMgr* guides = &GuideMgr::Instance();
        return !guides || guides->IsContainTargetKey(guideTargetId);
    }};
    co_await registered;
    co_await ShowFinger(guideTargetId, guideTargetId, 0, "", 0);
}

engine::Routine ActivityGuide::GuideInActivityPanel(std::string actId, GuideTargetID guideTargetId) {
    // The first finger leads to the window's own entrance, and the pause gives the window time to
    // open. It listens for the move event only while enabled, so an earlier event would be lost on
    // it.
    co_await GuideInMainEntrance(GuideTargetID::ActionActivityEntrance);
    co_await engine::Seconds{1};
    EventCenter::Invoke(EventNames::MoveToActivityItem, actId);
    const engine::Until registered{[guideTargetId] {
        GuideMgr* guides = &GuideMgr::Instance();
        return !guides || guides->IsContainTargetKey(guideTargetId);
    }};
    co_await registered;
    // A move between positions 0 and 1 takes at most 0.3 seconds, so half a second lets the card
    // come to rest before the finger points at it.
    co_await engine::Seconds{0.5};
    co_await ShowFinger(guideTargetId, guideTargetId, 0, "", 0);
}

// ---- championship cards ----

namespace {

void PlaceBadge(engine::GameObject* badge, engine::Vector2 at) {
    if (!badge) return;
    // A badge whose transform is not a RectTransform has no anchored position and stays where it
    // is.
    if (auto* rect = dynamic_cast<engine::ui::RectTransform*>(&badge->transform())) rect->set_anchoredPosition(at);
}

}  // namespace

// The badge is placed once here, while the union card places it on each enabling.
void ActionActivityItem_IslandChampionship::OnItemAwake() { PlaceBadge(_championShipRankGo, BadgePosition); }

void ActionActivityItem_IslandChampionship::OnItemEnable() {
    SetChampionInfo();
    // Keeps the badge current while the card is enabled; the union card reads its figures only on
    // enabling.
    EventCenter::AddListener(EventNames::IslandChampionStatusChange,
                             {this, &ActionActivityItem_IslandChampionship::OnChampionStatusChange}, WhileEnabled());
}

void ActionActivityItem_IslandChampionship::SetChampionInfo() {
    IslandChampionshipMgr* mgr = IslandChampionshipMgr::Instance();
    // A missing manager counts as not running, which also guards the rank read below.
    const bool running = mgr && mgr->ChampionshipStatus() == IslandChampionshipStatus::Championing;
    SetShown(_championShipRankGo, running);
    if (running && _championShipRankText) _championShipRankText->set_text(std::to_string(mgr->SelfRankIndex()));
}

void ActionActivityItem_UnionChampionship::OnItemEnable() {
    PlaceBadge(_championShipRankGo, BadgePosition);
    SetChampionInfo();
}

void ActionActivityItem_UnionChampionship::SetChampionInfo() {
    UnionChampionshipMgr* mgr = UnionChampionshipMgr::Instance();
    // An end time of 0 or less means no championship and hides the badge; from 1 upwards it shows
    // the rank.
    const bool running = mgr && mgr->UnionChampionshipEndTime() >= 1;
    SetShown(_championShipRankGo, running);
    if (running && _championShipRankText) _championShipRankText->set_text(std::to_string(mgr->UnionChampionshipRank()));
}

}  // namespace game::activity
