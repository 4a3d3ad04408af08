/*
 * Runs a scrolling page that turns a score into a filled height along a stack of items. Show
 * starts the countdown and the Showing routine, which waits for the config, builds the items once,
 * refreshes them and then either plays the opening or places the scroll and asks for new data.
 * FreshContent is the common refresh: image keys first, then fills, then the claim-all button. The
 * height, lock and fill loops share _listItem, ordered from the bottom up, and the scroll position
 * and mask are derived from the fills it holds.
 */
#include "screens/union/UIUnionTargetPanel.h"

#include <algorithm>
#include <memory>

#include "assets/AudioPlayer.h"
#include "assets/TopTip.h"
#include "core/CoroutineProxy.h"
#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/Services.h"
#include "core/Utils.Scene.h"
#include "engine/GameObject.h"
#include "engine/Remap.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/activity/ActivityCenterMgr.h"
#include "features/activity/ActivityData.h"
#include "features/guide/GuideMgr.h"
#include "features/reward/PropertyNames.h"
#include "features/reward/PropertyUtils.h"
#include "features/union/UnionText.h"
#include "features/union/target/UnionTargetMgr.h"
#include "screens/union/UIUnionTargetItems.h"
#include "screens/union/UIUnionTargetWindows.h"
#include "state/GameStateUtils.h"
#include "state/INavigation.h"
#include "state/NewDays.h"
#include "ui/WindowManager.h"
#include "state/BackInfo.h"

