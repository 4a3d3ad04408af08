/*
 * Draws the order event's windows: the batch of fruit orders, one order's reward, the exchange
 * messages, the rules and a short effect. State lives in IndentMissionMgr; the windows read it
 * anew at each refresh and keep only copies of what they show. In the main window, Refresh loads
 * data when needed, recalculates the batch status and then picks the order view or the waiting
 * view. Clicks go to the managers for orders, trade and payment, and purchase events lead back to
 * a refresh. The builders at the end create the objects that the OnAwake methods look up by path,
 * so names on both sides must agree.
 */
#include "screens/events/ordermission/UIIndentMission.h"

#include <algorithm>
#include <charconv>

#include <nlohmann/json.hpp>

#include "assets/AudioPlayer.h"
#include "assets/PrefabBuilder.h"
#include "assets/SkeletonGraphic.h"
#include "assets/TopTip.h"
#include "core/CoroutineProxy.h"
#include "core/ObjectPool.h"
#include "core/TextEffect.h"
#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/Language.h"
#include "core/PlayerBaseData.h"
#include "core/UserData.h"
#include "core/Utils.Time.h"
#include "core/PrefsKeys.h"
#include "core/ReportDataBase.h"
#include "core/ReportHelper.h"
#include "core/UserPrefs.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/anim/Skeleton.h"
#include "engine/assets/Prefab.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/activity/ActivityCenterMgr.h"
#include "features/activity/ActivityData.h"
#include "features/activity/ActivityName.h"
#include "features/events/ordermission/IndentMissionMgr.h"
#include "features/guide/GuideTypes.h"
#include "features/reward/PropertyUtils.h"
#include "features/reward/RewardData.h"
#include "features/shop/PayController.h"
#include "features/shop/ProductMgr.h"
#include "features/shop/ShopListItem.h"
#include "features/social/FriendData.h"
#include "features/social/FriendMgr.h"
#include "features/social/trade/TradeSystemMgr.h"
#include "report.pb.h"
#include "screens/events/common/EventWindows.h"
#include "screens/reward/RewardPreviewItem.h"
#include "state/BackInfo.h"
#include "state/GameStateUtils.h"
#include "state/Global.h"
#include "state/NewDays.h"
#include "state/GuideTargets.h"
#include "state/IGuide.h"
#include "ui/ListViewPrefab.h"
#include "ui/PlayerInfoUI.h"
#include "ui/Popup.h"
#include "ui/PrefabParts.h"
#include "ui/Widgets.h"
#include "ui/WindowIds.h"
#include "ui/WindowManager.h"
#include "ui/WindowShapes.h"

