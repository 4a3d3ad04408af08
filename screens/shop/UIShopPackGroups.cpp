/*
 * Shows the pack and card-box groups while an activity or service offers them, and draws and sells
 * their items. SetContent starts loading one item template, and it and the events a group listens
 * to each start a refresh on the shared runner. A refresh decides whether the group is shown,
 * waits for the template, creates the items once or redraws them, and raises FreshShopPosition
 * when items appear or the group hides. Pack groups ask the activity or service for a product id,
 * while card-box groups work from products passed to them. The items follow the SetItem chain and
 * replace the steps that differ.
 */
#include "screens/shop/UIShopPackGroups.h"

#include <algorithm>

#include "assets/GameAssets.h"
#include "assets/TopTip.h"
#include "core/CoroutineProxy.h"
#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/Language.h"
#include "core/LanguageController.h"
#include "core/Services.h"
#include "core/StringUtils.h"
#include "engine/ComponentAt.h"
#include "engine/GameObject.h"
#include "engine/assets/Prefab.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/activity/ActivityCenterMgr.h"
#include "features/activity/ActivityName.h"
#include "features/activity/SimpleActivityMgr.h"
#include "features/reward/PropertyUtils.h"
#include "features/reward/RewardData.h"
#include "features/reward/RewardDetailData.h"
#include "features/shop/IShopAchievePack.h"
#include "features/shop/IShopSubsidies.h"
#include "features/shop/ProductMgr.h"
#include "report.pb.h"
#include "screens/reward/RewardPreviewItem.h"
#include "screens/shop/PayChannelPickers.h"
#include "screens/shop/UIProductPrice.h"
#include "screens/shop/UIShop.h"
#include "state/Global.h"
#include "ui/RichText.h"

