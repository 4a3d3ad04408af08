/*
 * Joins the shop's config tables with the product catalogue, which may arrive in either order,
 * into groups of products with their running promotions. RequestConfigCo loads the missing tables
 * in sequence, and a handler that accepts its table sets the flag that keeps it from being
 * requested again. ParseToShopGroup sorts the catalogue into _shopItemGroups; whichever side comes
 * second applies the promotions, guided by _shopGroupSetted and the flags of the switch and
 * discount tables. A group's end time has to be in place before its products can take their
 * discount or bonus. Expired promotions are not removed by a timer but when GetItemList or
 * CleanSendAndDis is called.
 */
#include "features/shop/ShopMgr.h"

#include <algorithm>

#include "core/ConfigCenterMgr.h"
#include "core/CoroutineProxy.h"
#include "core/DynamicConfig.h"
#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/KTDebug.h"
#include "core/Services.h"
#include "core/StringUtils.h"
#include "core/UserData.h"
#include "core/Utils.Time.h"
#include "features/shop/IShopWindows.h"
#include "features/shop/PayController.h"
#include "features/shop/ProductMgr.h"
#include "net/ReadBacks.h"
#include "state/Global.h"
#include "state/IGameRefresh.h"
#include "state/INavigation.h"
#include "cmd.pb.h"
#include "table.pb.h"
#include "ui/WindowManager.h"

