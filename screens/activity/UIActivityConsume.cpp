/*
 * Runs the spend-and-draw windows on top of ConsumeMgr, which supplies the prices, prizes, counts
 * and claim states that the components here display. Opening the main window requests the data if
 * it is not back yet, shows a loading sign meanwhile, then fills the prices and starts the prize
 * strip. A draw goes from a button through RequestLottery to OnRequest and PlayPresentation, which
 * plays the animation and then opens the reward window. Both windows listen to
 * ClaimConsumeCumulationReward, so the notice and the threshold rows follow the manager's state.
 * Routines that wait hold an engine::Ref to their owner and test it before touching members again,
 * because the owner can be destroyed meanwhile.
 */
#include "screens/activity/UIActivityConsume.h"

#include <algorithm>

#include "assets/AudioPlayer.h"
#include "assets/GlobalAssets.h"
#include "core/CoroutineProxy.h"
#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/IslandData.h"
#include "core/Language.h"
#include "core/StringUtils.h"
#include "core/UserData.h"
#include "core/UserPropertyData.h"
#include "core/Utils.Scene.h"
#include "engine/ComponentAt.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/anim/Ease.h"
#include "engine/anim/Skeleton.h"
#include "engine/anim/Tween.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/activity/consume/ConsumeMgr.h"
#include "screens/reward/RewardPreviewItem.h"
#include "features/reward/RewardWinParams.h"
#include "state/GameStateUtils.h"
#include "state/Global.h"
#include "ui/Popup.h"
#include "ui/UISimpleRuleWin.h"
#include "ui/Widgets.h"
#include "ui/WindowIds.h"
#include "ui/WindowManager.h"