namespace game {

namespace {

using activity::ActDataDailyPackage;
namespace ActivityName = activity::ActivityName;

// Null when there is no activity centre, when it has no data for this id, or when the data is of
// another type. Callers have to test the result.
std::shared_ptr<ActDataDailyPackage> DailyPackage() {
    activity::ActivityCenterMgr* centre = activity::ActivityCenterMgr::Instance();
    return centre ? std::dynamic_pointer_cast<ActDataDailyPackage>(centre->GetActDataByID(ActivityName::DailyPackage))
                  : nullptr;
}

IShopGuardCardBoxes& GuardBoxes() { return Services::Get<IShopGuardCardBoxes>(); }
IShopLimitCardBoxes& LimitBoxes() { return Services::Get<IShopLimitCardBoxes>(); }

// Counts as 0 without island data, which is below any positive UnlockPlant, so limited boxes with
// such a value show as locked until the data is there.
int IslandId() { return Global::islandData ? Global::islandData->islandId : 0; }

void SetPropertyName(engine::ui::Text* text, const ShopListItem& item) {
    // A product without a reward detail leaves the name text as it was.
    RewardDetailPtr reward = item.RewardDetail();
    if (text && reward) text->set_text(PropertyUtils::GetPropertyNameText(reward->PropertyKey(), reward->SubKey()));
}

}  // namespace

// ---- UIShopGroupWithTemplate ----

void UIShopGroupWithTemplate::OnObjectDestroy() {
    UIShopGroupBase::OnObjectDestroy();
    if (_request) _request->Unload();
    _request.reset();
}

// Keeps one id per group. A second call would replace the id and add another listener, so it
// belongs in OnAwake and should run once.
void UIShopGroupWithTemplate::ListenActivity(const char* activityId) {
    _activityId = activityId;
    EventCenter::AddListener(EventNames::RefreshActivityStatus,
                             {this, &UIShopGroupWithTemplate::OnActivityStatus}, this);
}

void UIShopGroupWithTemplate::OnActivityStatus(const std::string& text) {
    // The event carries the id of the activity that changed, and changes to other activities are
    // dropped here.
    if (text == _activityId) FreshItems();
}

void UIShopGroupWithTemplate::SetContent(std::vector<ShopListItemPtr> items, int headType, ShopGroupType type) {
    ShopItems = std::move(items);
    Type = type;
    CoroutineProxy::Start(LoadTitle(headType));
    if (!_request) CoroutineProxy::Start(LoadTemplate());
    FreshItems();
}

engine::Routine UIShopGroupWithTemplate::LoadTemplate() {
    engine::Ref<UIShopGroupWithTemplate> self(this);
    auto request = GameAssets::LoadAsync<engine::assets::Prefab>(TemplatePath());
    // Stored before the wait, so a SetContent that arrives during the load finds a request and
    // does not load the template again.
    _request = request;
    co_await *request;
    if (!self) {
        request->Unload();
        co_return;
    }
    // Stays false when the prefab is missing. The refreshes dereference Template() after waiting
    // for this flag, so it has to mean a usable template and not merely a finished load.
    _templateLoaded = Template() != nullptr;
}

// Null before the request exists, while it has no prefab to give, and when the prefab holds no
// game object.
const engine::GameObject* UIShopGroupWithTemplate::Template() const {
    auto prefab = _request ? _request->Get<engine::assets::Prefab>() : nullptr;
    return prefab ? prefab->gameObject() : nullptr;
}

// Every event starts a refresh of its own on the shared runner, so a hidden group
// still hears its activity come back.
void UIShopGroupWithTemplate::FreshItems() { CoroutineProxy::Start(FreshContent()); }

// The common end of a refresh. HideChilds comes before InitLocalPosition because it may hide the
// group, and the position is read only for an active one.
void UIShopGroupWithTemplate::Finish() {
    if (_title) _title->SetTitle(Type);
    HideChilds();
    InitLocalPosition();
}

// ---- the pack groups ----

engine::Routine UIShopGroupPackage::FreshContent() {
    // The group can be destroyed during any of the waits below. The conditions also end when the
    // Ref turns false, and the test after each wait returns before a member is touched.
    engine::Ref<UIShopGroupPackage> self(this);
    co_await engine::Until{[&self] { return !self || self->_itemParentTranInited; }};
    if (!self) co_return;
    // Asked anew on every refresh, so the same routine brings the group in when an offer begins
    // and takes it out when the offer ends.
    if (std::optional<int> pid = OfferedPid()) {
        // The group may still be hidden from an earlier refresh, and Finish can read its position
        // only while it is active.
        HideGroup(false);
        ProductMgr* catalogue = ProductMgr::Instance();
        // The product is looked up by the offered id and replaces whatever SetContent passed in.
        // If the catalogue does not know the id, ShopItems stays empty, and with no item made so
        // far Finish hides the group again.
        ShopListItemPtr item = catalogue ? catalogue->GetItemByPid(*pid) : nullptr;
        ShopItems.clear();
        if (item) ShopItems.push_back(item);
        co_await engine::Until{[&self] { return !self || self->_templateLoaded; }};
        if (!self) co_return;
        // Tested after the wait, because another refresh waiting for the same template may have
        // created the item in the meantime.
        if (_uiItems.empty() && !ShopItems.empty()) {
            CreateItems(transform(), ShopItems, *Template());
            EventCenter::Invoke(EventNames::FreshShopPosition);
        }
        // The offered id may have changed since the item was made, so the existing item is handed
        // the current product.
        if (!_uiItems.empty() && !ShopItems.empty()) _uiItems.front()->SetItem(ShopItems.front());
        Finish();
        co_return;
    }
    if (!_uiItems.empty()) {
        PlayFade();
        // Leaves time for the fade before the group is hidden. A group that has no item skips both
        // the fade and the wait.
        co_await engine::Seconds{_fadeTime};
        if (!self) co_return;
    }
    // RaiseBeforeHide chooses whether listeners find the group still shown or already hidden. It
    // is asked twice and must give the same answer both times, or the event would be raised twice
    // or not at all.
    if (RaiseBeforeHide()) EventCenter::Invoke(EventNames::FreshShopPosition);
    HideGroup(true);
    if (!RaiseBeforeHide()) EventCenter::Invoke(EventNames::FreshShopPosition);
}

void UIShopGroupPackage::ListenPackage(ShopGroupType type, const char* activityId) {
    // The base call is made here, so a derived OnAwake needs nothing but ListenPackage.
    UIShopGroupBase::OnAwake();
    Type = type;
    ListenActivity(activityId);
    // New prices redraw the item in place, while activity data can change what is on offer and so
    // starts a full refresh.
    EventCenter::AddListener(EventNames::PayOfficalPriceBack,
                             {this, &UIShopGroupPackage::OnFreshItems}, this);
    EventCenter::AddListener(EventNames::ActivityDataReady, {this, &UIShopGroupPackage::FreshItems},
                             this);
}

void UIShopGroupDailyPackage::OnAwake() { ListenPackage(ShopGroupType::DailyPackage, ActivityName::DailyPackage); }

std::optional<int> UIShopGroupDailyPackage::OfferedPid() const {
    auto data = DailyPackage();
    // Missing data and an inactive activity are treated alike: nothing is offered and the group
    // goes away.
    if (!data || !data->IsActive()) return std::nullopt;
    return data->Pid;
}

void UIShopGroupAchievePackage::OnAwake() { ListenPackage(ShopGroupType::AchievePackage, ActivityName::AchievePackage); }

std::optional<int> UIShopGroupAchievePackage::OfferedPid() const {
    IShopAchievePack& bag = Services::Get<IShopAchievePack>();
    if (!bag.CanShow()) return std::nullopt;
    return bag.ProductId();
}

// ---- the card-box groups ----

engine::Routine UIShopGroupCardBoxes::FreshContent() {
    engine::Ref<UIShopGroupCardBoxes> self(this);
    co_await engine::Until{[&self] { return !self || self->_itemParentTranInited; }};
    if (!self) co_return;
    // Decided before the wait for the template, so a group that is not on offer hides at once,
    // however long the load takes.
    const bool shown = IsShown();
    HideGroup(!shown);
    if (!shown) {
        EventCenter::Invoke(EventNames::FreshShopPosition);
        co_return;
    }
    co_await engine::Until{[&self] { return !self || self->_templateLoaded; }};
    if (!self) co_return;
    if (!_uiItems.empty()) {
        OnFreshItems();
    } else {
        // Items go into the first row, or directly under the group when it has no rows.
        engine::Transform* parent = _shopItemParentList.empty() ? &transform() : _shopItemParentList.front();
        CreateItems(*parent, ItemsToCreate(), *Template());
        // Raised when items are first created. A redraw keeps the same items and raises nothing.
        EventCenter::Invoke(EventNames::FreshShopPosition);
    }
    Finish();
}

void UIShopGroupGuardCardBox::OnAwake() {
    UIShopGroupBase::OnAwake();
    Type = ShopGroupType::GuardCardBox;
    ListenActivity(ActivityName::GuardCard);
    EventCenter::AddListener(EventNames::GuardCardDataBack,
                             {this, &UIShopGroupGuardCardBox::FreshItems}, this);
}

bool UIShopGroupGuardCardBox::IsShown() const { return GuardBoxes().CanShowEntrance(); }

void UIShopGroupLimitCardBox::OnAwake() {
    UIShopGroupBase::OnAwake();
    Type = ShopGroupType::LimitCardBox;
    ListenActivity(ActivityName::LimitCardBox);
    // The guard-card data is among these events because IsShown also asks for the guard-card
    // entrance.
    for (EventName name : {EventNames::LimitCardBoxDataBack, EventNames::LimitCardBoxItemsChange,
                           EventNames::GuardCardDataBack, EventNames::ActivityDataReady})
        EventCenter::AddListener(name, EventCenter::SignalListener(this, &UIShopGroupLimitCardBox::FreshItems), this);
}

bool UIShopGroupLimitCardBox::IsShown() const {
    IShopLimitCardBoxes& boxes = LimitBoxes();
    // All three conditions must hold. With LeftSecond at 0 the group is hidden by the next
    // refresh.
    return GuardBoxes().CanShowEntrance() && boxes.IsDataBack() && boxes.LeftSecond() >= 1;
}

std::vector<ShopListItemPtr> UIShopGroupLimitCardBox::ItemsToCreate() const {
    std::vector<ShopListItemPtr> items;
    // Leaves out null products, which CreateItems cannot take, and products without a record,
    // since the item reads its unlock island and its preview from that record.
    for (const ShopListItemPtr& item : ShopItems)
        if (item && LimitBoxes().LimitCardBoxRecord(*item)) items.push_back(item);
    return items;
}

// ---- the pack items ----

void UIShopItemPackage::OnItemAwake() {
    UIShopItemNormal::OnItemAwake();
    engine::Transform& root = transform();
    _channelPayTrans = root.Find("ChannelPay");
    _nameText = engine::ComponentAt<engine::ui::Text>(root, "Container/Content/Name");
    _limitTimesText = engine::ComponentAt<engine::ui::Text>(root, "Container/Content/LimitTimes");
    _rewardParentTrans = root.Find("Container/Content/RewardItems");
    // The first child serves as the template for the reward previews and is itself the first entry
    // of the list that is handed on with it.
    if (_rewardParentTrans && _rewardParentTrans->childCount() > 0) {
        _rewardItemTemplate = &RewardPreviewItem::Of(_rewardParentTrans->GetChild(0)->gameObject());
        _rewardItemList.push_back(_rewardItemTemplate);
    }
}

void UIShopItemPackage::OnItemEnable() {
    UIShopItemNormal::OnItemEnable();
    // The payment settings can arrive after the item has been drawn, and this gives the picker
    // another chance then.
    EventCenter::AddListener(EventNames::LocalPaymentCfgBack, {this, &UIShopItemPackage::ShowChannelPicker},
                             WhileEnabled());
}

void UIShopItemPackage::SetTags() {
    if (!_tagImg) return;
    _tagImg->gameObject().SetActive(true);
    // The tag depends on this text and not on Item->Discount: any text brings the green promotion
    // tag, an empty one leads to the flag tag.
    const std::string fake = Item->BagPeformInfo.GetFakeDiscountText(false, true);
    if (fake.empty()) {
        SetTextTag();
        return;
    }
    if (!_tagList.empty()) _tagImg->set_sprite(_tagList[0]);
    _tagImg->SetNativeSize();
    _tagOutline = TagGreenColor;
    if (_tagText) _tagText->set_text(fake);
    SetPrice();
}

void UIShopItemPackage::SetReward() {
    // A pack can hold several rewards, so they are shown as a list of previews. Without a local
    // reward the previews stay as they are.
    auto reward = Item->GetLocalReward();
    if (reward && _rewardItemTemplate && _rewardParentTrans)
        reward->ShowByAutoLoadPreviewItem(_rewardItemTemplate->gameObject(), *_rewardParentTrans, _rewardItemList);
}

void UIShopItemPackage::SetPrice() { UIShopItemNormal::SetPrice(); }

void UIShopItemPackage::ShowChannelPicker() {
    // The picker needs a place and a product id, so a call before the first SetItem does nothing.
    // Once a status other than NotCreated has been reported, no further picker is asked for.
    if (_createStatus != UIShopGroupNormal::CreateStatus::NotCreated || !_channelPayTrans || !Item) return;
    engine::Ref<UIShopItemPackage> self(this);
    CoroutineProxy::Start(UIPayChannelPullUpGroup::Show(
        _channelPayTrans, Item->Pid(),
        [self](LocalPayManager::CreateStatus status) {
            // The picker may answer after the item has been destroyed. The cast relies on both
            // enums using the same numbers.
            if (self) self->_createStatus = static_cast<UIShopGroupNormal::CreateStatus>(status);
        },
        _module));
}

void UIShopItemDailyPackage::OnItemAwake() {
    UIShopItemPackage::OnItemAwake();
    // The group makes its item only while the activity is there.
    _data = DailyPackage();
    // Built here because the model id comes from the activity data found just above; without data
    // it is 0.
    _module = UserActionModules(pb::ReportMod1Pay, pb::ReportMod2DailyPackage, pb::ReportMod3Empty,
                                _data ? _data->ModelID : 0);
}

void UIShopItemDailyPackage::SetContent() {
    if (_nameText) _nameText->set_text(Language::GetText("UIShop.DailyPackage.Name"));
    WriteLimit();
    ShowChannelPicker();
}

void UIShopItemDailyPackage::WriteLimit() {
    // A limit of 0 or less writes nothing. With MaxBuyTimesLimit 3 and HasBuyTimes 1, the text
    // gets 2 left out of 3.
    if (!_limitTimesText || !_data || _data->MaxBuyTimesLimit <= 0) return;
    _limitTimesText->set_text(Language::GetText("UIShop.DailyPackage.LimitTimesNotice",
                                                _data->MaxBuyTimesLimit - _data->HasBuyTimes, _data->MaxBuyTimesLimit));
}

void UIShopItemDailyPackage::CountPurchases(int times) {
    if (!_data || !_data->HasBuyTimesLimit()) return;
    // Raises "RefreshActivityStatus": the group refreshes, and fades out at the limit.
    _data->IncreaseHasBuyTimes(times);
    // Written from the count just increased, so the number is right even before a refresh has run.
    WriteLimit();
}

// A payment counts as one purchase, whereas a trade can cover several at once and brings its own
// count.
void UIShopItemDailyPackage::OnPaySuccess() { CountPurchases(1); }

void UIShopItemDailyPackage::OnTransactionSuccess(const TradeController::Param& param) { CountPurchases(param.tradeTimes); }

// The number step writes the pack's name here. The name contains the island id, so the redraw that
// follows a new island also brings it up to date.
void UIShopItemAchievePackage::SetNum() {
    if (_nameText) _nameText->set_text(Language::GetText("UIShop.AchieveGiftBag.Name", IslandId()));
}

void UIShopItemAchievePackage::SetContent() {
    IShopAchievePack& bag = Services::Get<IShopAchievePack>();
    // Two purchases remaining out of a daily five read "2/5".
    if (_limitTimesText)
        _limitTimesText->set_text(std::to_string(bag.RemainTimes()) + "/" + std::to_string(bag.DailyMaxCount()));
    ShowChannelPicker();
}

// ---- the guard card-box item ----

UIShopItemGuardCardBox::GuardCardBoxType UIShopItemGuardCardBox::BoxType() const {
    // The box type is the SubKey of the product's reward. Without a product or a reward it is 0.
    RewardDetailPtr reward = Item ? Item->RewardDetail() : nullptr;
    return static_cast<GuardCardBoxType>(reward ? reward->SubKey() : 0);
}

void UIShopItemGuardCardBox::OnItemAwake() {
    engine::Transform& root = transform();
    if (engine::Transform* badge = root.Find("SendMore")) _sendMoreGo = &badge->gameObject();
    _sendMoretext = engine::ComponentAt<engine::ui::Text>(root, "SendMore/Text");
    if (engine::Transform* reward = root.Find("Reward")) _rewardItem = &RewardPreviewItem::Of(reward->gameObject());
    _nameText = engine::ComponentAt<engine::ui::Text>(root, "Name");
    _priceUI = engine::ComponentAt<UIProductPrice>(root, "BuyBtn/Prices/Price");
    _orginPriceUI = engine::ComponentAt<UIProductPrice>(root, "BuyBtn/Prices/OrginPrice");
    if (engine::Transform* prices = root.Find("BuyBtn/Prices")) _priceGo = &prices->gameObject();
    if (engine::Transform* ad = root.Find("BuyBtn/AdText")) _adTextGo = &ad->gameObject();
    // Bound to the item and not to the time it is enabled, unlike the channel listeners, so a
    // change of the subsidy is also meant for a disabled item.
    EventCenter::AddListener(EventNames::RefreshSceneSubsidyStatus,
                             {this, &UIShopItemGuardCardBox::OnSubsidyChange}, this);
}

void UIShopItemGuardCardBox::OnSubsidyChange() {
    if (Item) SetPrice();
}

void UIShopItemGuardCardBox::SetNum() { SetPropertyName(_nameText, *Item); }

void UIShopItemGuardCardBox::SetReward() {
    if (_rewardItem) _rewardItem->SetItem(Item->RewardDetail());
}

void UIShopItemGuardCardBox::SetPrice() {
    // Super and Normal boxes each have a subsidy key. Any other type keeps null, which skips the
    // service call below and shows the price.
    const char* key = BoxType() == GuardCardBoxType::Super    ? SuperBoxSubsidy
                      : BoxType() == GuardCardBoxType::Normal ? NormalBoxSubsidy
                                                              : nullptr;
    const bool free = key && Services::Get<IShopSubsidies>().IsTriggerAble(key);
    // The tap handler decides by _adType, so what the button shows and what a tap does come from
    // the same test.
    _adType = free ? key : "";
    if (_priceGo) _priceGo->SetActive(!free);
    if (_adTextGo) _adTextGo->SetActive(free);
    // The price is hidden in this case. It is filled in when the step runs again and the subsidy
    // can no longer be triggered.
    if (free) return;
    if (_priceUI) _priceUI->SetShopItem(Item);
    if (_orginPriceUI) _orginPriceUI->SetShopItem(Item);
}

void UIShopItemGuardCardBox::SetTags() {
    if (_tagImg) _tagImg->gameObject().SetActive(true);
    // The badge and the tag are alternatives. Resetting both first keeps a refresh from leaving an
    // old badge beside a new tag.
    if (_sendMoreGo) _sendMoreGo->SetActive(false);
    // A discount comes first, then a bonus amount, and last the flag tag.
    if (Item->Discount > 0) {
        if (!_tagImg) return;
        if (!_tagList.empty()) _tagImg->set_sprite(_tagList[0]);
        _tagImg->SetNativeSize();
        _tagOutline = TagGreenColor;
        const std::int32_t price = static_cast<std::int32_t>(ParsePriceInt64(Item->Price()));
        // A price of 300 with a Discount of 150 gives 0.5, shown as 50 percent off or as 5 tenths
        // to pay. A price of 0 gives a rate of 0, which avoids a division by zero.
        const double rate = price == 0 ? 0.0 : static_cast<double>(Item->Discount) / price;
        auto language = LanguageController::Instance();
        const std::string text =
            !language || language->IsCurrentAlphabeticLanguage()
                ? Language::GetText("UIShop.Tag.Discount", static_cast<std::int32_t>(rate * 100))
                : Language::GetText("UIShop.Tag.Discount", StringUtils::Format("{0:0.#}", (1 - rate) * 10));
        if (_tagText) _tagText->set_text(text);
        return;
    }
    const int kind = static_cast<int>(BoxType());
    const int extra = GuardBoxes().ExtraSendNum(kind);
    if (extra >= 1) {
        if (_tagImg) _tagImg->gameObject().SetActive(false);
        // An unknown box size counts as 0, and the badge then shows 0 without dividing. Otherwise
        // the percentage is cut to a whole number: 1 extra on 3 gives 33.
        const int perBox = GuardBoxes().GuardCardBoxNum(kind).value_or(0);
        if (_sendMoreGo) _sendMoreGo->SetActive(true);
        if (_sendMoretext)
            _sendMoretext->set_text(Language::GetText("UI.SendMoreTip.SingleLine", perBox == 0 ? 0 : extra * 100 / perBox));
        return;
    }
    if (_tagImg) SetTextTag();
}

void UIShopItemGuardCardBox::OnShopBtnClicked() {
    if (!Item) return;
    // A subsidy that can be triggered takes the tap before the daily limit and the coins are
    // looked at.
    if (!_adType.empty()) {
        engine::Ref<UIShopItemGuardCardBox> self(this);
        Services::Get<IShopSubsidies>().Trigger(_adType, [self] {
            // Runs the whole chain again, so SetPrice asks anew whether the subsidy is available
            // and the button changes to match.
            if (self && self->Item) self->SetItem(self->Item);
        });
        return;
    }
    if (Item->IsTriggerDailyLimit()) {
        TopTip::ShowTopTip(Language::GetText("UI.shop.Tips.TriggerDailyLimit"), 2);
        return;
    }
    // True means the player was short of coins and has been sent to the Money group, so no trade
    // may follow.
    if (TryJump(Item->GetCostCurrencyType())) return;
    TradeController::TradeGoods(TradeController::Param(Item, _module, nullptr));
}

// ---- the limited card-box item ----

void UIShopItemLimitCardBox::OnItemAwake() {
    engine::Transform& root = transform();
    _nameText = engine::ComponentAt<engine::ui::Text>(root, "Name");
    _infoBtn = engine::ComponentAt<engine::ui::Button>(root, "InfoBtn");
    if (engine::Transform* reward = root.Find("Reward")) _rewardItem = &RewardPreviewItem::Of(reward->gameObject());
    _priceUI = engine::ComponentAt<UIProductPrice>(root, "BuyBtn/Price");
    // The price widget's own object is what gets hidden while the box is locked.
    if (_priceUI) _priceGo = &_priceUI->gameObject();
    _lockedText = engine::ComponentAt<RichText>(root, "BuyBtn/Locked");
    if (_infoBtn)
        _infoBtn->onClick().AddListener([this] {
            // The record is null before the first SetItem and for a product without one; a tap
            // then opens no preview.
            if (_limitCardBoxData) Services::Get<IShopCardPreview>().ShowLimitCardPreview(_infoBtn->transform(), *_limitCardBoxData);
        });
}

// Runs first in the SetItem chain, so the later steps and the tap work with the record of the
// current product. The result can be null.
void UIShopItemLimitCardBox::FirstSet() { _limitCardBoxData = LimitBoxes().LimitCardBoxRecord(*Item); }

void UIShopItemLimitCardBox::SetNum() { SetPropertyName(_nameText, *Item); }

void UIShopItemLimitCardBox::SetReward() {
    if (_rewardItem) _rewardItem->SetItem(Item->RewardDetail());
}

// With UnlockPlant 5 the box is locked on island 4 and open on island 5. A missing record counts
// as not locked, so callers test the record before they ask.
bool UIShopItemLimitCardBox::IsLocked() const { return _limitCardBoxData && IslandId() < _limitCardBoxData->UnlockPlant; }

void UIShopItemLimitCardBox::SetPrice() {
    // Without a record there is no unlock island to compare or to show, so the item hides itself.
    if (!_limitCardBoxData) {
        gameObject().SetActive(false);
        return;
    }
    const bool locked = IsLocked();
    // The price and the lock text take turns, so both are switched on every refresh.
    if (_priceGo) _priceGo->SetActive(!locked);
    if (_lockedText) {
        _lockedText->gameObject().SetActive(locked);
        if (locked)
            _lockedText->set_text(std::string(LockImage) +
                                  Language::GetText("LimitCardBox.unlockIsland", _limitCardBoxData->UnlockPlant));
    }
    if (!locked && _priceUI) _priceUI->SetShopItem(Item);
}

void UIShopItemLimitCardBox::OnShopBtnClicked() {
    if (!Item) return;
    if (!_limitCardBoxData) {
        gameObject().SetActive(false);
        return;
    }
    // Tested before the coins, so a player on an earlier island gets the lock tip and is not sent
    // to the Money group for a box that cannot be bought yet.
    if (IsLocked()) {
        TopTip::ShowTopTip(Language::GetText("LimitCardBox.IslandLocked"), 2);
        return;
    }
    if (TryJump(Item->GetCostCurrencyType())) return;
    // The callback captures nothing from the item, so the result reaches the limited-box service
    // even if the item has been destroyed by then.
    TradeController::TradeGoods(TradeController::Param(Item, _module, [](const TradeController::Param& done) {
        LimitBoxes().OnTradeSuccess(done);
    }));
}

}  // namespace game