namespace game::ordermission {

namespace {

using namespace widgets;

// The result can be null, so callers test it. ShowOrders and ShowWaiting are the exceptions: they
// rely on the test Refresh has made.
IndentMissionMgr* Mgr() { return IndentMissionMgr::Instance(); }

// Each channel is a 0–255 value scaled to 0–1, so 243 becomes about 0.953. The f suffix matters:
// 243 / 255 in integers would be 0.
constexpr engine::Color ColorNotEnough{243 / 255.0f, 10 / 255.0f, 10 / 255.0f, 1};
constexpr engine::Color ColorReach{38 / 255.0f, 220 / 255.0f, 14 / 255.0f, 1};

// Shows `reward` through `items`; surplus items are hidden.
void ShowRewards(const std::shared_ptr<RewardData>& reward, const std::vector<RewardPreviewItem*>& items) {
    // The loop runs over the slots, not the rewards. With 3 slots and 2 rewards, slots 0 and 1 are
    // filled and slot 2 is hidden; a fourth reward would have no slot and is not drawn. A null
    // reward hides all slots.
    for (std::size_t i = 0; i < items.size(); ++i) {
        const auto entry =
            reward && static_cast<int>(i) < reward->RewardCount() ? reward->GetRewardByIndex(static_cast<int>(i)) : nullptr;
        if (entry) {
            items[i]->gameObject().SetActive(true);
            items[i]->SetItem(entry);
        } else {
            items[i]->HideItem();
        }
    }
}

// The icon of fruit `kind` into the first image under `root`, on `host`'s time.
void ShowFruitIcon(engine::Component& host, engine::GameObject& root, std::int32_t kind) {
    // The search can also return an image on the root itself, such as a background, so that one is
    // passed over and the first image on another object takes the icon.
    for (engine::ui::Image* image : root.GetComponentsInChildren<engine::ui::Image>(true))
        if (&image->gameObject() != &root) {
            host.StartRoutine(PropertyUtils::SetPropertyIcon(image, "fruit", kind, ""));
            return;
        }
}

}  // namespace

// ---- the order items ----

void UIIndentMissionItem::Awake() {
    // The names match the children BuildOrders gives the item template. Each result is tested
    // before use, so an item lacking one of them still shows the rest.
    _icon = Find<engine::ui::Image>(*this, "Icon");
    _done = FindGo(*this, "Done");
    _count = Find<engine::ui::Text>(*this, "Count");
    if (_count) {
        _outline = _count->gameObject().GetComponent<UIOutline>();
        // The outline is added only when the prefab brings none, which keeps the count from
        // getting two.
        if (!_outline) _outline = _count->gameObject().AddComponent<UIOutline>();
    }
    _button = gameObject().GetComponent<engine::ui::Button>();
    engine::Ref<UIIndentMissionItem> self(this);
    if (_button)
        _button->onClick().AddListener([self] {
            // The listener is added once but reads _data at click time, so an item reused for
            // another order opens the reward of the order it shows now. The weak check covers an
            // item that is gone by then.
            if (self) OpenWinAsync(WindowIds::UIIndentMissionReward, self->_data);
        });
}

// Items come from a pool and may have shown another order before. Each visible part is therefore
// set for both outcomes, done and not done, rather than only switched on.
void UIIndentMissionItem::Init(engine::Transform& parent, const IndentMissionData& data) {
    transform().SetParent(&parent, false);
    gameObject().SetActive(true);
    _data = data;
    gameObject().set_name(std::to_string(data.MissionId));
    const bool done = data.MissionStatus == IndentMissionData::Status::Done;
    IndentMissionMgr* mgr = Mgr();
    if (_count) {
        // A done order shows no count. Otherwise the text compares the order with the manager's
        // current stock.
        _count->set_text(done || !mgr ? "" : data.StringSchedule(mgr->Stock()));
        // Green marks an order that can be claimed and red one still short of fruit. A done order
        // also gets red here, which does not show because its text is empty.
        _count->set_color(data.MissionStatus == IndentMissionData::Status::Reach ? ColorReach : ColorNotEnough);
    }
    Show(_done.get(), done);
    if (_icon) StartRoutine(PropertyUtils::SetPropertyIcon(_icon.get(), "fruit", data.SubKey, ""));
    // A done order cannot be clicked, so its reward window does not open from here.
    if (_button) _button->set_interactable(!done);
}

// ---- the order window ----

UIIndentMission::UIIndentMission() = default;
// Only the base part is copied. The found children, the reward slots and the item pool start as in
// a new window, and OnAwake fills them for the copy. The pool is held by a unique_ptr, so a
// memberwise copy would not compile.
UIIndentMission::UIIndentMission(const UIIndentMission& o) : UIWin(o) {}
// Defined here, where ObjectPool is a complete type, as the unique_ptr needs in order to delete
// it.
UIIndentMission::~UIIndentMission() = default;

void UIIndentMission::OnWinDestroy() {
    // The pool exists only if OnAwake found the item template.
    if (_itemPool) _itemPool->Destroy();
}

// Collects the parts by path and wires the buttons. It draws no order data; that waits for OnOpen,
// which calls RefreshPanel.
void UIIndentMission::OnAwake() {
    _items = FindGo(*this, "Content/Items");
    _itemTemplate = FindGo(*this, "Templates/Item");
    // The pool clones this one template, so without it there is no pool, and ShowOrders then fills
    // Shown but creates no items.
    if (_itemTemplate) _itemPool = std::make_unique<ObjectPool>(_itemTemplate.get(), ItemPoolSize, true);
    _batch = FindGo(*this, "Content/Batch");
    _batchText = Find<engine::ui::Text>(*this, "Content/Batch/Progress");
    _waiting = FindGo(*this, "Content/Waiting");
    _waitTip = Find<engine::ui::Text>(*this, "Content/Waiting/Tip");
    _waitProgress = Find<engine::ui::Text>(*this, "Content/Waiting/Progress");
    _waitFill = Find<engine::ui::Image>(*this, "Content/Waiting/Fill");
    _priceText = Find<engine::ui::Text>(*this, "Content/Waiting/Buy/Price");
    _buyBtn = Find<engine::ui::Button>(*this, "Content/Waiting/Buy");
    _loading = FindGo(*this, "Content/Loading");
    _msgNotice = FindGo(*this, "Content/Messages/Notice");
    _propRow = FindGo(*this, "Content/PropRow");
    _countdownText = Find<engine::ui::Text>(*this, "Content/Time");
    _batchFill = Find<engine::ui::Image>(*this, "Content/Batch/Fill");
    _boxAnimation = Find<SkeletonGraphic>(*this, "Content/Batch/Box/Spine");
    if (_boxAnimation && _boxAnimation->transform().childCount() > 0) {
        // The effect is taken by position, not by name: it must stay the first child of the spine
        // object. It starts hidden until ShowOrders finds the batch claimable.
        _boxEffect = &_boxAnimation->transform().GetChild(0)->gameObject();
        _boxEffect->SetActive(false);
    }
    _rewardTip = FindGo(*this, "Content/Batch/RewardTip");
    if (engine::GameObject* rewards = FindGo(*this, "Content/Batch/RewardTip/Rewards"))
        for (engine::Transform* child : rewards->transform().children())
            _rewardItems.push_back(&RewardPreviewItem::Of(child->gameObject()));
    Show(_rewardTip.get(), false);
    _refreshEffect = FindGo(*this, "Content/RefreshEffect");
    Show(_refreshEffect.get(), false);
    // The guide gets the places it can point at: the order list, the batch box and the send
    // button. A path that is not found registers no target.
    IGuide& guide = Services::Get<IGuide>();
    for (auto [path, target] : {std::pair{"Content/Items", GuideTargetID::IndentMissions},
                                std::pair{"Content/Batch/Box", GuideTargetID::IndentMissionBox},
                                std::pair{"Content/Send", GuideTargetID::IndentMissionTrade}})
        if (engine::GameObject* anchor = FindGo(*this, path)) guide.SetTarget(target, &anchor->transform(), GuideTargetType::UI);
    // Listeners can outlive the window, so they hold this reference and test it instead of using a
    // bare pointer.
    engine::Ref<UIIndentMission> self(this);
    OnClick(*this, "Content/Close", CloseOf(this));
    OnClick(*this, "Content/Rule", [] { OpenWinAsync(WinID::UIIndentMissionRule); });
    OnClick(*this, "Content/Send", [self] {
        if (!self) return;
        // Counts the presses of Send since the window was opened. The count is raised before it is
        // passed on, so the first press sends 1 and the second 2; OnOpen sets it back to 0.
        ++self->_triggerTradeTimes;
        if (TradeSystemMgr* hub = TradeSystemMgr::Instance())
            hub->ShowTradeFriendList(TradeSource::IndentMission, {}, 0, self->_triggerTradeTimes);
    });
    OnClick(*this, "Content/Messages", [self] {
        OpenWinAsync(WinID::UIIndentMissionMsg);
        // Both the manager's flag and the visible mark are cleared. With the mark alone, the next
        // Refresh would read the flag and show it again.
        if (IndentMissionMgr* mgr = Mgr()) mgr->SetHasNewMsg(false);
        if (self) Show(self->_msgNotice.get(), false);
    });
    OnClick(*this, "Content/Batch/Box", [self] {
        if (self) self->OnClickBox();
    });
    OnClick(*this, "Content/Waiting/Buy", [] {
        if (IndentMissionMgr* mgr = Mgr()) mgr->RefreshBatch();
    });
}

void UIIndentMission::OnStart() { PlaceLoadingAnimation(_loading.get()); }

// A purchase may have brought fruit.
void UIIndentMission::OnWinEnable() {
    // The listener captures a bare this, so WhileEnabled must bound its life to the time the
    // window is enabled.
    EventCenter::AddListener(EventNames::TradeGoodsSucc,
                             [this](const std::shared_ptr<ShopListItem>&) { RefreshPanel(); }, WhileEnabled());
}

// The panel may still be loading when the later steps run, since Refresh can wait for the server.
// Nothing after RefreshPanel here may count on the orders being drawn.
void UIIndentMission::OnOpen(const std::any&) {
    RefreshPanel();
    StartRoutine(ActivityCountdown());
    CheckGuide();
    if (IndentMissionMgr* mgr = Mgr()) mgr->CleanGainNotice();
    ReportHelper::ReportToDataCenter(std::make_shared<ReportOptionalData>(
        ReportAction::Click, ReportOperationType::Active, ReportModules(pb::ReportMod1Action, pb::ReportMod2FruitSeller), 0));
    _triggerTradeTimes = 0;
}

void UIIndentMission::CheckGuide() {
    // The stored value makes the guide start once: the first opening finds 0, starts it and writes
    // 1, and later openings return here.
    if (UserPrefs::GetInt(PrefsKeys::IndentMissionGuide, 0) >= 1) return;
    Services::Get<IGuide>().ActiveGuide(static_cast<int>(GuideID::IndentMission), {});
    UserPrefs::SetInt(PrefsKeys::IndentMissionGuide, 1);
}

// Closes the window once the event is over.
engine::Routine UIIndentMission::ActivityCountdown() {
    engine::Ref<UIIndentMission> self(this);
    auto* centre = activity::ActivityCenterMgr::Instance();
    std::shared_ptr<activity::ActivityData> record =
        centre ? centre->GetActDataByID(activity::ActivityName::IndentMission) : nullptr;
    // Without a record for the event there is no end to count to, so the time text stays as it is
    // and the window is not closed from here.
    if (!record) co_return;
    while (self) {
        SetText(_countdownText.get(), record->RemainTimeText());
        co_await engine::Seconds{1};
        // The window may have gone during the wait. The reference has to be tested before any
        // member is touched, and the same holds after each co_await in these routines.
        if (!self) co_return;
        // The time is tested after the wait, so even an event with no time left keeps the window
        // open for about a second.
        if (record->LeftSecond() < 1) {
            CloseWithoutParam();
            co_return;
        }
    }
}

void UIIndentMission::OnClose() {
    UIWin::OnClose();
    // Closing with the tip still up would leave its OpenWindow event without the matching
    // CloseWindow, so the tip is hidden here as well.
    HideRewardTip();
    if (auto* centre = activity::ActivityCenterMgr::Instance())
        centre->RefreshActivityNotice(activity::ActivityName::IndentMission);
}

void UIIndentMission::RefreshPanel() {
    // A refresh asked for while the window is inactive is dropped. OnOpen refreshes again, so the
    // panel catches up then.
    if (gameObject().activeInHierarchy()) StartRoutine(Refresh());
}

void UIIndentMission::RefreshNewBatch() { StartRoutine(NewBatch()); }

// The effect appears first and the panel is redrawn 0.2 seconds later, beneath it. After another
// 0.5 seconds the effect is hidden, about 0.7 seconds in all.
engine::Routine UIIndentMission::NewBatch() {
    engine::Ref<UIIndentMission> self(this);
    Show(_refreshEffect.get(), true);
    AudioPlayer::Play("StarGain.mp3");
    co_await engine::Seconds{0.2f};
    if (!self) co_return;
    RefreshPanel();
    co_await engine::Seconds{0.5f};
    if (self) Show(_refreshEffect.get(), false);
}

// Goes straight to drawing when the manager already holds data; otherwise it hides the old
// content, shows the loading sign and waits for the request. Both ways meet at the same check,
// status calculation and drawing.
engine::Routine UIIndentMission::Refresh() {
    engine::Ref<UIIndentMission> self(this);
    IndentMissionMgr* mgr = Mgr();
    if (!mgr) co_return;
    ++refreshes;
    Show(_msgNotice.get(), mgr->HasNewMsg());
    if (!mgr->IsDataBack) {
        // NewBatch may have just switched the effect on; it must not cover the loading sign while
        // the request runs.
        Show(_refreshEffect.get(), false);
        Show(_loading.get(), true);
        for (engine::GameObject* go : {_items.get(), _batch.get(), _waiting.get(), _propRow.get()}) Show(go, false);
        co_await mgr->RequestData(false);
        if (!self) co_return;
    }
    Show(_loading.get(), false);
    // The manager is fetched and its flag tested a second time because the wait may end without
    // data. In that case the user gets the network message and the content stays hidden.
    mgr = Mgr();
    if (!mgr || !mgr->IsDataBack) {
        TopTip::ShowTopTip(Language::GetText("Common.BadNetwork"), 2);
        co_return;
    }
    // The status depends on the time, so it is brought up to date before Status() chooses the
    // view. Otherwise a batch whose wait has run out could still be drawn as waiting.
    mgr->Data.CalculateStatus(IndentMissionMgr::Now());
    const auto status = mgr->Status();
    if (status == IndentMissionBatchData::Status::Collecting || status == IndentMissionBatchData::Status::Reach)
        ShowOrders();
    else
        ShowWaiting();
    FillPropRow();
}

// Needs a live manager with data, which Refresh has checked. Hides the waiting view and rebuilds
// all items, keeping copies of the orders in Shown in the same order.
void UIIndentMission::ShowOrders() {
    IndentMissionMgr* mgr = Mgr();
    Show(_waiting.get(), false);
    Show(_items.get(), true);
    Show(_batch.get(), true);
    Shown.clear();
    // Items of the previous drawing go back first; without this, they would stay among the new
    // ones and the pool would hand out ever more objects.
    if (_itemPool) _itemPool->Recycle();
    for (std::int32_t i = 0; i < mgr->Data.MissionCount(); ++i) {
        IndentMissionData order = mgr->GetDataByIndex(i);
        // Recorded before the visual parts are tested, so Shown lists the whole batch even when no
        // item can be created.
        Shown.push_back(order);
        if (!_items || !_itemPool) continue;
        engine::GameObject* go = _itemPool->Retrive();
        if (auto* item = go ? go->GetComponent<UIIndentMissionItem>() : nullptr) item->Init(_items->transform(), order);
    }
    SetText(_batchText.get(), mgr->Data.StringMissionSchedule());
    if (_batchFill) _batchFill->set_fillAmount(mgr->Data.FloatMissionSchedule());
    // The box moves only while its reward can be claimed.
    const bool frozen = mgr->Status() != IndentMissionBatchData::Status::Reach;
    if (_boxAnimation) {
        // The name must match the animation defined in BoxSkeleton.
        _boxAnimation->ChangeAnimation("loop", true, 1);
        _boxAnimation->freeze = frozen;
    }
    Show(_boxEffect.get(), !frozen);
    // A redraw also closes an open reward tip, since its content belongs to the batch as it was
    // before.
    HideRewardTip();
}

// The box has two uses. In a claimable batch it requests the reward; while fruit is still being
// collected it only previews the reward. In the other states a click does nothing.
void UIIndentMission::OnClickBox() {
    IndentMissionMgr* mgr = Mgr();
    if (!mgr) return;
    if (mgr->Status() == IndentMissionBatchData::Status::Reach) {
        mgr->RequestBatchReward();
        return;
    }
    if (mgr->Status() != IndentMissionBatchData::Status::Collecting || !_rewardTip) return;
    _rewardTip->SetActive(true);
    ShowRewards(mgr->Data.Reward, _rewardItems);
    // Another click on the box fills the tip again but must not announce it twice: one OpenWindow
    // event is matched by one CloseWindow in HideRewardTip.
    if (_rewardTipShown) return;
    _rewardTipShown = true;
    engine::Ref<UIIndentMission> self(this);
    // The tip is announced under the batch object's name, with a callback that hides it, so it can
    // be dismissed as a window would be. HideRewardTip has to send the same name.
    EventCenter::Invoke(EventNames::OpenWindow, BackInfo{_batch ? _batch->name() : std::string(), false, [self] {
                                                              if (self) self->HideRewardTip();
                                                          }});
}

void UIIndentMission::HideRewardTip() {
    Show(_rewardTip.get(), false);
    if (!_rewardTipShown) return;
    // Cleared before the event is sent, so a listener that calls back into this method stops at
    // the test above instead of sending a second event.
    _rewardTipShown = false;
    EventCenter::Invoke(EventNames::CloseWindow, BackInfo{_batch ? _batch->name() : std::string(), false, {}});
}

// Serves both the wait for the next batch and the end of the last one. Like ShowOrders, it needs
// the manager and data that Refresh has checked.
void UIIndentMission::ShowWaiting() {
    IndentMissionMgr* mgr = Mgr();
    HideRewardTip();
    Show(_items.get(), false);
    Show(_batch.get(), false);
    Show(_waiting.get(), true);
    Shown.clear();
    SetText(_priceText.get(), std::to_string(mgr->Data.RefreshPrice));
    if (_buyBtn) _buyBtn->set_interactable(!BuyLocked());
    const bool done = mgr->Status() == IndentMissionBatchData::Status::Done;
    SetText(_waitTip.get(), Language::GetText(done ? "UI.IndentMission.batchLimit" : "UI.IndentMission.newBatchTip"));
    // After the last batch there is nothing to count down to: the bar is full, the progress text
    // is empty and no countdown starts.
    if (done) {
        SetText(_waitProgress.get(), "");
        if (_waitFill) _waitFill->set_fillAmount(1);
        return;
    }
    // With 4 of 6 orders done this reads "4/6". It stands for about a second, until the
    // countdown's first tick writes the time left into the same text.
    SetText(_waitProgress.get(), std::to_string(mgr->Data.DoneNum()) + "/" + std::to_string(mgr->Data.MissionCount()));
    StartRoutine(WaitingCountdown());
}

// Buying a new batch is barred without a manager, when no refreshes remain (a limit of 0 or less)
// and when the batches are used up.
bool UIIndentMission::BuyLocked() const {
    IndentMissionMgr* mgr = Mgr();
    return !mgr || mgr->Data.RemainNumRefreshLimit < 1 || mgr->Status() == IndentMissionBatchData::Status::Done;
}

engine::Routine UIIndentMission::WaitingCountdown() {
    engine::Ref<UIIndentMission> self(this);
    while (self) {
        co_await engine::Seconds{1};
        IndentMissionMgr* mgr = Mgr();
        // The status is read again each second. Once the batch is no longer waiting, for instance
        // because a new one was bought, the loop ends and leaves the texts to the other view.
        if (!self || !mgr || mgr->Status() != IndentMissionBatchData::Status::Waiting) co_return;
        const std::int64_t now = IndentMissionMgr::Now();
        if (mgr->Data.Countdown(now) < 1) {
            // The status is recalculated here and not only in Refresh, because RefreshPanel does
            // nothing while the window is inactive.
            mgr->Data.CalculateStatus(now);
            RefreshPanel();
            co_return;
        }
        SetText(_waitProgress.get(), Utils::SecondToHMS(mgr->Data.Countdown(now)));
        if (_waitFill) _waitFill->set_fillAmount(mgr->Data.FloatCountdownSchedule(now));
    }
}

// Shows the stock of each fruit in both views. Fruit kinds count from 1 while children count from
// 0, so kind 1 uses child 0.
void UIIndentMission::FillPropRow() {
    IndentMissionMgr* mgr = Mgr();
    if (!_propRow || !mgr) return;
    Show(_propRow.get(), true);
    engine::Transform& row = _propRow->transform();
    if (row.childCount() == 0) return;
    for (std::int32_t kind = 1; kind <= mgr->PropKindCount(); ++kind) {
        engine::GameObject* widget = nullptr;
        if (row.childCount() >= kind) {
            widget = &row.GetChild(kind - 1)->gameObject();
        } else {
            // The row grows by cloning its first child. With one child and four kinds, kind 1 uses
            // that child and kinds 2 to 4 each add a clone; the next refresh finds all four and
            // adds none.
            widget = engine::Instantiate(row.GetChild(0)->gameObject(), &row, false);
        }
        widget->SetActive(true);
        // _propIcons holds the highest kind whose icon has been requested. As kinds run upward,
        // one number is enough, and later refreshes change only the counts.
        if (kind > _propIcons) {
            ShowFruitIcon(*this, *widget, kind);
            _propIcons = kind;
        }
        if (engine::Transform* num = widget->transform().Find("Num"))
            if (auto* text = num->gameObject().GetComponent<engine::ui::Text>()) text->set_text(std::to_string(mgr->GetPropNum(kind)));
    }
}

// ---- the order reward ----

void UIIndentMissionReward::OnAwake() {
    _tipText = Find<engine::ui::Text>(*this, "Content/Tip");
    _claim = FindGo(*this, "Content/Claim");
    _pay = FindGo(*this, "Content/Pay");
    _payText = Find<engine::ui::Text>(*this, "Content/Pay/Price");
    if (engine::GameObject* rewards = FindGo(*this, "Content/Rewards"))
        for (engine::Transform* child : rewards->transform().children())
            _rewards.push_back(&RewardPreviewItem::Of(child->gameObject()));
    engine::Ref<UIIndentMissionReward> self(this);
    OnClick(*this, "Content/Close", CloseOf(this));
    OnClick(*this, "Content/Claim", [self] {
        if (self) self->Claim();
    });
    OnClick(*this, "Content/Pay", [self] {
        if (self) self->Pay();
    });
}

void UIIndentMissionReward::OnWinEnable() {
    // A purchase made while this window is enabled can complete the shown order, so the event
    // leads to OnTradeGoods. The bare this is bounded by WhileEnabled.
    EventCenter::AddListener(EventNames::TradeGoodsSucc,
                             [this](const std::shared_ptr<ShopListItem>& item) { OnTradeGoods(item); }, WhileEnabled());
}

void UIIndentMissionReward::OnOpen(const std::optional<IndentMissionData>& order) {
    // Opened without an order, the window keeps what it already shows.
    if (order) Refresh(*order);
}

// Gives 0 when the shop has no such fruit or its price text does not start with a number, so the
// caller cannot tell these cases from a price of 0.
std::int64_t UIIndentMissionReward::UnitPrice(std::int32_t subKey) {
    ProductMgr* products = ProductMgr::Instance();
    ShopListItemPtr item = products ? products->GetPropItem("fruit", subKey) : nullptr;
    if (!item) return 0;
    const std::string text = item->Price();
    std::int64_t value = 0;
    // Reads the leading digits only and ignores the rest: "120" and "120.50" both give 120. An
    // empty text, a leading currency sign or a number too large for 64 bits sets an error and
    // yields 0. The text is held in a local because from_chars works on pointers into it.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() ? value : 0;
}

void UIIndentMissionReward::Refresh(const IndentMissionData& data) {
    // This copy is what Claim, Pay and OnTradeGoods act on, so it must be replaced together with
    // the display.
    Shown = data;
    IndentMissionMgr* mgr = Mgr();
    const StockOf stock = mgr ? mgr->Stock() : StockOf{};
    const auto status = data.MissionStatus;
    const bool collecting = status == IndentMissionData::Status::Collecting;
    SetText(_tipText.get(), collecting ? Language::GetText("UI.IndentMission.noMaterial") : std::string());
    // An order with its fruit has no tip: no blank line shows in its place.
    if (_tipText) _tipText->gameObject().SetActive(collecting);
    ShowRewards(data.Reward, _rewards);
    if (engine::GameObject* icon = FindGo(*this, "Content/Fruit"))
        if (auto* image = icon->GetComponent<engine::ui::Image>())
            StartRoutine(PropertyUtils::SetPropertyIcon(image, "fruit", data.SubKey, ""));
    // The status decides between the two buttons that share one place: claim for a complete order,
    // pay for an incomplete one. In any other status neither shows.
    Show(_claim.get(), status == IndentMissionData::Status::Reach);
    Show(_pay.get(), status == IndentMissionData::Status::Collecting);
    if (status == IndentMissionData::Status::Collecting)
        SetText(_payText.get(), std::to_string(data.PayPrice(UnitPrice(data.SubKey), stock)));
}

void UIIndentMissionReward::OnTradeGoods(const std::shared_ptr<ShopListItem>& item) {
    IndentMissionMgr* mgr = Mgr();
    RewardDetailPtr reward = item ? item->RewardDetail() : nullptr;
    // Purchases without reward detail or with another key are ignored: an order for fruit 3 does
    // not react to a purchase with key 5.
    if (!mgr || !reward || reward->SubKey() != Shown.SubKey) return;
    // The order is read again by its id because Shown is a copy from before the purchase. If it is
    // now complete, the redraw swaps pay for claim.
    Refresh(mgr->GetDataById(Shown.MissionId));
}

void UIIndentMissionReward::Claim() {
    IndentMissionMgr* mgr = Mgr();
    if (!mgr) return;
    engine::Ref<UIIndentMissionReward> self(this);
    mgr->RequestMissionReward(Shown, [self](bool ok) {
        // The window closes only on success; after a failure it stays open so the user can try
        // again. The answer may come after the window is gone, hence the test.
        if (ok && self) self->CloseWithoutParam();
    });
}

// Buys only what the order lacks at the current stock. Nothing changes on screen here; the window
// redraws when OnTradeGoods receives the purchase event.
void UIIndentMissionReward::Pay() {
    IndentMissionMgr* mgr = Mgr();
    ProductMgr* products = ProductMgr::Instance();
    ShopListItemPtr item = products ? products->GetPropItem("fruit", Shown.SubKey) : nullptr;
    if (!mgr || !item) return;
    PayController::Pay(Purchase{.item = item,
                                .modules = ReportModules(pb::ReportMod1Action, pb::ReportMod2FruitSeller),
                                .tradeTimes = Shown.MissingNum(mgr->Stock())});
}

// ---- the messages ----

void IndentMissionMsgItem::Awake() {
    _nick = Find<PlayerInfoUI>(*this, "Nick");
    _propIcon = Find<engine::ui::Image>(*this, "Flag/PropIcon");
    _content = Find<engine::ui::Text>(*this, "Content");
    _remainTime = Find<engine::ui::Text>(*this, "RemainTime");
    _flag = FindGo(*this, "Flag");
    _sendArrow = FindGo(*this, "Flag/SendArrow");
    _receiveArrow = FindGo(*this, "Flag/ReceiveArrow");
    _checkButton = FindGo(*this, "CheckButton");
    engine::Ref<IndentMissionMsgItem> self(this);
    OnClick(*this, "CheckButton", [self] {
        if (self) self->OnClickCheck();
    });
}

// The check button and the fruit flag occupy the same spot, so callers ask for one of them or
// neither. The time text is emptied here, so a caller that wants a time must set it after this
// call.
void IndentMissionMsgItem::SetStateFlag(bool showCheckButton, bool showPropFlag) {
    Show(_checkButton.get(), showCheckButton);
    Show(_flag.get(), showPropFlag);
    SetText(_remainTime.get(), "");
    // Only an open exchange has a time left: the other rows show no blank in its place.
    if (_remainTime) _remainTime->gameObject().SetActive(showCheckButton);
}

// Draws one message from the user's point of view: the same exchange gives different arrows and
// fruit to the one who started it and the one who received it.
void IndentMissionMsgItem::SetItem(const IndentMissionMsgData& data) {
    _data = data;
    const bool mine = data.IsSourceByMe();
    // Stays null when the user data is not there or the starter is not found among the friends;
    // the name part is then set up without a player.
    std::shared_ptr<PlayerBaseData> player;
    if (mine) {
        if (Global::userData) player = Global::userData->BaseData();
    } else if (FriendMgr* friends = FriendMgr::Instance()) {
        if (std::shared_ptr<FriendData> starter = friends->GetFriendByUid(data.SourcerUid)) player = starter->BaseData();
    }
    if (_nick) {
        if (player)
            _nick->Init(PlayerInfoUI::PlayerInfoUIParam(player, 0, false));
        else
            _nick->Init(std::nullopt);
    }
    SetText(_content.get(), data.GetContent());
    // Reset first, so a row set again does not request the icon of its earlier message. Types and
    // states that show no fruit leave it at 0.
    flagPropId = 0;
    if (data.Type == IndentMissionMsgType::SendProp) {
        SetStateFlag(false, true);
        Show(_sendArrow.get(), mine);
        // The one who sent the fruit sees the send arrow, the other side the receive arrow.
        Show(_receiveArrow.get(), !mine);
        flagPropId = data.SourcerPropId;
    } else if (data.Type == IndentMissionMsgType::ExchangeProp) {
        switch (data.ExchangeState) {
            case TradeSystemExchangeState::Refuse: SetStateFlag(false, false); break;
            case TradeSystemExchangeState::Accept:
                SetStateFlag(false, true);
                Show(_sendArrow.get(), false);
                Show(_receiveArrow.get(), true);
                // Shows the fruit the user gained. If fruit 2 was offered for fruit 5, the starter
                // sees 5 and the other side sees 2, both with the receive arrow.
                flagPropId = mine ? data.ReceiverPropId : data.SourcerPropId;
                break;
            case TradeSystemExchangeState::UnResponse:
                SetStateFlag(true, false);
                // An exchange that expired 30 seconds ago gives -30, which is raised to 0 so that
                // no negative time is shown.
                SetText(_remainTime.get(), Utils::GetLeftTimeString(std::max<std::int64_t>(
                                               0, data.ExpireTimestamp - NewDays::LocalTimeStamp())));
                break;
        }
    }
    if (_propIcon && flagPropId > 0) StartRoutine(PropertyUtils::SetPropertyIcon(_propIcon.get(), "fruit", flagPropId, ""));
}

void IndentMissionMsgItem::OnClickCheck() {
    TradeSystemMgr* hub = TradeSystemMgr::Instance();
    if (!hub) return;
    const bool mine = _data.IsSourceByMe();
    FriendMgr* friends = FriendMgr::Instance();
    std::shared_ptr<FriendData> other = friends ? friends->GetFriendByUid(mine ? _data.ReceiverUid : _data.SourcerUid) : nullptr;
    // The panel takes the user's own fruit first and the partner's later, so the two swap with the
    // side. For a message offering fruit 2 for fruit 5, the starter passes 2 and 5 and the
    // receiver 5 and 2.
    hub->ShowTradePanel(TradeInfo(mine ? _data.SourcerPropId : _data.ReceiverPropId, std::move(other),
                                  mine ? FriendTradeType::TradeSend : FriendTradeType::TradeRecv,
                                  mine ? _data.ReceiverPropId : _data.SourcerPropId, TradeSource::IndentMission,
                                  _data.MsgId));
}

void UIIndentMissionMsg::OnAwake() {
    _loading = FindGo(*this, "Content/Loading");
    BindList();
}

void UIIndentMissionMsg::OnStart() { PlaceLoadingAnimation(_loading.get()); }

void UIIndentMissionMsg::OnWinEnable() {
    // An exchange answered while the list is open changes its rows, so the list is requested
    // again. This time the request is told to show loading itself, as only OnOpen switches on the
    // window's own sign.
    EventCenter::AddListener(EventNames::TradeSystemExchangeStateChanged, [this] { RequestMsgList(true); },
                             WhileEnabled());
}

void UIIndentMissionMsg::OnOpen(const std::any&) {
    // The list is drawn from the data already held before the request is sent; OnList later
    // replaces it with the answer.
    ShowList();
    Show(_loading.get(), true);
    RequestMsgList(false);
}

void UIIndentMissionMsg::RequestMsgList(bool showLoading) {
    IndentMissionMgr* mgr = Mgr();
    if (!mgr) return;
    engine::Ref<UIIndentMissionMsg> self(this);
    // The answer can arrive after the window is gone, so the callback tests its reference before
    // handing the list over.
    StartRoutine(mgr->RequestMessageList(showLoading, [self](std::vector<IndentMissionMsgData> list) {
        if (self) self->OnList(std::move(list));
    }));
}

void UIIndentMissionMsg::OnList(std::vector<IndentMissionMsgData> list) {
    Show(_loading.get(), false);
    _dataList = std::move(list);
    ShowList();
}

// ---- the rules and the batch effect ----

void UIIndentMissionRule::OnAwake() {
    // Found before the base class runs, so that BeforeLine already has it if the base lays out the
    // rules during its own OnAwake.
    _insert = FindGo(*this, "Templates/Insert");
    NumberedRulesWin::OnAwake();
}

void UIIndentMissionRule::BeforeLine(engine::GameObject& title, std::size_t index, std::size_t line) {
    if (index != 1 || line != 1 || !_insert) return;
    _insert->transform().SetParent(&title.transform(), false);
    _insert->SetActive(true);
}

void IndentMissionEffect::OnOpen(const std::any&) {
    AudioPlayer::Play("PuzzleFinish.mp3");
    // Input stays blocked until AutoClose ends. That routine also ends when the window has gone
    // early, so the block does not depend on the window still being there.
    GameStateUtils::DisableInputUntil(AutoClose());
}

engine::Routine IndentMissionEffect::AutoClose() {
    engine::Ref<IndentMissionEffect> self(this);
    co_await engine::Seconds{ShowSeconds};
    if (self) CloseWithoutParam();
}

// ---- the peer ----

namespace {

// Gives null when there is no window manager or no instance of the order window, which turns the
// peer's refresh calls into no-ops.
UIIndentMission* OpenWindow() {
    UIManager* ui = UIManager::Instance();
    return ui ? ui->GetWinInstance<UIIndentMission>(WinID::UIIndentMission) : nullptr;
}

}  // namespace

bool IndentMissionPanelPeer::Exists() { return OpenWindow() != nullptr; }

void IndentMissionPanelPeer::RefreshPanel() {
    if (UIIndentMission* window = OpenWindow()) window->RefreshPanel();
}

// Unlike RefreshPanel, this plays the new-batch effect and sound before the panel is redrawn.
void IndentMissionPanelPeer::RefreshNewBatch() {
    if (UIIndentMission* window = OpenWindow()) window->RefreshNewBatch();
}

// ---- the assets ----

namespace {

using engine::GameObject;
using PrefabBuilder::At;
using PrefabBuilder::ButtonChild;
using PrefabBuilder::LabelledButton;
using PrefabBuilder::Child;
using PrefabBuilder::ImageChild;
using PrefabBuilder::TextChild;

// The batch box: one looping animation, frozen until the batch can be claimed.
std::shared_ptr<engine::anim::SkeletonData> BoxSkeleton() {
    // Built on the first call and then shared by all boxes. Initialisation of a function-local
    // static runs once, even with several threads.
    static const auto data = [] {
        auto d = std::make_shared<engine::anim::SkeletonData>("IndentMissionBox");
        d->animations.push_back({"loop", 1.0f, {}});
        return d;
    }();
    return data;
}

// Names and nesting must follow the paths in UIIndentMission::OnAwake. Most lookups there tolerate
// a missing part, so a renamed object would simply stop being updated, without an error.
void BuildOrders(GameObject& root, const nlohmann::json&) {
    GameObject& content = PrefabBuilder::ClosableContent(root, {1000, 1600});
    At(LabelledButton(content, "Rule", "?", {90, 90}), {350, 750});
    At(LabelledButton(content, "Send", "Send", {200, 100}), {-300, -700});
    GameObject& messages = At(LabelledButton(content, "Messages", "Messages", {200, 100}), {300, -700});
    ImageChild(messages, "Notice", {30, 30}).SetActive(false);
    GameObject& items = At(Child(content, "Items", {900, 700}), {0, 200});
    items.AddComponent<engine::ui::GridLayoutGroup>();
    GameObject& batch = At(Child(content, "Batch", {900, 160}), {0, -300});
    ImageChild(batch, "Fill", {700, 40});
    TextChild(batch, "Progress", {200, 50}, {.fontSize = 24});
    GameObject& box = At(ButtonChild(batch, "Box", {140, 140}), {380, 0});
    GameObject& spine = Child(box, "Spine", {140, 140});
    spine.AddComponent<SkeletonGraphic>()->set_skeletonDataAsset(BoxSkeleton());
    // Must remain the first child of the spine, since OnAwake picks the effect by that position.
    Child(spine, "Effect", {200, 200});
    GameObject& tip = At(ImageChild(batch, "RewardTip", {420, 160}), {200, 180});
    GameObject& rewards = Child(tip, "Rewards", {400, 120});
    rewards.AddComponent<engine::ui::HorizontalLayoutGroup>();
    // Three slots limit the preview: a batch reward with more entries shows its first three.
    for (int i = 0; i < 3; ++i) PrefabBuilder::RewardSlot(rewards, "Item" + std::to_string(i));
    Child(content, "RefreshEffect", {1000, 1600});
    GameObject& waiting = At(Child(content, "Waiting", {900, 600}), {0, 100});
    TextChild(waiting, "Tip", {800, 60}, {.fontSize = 26});
    At(ImageChild(waiting, "Fill", {700, 40}), {0, 100});
    At(TextChild(waiting, "Progress", {300, 50}, {.fontSize = 24}), 0, 160);
    GameObject& buy = At(ButtonChild(waiting, "Buy", {260, 100}), {0, -200});
    TextChild(buy, "Price", {200, 60}, {.fontSize = 26});
    GameObject& row = At(Child(content, "PropRow", {900, 100}), {0, -500});
    row.AddComponent<engine::ui::HorizontalLayoutGroup>();
    // A single fruit widget is enough: FillPropRow uses it for kind 1 and clones it for the
    // others.
    GameObject& widget = Child(row, "Prop", {120, 100});
    ImageChild(widget, "Icon", {60, 60});
    TextChild(widget, "Num", {60, 36}, {.fontSize = 22});
    Child(content, "Loading", {200, 200}).SetActive(false);
    At(TextChild(content, "Time", {400, 50}, {.fontSize = 24}).gameObject(), {0, 650});
    GameObject& templates = Child(root, "Templates", {200, 200});
    GameObject& item = ButtonChild(templates, "Item", {200, 240});
    ImageChild(item, "Icon", {120, 120});
    // The count stands under the fruit, not on the button's face: a done order empties it,
    // and the fruit with its done mark is what the button shows.
    At(TextChild(item, "Count", {160, 40}, {.fontSize = 24}).gameObject(), {0, -95}).AddComponent<UIOutline>();
    ImageChild(item, "Done", {60, 60}).SetActive(false);
    // The item's Awake looks up Icon, Count and Done by name, so the template must have them as
    // direct children.
    item.AddComponent<UIIndentMissionItem>();
    // Hides the template itself; Init moves each pooled clone under the visible list and activates
    // it.
    templates.SetActive(false);
    PrefabBuilder::ScalePopup(root);
    // Of the windows built here, only this one sets the flag to be destroyed at closing.
    root.AddComponent<UIIndentMission>()->_destroyAtClose = true;
}

void BuildReward(GameObject& root, const nlohmann::json&) {
    GameObject& content = PrefabBuilder::ClosableContent(root, {800, 700});
    // Shown by the order it draws, when its fruit is short.
    TextChild(content, "Tip", {700, 60}, {.fontSize = 26}).gameObject().SetActive(false);
    At(ImageChild(content, "Fruit", {120, 120}), {0, 200});
    GameObject& rewards = At(Child(content, "Rewards", {600, 120}), {0, 50});
    rewards.AddComponent<engine::ui::HorizontalLayoutGroup>();
    for (int i = 0; i < 3; ++i) PrefabBuilder::RewardSlot(rewards, "Item" + std::to_string(i));
    // Claim and pay share one place; the order's status shows the one that applies, so
    // pay starts hidden rather than lying over claim.
    At(LabelledButton(content, "Claim", "Claim", {260, 100}), {0, -250});
    GameObject& pay = At(ButtonChild(content, "Pay", {260, 100}), {0, -250});
    TextChild(pay, "Price", {200, 60}, {.fontSize = 26});
    pay.SetActive(false);
    PrefabBuilder::ScalePopup(root);
    root.AddComponent<UIIndentMissionReward>();
}

void BuildMessages(GameObject& root, const nlohmann::json&) {
    GameObject& content = PrefabBuilder::ClosableContent(root, {900, 1200});
    PrefabBuilder::ListView(content, "List", {800, 1000}, PrefabBuilder::FittedRows());
    Child(content, "Loading", {200, 200}).SetActive(false);
    TextChild(content, "NoMsg", {600, 60}, {.fontSize = 26}).gameObject().SetActive(false);
    GameObject& templates = Child(root, "Templates", {800, 120});
    // The row needs more than is added below: the item's Awake also looks for a Nick child with
    // the player info, which has to come from SenderRow.
    GameObject& item = PrefabBuilder::SenderRow(templates, 20);
    TextChild(item, "Content", {360, 60}, {.fontSize = 22});
    At(TextChild(item, "RemainTime", {200, 30}, {.fontSize = 18}).gameObject(), {0, -40});
    GameObject& flag = At(Child(item, "Flag", {120, 100}), {300, 0});
    ImageChild(flag, "PropIcon", {60, 60});
    ImageChild(flag, "SendArrow", {30, 30});
    ImageChild(flag, "ReceiveArrow", {30, 30});
    // Same position as the flag above; SetStateFlag keeps the two from showing together.
    At(LabelledButton(item, "CheckButton", "Check", {140, 70}), {300, 0});
    item.AddComponent<IndentMissionMsgItem>();
    templates.SetActive(false);
    PrefabBuilder::ScalePopup(root);
    root.AddComponent<UIIndentMissionMsg>();
}

void BuildRule(GameObject& root, const nlohmann::json&) {
    GameObject& content = PrefabBuilder::ClosableContent(root, {900, 1200});
    GameObject& templates = PrefabBuilder::RuleTemplates(root, content);
    // Starts under the inactive templates and is moved into the rules by BeforeLine.
    ImageChild(templates, "Insert", {600, 200});
    templates.SetActive(false);
    PrefabBuilder::ScalePopup(root);
    root.AddComponent<UIIndentMissionRule>();
}

void BuildEffect(GameObject& root, const nlohmann::json&) {
    PrefabBuilder::WindowRoot(root);
    Child(root, "Effect", {600, 600});
    root.AddComponent<IndentMissionEffect>();
}

}  // namespace

// Checked while compiling: the order item passes its IndentMissionData when it opens this window,
// so window class and id have to agree on what is handed over.
static_assert(WindowFitsIdV<UIIndentMissionReward, WinID::UIIndentMissionReward>);

// Ties each window's asset path to its builder. A window needs its entry here before it can be
// opened from that path, so this has to run first.
void RegisterIndentMissionPrefabs() {
    using engine::assets::PrefabRegistry;
    PrefabRegistry::Register(UIIndentMission::AssetPath, &BuildOrders);
    PrefabRegistry::Register(UIIndentMissionReward::AssetPath, &BuildReward);
    PrefabRegistry::Register(UIIndentMissionMsg::AssetPath, &BuildMessages);
    PrefabRegistry::Register(UIIndentMissionRule::AssetPath, &BuildRule);
    PrefabRegistry::Register(IndentMissionEffect::AssetPath, &BuildEffect);
}

}  // namespace game::ordermission