namespace game::activity {

namespace {

using engine::anim::SkeletonGraphic;

std::shared_ptr<ConsumeMgr> Mgr() { return ConsumeMgr::Instance(); }

using widgets::Find;
using widgets::Fmt;
using widgets::OnClick;
using widgets::SetText;
using widgets::Show;

// Plays `name` on track 0 at speed 1; with `wait`, ends when it completes (at once when
// the skeleton or the animation is missing).
engine::Routine Play(engine::Ref<SkeletonGraphic> graphic, std::string name, bool loop, bool wait) {
    if (!graphic || !graphic->animationState()) co_return;
    engine::anim::TrackEntry* entry = graphic->animationState()->SetAnimation(0, name, loop);
    if (entry) entry->set_timeScale(1);
    if (!wait || !entry) co_return;
    // The wait also ends when the graphic is gone or another animation has taken track 0, so a
    // replaced animation cannot leave its waiter hanging. A replay under the same name is not told
    // apart: the waiter then follows the new entry.
    const engine::Until done{[graphic, name] {
        if (!graphic || !graphic->animationState()) return true;
        engine::anim::TrackEntry* current = graphic->animationState()->GetCurrent(0);
        return !current || current->name() != name || current->IsComplete();
    }};
    co_await done;
}

// Rebuilds the skeleton so that it begins with `name`, unlooped. PlayDraw calls it before
// activating the effect's object, so the effect appears with the new animation already set.
void SetEffect(const engine::Ref<SkeletonGraphic>& graphic, const char* name) {
    if (!graphic) return;
    graphic->startingAnimation = name;
    graphic->startingLoop = false;
    graphic->Initialize(true);
}

void ShowEffect(const engine::Ref<SkeletonGraphic>& graphic, bool shown) {
    if (graphic) graphic->gameObject().SetActive(shown);
}

}  // namespace

// ---- rare strip ----

void UIConsumeRewardMover::Collect() {
    // Clearing first keeps a repeated call from listing items twice. Children without a
    // RewardPreviewItem are skipped, so a list index need not equal the child index.
    _itemList.clear();
    for (int i = 0; i < transform().childCount(); ++i) {
        engine::GameObject& child = transform().GetChild(i)->gameObject();
        if (auto* item = child.GetComponent<RewardPreviewItem>()) _itemList.emplace_back(item);
    }
}

// Positions follow the current list order, which Update rotates, and not the child order. The
// prize counter is left alone, so the next Init goes on in the prize cycle where the last one
// stopped.
void UIConsumeRewardMover::Clean() {
    if (_itemList.empty()) Collect();
    _inited = false;
    for (std::size_t i = 0; i < _itemList.size(); ++i) {
        if (!_itemList[i]) continue;
        if (auto* rect = _itemList[i]->gameObject().GetComponent<engine::ui::RectTransform>())
            rect->set_anchoredPosition({itemWidth * static_cast<float>(i), rect->anchoredPosition().y});
        if (engine::Transform* image = _itemList[i]->transform().Find("Image"))
            if (auto* rect = image->gameObject().GetComponent<engine::ui::RectTransform>()) rect->set_sizeDelta({0, 0});
    }
}

// Deals the rare prizes round robin through a counter that runs on across calls. With 5 prizes and
// 4 items, Init hands out 0, 1, 2, 3; the first recycled item gets 4 and the next one 0 again.
// Without prizes the item is hidden and the counter stays, which also keeps the modulo from
// dividing by zero.
void UIConsumeRewardMover::GiveNextPrize(RewardPreviewItem& item) {
    std::shared_ptr<ConsumeMgr> mgr = Mgr();
    const int count = mgr->RareRewardsCount();
    if (count <= 0) {
        item.HideItem();
        return;
    }
    item.SetItem(mgr->GetRareReward(_initedNum % count));
    ++_initedNum;
}

// Expects the manager's data to be back, since the prizes are read at once; WaitForDetail calls it
// after that, with Clean having lined the items up beforehand.
void UIConsumeRewardMover::Init() {
    if (_itemList.empty()) Collect();
    for (const auto& item : _itemList)
        if (item) GiveNextPrize(*item);
    _inited = true;
}

void UIConsumeRewardMover::Update() {
    if (!_inited || _itemList.empty()) return;
    // Scaling by the frame time keeps the pace at 50 units per second whatever the frame rate.
    const float dx = speed * engine::Time::deltaTime();
    for (const auto& item : _itemList)
        if (auto* rect = item ? item->gameObject().GetComponent<engine::ui::RectTransform>() : nullptr)
            rect->set_anchoredPosition({rect->anchoredPosition().x - dx, rect->anchoredPosition().y});
    // The list is kept in left-to-right order, so the front item is the one to leave first and the
    // back item marks the strip's right end. At most one item is recycled per frame.
    auto* first = _itemList.front() ? _itemList.front()->gameObject().GetComponent<engine::ui::RectTransform>() : nullptr;
    auto* last = _itemList.back() ? _itemList.back()->gameObject().GetComponent<engine::ui::RectTransform>() : nullptr;
    if (!first || !last || first->anchoredPosition().x > -itemWidth) return;
    GiveNextPrize(*_itemList.front());
    // Placing the item relative to the last one, not at a fixed x, keeps the spacing exact when a
    // frame overshoots. With four items and the first at -115, the last stands at 221, so the
    // first moves to 333, again 112 further right.
    first->set_anchoredPosition({last->anchoredPosition().x + itemWidth, first->anchoredPosition().y});
    // The moved item becomes the back of the list, which restores the left-to-right order the next
    // frame relies on.
    std::rotate(_itemList.begin(), _itemList.begin() + 1, _itemList.end());
}

// ---- press effect ----

void UIConsumeBtnAnim::OnEnable() { transform().set_localScale({1, 1, 1}); }

// A running scale tween is killed first, so a quick press and release do not drive the same scale
// from two tweens. The new one starts from whatever scale the button has reached.
void UIConsumeBtnAnim::OnPointerDown() {
    engine::anim::Tweens::Kill(&transform());
    engine::anim::TweenScale(transform(), {PressedScale, PressedScale, PressedScale}, Seconds)
        .SetEase(engine::anim::Ease::OutBack);
}

void UIConsumeBtnAnim::OnPointerUp() {
    engine::anim::Tweens::Kill(&transform());
    engine::anim::TweenScale(transform(), {1, 1, 1}, Seconds).SetEase(engine::anim::Ease::OutBack);
}

// ---- resource bar ----

void UIActivityConsumeResource::OnEnable() {
    if (Global::userData && Global::userData->Star()) SetText(_txtStar.get(), std::to_string(Global::userData->Star()->Value()));
    // Icons with an index below the shield count are shown: with 2 shields, icons 0 and 1 are on
    // and any further ones off. Without island data all are hidden.
    const int shields = Global::islandData ? Global::islandData->shield : 0;
    for (std::size_t i = 0; i < _goShields.size(); ++i) Show(_goShields[i].get(), static_cast<int>(i) < shields);
}

// Points the references at the clone's own objects. A reference for which the map gives nothing
// keeps its present target.
void UIActivityConsumeResource::RemapReferences(const engine::CloneMap& map) {
    if (auto* c = map.Map(_txtStar.get())) _txtStar = c;
    for (auto& go : _goShields)
        if (auto* c = map.Map(go.get())) go = c;
}

// ---- main window ----

void UIActivityConsume::OnAwake() {
    _loading = engine::ObjectAt(transform(), "Content/Loading");
    _btnClose = Find<engine::ui::Button>(*this, "Content/Close");
    _btnRule = Find<engine::ui::Button>(*this, "Content/Rule");
    _btnRewards = Find<engine::ui::Button>(*this, "Content/Rewards");
    _btnRequest1 = Find<engine::ui::Button>(*this, "Content/Request1");
    _btnRequest10 = Find<engine::ui::Button>(*this, "Content/Request10");
    _txtBtn1 = Find<engine::ui::Text>(*this, "Content/Request1/Price");
    _txtBtn10 = Find<engine::ui::Text>(*this, "Content/Request10/Price");
    _rewardNotice = engine::ObjectAt(transform(), "Content/Rewards/Notice");
    _balls = Find<SkeletonGraphic>(*this, "Content/Balls");
    _singleEffect = Find<SkeletonGraphic>(*this, "Content/SingleEffect");
    _tenEffect = Find<SkeletonGraphic>(*this, "Content/TenEffect");
    _mover = Find<UIConsumeRewardMover>(*this, "Content/Mover");
    // The click handlers capture a Ref instead of a bare `this`, so a click that comes after the
    // window is destroyed does nothing. The rewards handler needs no window and captures nothing.
    engine::Ref<UIActivityConsume> self(this);
    OnClick(_btnClose.get(), [self] {
        if (self) self->CloseWithoutParam();
    });
    OnClick(_btnRule.get(), [self] {
        if (self) self->ShowRules();
    });
    OnClick(_btnRewards.get(), [] {
        if (UIManager* ui = UIManager::Instance())
            CoroutineProxy::Start(ui->OpenWin(WinID::UIActivityConsumeCumulation));
    });
    OnClick(_btnRequest1.get(), [self] {
        if (self) self->OnBtnRequest1Click();
    });
    OnClick(_btnRequest10.get(), [self] {
        if (self) self->OnBtnRequest10Click();
    });
}

void UIActivityConsume::OnStart() {
    GlobalAssets& assets = Global::Assets();
    if (_loading && assets.LoadingPrefab()) engine::Instantiate(*assets.LoadingPrefab(), &_loading->transform());
}

void UIActivityConsume::OnWinEnable() {
    // Keeps the notice on the rewards button in step with claims made in the threshold window
    // while this one is enabled.
    EventCenter::AddListener(EventNames::ClaimConsumeCumulationReward, {this, &UIActivityConsume::UpdateNotice},
                             WhileEnabled());
}

void UIActivityConsume::UpdateNotice() { Show(_rewardNotice.get(), Mgr()->CanClaimCumulation()); }

void UIActivityConsume::OnOpen(const std::any&) {
    ShowEffect(_singleEffect, false);
    ShowEffect(_tenEffect, false);
    std::shared_ptr<ConsumeMgr> mgr = Mgr();
    // The request runs on CoroutineProxy, not on this window. WaitForDetail does not await it but
    // polls IsDataBack, so it also works when the data was fetched earlier.
    if (!mgr->IsDataBack()) CoroutineProxy::Start(mgr->RequestData());
    GameStateUtils::DisableInputUntil(PlayBalls());
    StartRoutine(WaitForDetail());
}

// Starts the balls when 0.3 of the popup's show time has passed: a showDuration of 0.5 gives a
// wait of 0.15 seconds, and a window without a Popup does not wait for a duration. Play is called
// without waiting, so the input hold set in OnOpen ends once the animation has started, not when
// it completes.
engine::Routine UIActivityConsume::PlayBalls() {
    engine::Ref<UIActivityConsume> self(this);
    const auto* popup = gameObject().GetComponent<Popup>();
    co_await engine::Seconds{0.3f * (popup ? popup->showDuration : 0.0f)};
    if (self) co_await Play(_balls, "once", false, false);
}

// Puts the window into its waiting state first, with the strip stopped and the notice hidden,
// because prizes, claims and prices can be read from the manager only once its data is back. If it
// is back already, the loop is skipped and the content is filled straight away.
engine::Routine UIActivityConsume::WaitForDetail() {
    engine::Ref<UIActivityConsume> self(this);
    Show(_loading.get(), true);
    if (_mover) _mover->Clean();
    Show(_rewardNotice.get(), false);
    while (self && !Mgr()->IsDataBack()) co_await engine::NextFrame{};
    if (!self) co_return;
    Show(_loading.get(), false);
    if (_mover) _mover->Init();
    UpdateNotice();
    SetText(_txtBtn1.get(), std::to_string(Mgr()->GetConsumePrice(1)));
    SetText(_txtBtn10.get(), std::to_string(Mgr()->GetConsumePrice(10)));
}

// Each rule line is a format string that receives the activity's date as its argument; a line
// without a placeholder has no use for it.
void UIActivityConsume::ShowRules() {
    std::vector<std::string> lines;
    const std::string date = Mgr()->ActivityDate();
    for (const std::string& line : UISimpleRuleWin::GetSingleContsByLggKey("UI.Consume.rules"))
        lines.push_back(Fmt(line, date));
    CoroutineProxy::Start(UISimpleRuleWin::Show(std::move(lines)));
}

// The answer can arrive after the window is gone, so the callback checks the Ref before passing
// the result on. The number given to RequestLottery is the count of draws, the same key
// GetConsumePrice takes for this button's price.
void UIActivityConsume::OnBtnRequest1Click() {
    engine::Ref<UIActivityConsume> self(this);
    CoroutineProxy::Start(Mgr()->RequestLottery(1, [self](RewardDisplayInfoPtr info, std::vector<bool> rare) {
        if (self) self->OnRequest(std::move(info), std::move(rare));
    }));
}

void UIActivityConsume::OnBtnRequest10Click() {
    engine::Ref<UIActivityConsume> self(this);
    CoroutineProxy::Start(Mgr()->RequestLottery(10, [self](RewardDisplayInfoPtr info, std::vector<bool> rare) {
        if (self) self->OnRequest(std::move(info), std::move(rare));
    }));
}

void UIActivityConsume::OnRequest(RewardDisplayInfoPtr rewardInfo, std::vector<bool> rareList) {
    // A null result means there is no reward to present, so neither the animation nor the reward
    // window starts.
    if (!rewardInfo) return;
    CoroutineProxy::Start(PlayPresentation(std::move(rewardInfo), std::move(rareList)));
}

// The input is held while the draw plays, not while the reward window shows: that window
// waits for the player's claim, which a hold would keep from it for good.
engine::Routine UIActivityConsume::PlayPresentation(RewardDisplayInfoPtr rewardInfo, std::vector<bool> rareList) {
    engine::Ref<UIActivityConsume> self(this);
    // IsPresenting stays true from the start of the draw animation until the reward window has
    // closed, or until it turns out that none is open.
    _presenting = true;
    co_await GameStateUtils::DisableInputUntil(PlayDraw(rewardInfo));
    if (!self) co_return;
    // The flag is shared with the close callback, so it stays valid for whichever of the routine
    // and the callback lives longer.
    auto closed = std::make_shared<bool>(false);
    UIWin::CloseCallback onClose = [closed](const WinClosed<>&) { *closed = true; };
    if (UIManager* windows = UIManager::Instance())
        co_await windows->OpenWin(WindowIds::UIActivityReward, onClose,
                                  std::make_shared<ActivityRewardWinParams>(rewardInfo, std::move(rareList)));
    // Without a window (none could be made) there is nothing to wait for.
    UIManager* ui = UIManager::Instance();
    // Taken once, right after the opening. If the window is not open by then, the wait below ends
    // immediately; otherwise it ends with the close callback or with the destruction of this
    // window.
    const bool shown = ui && ui->IsWinOpened(WinID::UIActivityReward);
    const engine::Until shut{[closed, self, shown] { return *closed || !self || !shown; }};
    co_await shut;
    if (self) _presenting = false;
}

engine::Routine UIActivityConsume::PlayDraw(RewardDisplayInfoPtr rewardInfo) {
    engine::Ref<UIActivityConsume> self(this);
    // The reward count picks the presentation, not the button pressed: exactly 1 plays the single
    // draw, and any other count, such as 10, plays the ten draw.
    const bool single = rewardInfo->commonRewardData->RewardCount() == 1;
    if (single) {
        AudioPlayer::Play(SingleSound);
        SetEffect(_singleEffect, "once");
        co_await engine::EndOfFrame{};
        if (!self) co_return;
        ShowEffect(_singleEffect, true);
        co_await engine::Seconds{0.8f};
        if (!self) co_return;
        // The balls are started without waiting, so they move alongside the effect. It is the
        // effect's completion that ends the draw and with it the input hold.
        StartRoutine(Play(_balls, "once", false, false));
        co_await Play(_singleEffect, "once", false, true);
        if (!self) co_return;
        ShowEffect(_singleEffect, false);
    } else {
        AudioPlayer::Play(TenSound);
        // The balls' opening animation has to finish before the ten effect begins, unlike in the
        // single draw, where the effect comes first.
        co_await Play(_balls, "start", false, true);
        if (!self) co_return;
        SetEffect(_tenEffect, "Tentimes");
        co_await engine::EndOfFrame{};
        if (!self) co_return;
        ShowEffect(_tenEffect, true);
        StartRoutine(Play(_balls, "Tentimes", true, false));
        co_await engine::Seconds{1.4f};
        if (!self) co_return;
        // Sets the animation that has looped for 1.4 seconds once more without the loop, so the
        // balls come to rest after a last run instead of spinning on.
        StartRoutine(Play(_balls, "Tentimes", false, false));
        co_await Play(_tenEffect, "Tentimes", false, true);
        if (!self) co_return;
        ShowEffect(_tenEffect, false);
    }
}

// ---- threshold rows ----

void UIConsumeCumulationItem::Init(int index) {
    // The index counts from 0 and selects the manager's reward. The window calls this on every
    // opening, so the listener is added only while _btnClaim is unset; adding it each time would
    // send several claims for one tap.
    _index = index;
    if (_btn && !_btnClaim) {
        _btnClaim = _btn->GetComponent<engine::ui::Button>();
        engine::Ref<UIConsumeCumulationItem> self(this);
        if (_btnClaim)
            _btnClaim->onClick().AddListener([self] {
                if (self) self->OnClaim();
            });
    }
    Refresh();
}

void UIConsumeCumulationItem::Refresh() {
    std::shared_ptr<ConsumeMgr> mgr = Mgr();
    const ConsumeCumulationReward& data = mgr->GetCumulationReward(_index);
    SetText(_title.get(), Fmt(Language::GetText("UI.Consume.cumulationItemTitle"), data.CumulationTimes));
    const bool open = !mgr->IsClaimed(_index);
    Show(_btn.get(), open);
    // Three states result: a claimed row shows the done mark and no button, a reached one an
    // unlocked button, and one not reached yet a locked button.
    if (_btnClaim) Utils::SetButtonLocked(_btnClaim.get(), !mgr->IsAchieve(_index), true);
    Show(_doneMark.get(), !open);
    std::vector<RewardPreviewItem*> items;
    for (const auto& item : _rewardItems)
        if (item) items.push_back(item.get());
    data.Rewards->ShowForRewardPreviewItem(items);
    const int count = data.Rewards->RewardCount();
    for (std::size_t i = 0; i < _goLines.size(); ++i) Show(_goLines[i].get(), static_cast<int>(i) < count - 1);
}

void UIConsumeCumulationItem::OnClaim() { StartRoutine(Claim()); }

engine::Routine UIConsumeCumulationItem::Claim() {
    engine::Ref<UIConsumeCumulationItem> self(this);
    bool success = false;
    std::function<void(bool)> answer = [&success](bool ok) { success = ok; };
    // The request numbers the thresholds from 1, whereas the lookups by _index count from 0: row 0
    // asks for reward 1. After a refusal the row is left as it was.
    co_await Mgr()->RequestCumulationRewards(_index + 1, answer);
    if (self && success) Refresh();
}

// _btnClaim is not mapped, since Init fetches it from the remapped _btn when it is still unset.
void UIConsumeCumulationItem::RemapReferences(const engine::CloneMap& map) {
    for (auto& item : _rewardItems)
        if (auto* c = map.Map(item.get())) item = c;
    for (auto& go : _goLines)
        if (auto* c = map.Map(go.get())) go = c;
    if (auto* c = map.Map(_btn.get())) _btn = c;
    if (auto* c = map.Map(_doneMark.get())) _doneMark = c;
    if (auto* c = map.Map(_title.get())) _title = c;
}

// ---- threshold window ----

void UIActivityConsumeCumulation::OnAwake() {
    _btnClose = Find<engine::ui::Button>(*this, "Content/Close");
    _txtCumulationTimes = Find<engine::ui::Text>(*this, "Content/Times");
    _scrollRect = Find<engine::ui::ScrollRect>(*this, "Content/Scroll");
    _itemContainer = _scrollRect ? _scrollRect->content() : nullptr;
    _itemPrefab = engine::ObjectAt(transform(), "Content/Template");
    engine::Ref<UIActivityConsumeCumulation> self(this);
    OnClick(_btnClose.get(), [self] {
        if (self) self->CloseWithoutParam();
    });
}

void UIActivityConsumeCumulation::OnOpen(const std::any&) {
    std::shared_ptr<ConsumeMgr> mgr = Mgr();
    // Rows are created on the first opening that finds rewards and are reused afterwards; the Init
    // loop below brings them up to date on each opening.
    if (_itemList.empty() && _itemPrefab && _itemContainer)
        for (int i = 0; i < mgr->CumulationRewardsCount(); ++i) {
            engine::GameObject* row = engine::Instantiate(*_itemPrefab, &_itemContainer->transform());
            row->SetActive(true);
            _itemList.emplace_back(row->GetComponent<UIConsumeCumulationItem>());
        }
    // PlaceList waits a frame before measuring, so the rows filled further down already have their
    // content by then.
    StartRoutine(PlaceList());
    SetText(_txtCumulationTimes.get(), Fmt(Language::GetText("UI.Consume.cumulationTimes"), mgr->CumulationTimes()));
    for (std::size_t i = 0; i < _itemList.size(); ++i)
        if (_itemList[i]) _itemList[i]->Init(static_cast<int>(i));
}

void UIActivityConsumeCumulation::OnWinEnable() {
    EventCenter::AddListener(EventNames::ClaimConsumeCumulationReward, {this, &UIActivityConsumeCumulation::Refresh},
                             WhileEnabled());
}

void UIActivityConsumeCumulation::Refresh() {
    SetText(_txtCumulationTimes.get(), Fmt(Language::GetText("UI.Consume.cumulationTimes"), Mgr()->CumulationTimes()));
    for (const auto& row : _itemList)
        if (row) row->Refresh();
}

// Scrolls to the first unclaimed row. With none or all of the rows claimed, the list goes to its
// top, which is normalized position 1.
engine::Routine UIActivityConsumeCumulation::PlaceList() {
    engine::Ref<UIActivityConsumeCumulation> self(this);
    std::shared_ptr<ConsumeMgr> mgr = Mgr();
    const int count = mgr->CumulationRewardsCount();
    if (count <= 1 || !_scrollRect) co_return;
    int k = 0;
    while (k < count && mgr->IsClaimed(k)) ++k;
    if (k <= 0 || k >= count) {
        _scrollRect->set_verticalNormalizedPosition(1);
        co_return;
    }
    co_await engine::NextFrame{};
    if (!self || !_itemContainer || _itemList.empty() || !_itemList.front()) co_return;
    // The new rows' layout may still be pending, and the heights read below would then be out of
    // date.
    engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(*_itemContainer);
    const auto* rowRect = _itemList.front()->gameObject().GetComponent<engine::ui::RectTransform>();
    const engine::ui::RectTransform* view = _scrollRect->viewport();
    const float rowHeight = rowRect ? rowRect->rect().height : 0;
    const float content = _itemContainer->rect().height;
    const float viewport = view ? view->rect().height : 0;
    // Content that fits the viewport needs no scrolling, and leaving here also avoids a division
    // by zero or by a negative range.
    if (content - viewport <= 0) co_return;
    // The offset is a share of the scrollable range, counted down from the top. With rows 100
    // high, content 1000, viewport 400 and three claimed rows, it is 1 - 300 / 600 = 0.5.
    _scrollRect->set_verticalNormalizedPosition(1 - (rowHeight * static_cast<float>(k)) / (content - viewport));
}

}  // namespace game::activity
