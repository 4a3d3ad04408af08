/*
 * Draws a vertical progress tree item by item and handles clicks on its rewards. On a refresh the
 * page clears an item's slots, gives it levels with SetLevelData, then calls SetImgFillAmount,
 * which needs those levels to build the image keys. Fill heights are then passed from item to item
 * through FillHeight, with the leftover as the link. A click goes from the slot to UnionTargetMgr,
 * and the answer comes back to refresh the slot and the page's claim-all button.
 */
#include "screens/union/UIUnionTargetItems.h"

#include <algorithm>

#include "core/CoroutineProxy.h"
#include "assets/TopTip.h"
#include "core/IslandData.h"
#include "core/Services.h"
#include "core/Utils.Time.h"
#include "core/Yielders.h"
#include "engine/GameObject.h"
#include "engine/anim/Animator.h"
#include "engine/Remap.h"
#include "engine/Time.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/activity/ActivityCenterMgr.h"
#include "features/activity/ActivityData.h"
#include "screens/reward/RewardPreviewItem.h"
#include "features/union/UnionData.h"
#include "features/union/UnionText.h"
#include "features/union/target/UnionTargetMgr.h"
#include "screens/union/UIUnionTargetPanel.h"
#include "state/Global.h"
#include "state/NewDays.h"
#include "ui/UIFillSlicedImage.h"
#include "ui/Widgets.h"