namespace game {

// ---- the table rows ----

ShopGroupDetail::ShopGroupDetail(const pb::ShopGroupConfig& cfg)
    : _type(static_cast<ShopGroupType>(static_cast<std::int32_t>(cfg.id()))),
      _order(static_cast<std::int32_t>(cfg.order())),
      _headType(static_cast<std::int32_t>(cfg.headtype())) {}

// The text is a language key built from the row: a popshowlanguage of 7 gives "Shop.MallBox.Pop7".
// The id is cast unchecked; TryTriggerTip refuses kinds it does not know.
ShopMallBoxDetail::ShopMallBoxDetail(const pb::ShopMallBoxPopConfig& cfg)
    : _id(static_cast<MallBoxKey>(static_cast<std::int32_t>(cfg.popid()))),
      _order(static_cast<std::int32_t>(cfg.poppriority())),
      _languageText(StringUtils::Format("Shop.MallBox.Pop{0}", cfg.popshowlanguage())) {}

// ---- ShopItemGroup ----

std::int32_t ShopItemGroup::Expire() const {
    // An end of 1000 read at 940 gives 60, at 1000 or later 0. A group without a promotion keeps
    // the end 0 and so counts as expired. The cap keeps a far end time from overflowing the 32-bit
    // result.
    const std::int64_t left = _endStamp - UserData::ServerTime();
    return left > 0 ? static_cast<std::int32_t>(std::min<std::int64_t>(left, INT32_MAX)) : 0;
}

// The first product speaks for the whole group. Amount times rate must reach 100, because SendNum
// divides by 100 and truncates: 40 at 5 percent gives 200, a bonus of 2, while 9 at 10 percent
// gives 90, a bonus of 0, and does not count.
bool ShopItemGroup::IsInSend() const {
    if (items.empty() || Expire() < 1) return false;
    const ShopListItem& first = *items.front();
    return first.BuyNumOriginal() * first.SendRate() > 99;
}

bool ShopItemGroup::IsInDiscount() const { return !items.empty() && Expire() >= 1 && items.front()->Discount > 0; }

bool ShopItemGroup::AddItem(const ShopListItemPtr& item) {
    // The null test must come first, since Contains dereferences the item.
    if (!item || Contains(item)) return false;
    items.push_back(item);
    return true;
}

bool ShopItemGroup::Contains(const ShopListItemPtr& item) const {
    // Compares product ids, not pointers: a new object for a product already listed is turned away
    // and the old one stays.
    return std::any_of(items.begin(), items.end(), [&](const ShopListItemPtr& i) { return i->Pid() == item->Pid(); });
}

// Needs the group's end time set beforehand; with it still 0, Expire gives 0 and nothing is
// applied. Products without a discount row keep the values they have.
void ShopItemGroup::FreshItemsSendAndDis() {
    ShopMgr* mgr = ShopMgr::Instance();
    if (!mgr || Expire() < 1) return;
    for (const ShopListItemPtr& item : items) {
        auto row = mgr->ItemDisCfgDict.find(item->Pid());
        if (row != mgr->ItemDisCfgDict.end()) item->SetSendAndDisInfo(row->second.disNum, row->second.moreGetRate);
    }
}

// Also runs for groups that had no promotion at all, as their Expire is 0 too, and repeats on
// later calls.
void ShopItemGroup::CleanSendAndDis() {
    if (Expire() != 0) return;
    for (const ShopListItemPtr& item : items) item->CleanSendAndDis();
}

// ---- ShopMgr ----

const std::vector<ShopGroupType>& ShopMgr::SupportTypes() {
    // Built on the first call and kept, so the returned reference stays valid. The display order
    // comes from ShopGroups, not from this list.
    static const std::vector<ShopGroupType> types = {
        ShopGroupType::AchievePackage, ShopGroupType::AdBox,        ShopGroupType::DailyPackage,
        ShopGroupType::Energy,         ShopGroupType::GuardCardBox, ShopGroupType::Money,
        ShopGroupType::Prop,           ShopGroupType::LimitCardBox, ShopGroupType::Diamond,
    };
    return types;
}

// Data and flags must be reset together: a flag left set would make RequestConfigCo skip a table
// whose rows are gone. The limits 3 and 6 hold until OnDynamicConfigBack replaces them.
// ClearTipData also creates the tip record, which SetDialogSwitch and ClearTipState use without a
// null check, so it has to run before them.
void ShopMgr::ClearDataAndStatus() {
    ShopGroups.clear();
    DisCoutTimeDict.clear();
    ItemDisCfgDict.clear();
    ShopNoticeIslandLimit = 3;
    _mallBoxDetail.clear();
    _dialogDict.clear();
    _shopItemGroups.clear();
    _isRequestingConfig = false;
    _isShopGroupConfigBack = _isMallBoxConfigBack = _isMallBoxPopConfigBack = false;
    _isShopDisSwitchBack = _isShopDisInfoBack = false;
    _adBoxIslandLimit = 6;
    _islandConfigBack = false;
    _shopGroupSetted = false;
    _shopADBoxOpend = false;
    ClearTipData();
}

void ShopMgr::OnAwake() {
    EventCenter::AddListener(EventNames::ProductCfgRspBack, {this, &ShopMgr::OnProductInfoBack}, this);
    EventCenter::AddListener(EventNames::OnSetupDynamicConfig, {this, &ShopMgr::OnDynamicConfigBack}, this);
    Services::Provide<IShopPage>(_page, this);
    EventCenter::AddListener(EventNames::RefreshActivityStatus, {this, &ShopMgr::OnActivityStatusChange}, this);
    EventCenter::AddListener(EventNames::OnADBoxFreshed, {this, &ShopMgr::OnADBoxDataBack}, this);
    TakeNavigationTip();
    // A delivery asks again itself (its receipt cannot grant twice). An order changes only
    // the server's order records and an exchange the player's currencies: the player's
    // state is read back (an exchange that buys a pack's stage is read back by its pack
    // too).
    ReadBacks::RegisterAtCallSite({CallEffects::Command(pb::CMD_PAY_CENTER_DELIVERY_REQ)}, this);
    ReadBacks::Register({CallEffects::Command(pb::CMD_PAY_ORDER_REQ), CallEffects::Command(pb::CMD_LOCAL_PAY_ORDER_REQ),
                         CallEffects::Command(pb::CMD_PAY_EXCHANGE_REQ)},
                        this, [] { return Services::Get<IGameRefresh>().UpdateGame(); });
    // The catalogue's pickers and the trade window's countdown read the groups.
    if (ProductMgr* catalogue = ProductMgr::Instance())
        catalogue->SetGroupListSource([](ShopGroupType type) {
            // Looked up at each call rather than captured, so the catalogue gets an empty list
            // when there is no manager.
            ShopMgr* mgr = ShopMgr::Instance();
            return mgr ? mgr->GetItemList(type) : std::vector<ShopListItemPtr>{};
        });
}

void ShopMgr::OnDestroyed() {
    // Takes back the source set in OnAwake, so the catalogue does not go on asking a manager that
    // is gone.
    if (ProductMgr* catalogue = ProductMgr::Instance()) catalogue->SetGroupListSource(nullptr);
}

void ShopMgr::Page::ShowShopPage() { ShowShop(); }

void ShopMgr::ShowShop() {
    // Started on CoroutineProxy because this method is static and may run without a ShopMgr whose
    // routines it could use. The store check below runs even when there is no window manager.
    if (UIManager* windows = UIManager::Instance()) CoroutineProxy::Start(windows->OpenWin(WinID::UIShop));
    PayController::CheckSupported();
}

void ShopMgr::SetShowGroupType(ShopGroupType type) {
    s_currentShowType = type;
    s_needChangePosition = true;
}

void ShopMgr::ResetShowGroup() {
    s_currentShowType = ShopGroupType::AdBox;
    s_needChangePosition = false;
}

// Awaiting this does not wait for the tables, it only starts their loading; code that needs the
// rows awaits RequestConfigCo, as ShowTip does.
engine::Routine ShopMgr::RequestConfig() {
    if (ShopMgr* mgr = Instance()) mgr->StartRoutine(mgr->RequestConfigCo());
    co_return;
}

engine::Routine ShopMgr::RequestConfigCo() {
    // A second caller returns at once while a load is in flight, so coming back from here does not
    // prove that the tables are there; the flags have to be checked.
    if (_isRequestingConfig) co_return;
    ConfigCenterMgr* centre = ConfigCenterMgr::Instance();
    if (!centre) co_return;
    // A failed load leaves its flag clear for the next request; the player sees nothing.
    auto silent = [] {};
    if (!_isShopGroupConfigBack) {
        _isRequestingConfig = true;
        auto onGroups = [this](const Table& table) { OnShopGroupConfig(table); };
        co_await centre->RequestConfig(GroupTableKey, onGroups, silent);
    } else if (_isMallBoxConfigBack && _isMallBoxPopConfigBack && _isShopDisSwitchBack && _isShopDisInfoBack) {
        // With all five tables back this leaves without touching _isRequestingConfig. If only some
        // are missing, the branch below marks the load as running and the checks that follow pick
        // out those tables.
        co_return;
    } else {
        _isRequestingConfig = true;
    }
    if (!_isMallBoxConfigBack) {
        auto onShow = [this](const Table& table) { OnMallBoxShowConfig(table); };
        co_await centre->RequestConfig(ShowTableKey, onShow, silent);
    }
    if (!_isMallBoxPopConfigBack) {
        auto onPop = [this](const Table& table) { OnMallBoxPopConfig(table); };
        co_await centre->RequestConfig(PopTableKey, onPop, silent);
    }
    // The switch table must come before the discount table: OnDiscountConfig refuses its rows
    // until the running promotions are known.
    if (!_isShopDisSwitchBack) {
        auto onSwitch = [this](const Table& table) { OnDisSwitchConfig(table); };
        co_await centre->RequestConfig(SwitchTableKey, onSwitch, silent);
    }
    // Tested only now, because OnDisSwitchConfig sets this flag itself when no promotion is
    // running, which saves the request.
    if (!_isShopDisInfoBack) {
        auto onDiscount = [this](const Table& table) { OnDiscountConfig(table); };
        co_await centre->RequestConfig(DiscountTableKey, onDiscount, silent);
    }
    // Has to be cleared once the sequence is through, also when a table failed: ShowTip waits for
    // it, and while it is set further requests return at once.
    _isRequestingConfig = false;
}

void ShopMgr::OnShopGroupConfig(const Table& table) {
    const auto* rows = dynamic_cast<const pb::ShopGroupConfigAry*>(table.get());
    // A null table, one of another type and an empty one all end here. The earlier groups stay and
    // the flag stays clear, so the next request asks again.
    if (!rows || rows->ary_size() == 0) return;
    ShopGroups.clear();
    for (const pb::ShopGroupConfig& row : rows->ary()) {
        ShopGroups.emplace_back(row);
        // The advert group's order doubles as its switch: 4 opens the advert boxes, -1 closes
        // them. Without such a row the earlier value stays, which is false after a clear.
        if (ShopGroups.back().Type() == ShopGroupType::AdBox) _shopADBoxOpend = ShopGroups.back().Order() >= 0;
    }
    // std::sort is not stable, so groups of equal order may come out in either sequence.
    std::sort(ShopGroups.begin(), ShopGroups.end());
    _isShopGroupConfigBack = true;
}

void ShopMgr::OnMallBoxShowConfig(const Table& table) {
    const auto* rows = dynamic_cast<const pb::ShopMallBoxShowConfigAry*>(table.get());
    if (!rows || rows->ary_size() == 0) return;
    for (const pb::ShopMallBoxShowConfig& row : rows->ary()) {
        const auto key = static_cast<MallDialogKey>(static_cast<std::int32_t>(row.shopmallboxid()));
        // Rows are merged into the map: a repeated id replaces the earlier row, and ids missing
        // from the table keep theirs. Only a switch value of exactly 1 turns the bubble on.
        _dialogDict[key] = {row.shopmallboxswitch(), row.shopmallboxappear(), row.shopmallboxid()};
        SetDialogSwitch(key, row.shopmallboxswitch() == 1);
    }
    _isMallBoxConfigBack = true;
}

void ShopMgr::OnMallBoxPopConfig(const Table& table) {
    // Unlike the group table, an empty one is accepted here: it means that there are no tips, and
    // it is not requested again.
    const auto* rows = dynamic_cast<const pb::ShopMallBoxPopConfigAry*>(table.get());
    if (!rows) return;
    _mallBoxDetail.clear();
    for (const pb::ShopMallBoxPopConfig& row : rows->ary()) _mallBoxDetail.emplace_back(row);
    // ShowTip depends on this order, as it stops at the first row that succeeds.
    std::sort(_mallBoxDetail.begin(), _mallBoxDetail.end());
    _isMallBoxPopConfigBack = true;
}

void ShopMgr::OnDisSwitchConfig(const Table& table) {
    const auto* rows = dynamic_cast<const pb::ShopDisSwitchConfigAry*>(table.get());
    if (!rows) return;
    const std::int64_t now = UserData::ServerTime();
    for (const pb::ShopDisSwitchConfig& row : rows->ary()) {
        const auto type = static_cast<ShopGroupType>(static_cast<std::int32_t>(row.proptype()));
        // Only open windows are stored, so a type may have several rows: closed ones are passed
        // over and the first open one decides.
        if (DisCoutTimeDict.contains(type)) continue;
        std::int64_t start = 0, end = 0;
        const bool startParsed = Utils::TryParseDateToTimestamp(row.starttime(), start);
        const bool endParsed = Utils::TryParseDateToTimestamp(row.endtime(), end);
        if (!startParsed || !endParsed) {
            KTDebug::LogWarning(LogTag(), "promotion window of type " + std::to_string(static_cast<int>(type)) +
                                              " has unreadable times; skipped");
            continue;
        }
        // Both ends are inclusive. For a window from 100 to 200, a time of 150 stores the end 200,
        // while 90 and 201 store nothing.
        if (start <= now && now <= end) DisCoutTimeDict[type] = end;
    }
    _isShopDisSwitchBack = true;
    // With no promotion running the discount table has nothing to add, so it counts as loaded;
    // otherwise IsConfigBack would stay false.
    if (DisCoutTimeDict.empty()) _isShopDisInfoBack = true;
    // If the catalogue was grouped first, the end times are handed on now; if not,
    // ParseToShopGroup does it later.
    if (_shopGroupSetted) CopyEndTimesToGroups();
}

void ShopMgr::OnDiscountConfig(const Table& table) {
    const auto* rows = dynamic_cast<const pb::ShopDiscountConfigAry*>(table.get());
    if (!rows || !_isShopDisSwitchBack) return;
    for (const pb::ShopDiscountConfig& row : rows->ary()) {
        const auto type = static_cast<ShopGroupType>(static_cast<std::int32_t>(row.type()));
        // Rows of a type without a running promotion are dropped. If a product id occurs twice
        // among the rest, the later row wins.
        if (!DisCoutTimeDict.contains(type)) continue;
        ItemDisCfgDict[row.pid()] = {row.pid(), row.type(), row.disnum(), row.moregetrate()};
    }
    _isShopDisInfoBack = true;
    // The groups already have their end times here, since the switch handler has run before;
    // FreshItemsSendAndDis needs them.
    if (_shopGroupSetted)
        for (auto& [type, group] : _shopItemGroups) group->FreshItemsSendAndDis();
}

// Only groups that exist take an end time; a promoted type without products is passed over, not
// created.
void ShopMgr::CopyEndTimesToGroups() {
    for (const auto& [type, end] : DisCoutTimeDict) {
        auto group = _shopItemGroups.find(type);
        if (group != _shopItemGroups.end()) group->second->SetSendAndDisState(end);
    }
}

// May run again with a later catalogue: AddItem ignores known product ids, so the groups only gain
// products.
void ShopMgr::ParseToShopGroup() {
    if (ProductMgr* catalogue = ProductMgr::Instance()) {
        for (const auto& [pid, item] : catalogue->Items) {
            const ShopGroupType type = item->ShopPeformInfo.GroupType;
            auto& group = _shopItemGroups[type];
            if (!group) group = std::make_shared<ShopItemGroup>(type);
            group->AddItem(item);
        }
    }
    // Lets the waiting SetItemGroup routines go on, and tells the switch and discount handlers to
    // apply their rows to the groups themselves.
    _shopGroupSetted = true;
    // End times go first, then the products' values, because FreshItemsSendAndDis skips a group
    // whose Expire is 0.
    if (_isShopDisSwitchBack) CopyEndTimesToGroups();
    if (_isShopDisInfoBack)
        for (auto& [type, group] : _shopItemGroups) group->FreshItemsSendAndDis();
}

void ShopMgr::OnProductInfoBack() {
    // Grouping comes before the tips, since the promotion tips judge a group by its first product.
    ParseToShopGroup();
    StartRoutine(ShowTip());
}

void ShopMgr::OnDynamicConfigBack() {
    ShopNoticeIslandLimit = DynamicConfig::GetInt(DynamicConfigKeys::ShopNoticeIslandLimit);
    _adBoxIslandLimit = DynamicConfig::GetInt(DynamicConfigKeys::ADBoxIslandLimit);
    // ShowTip waits for this flag, so both limits are set before it.
    _islandConfigBack = true;
}

bool ShopMgr::ReachADBoxIslandLimit() const {
    // False until the island data exists. With the limit at 6, island 5 is too early and island 6
    // is enough.
    return Global::islandData && Global::islandData->islandId >= _adBoxIslandLimit;
}

// Expired promotions are dropped first, so the caller does not see their values. The returned
// vector is a copy and may be looped over while the group grows, but its products are shared, so
// changing one changes it for the group too.
std::vector<ShopListItemPtr> ShopMgr::GetItemList(ShopGroupType group) {
    CleanSendAndDis();
    auto it = _shopItemGroups.find(group);
    return it == _shopItemGroups.end() ? std::vector<ShopListItemPtr>{} : it->second->items;
}

bool ShopMgr::IsShopGroupInDiscount(ShopGroupType type, bool send) const {
    auto it = _shopItemGroups.find(type);
    if (it == _shopItemGroups.end()) return false;
    // Drops nothing itself; both tests look at Expire, so a promotion that has ended but is not
    // yet cleaned still answers false.
    return send ? it->second->IsInSend() : it->second->IsInDiscount();
}

std::int32_t ShopMgr::GetExpireTime(ShopGroupType group) const {
    auto it = _shopItemGroups.find(group);
    return it == _shopItemGroups.end() ? 0 : it->second->Expire();
}

void ShopMgr::CleanSendAndDis() {
    ProductMgr* catalogue = ProductMgr::Instance();
    if (!catalogue || !catalogue->IsDataBack()) return;
    for (auto& [type, group] : _shopItemGroups) group->CleanSendAndDis();
    // A listener that calls GetItemList comes back into this method and raises the event again.
    EventCenter::Invoke(EventNames::FreshDisAndSendState);
}

engine::Routine ShopMgr::SetItemGroup(int pid, ShopGroupType type) {
    while (!_shopGroupSetted) co_await engine::NextFrame{};
    ProductMgr* catalogue = ProductMgr::Instance();
    ShopListItemPtr item = catalogue ? catalogue->GetItemByPid(pid) : nullptr;
    // An unknown product ends here, and so does an item without product info, whose Pid is -1.
    if (!item || item->Pid() <= 0) co_return;
    // The product is not taken out of the group it already has: it can be in two groups, which
    // then share one object and its promotion values.
    auto& group = _shopItemGroups[type];
    if (!group) group = std::make_shared<ShopItemGroup>(type);
    group->AddItem(item);
}

// Other opens the shop without choosing a group, so an earlier choice stays. The choice is stored
// before navigating, because the shop window reads it to know where to move.
void ShopMgr::JumpToShop(ShopGroupType type) {
    if (type != ShopGroupType::Other) SetShowGroupType(type);
    INavigation& navigation = Services::Get<INavigation>();
    UIManager* windows = UIManager::Instance();
    // Already on the shop page: the window only has to move to the group, and open windows are
    // left as they are.
    if (navigation.CurrentPageIndex() == NavigationPageIndex::Shop) {
        Services::Get<IShopWindows>().ReLocateGroupUI();
        return;
    }
    if (windows) windows->CloseAllWinNotBottom();
    navigation.JumpToAssignedPage(NavigationPageIndex::Shop, SelectPageChangeSceneType::NavigaionTab);
}

}  // namespace game