namespace game {

namespace {

using Listener = engine::ui::UIEvent<>::Listener;

TypedOwnedEventName<std::int64_t> ScoreEvent() { return PropertyUtils::GetPropertyChangeEventName(PropertyNames::UnionTargetScore); }

float Height(const engine::ui::RectTransform* rect) { return rect ? rect->rect().height : 0; }

}  // namespace

void UIUnionTargetPanel::RemapReferences(const engine::CloneMap& map) {
    TabSelectItem::RemapReferences(map);
    Remap(map, _scrollRect);
    Remap(map, _itemPref);
    for (auto& ref : _picPref) Remap(map, ref);
    Remap(map, _btnClaimAll);
    Remap(map, _btnLeaderBoard);
    Remap(map, _txtCountdown);
    Remap(map, _effect);
    Remap(map, _rectMask);
    Remap(map, _effectSpark);
}

// ---- lifecycle ----

void UIUnionTargetPanel::Init() {
    TabSelectItem::Init();
    if (_effect) _effect->Hide();
    if (_btnClaimAll) _btnClaimAll->onClick().AddListener(Listener(this, &UIUnionTargetPanel::OnBtnClaimAllClick));
    if (_btnLeaderBoard) _btnLeaderBoard->onClick().AddListener(Listener(this, &UIUnionTargetPanel::OnBtnLeaderBoardClick));
    // Remembers the window that is current when the page is set up; OnWindowChange compares with
    // it, so the spark goes off while another window is in front.
    if (UIManager* ui = UIManager::Instance()) _id = ui->CurrentWinId();
    EventCenter::AddListener(EventNames::OpenWindow, {this, &UIUnionTargetPanel::OnWindowChange}, this);
    EventCenter::AddListener(EventNames::CloseWindow, {this, &UIUnionTargetPanel::OnWindowChange}, this);
    if (_scrollRect)
        _scrollRect->onValueChanged().AddListener(
            engine::ui::UIEvent<engine::Vector2>::Listener(this, &UIUnionTargetPanel::OnScrollChanged));
}

void UIUnionTargetPanel::Show() {
    if (Services::Get<INavigation>().CurrentPageIndex() != NavigationPageIndex::Union) return;
    TabSelectItem::Show();
    if (_effect) _effect->Hide();
    if (_effectSpark) _effectSpark->SetActive(true);
    GuideMgr::Instance().ActiveGuide(GuideID::UnionTask);
    // Must come before the StartRoutine calls below: a second Show would otherwise leave two
    // countdowns and two showings running, and placed later it would stop the new ones.
    StopAllRoutines();
    _showingDone = false;
    StartRoutine(Countdown());
    auto mgr = UnionTargetMgr::Instance();
    if (_scrollRect) _scrollRect->set_vertical(mgr->Available());
    SetBtnClaimAllState();
    StartRoutine(Showing());
    EventCenter::AddListener(ScoreEvent(), {this, &UIUnionTargetPanel::OnScorePropertyChanged}, WhileShown());
}

void UIUnionTargetPanel::Hide() {
    TabSelectItem::Hide();
    if (_effectSpark) _effectSpark->SetActive(false);
}

void UIUnionTargetPanel::Update() {
    // The mask waits until the items are built and filled, then follows the content's size;
    // _maskSize holds the last value, so a frame without a change writes nothing.
    if (!_isInstantiated || !_isInitedReward || !_rectMask || !_scrollRect || !_scrollRect->content()) return;
    const engine::Vector2 size = _scrollRect->content()->sizeDelta() + engine::Vector2{0, MaskExtraHeight};
    if (size.x != _maskSize.x || size.y != _maskSize.y) {
        _maskSize = size;
        _rectMask->set_sizeDelta(size);
    }
}

void UIUnionTargetPanel::OnWindowChange(const BackInfo&) {
    if (!_effectSpark) return;
    UIManager* ui = UIManager::Instance();
    _effectSpark->SetActive(Visible && ui && ui->CurrentWinId() == _id);
}

void UIUnionTargetPanel::OnScorePropertyChanged(const std::int64_t&) { FreshContent(); }

// ---- the showing routine ----

engine::Routine UIUnionTargetPanel::Showing() {
    auto mgr = UnionTargetMgr::Instance();
    if (!mgr->HasConfig) {
        // Shared, because this routine may be stopped while the manager still holds the callback;
        // a local bool would be gone by then.
        auto called = std::make_shared<bool>(false);
        mgr->Init([called] { *called = true; });
        const engine::Until back{[called] { return *called; }};
        co_await back;
        co_await engine::NextFrame{};
        if (!mgr->HasConfig) co_return;
    }
    if (!_isInstantiated) co_await InstantiateItems();
    FreshContent();
    if (_firstShowing) {
        _firstShowing = false;
        engine::Ref<UIUnionTargetPanel> self(this);
        auto done = std::make_shared<bool>(false);
        // The page and the flag are parameters, which a coroutine copies into its own frame.
        // Captures would live in this local lambda object and could be gone while the opening
        // still runs.
        auto opening = [](engine::Ref<UIUnionTargetPanel> page, std::shared_ptr<bool> flag) -> engine::Routine {
            if (page) co_await page->OpeningAnimation();
            *flag = true;
        };
        StartRoutine(opening(self, done));
        // The opening runs on the page: a page left (or gone) before it ends stops it, and
        // the input comes back with it.
        GameStateUtils::DisableInputUntil(
            [done, self] { return *done || !self || !self->Visible || !self->gameObject().activeInHierarchy(); });
        const engine::Until ended{[done] { return *done; }};
        co_await ended;
        _showingDone = true;
        co_return;
    }
    SetScrollPos(false);
    co_await engine::NextFrame{};
    RequestAndShow(false);
    _showingDone = true;
}

engine::Routine UIUnionTargetPanel::InstantiateItems() {
    auto mgr = UnionTargetMgr::Instance();
    _listItem.clear();
    std::int32_t tracker = 0;
    int c = 0;
    const std::int32_t count = mgr->LevelCount();
    auto pic = [this](std::size_t index) -> engine::GameObject* {
        if (_picPref.empty()) return nullptr;
        return _picPref[std::min(index, _picPref.size() - 1)].get();
    };
    // A new group adds a picture and an item; within a group a further item comes after four
    // levels. Groups 1, 1, 1, 1, 1, 2 give picture, item (levels 1 to 4), item (level 5), picture,
    // item (level 6), and the closing picture after the loop. RefreshRewardItem walks the list on
    // the same scheme, so the two must change together.
    for (std::int32_t i = 1; i <= count; ++i) {
        const UnionTargetLevelData& level = mgr->GetData(i);
        if (level.group != tracker) {
            AddItem(pic(static_cast<std::size_t>(std::max(tracker, 0))));
            co_await engine::NextFrame{};
            tracker = level.group;
            AddItem(_itemPref.get());
            co_await engine::NextFrame{};
            c = 1;
            continue;
        }
        if (c == 0) {
            AddItem(_itemPref.get());
            co_await engine::NextFrame{};
        }
        c = (c + 1) % 4;
    }
    if (!_picPref.empty()) AddItem(_picPref.back().get());
    _isInstantiated = true;
}

void UIUnionTargetPanel::AddItem(engine::GameObject* prefab) {
    if (!prefab || !_scrollRect || !_scrollRect->content()) return;
    engine::GameObject* go = engine::Instantiate(*prefab, &_scrollRect->content()->transform());
    // Newer items go in front among the siblings while _listItem appends them, so the list runs
    // from the bottom of the tree to its top, the order in which heights are summed.
    go->transform().SetAsFirstSibling();
    go->SetActive(true);
    if (auto* item = go->GetComponent<UIUnionTargetListItemBase>()) _listItem.emplace_back(item);
}

// ---- content ----

void UIUnionTargetPanel::FreshContent() {
    // Order matters: the height is calculated from the keys that RefreshRewardItem has just
    // rebuilt, and the rebuilt images need their fills set again.
    RefreshRewardItem();
    SetProgress(CalculateProgressHeight(UnionTargetMgr::Instance()->Score()));
    SetBtnClaimAllState();
}

void UIUnionTargetPanel::RefreshRewardItem() {
    auto mgr = UnionTargetMgr::Instance();
    std::int32_t L = 0;
    std::int32_t S = 0;
    for (auto& ref : _listItem) {
        if (!ref) continue;
        if (ref->IsPicture()) {
            // L is the last level placed, so a picture stands for the level just below it and S
            // becomes the group of the level above. The first picture asks for entry 0 and the
            // closing one for an entry past LevelCount(), so GetData must answer for both.
            static_cast<UIUnionTargetPic*>(ref.get())->SetImgFillAmount(mgr->GetData(L));
            S = mgr->GetData(L + 1).group;
            continue;
        }
        auto* item = static_cast<UIUnionTargetItem*>(ref.get());
        item->ClearLevels();
        for (int slot = 0; slot < 4; ++slot) {
            // Skipping leaves the slot empty and L where it is. In a section of five levels the
            // second item fills slot 0 and leaves three empty.
            if (L + 1 > mgr->LevelCount() || mgr->GetData(L + 1).group != S) continue;
            item->SetLevelData(mgr->GetData(L + 1), slot, this);
            ++L;
        }
        item->SetImgFillAmount();
    }
    _isInitedReward = true;
}

void UIUnionTargetPanel::SetBtnClaimAllState() {
    if (_btnClaimAll) Utils::SetButtonLocked(_btnClaimAll.get(), !UnionTargetMgr::Instance()->CanClaim(), true);
}

float UIUnionTargetPanel::CalculateProgressHeight(std::int64_t score) const {
    float sum = 0;
    for (const auto& item : _listItem) {
        if (!item) continue;
        const float h = item->ProgressHeight(score);
        if (h <= 0) break;
        sum += h;
    }
    return sum;
}

float UIUnionTargetPanel::CalculateUnlockHeight() const {
    float sum = 0;
    for (const auto& item : _listItem) {
        if (!item || item->IsLocked) break;
        sum += Height(item->gameObject().GetComponent<engine::ui::RectTransform>());
    }
    return sum;
}

void UIUnionTargetPanel::SetProgress(float height) {
    bool isLastItemFull = false;
    float left = height;
    // Items past the end of the fill are visited too, so that a lower height empties them: 500
    // over items of 100, 400 and 300 leaves 400, then 0, and the third is cleared.
    for (auto& item : _listItem)
        if (item) left = item->FillHeight(left, isLastItemFull);
}

// Reads the fills as they now stand, so SetProgress has to run first. With stopAtLock the sum ends
// below the first locked item.
float UIUnionTargetPanel::FilledHeight(bool stopAtLock) const {
    float sum = 0;
    for (const auto& item : _listItem) {
        if (!item) continue;
        const float h = item->ProgressHeight();
        if (h <= 0 || (stopAtLock && item->IsLocked)) break;
        sum += h;
    }
    return sum;
}

float UIUnionTargetPanel::NormalizedFor(float height) const {
    if (!_scrollRect || !_scrollRect->content()) return 0;
    const float v = Height(_scrollRect->viewport() ? _scrollRect->viewport()
                                                   : _scrollRect->gameObject().GetComponent<engine::ui::RectTransform>());
    const float C = Height(_scrollRect->content());
    if (C - v <= 0) return 0;
    // Puts the height in the middle of the viewport. With a viewport of 1000 and content of 3000,
    // height 1500 gives (1500 - 500) / 2000 = 0.5; heights under 500 clamp to 0 and those over
    // 2500 to 1.
    return engine::Mathf::Clamp01((height - v / 2) / (C - v));
}

void UIUnionTargetPanel::SetScrollPos(bool ignoreLock) {
    if (!_scrollRect) return;
    _scrollRect->set_verticalNormalizedPosition(NormalizedFor(FilledHeight(!ignoreLock)));
    UpdateMask();
}

void UIUnionTargetPanel::OnScrollChanged(engine::Vector2) { UpdateMask(); }

void UIUnionTargetPanel::UpdateMask() {
    if (!_rectMask || !_scrollRect || !_scrollRect->content()) return;
    const float f = FilledHeight(true);
    // Moves with the content and reaches a margin above the fill, but no further than the first
    // locked item.
    _rectMask->set_anchoredPosition(_scrollRect->content()->anchoredPosition() +
                                    engine::Vector2{0, std::min(f + MaskMargin, CalculateUnlockHeight())});
}

void UIUnionTargetPanel::Scroll2LockPos() {
    // Two scrolls at once would both write the position, so the running one is stopped.
    if (_scrollTween.IsRunning()) StopRoutine(_scrollTween);
    _scrollTween = StartRoutine(ScrollTo(NormalizedFor(CalculateUnlockHeight()), true));
}

engine::Routine UIUnionTargetPanel::ScrollTo(float target, bool unlockEffect) {
    if (!_scrollRect) co_return;
    const float from = _scrollRect->verticalNormalizedPosition();
    for (float t = 0; t < RiseSeconds; t += engine::Time::deltaTime()) {
        _scrollRect->set_verticalNormalizedPosition(from + (target - from) * t / RiseSeconds);
        co_await engine::NextFrame{};
    }
    // The loop ends without drawing its last moment, so the exact target is set here.
    _scrollRect->set_verticalNormalizedPosition(target);
    if (!unlockEffect) co_return;
    for (auto& item : _listItem)
        if (item && !item->IsPicture() && item->IsLocked) {
            item->StartRoutine(static_cast<UIUnionTargetItem*>(item.get())->ShowUnlockEffect());
            break;
        }
}

void UIUnionTargetPanel::RequestAndShow(bool showAnim) {
    engine::Ref<UIUnionTargetPanel> self(this);
    UnionTargetMgr::Instance()->RequestData([self, showAnim](bool) {
        // An answer that comes after the page was left or destroyed is dropped.
        if (!self || !self->Visible) return;
        self->FreshContent();
        if (showAnim) {
            auto run = [](engine::Ref<UIUnionTargetPanel> page) -> engine::Routine {
                if (page) co_await page->OpeningAnimation();
            };
            GameStateUtils::DisableInputUntil(run(self));
        }
    });
}

// ---- the opening animation ----

engine::Routine UIUnionTargetPanel::OpeningAnimation() {
    auto mgr = UnionTargetMgr::Instance();
    if (mgr->CheckOverStateTip()) {
        if (UIManager* ui = UIManager::Instance()) co_await ui->OpenWin(WinID::UIUnionTargetRank);
        co_return;
    }
    auto* centre = activity::ActivityCenterMgr::Instance();
    if (centre && !centre->HasCheckDetailToday(UnionTargetMgr::ActivityId)) {
        co_await Rise();
        // Recorded after the rise, so a rise that was stopped does not count for the day. The
        // instance is fetched again because frames have passed since the check.
        if (auto* c = activity::ActivityCenterMgr::Instance()) c->RecordCheckDetailTimestamp(UnionTargetMgr::ActivityId);
        co_return;
    }
    SetProgress(CalculateProgressHeight(mgr->Score()));
    SetScrollPos(false);
}

engine::Routine UIUnionTargetPanel::Rise() {
    auto mgr = UnionTargetMgr::Instance();
    const std::int32_t g = mgr->animCacheScore;
    // Sets the score back by the cached gain so the rise can be shown: score 120 with a gain of 20
    // starts at 100 and ends at 120 again.
    mgr->SetScore(static_cast<std::int64_t>(mgr->Score()) - g);
    SetProgress(CalculateProgressHeight(mgr->Score()));
    if (g <= 0) {
        SetScrollPos(false);
        co_return;
    }
    SetScrollPos(true);
    if (_effect) co_await _effect->Show();
    // The score is read again after the effect, so one that changed meanwhile becomes the base for
    // the rise.
    const std::int64_t target = static_cast<std::int64_t>(mgr->Score()) + g;
    const float from = CalculateProgressHeight(mgr->Score());
    const float to = CalculateProgressHeight(target);
    AudioPlayer::Play("unionTarget_ProgressRise.mp3");
    const float lock = CalculateUnlockHeight();
    for (float t = 0; t < RiseSeconds; t += engine::Time::deltaTime()) {
        const float h = from + (to - from) * t / RiseSeconds;
        SetProgress(h);
        SetScrollPos(true);
        // SetScrollPos also moves the mask through UpdateMask, so this position has to be written
        // after it to hold.
        if (_rectMask) _rectMask->set_anchoredPosition({0, std::min(h + MaskMargin, lock)});
        co_await engine::NextFrame{};
    }
    if (_rectMask) _rectMask->set_anchoredPosition({0, std::min(to + MaskMargin, lock)});
    mgr->SetScore(target);
}

engine::Routine UIUnionTargetPanel::Countdown() {
    while (true) {
        auto* centre = activity::ActivityCenterMgr::Instance();
        auto record = centre ? centre->GetActDataByID(UnionTargetMgr::ActivityId) : nullptr;
        if (!record) co_return;
        // With IsDone set the text is no longer updated: start 1000 and clock 940 wait 60 seconds,
        // then a single request goes out and the routine ends. If the start has passed, the
        // request goes out at once.
        if (record->IsDone) {
            const std::int64_t wait = record->StartTimestamp() - NewDays::LocalTimeStamp();
            if (wait > 0) co_await engine::Seconds{static_cast<float>(wait)};
            RequestAndShow(false);
            co_return;
        }
        if (_txtCountdown) _txtCountdown->set_text(record->RemainTimeText());
        co_await engine::Seconds{1};
    }
}

// ---- buttons ----

void UIUnionTargetPanel::OnBtnClaimAllClick() {
    engine::Ref<UIUnionTargetPanel> self(this);
    UnionTargetMgr::Instance()->ClaimAll([self](bool ok) {
        if (!self) return;
        // Refreshing the states is enough here, since the slots read them from the manager and no
        // level changes place. A failed claim skips this and just rechecks the button.
        if (ok) {
            self->SetProgress(self->CalculateProgressHeight(UnionTargetMgr::Instance()->Score()));
            for (auto& item : self->_listItem)
                if (item && !item->IsPicture()) static_cast<UIUnionTargetItem*>(item.get())->RefreshLevelItemState();
        }
        self->SetBtnClaimAllState();
    });
}

void UIUnionTargetPanel::OnBtnLeaderBoardClick() {
    // Started on the proxy, so StopAllRoutines on this page does not stop the window from opening.
    if (UIManager* ui = UIManager::Instance()) CoroutineProxy::Start(ui->OpenWin(WinID::UIUnionTargetRank));
}

void UIUnionTargetPanel::OnDragEnd() {
    // A position above 1 means the list was pulled past its top end.
    if (!_scrollRect || _scrollRect->verticalNormalizedPosition() <= 1) return;
    if (UnionTargetMgr::Instance()->FinishAll()) TopTip::ShowTopTip(UnionText("UI.Union.Target.finishAll"), 2);
}

}  // namespace game