namespace game {

namespace {

using State = UnionTargetLevelData::RewardState;
using Listener = engine::ui::UIEvent<>::Listener;

using widgets::Show;

std::int32_t UnionLevel() { return UnionData::Instance()->MyData->Level; }

// There are two separate locks: with an unlock level of 5, union level 4 is locked, and level 5
// stays locked while Available() is false.
bool LockedFor(const UnionTargetLevelData& data) {
    return UnionLevel() < data.unlockUnionLevel || !UnionTargetMgr::Instance()->Available();
}

}  // namespace

// ---- the base ----

float UIUnionTargetListItemBase::ProgressHeight() const {
    float h = 0;
    for (const ProgressImg& img : _listImg) h += img.Fill() * img.height;
    return h;
}

// Works out the height a score would reach from the keys, without touching the fills; the page
// uses it to turn a score into a height.
float UIUnionTargetListItemBase::ProgressHeight(std::int64_t score) const {
    float h = 0;
    for (const ProgressImg& img : _listImg) h += img.CalculateFillAmount(score) * img.height;
    return h;
}

// Spends the height image by image. With two images of 200 and a height of 250, the first gets
// fill 1 and leaves 50, the second gets 0.25 and leaves 0. The flag goes in and out: it brings
// whether the item before was full and leaves with whether this one is.
float UIUnionTargetListItemBase::FillHeight(float height, bool& isLastItemFull) {
    float left = height;
    bool allFull = true;
    for (ProgressImg& img : _listImg) {
        const float fill = img.height > 0 ? engine::Mathf::Clamp01(left / img.height) : 0;
        img.SetFill(fill);
        // SetColor takes the height still left at this image's bottom edge, so it must run before
        // the subtraction.
        img.SetColor(left);
        left = std::max(0.0f, left - img.height);
        allFull = allFull && fill >= 1;
    }
    // Reads the previous item's flag, so it has to come before the next line overwrites it. The
    // label belongs where the fill ends: the item before is full and nothing is left over for the
    // next.
    const bool showLabel = isLastItemFull && left <= 0;
    isLastItemFull = allFull && !_listImg.empty();
    if (_txtScore) {
        _txtScore->gameObject().SetActive(showLabel);
        if (showLabel) {
            _txtScore->set_text(CalculateScore());
            if (auto* rect = _txtScore->rectTransform()) rect->set_anchoredPosition({-30, ProgressHeight()});
        }
    }
    return left;
}

std::string UIUnionTargetListItemBase::CalculateScore() const {
    std::int32_t best = 0;
    // An empty image stands above the fill: its lowest key is not reached.
    for (const ProgressImg& img : _listImg)
        if (img.Fill() > 0) best = std::max(best, img.CalculateScore());
    return best == 0 ? std::string() : std::to_string(best);
}

// Appends to the list: without CleanImg before it, a refresh would count the same image twice in
// the heights.
void UIUnionTargetListItemBase::SetImg(UIFillSlicedImage* img) { _listImg.emplace_back(img); }

void UIUnionTargetListItemBase::RemapReferences(const engine::CloneMap& map) {
    Remap(map, _txtScore);
    // The copy's images are its own; the page rebuilds them on its first refresh.
    _listImg.clear();
}

// ---- one level ----

void UIUnionTargetLevelItem::Awake() {
    if (_btnScore) _btnScore->onClick().AddListener(Listener(this, &UIUnionTargetLevelItem::OnScoreClick));
    if (_btnIsland) _btnIsland->onClick().AddListener(Listener(this, &UIUnionTargetLevelItem::OnIslandClick));
}

void UIUnionTargetLevelItem::RemapReferences(const engine::CloneMap& map) {
    Remap(map, _imgScoreState);
    Remap(map, _imgIslandState);
    Remap(map, _btnScore);
    Remap(map, _btnIsland);
    Remap(map, _txtScore);
    Remap(map, _islandUnlockTip);
    Remap(map, _panel);
    for (auto& ref : _rewardScore) Remap(map, ref);
    for (auto& ref : _rewardIsland) Remap(map, ref);
}

// Data is a copy taken in Init, so the manager's entry is looked up by stage each time; that way a
// state changed by a claim is seen without a new Init.
UnionTargetLevelData& UIUnionTargetLevelItem::Level() { return UnionTargetMgr::Instance()->GetData(Data.stage); }

void UIUnionTargetLevelItem::Init(const UnionTargetLevelData& data, UIUnionTargetPanel* panel) {
    _panel = panel;
    // Data must be set before Level(), which looks up by Data.stage, and HasData before
    // SetState(), which returns early without it.
    Data = data;
    HasData = true;
    UnionTargetLevelData& level = Level();
    if (_txtScore)
        _txtScore->set_text(level.IslandRewardState() == State::Missed ? UnionText("UI.Union.Target.rewardMiss")
                                                                        : std::to_string(level.Score));
    auto preview = [](const std::shared_ptr<RewardData>& reward, const std::vector<engine::Ref<RewardPreviewItem>>& items) {
        std::vector<RewardPreviewItem*> list;
        for (const auto& item : items)
            if (item) list.push_back(item.get());
        if (reward && !list.empty()) reward->ShowForRewardPreviewItem(list);
    };
    preview(level.ScoreReward, _rewardScore);
    preview(level.IslandReward, _rewardIsland);
    SetState();
    if (_islandUnlockTip) {
        _islandUnlockTip->set_text(UnionText("UI.Union.Target.unlockIsland", level.islandId));
        // No island data counts as island 0. With island 3 reached, a level that needs island 5
        // shows the tip; from island 5 on it is hidden.
        const std::int32_t island = Global::islandData ? Global::islandData->islandId : 0;
        _islandUnlockTip->gameObject().SetActive(island < level.islandId);
    }
}

void UIUnionTargetLevelItem::SetState() {
    if (!HasData) return;
    UnionTargetLevelData& level = Level();
    auto apply = [this](State state, engine::ui::Image* image, engine::ui::Button* button,
                        const std::vector<engine::Ref<RewardPreviewItem>>& previews) {
        if (image) {
            image->gameObject().SetActive(state != State::CanClaim);
            if (state != State::CanClaim) image->set_sprite(state == State::Claimed ? _spriteClaimed : _spriteLock);
        }
        // Locked and missed rewards stay clickable, because CheckCanClaim answers those clicks
        // with a scroll or a tip.
        if (button) button->set_interactable(state != State::Claimed);
        for (const auto& preview : previews)
            if (preview)
                if (auto* animator = preview->gameObject().GetComponent<engine::anim::Animator>())
                    animator->Play(state == State::CanClaim ? RewardIdleState : RewardNotJumpState);
    };
    apply(level.ScoreRewardState(), _imgScoreState.get(), _btnScore.get(), _rewardScore);
    apply(level.IslandRewardState(), _imgIslandState.get(), _btnIsland.get(), _rewardIsland);
}

void UIUnionTargetLevelItem::OnScoreClick() { CheckCanClaim(false); }

void UIUnionTargetLevelItem::OnIslandClick() { CheckCanClaim(true); }

void UIUnionTargetLevelItem::CheckCanClaim(bool island) {
    if (!HasData) return;
    UnionTargetLevelData& level = Level();
    const State state = island ? level.IslandRewardState() : level.ScoreRewardState();
    engine::Ref<UIUnionTargetLevelItem> self(this);
    // Runs when the claim is answered, by which time the slot may be gone, hence the Ref. The
    // result is ignored: a failed claim redraws the states as they stand.
    auto refresh = [self](bool) {
        if (!self) return;
        if (self->_panel) self->_panel->SetBtnClaimAllState();
        self->SetState();
    };
    switch (state) {
        case State::CanClaim:
            if (island)
                UnionTargetMgr::Instance()->ClaimIslandReward(level.stage, refresh);
            else
                UnionTargetMgr::Instance()->ClaimScoreReward(level.stage, refresh);
            break;
        case State::Missed:
            TopTip::ShowTopTip(UnionText("UI.Union.Target.missTip"), 2);
            break;
        case State::Locked:
            // Scrolls just when the union level is what holds the reward back. If the level is
            // high enough, the click does nothing.
            if (UnionLevel() < level.unlockUnionLevel && _panel) _panel->Scroll2LockPos();
            break;
        case State::Claimed: break;
    }
}

// ---- a level item ----

void UIUnionTargetItem::Awake() {
    Show(_unlockTipEffect.get(), false);
}

void UIUnionTargetItem::RemapReferences(const engine::CloneMap& map) {
    UIUnionTargetListItemBase::RemapReferences(map);
    for (auto& ref : _imgs) Remap(map, ref);
    for (auto& ref : _items) Remap(map, ref);
    Remap(map, _unlockTip);
    Remap(map, _unlockTipText);
    Remap(map, _unlockTipEffect);
}

void UIUnionTargetItem::ClearLevels() {
    for (auto& slot : _items)
        if (slot) slot->Clear();
}

void UIUnionTargetItem::SetLevelData(const UnionTargetLevelData& data, int index, UIUnionTargetPanel* panel) {
    const int slots = static_cast<int>(_items.size());
    if (slots == 0) return;
    index = std::clamp(index, 0, slots - 1);
    if (_items[index]) _items[index]->Init(data, panel);
    if (index == 0) SetUnlockTip(data);
    // Each call overwrites the flag, so the last level set decides for the whole item. Unlock
    // levels 5, 5, 6, 6 at union level 5 end as locked.
    IsLocked = LockedFor(data);
}

const UnionTargetLevelData* UIUnionTargetItem::SlotData(int index) const {
    if (index < 0 || index >= static_cast<int>(_items.size()) || !_items[index] || !_items[index]->HasData) return nullptr;
    return &_items[index]->Data;
}

void UIUnionTargetItem::SetImgFillAmount() {
    CleanImg();
    for (auto& img : _imgs) SetImg(img.get());
    std::array<std::int32_t, 4> scores{};
    for (int i = 0; i < 4; ++i) {
        const UnionTargetLevelData* slot = SlotData(i);
        // A section whose levels do not fill four slots has no keys: an empty fill.
        if (!slot) return;
        scores[i] = slot->Score;
    }
    // The score just under the item is the start of its range. For stage 1 this asks for entry 0,
    // so GetData has to answer for it.
    const std::int32_t below = UnionTargetMgr::Instance()->GetData(SlotData(0)->stage - 1).Score;
    auto [lower, upper] = ItemKeys(below, scores, _keyAmount);
    if (_listImg.size() >= 1) _listImg[0].SetKeys(std::move(lower));
    if (_listImg.size() >= 2) _listImg[1].SetKeys(std::move(upper));
}

void UIUnionTargetItem::RefreshLevelItemState() {
    for (auto& slot : _items)
        if (slot) slot->SetState();
}

engine::Routine UIUnionTargetItem::ShowUnlockEffect() {
    Show(_unlockTipEffect.get(), true);
    co_await engine::Seconds{1};
    Show(_unlockTipEffect.get(), false);
}

void UIUnionTargetItem::SetUnlockTip(const UnionTargetLevelData& data) {
    if (!_unlockTip) return;
    const UnionTargetLevelData& below = UnionTargetMgr::Instance()->GetData(data.stage - 1);
    // The tip marks the first level of a run with the same unlock level. If stages 4 and 5 both
    // unlock at 3, stage 5 hides it; if stage 4 unlocks at 2, stage 5 shows it. Stage 1 has it in
    // any case.
    if (data.stage > 1 && below.unlockUnionLevel == data.unlockUnionLevel) {
        _unlockTip->SetActive(false);
        return;
    }
    _unlockTip->SetActive(true);
    auto mgr = UnionTargetMgr::Instance();
    if (mgr->Available()) {
        if (_unlockTipText) _unlockTipText->set_text(UnionText("UI.Union.Target.unlockTip", data.unlockUnionLevel));
        return;
    }
    auto* centre = activity::ActivityCenterMgr::Instance();
    auto record = centre ? centre->GetActDataByID(UnionTargetMgr::ActivityId) : nullptr;
    if (record && record->Status() == ActivityStatus::ActivityStatusWaitingOnline)
        StartRoutine(WaitingOnlineTip(record->StartTimestamp()));
}

engine::Routine UIUnionTargetItem::WaitingOnlineTip(std::int64_t startTime) {
    while (true) {
        // Taken from the clock on each pass rather than counted down, so late wake-ups add no
        // drift.
        const std::int64_t left = startTime - NewDays::LocalTimeStamp();
        if (left <= 0) co_return;
        if (_unlockTipText)
            _unlockTipText->set_text(UnionText("Activity.Tips.WaitingOnline.time", Utils::SecondToHMS(left)));
        co_await engine::Seconds{1};
    }
}

// ---- a section picture ----

void UIUnionTargetPic::RemapReferences(const engine::CloneMap& map) {
    UIUnionTargetListItemBase::RemapReferences(map);
    Remap(map, _img);
}

void UIUnionTargetPic::SetImgFillAmount(const UnionTargetLevelData& data) {
    CleanImg();
    SetImg(_img.get());
    // Both ends of the fill carry the same score, which leaves no range for a partial fill.
    _listImg.back().SetKeys({{0, data.Score}, {1, data.Score}});
    IsLocked = LockedFor(data);
}

}  // namespace game
