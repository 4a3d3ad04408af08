/*
 * Loads the shop's price and product tables, joins them into sellable items, and answers questions
 * about prices, item choice and local payment channels. Init fetches the price rows into
 * _shopBaseDict, then the product rows, which are looked up there, and then starts the local
 * payment tables. Official prices come first from a cache file read in OnAwake, then from the
 * store's answer, which replaces them and is written back to that file. The local side goes from
 * the channel switches to the country's price table and ends by choosing the static
 * s_defaultChannel, which the local price, reward and discount getters read. A table of the wrong
 * type leaves its flag down, so a later Init asks for it again.
 */
#include "features/shop/ProductMgr.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "core/ConfigCenterMgr.h"
#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/FileEx.h"
#include "core/KTDebug.h"
#include "core/ProcessState.h"
#include "core/Services.h"
#include "core/Utils.Money.h"
#include "core/Utils.Platform.h"
#include "core/Utils.Text.h"
#include "engine/Application.h"
#include "engine/PlayerPrefs.h"
#include "features/reward/RewardData.h"
#include "features/shop/LocalChannelNames.h"
#include "features/shop/LocalPayManager.h"
#include "engine/SavedFile.h"
#include "features/shop/PayController.h"
#include "features/shop/PayBase.h"
#include "state/Global.h"
#include "table.pb.h"

ISLAND_PROCESS_STATE("ProductMgr.statics", [] {
    game::ProductMgr::s_defaultChannel = std::string(game::LocalChannelNames::Official);
    game::ProductMgr::s_itemsChanged = false;
});

namespace game {

namespace {
constexpr const char* Tag = "ProductMgr";
}

// Lowers the flags that Init tests, so the next Init requests the tables again. The cached prices
// in _productListInMemory and the static s_defaultChannel are left as they are: the first still
// seeds the new price rows, the second holds until GetLocalDefaultChannel or SetDefaultChannel
// changes it.
void ProductMgr::ClearDataAndStatus() {
    Items.clear();
    _shopBaseDict.clear();
    _shopPriceCfgBack = _isShopConfigBack = _isLocalConfigBack = false;
    IsLocalPaymentCfgBack = false;
    ChannelCfgDict.clear();
    _localChannelsInfoDict.clear();
    _localChannelIDs.clear();
    _cfgDefaultChannel = LocalChannelNames::Official;
    _needSaveLocal.clear();
    // GetItemListForBasicAsset resolves its property key through this map; a key outside these
    // three gives an empty list there.
    _basicAssetGroupTypeMapDict = {
        {"money", ShopGroupType::Money}, {"diamond", ShopGroupType::Diamond}, {"tili", ShopGroupType::Energy}};
}

// The folder is made before anything can save to it, and the cache is read before a price table
// can arrive, because OnPriceConfig dereferences _productListInMemory without a null check.
void ProductMgr::OnAwake() {
    FileEx::EnsureDirectoryExist(std::filesystem::path(engine::Application::persistentDataPath()) / FolderName);
    ReadPriceCache();
    Services::Provide<IShopItems>(*this, this);
    EventCenter::AddListener(EventNames::ProductInfoBack, {this, &ProductMgr::OnOfficialInfoBack}, this);
    EventCenter::AddListener(EventNames::NewIsland, {this, &ProductMgr::FreshMoneyPrice}, this);
}

std::string ProductMgr::PriceFilePath() {
    return (std::filesystem::path(engine::Application::persistentDataPath()) / FolderName /
            Utils::FileNameToMD5(PriceFileName))
        .string();
}

// The list object is created before the first early return, so it is non-null, if empty, whether
// the file is absent, broken or good.
void ProductMgr::ReadPriceCache() {
    _productListInMemory = std::make_shared<pb::ProductPriceList>();
    const std::string path = PriceFilePath();
    if (!std::filesystem::exists(path)) {
        // A fresh install has no prices kept yet: the store's list comes after sign-in.
        KTDebug::LogInfo(Tag, "product's price file is not exist in memory!");
        return;
    }
    // Collects the reason of either failure, an exception from reading or a false from the
    // decoder, so both go through the one recovery below.
    std::string why;
    try {
        const std::vector<std::uint8_t> bytes = FileEx::ReadAllBytes(path);
        if (!_productListInMemory->ParseFromArray(bytes.data(), static_cast<int>(bytes.size())))
            why = "the price list does not decode";
    } catch (const std::exception& e) {
        why = e.what();
    }
    if (!why.empty()) {
        KTDebug::LogError(Tag, "[PaymentData]Local Price Deserialize local record fail, with exception : " + why);
        // A failed protobuf parse can leave the fields read so far in the message; clearing it
        // keeps half a list from being applied as prices.
        _productListInMemory->Clear();
        engine::SavedFile::SetAside(path, why);
    }
}

void ProductMgr::InitData() {
    if (ProductMgr* mgr = Instance()) mgr->StartRoutine(mgr->Init());
}

// The order matters: ParseShopItemCfg refuses to run until the price rows are in. Each step is
// skipped once its flag is up, so a repeated call only requests what is still outstanding.
engine::Routine ProductMgr::Init() {
    ConfigCenterMgr* centre = ConfigCenterMgr::Instance();
    if (!_shopPriceCfgBack && centre) {
        auto onPrices = [this](const Table& table) { OnPriceConfig(table); };
        co_await centre->RequestConfig(PriceTableKey, onPrices);
    }
    if (!_isShopConfigBack && centre) {
        auto onProducts = [this](const Table& table) { ParseShopItemCfg(table); };
        co_await centre->RequestConfig(ProductTableKey, onProducts);
    }
    if (!_isLocalConfigBack) CheckLocalPayment();
}

// Builds one base item for each price row, keyed by price id; with a duplicate id the last row
// wins. A null table or one of another type returns before the flag is raised.
void ProductMgr::OnPriceConfig(const Table& table) {
    const auto* rows = dynamic_cast<const pb::PayPriceConfigAry*>(table.get());
    if (!rows) return;
    for (const pb::PayPriceConfig& row : rows->ary()) {
        auto item = std::make_shared<ProductBaseItem>(row);
        // The cached price is shown until the store answers. It passes false here where
        // OnOfficialInfoBack passes true, which tells a remembered price from a live one.
        for (const pb::ProductPriceItem& cached : _productListInMemory->itemlist())
            if (cached.pid() == item->PlatId) item->SetOfficialPrice(cached.localprice(), false);
        _shopBaseDict[item->Id] = item;
    }
    _shopPriceCfgBack = true;
    CheckOfficalPrice();
}

// Joins each product row to its base item by price id. A row that is out of version range,
// malformed or without a price is skipped on its own, and the rest of the table still loads.
void ProductMgr::ParseShopItemCfg(const Table& table) {
    const auto* rows = dynamic_cast<const pb::ProductInfoConfigAry*>(table.get());
    if (!rows) return;
    if (!_shopPriceCfgBack) {
        KTDebug::LogError(Tag, "shopPrice config not back!");
        return;
    }
    const int client = Global::VersionCode();
    for (const pb::ProductInfoConfig& row : rows->ary()) {
        try {
            // Both bounds are inclusive and an empty one is open. With a client code of 105, a
            // minimum of 106 or a maximum of 104 drops the row, while 105 passes as either.
            if (!row.version().empty() && client < Utils::GetVersionCode(row.version())) continue;
            if (!row.maxversion().empty() && Utils::GetVersionCode(row.maxversion()) < client) continue;
        } catch (const std::invalid_argument&) {
            KTDebug::LogError(Tag, "malformed version bound of pid " + std::to_string(row.pid()));
            continue;
        }
        auto base = _shopBaseDict.find(row.priceid());
        if (base == _shopBaseDict.end()) {
            KTDebug::LogErrorFormat(Tag, "ShopListItem init fail,pid={0}, price ID:{1} not exist in Config", row.pid(),
                                    row.priceid());
            continue;
        }
        auto item = std::make_shared<ShopListItem>(row, base->second);
        // Rows are keyed by pid, so of two rows that pass the version filter with the same pid the
        // later one replaces the earlier. This lets the table carry variants of a product for
        // different client versions.
        Items[item->Pid()] = item;
    }
    // Items is complete and both flags are up before the event goes out, so its listeners can
    // query the items straight away.
    _isShopConfigBack = true;
    s_itemsChanged = true;
    EventCenter::Invoke(EventNames::ProductCfgRspBack);
}

// Asks the store only for cash products whose price is not yet synced, by platform id rather than
// price id. The answer comes back through the ProductInfoBack event to OnOfficialInfoBack.
void ProductMgr::CheckOfficalPrice() {
    if (Utils::IsEditor()) return;
    std::vector<std::string> ids;
    for (const auto& [id, base] : _shopBaseDict)
        if (base->CostType == pb::BuyTypeCash && !base->_isAppStoreSynced) ids.push_back(base->PlatId);
    if (ids.empty()) return;
    if (PayOfficialBase* channel = PayController::OfficialChannel()) channel->QueryProductInfo(ids);
}

// Takes the store's answer, whose key names differ between Android and the other platforms. An
// answer that is not an array changes no price but still raises the event, so listeners learn that
// the query has ended.
void ProductMgr::OnOfficialInfoBack(const nlohmann::json& list) {
    KTDebug::LogInfoFormat(Tag, false, "OnOfficialInfoBack:[{0}]", list.dump());
    const bool android = Utils::IsAndroid();
    if (list.is_array()) {
        for (const nlohmann::json& element : list) {
            if (!element.is_object()) continue;
            // Gives an empty string for a key that is missing or not text, so an odd element does
            // not throw out of the loop.
            const auto text = [&](const char* key) {
                auto it = element.find(key);
                return it != element.end() && it->is_string() ? it->get<std::string>() : std::string();
            };
            const std::string id = text(android ? "sku" : "productIdentifier");
            const std::string price = text(android ? "price" : "localizedPrice");
            // No break here: several price rows may share one platform id, and each of them needs
            // the new price.
            for (const auto& [priceId, base] : _shopBaseDict)
                if (base->PlatId == id) base->SetOfficialPrice(price, true);
            // Keeps one entry for each id with its latest price: answers of 1.99 and then 2.99 for
            // the same id leave a single entry of 2.99.
            auto saved = std::find_if(_needSaveLocal.begin(), _needSaveLocal.end(),
                                      [&](const auto& entry) { return entry.first == id; });
            if (saved == _needSaveLocal.end()) {
                _needSaveLocal.emplace_back(id, price);
            } else {
                saved->second = price;
            }
            KTDebug::LogInfoFormat(Tag, false, "ProductData] pid: {0} newPrice: {1}", id, price);
        }
    }
    EventCenter::Invoke(EventNames::PayOfficalPriceBack);
    SaveToFile();
}

// Writes the prices the store has answered since the last clear. The list is built from
// _needSaveLocal alone; entries read from the earlier file are not merged in.
void ProductMgr::SaveToFile() {
    pb::ProductPriceList list;
    for (const auto& [id, price] : _needSaveLocal) {
        pb::ProductPriceItem* item = list.add_itemlist();
        item->set_pid(id);
        item->set_localprice(price);
    }
    // With nothing answered, the earlier file stays in place instead of being replaced by an empty
    // list.
    if (list.itemlist_size() == 0) return;
    const std::string bytes = list.SerializeAsString();
    FileEx::WriteAllBytes(PriceFilePath(), std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

// Runs on the NewIsland event. The base items come first, then the products built on them, with
// their amounts and rewards.
void ProductMgr::FreshMoneyPrice() {
    for (auto& [id, base] : _shopBaseDict) base->FreshMoneyPrice();
    for (auto& [pid, item] : Items) {
        item->FreshSendAndDisNum();
        if (item->ProductInfo) item->ProductInfo->FreshReward();
    }
}

// Callers must tell two results apart: nullptr means the data is not back yet, while an empty item
// without product info means the pid is unknown.
ShopListItemPtr ProductMgr::GetItemByPid(int pid) const {
    if (!IsDataBack()) return nullptr;
    auto it = Items.find(pid);
    if (it != Items.end()) return it->second;
    auto empty = std::make_shared<ShopListItem>();
    return empty;
}

std::vector<ShopListItemPtr> ProductMgr::GetItemList(pb::TradeType type) const {
    std::vector<ShopListItemPtr> out;
    for (const auto& [pid, item] : Items)
        if (item->ProductInfo && item->ProductInfo->TradeType == type) out.push_back(item);
    return out;
}

// Finds a fast-pay product that grants exactly one reward of the given kind; bundles are passed
// over. INT_MIN as subKey accepts whichever sub key comes first. Without a match the result is an
// empty item, not nullptr.
ShopListItemPtr ProductMgr::GetPropItem(const std::string& propType, int subKey) const {
    for (const auto& [pid, item] : Items) {
        if (!item->ProductInfo || item->ProductInfo->TradeType != pb::TradeTypeFastPayProp) continue;
        const auto& rewards = item->ProductInfo->RewardData->DetailRwardList;
        if (rewards.size() != 1 || item->PropName() != propType) continue;
        if (subKey == INT_MIN || rewards.front()->SubKey() == subKey) return item;
    }
    return std::make_shared<ShopListItem>();
}

std::string ProductMgr::GetPlatIdByPriceId(int priceId) const {
    auto it = _shopBaseDict.find(priceId);
    return it == _shopBaseDict.end() ? std::string() : it->second->PlatId;
}

std::vector<std::shared_ptr<ProductBaseItem>> ProductMgr::GetProductBaseItems() const {
    std::vector<std::shared_ptr<ProductBaseItem>> out;
    for (const auto& [id, base] : _shopBaseDict) out.push_back(base);
    return out;
}

// Keeps the digits alone, so separators and decimal points go too: "1,299.50" becomes "129950".
// FormatPrice therefore calls it only when the text has a single run of digits.
std::string ProductMgr::RemoveUnit(const std::string& orginStr) {
    std::string out;
    for (char c : orginStr)
        if (c >= '0' && c <= '9') out += c;
    return out;
}

std::string ProductMgr::FormatPrice(const std::string& shopPrice) {
    // The texts around the digit runs: exactly two when the number is one run.
    std::vector<std::string> parts(1);
    for (std::size_t i = 0; i < shopPrice.size();) {
        if (shopPrice[i] >= '0' && shopPrice[i] <= '9') {
            while (i < shopPrice.size() && shopPrice[i] >= '0' && shopPrice[i] <= '9') ++i;
            // Each run of digits opens a new part, so the number of parts is the number of runs
            // plus one.
            parts.emplace_back();
        } else {
            parts.back() += shopPrice[i++];
        }
    }
    // "15000 VND" splits into "" and " VND", and the number between them is formatted. "$1.99"
    // gives three parts and "Free" gives one; both come back unchanged, since regrouping the
    // digits of a decimal would alter the amount.
    if (parts.size() != 2) return shopPrice;
    return parts[0] + Utils::FormatMoneyString(RemoveUnit(shopPrice)) + parts[1];
}

bool ProductMgr::SortUp(const ShopListItemPtr& a, const ShopListItemPtr& b) { return a->BuyNumTotal() < b->BuyNumTotal(); }

// Picks the smallest pack that covers needNum as hitItem and returns up to expectLength
// neighbouring packs around it, in rising order. needNum is compared as given, without subtracting
// what the player owns, unlike GetItemByMoney. On the early empty returns hitItem is left
// untouched.
std::vector<ShopListItemPtr> ProductMgr::GetItemListForBasicAsset(const std::string& propertyKey,
                                                                  std::int64_t needNum, int expectLength,
                                                                  ShopListItemPtr& hitItem) const {
    auto group = _basicAssetGroupTypeMapDict.find(propertyKey);
    if (group == _basicAssetGroupTypeMapDict.end() || !_groupLists) return {};
    std::vector<ShopListItemPtr> list = _groupLists(group->second);
    if (list.empty()) return {};
    std::stable_sort(list.begin(), list.end(), SortUp);
    const int count = static_cast<int>(list.size());
    // The last pack is the answer when none is big enough, which is why the loop stops one short
    // of it.
    int index = count - 1;
    for (int i = 0; i <= count - 2; ++i) {
        if (list[static_cast<std::size_t>(i)]->BuyNumTotal() >= needNum) {
            index = i;
            break;
        }
    }
    hitItem = list[static_cast<std::size_t>(index)];
    // The window reaches upward from the hit and is filled from its top down, so near the end it
    // slides back and stays full. With packs 100, 200, 500, 1000, 2000 and a length of 3, a need
    // of 400 hits 500 and a need of 1500 hits 2000; both return 500, 1000, 2000.
    const int n = std::min(count - 1, index + expectLength - 1);
    std::vector<ShopListItemPtr> out;
    for (int i = n; i >= 0 && static_cast<int>(out.size()) < expectLength; --i) out.push_back(list[static_cast<std::size_t>(i)]);
    // The window was collected from the largest down, so it is put back in rising order.
    std::stable_sort(out.begin(), out.end(), SortUp);
    return out;
}

// needMoney is the full cost; the coins in hand are taken off first, so a cost of 500 with 300
// coins looks for a pack of at least 200. Without user data the balance counts as 0.
ShopListItemPtr ProductMgr::GetItemByMoney(std::int64_t needMoney) const {
    std::vector<ShopListItemPtr> list = _groupLists ? _groupLists(ShopGroupType::Money) : std::vector<ShopListItemPtr>{};
    std::stable_sort(list.begin(), list.end(), SortUp);
    const std::int64_t coins = Global::userData ? Global::userData->Money()->Value() : 0;
    return GetItemBuyTarget(needMoney - coins, list);
}

// Expects the list in rising order, as the first match is taken for the smallest. With packs 100,
// 500 and 1000, a target of 200 gives 500, a target of 0 gives 100, and 3000 gives 1000, which
// does not cover it.
ShopListItemPtr ProductMgr::GetItemBuyTarget(std::int64_t tarNum, const std::vector<ShopListItemPtr>& list) {
    if (list.empty()) return std::make_shared<ShopListItem>();
    if (tarNum < 1) return list.front();
    for (const auto& item : list)
        if (item->BuyNumTotal() >= tarNum) return item;
    return list.back();
}

void ProductMgr::AddBuyTime(int pid) {
    auto it = Items.find(pid);
    if (it != Items.end() && it->second->ProductInfo) it->second->AddBuyTime();
}

void ProductMgr::DeleteItem(int pid) {
    // The change mark is set only when something was really removed, so an unknown pid causes no
    // refresh.
    if (Items.erase(pid) > 0) s_itemsChanged = true;
}

// Gives nullopt only while GetItemByPid returns nullptr; for an unknown pid the report is that of
// an empty item.
std::optional<ShopItemReport> ProductMgr::GetReportItem(int pid) {
    ShopListItemPtr item = GetItemByPid(pid);
    if (!item) return std::nullopt;
    return item->ReportInfo();
}

// ---- local payment channels ----

void ProductMgr::CheckLocalPayment() {
    // In this mode no local table is requested, and the local flags stay as they were.
    if (Global::IsAppVerify) return;
    StartRoutine(CheckLocalPaymentRoutine());
}

// Waits for the switch table and then for the channel ids. The country's price table is started
// from within OnChannelSwitchBack as a routine of its own, so the end of this one does not mean
// that local prices are loaded.
engine::Routine ProductMgr::CheckLocalPaymentRoutine() {
    ConfigCenterMgr* centre = ConfigCenterMgr::Instance();
    if (!centre) co_return;
    co_await centre->RequestConfig(LocalSwitchTableKey, [this](const Table& table) { OnChannelSwitchBack(table); });
    co_await centre->RequestConfig(LocalChannelIdTableKey, [](const Table& table) {
        if (LocalPayManager* local = LocalPayManager::Instance()) local->OnChannelIDBack(table);
    });
}

// Records the configuration of each channel it reads, then narrows them to the ones open to this
// player in _localChannelIDs. The country's prices are requested only if at least one remains.
void ProductMgr::OnChannelSwitchBack(const Table& table) {
    const auto* rows = dynamic_cast<const pb::LocalPaymentSwitchNewConfigAry*>(table.get());
    if (!rows) return;
    LocalPayManager* local = LocalPayManager::Instance();
    // The face values belong to the same configuration; the card window needs them.
    if (local) local->LoadConfig();
    // The official channel gets an entry of its own because SortChannel drops ids that have none.
    ChannelCfgDict[std::string(LocalChannelNames::Official)] = {std::string(LocalChannelNames::Official), 0, 0, false, false};
    _localChannelIDs.clear();
    const std::string country = Global::userData ? Global::userData->Country() : std::string();
    const int island = Global::islandData ? Global::islandData->islandId : 0;
    for (const pb::LocalPaymentSwitchNewConfig& row : rows->ary()) {
        // Done before the country filter, since RequestContryCfg later asks whether the player's
        // country is in this list.
        if (local) local->SetSupportLocalPayCountryList(row.country());
        ChannelCfgDict[row.channelid()] = {row.channelid(), row.weight(), row.waitresulttime(), row.istag() == 1,
                                           row.usewebview() == 1};
        if (row.country() != country || row.isopen() != 1 || !LocalChannelNames::IsSupported(row.channelid())) continue;
        // One open, supported row of the player's country that needs a later island closes all
        // local channels, including those already collected. On island 3, a row with openisland 5
        // empties the list. The flag goes up so that Init does not ask again.
        if (island < row.openisland()) {
            _localChannelIDs.clear();
            _isLocalConfigBack = true;
            return;
        }
        if (row.isdefault() == 1) _cfgDefaultChannel = row.channelid();
        _localChannelIDs.push_back(row.channelid());
    }
    if (_localChannelIDs.empty()) {
        _isLocalConfigBack = true;
        return;
    }
    RequestContryCfg();
}

// Each early return leaves _isLocalConfigBack down, so the next Init starts the local payment step
// again.
void ProductMgr::RequestContryCfg() {
    const std::string country = Global::userData ? Global::userData->Country() : std::string();
    LocalPayManager* local = LocalPayManager::Instance();
    if (!local || !local->IsSupportLocalPayCountry(country)) return;
    ConfigCenterMgr* centre = ConfigCenterMgr::Instance();
    // The country names a file: only letters pass.
    if (!centre || !ConfigCenterMgr::AddCountryConfigKey(country)) return;
    StartRoutine(centre->RequestConfig(GetLocalPaymentConfigKey(country),
                                       [this](const Table& table) { OnLocalPriceBack(table); }));
}

// Builds the country's table key with a capital first letter: "thailand" gives "Thailand" followed
// by the common suffix. An empty argument stands for the player's own country.
std::string ProductMgr::GetLocalPaymentConfigKey(const std::string& country) {
    std::string name = country.empty() && Global::userData ? Global::userData->Country() : country;
    // The cast to unsigned char is needed because toupper is undefined for negative values, which
    // a plain char can hold for non-ASCII bytes.
    if (!name.empty()) name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    return name + pb::ConfigKeys::LocalPaymentCfg;
}

// _isLocalConfigBack says the table need not be requested again; IsLocalPaymentCfgBack says its
// prices can be used. The rows are in place before the default channel is chosen, because that
// choice raises an event whose listeners may ask for prices.
void ProductMgr::OnLocalPriceBack(const Table& table) {
    const auto* rows = dynamic_cast<const pb::LocalPaymentItemConfigAry*>(table.get());
    if (!rows) return;
    _isLocalConfigBack = true;
    _localChannelsInfoDict.clear();
    for (const pb::LocalPaymentItemConfig& row : rows->ary())
        _localChannelsInfoDict[row.pid()] = std::make_shared<const pb::LocalPaymentItemConfig>(row);
    GetLocalDefaultChannel();
    IsLocalPaymentCfgBack = true;
    EventCenter::Invoke(EventNames::LocalPaymentCfgBack);
}

// Prefers the player's saved channel, then the configured default, and falls back to the official
// one if the result is not open now. The fallback is not saved, so a saved channel that is closed
// today is chosen again once it reopens. The event goes out even if the channel stays the same.
void ProductMgr::GetLocalDefaultChannel() {
    std::string channel = engine::PlayerPrefs::GetString(DefaultPayChannelKey, "");
    if (channel.empty()) channel = _cfgDefaultChannel;
    if (std::find(_localChannelIDs.begin(), _localChannelIDs.end(), channel) == _localChannelIDs.end())
        channel = LocalChannelNames::Official;
    s_defaultChannel = channel;
    EventCenter::Invoke(EventNames::LocalPaymentChannelChange);
}

// Accepts an open local channel or the official one; a closed channel or the current one is
// ignored without saving or raising the event.
void ProductMgr::SetDefaultChannel(const std::string& channelID) {
    const bool open = std::find(_localChannelIDs.begin(), _localChannelIDs.end(), channelID) != _localChannelIDs.end();
    if ((!open && channelID != LocalChannelNames::Official) || channelID == s_defaultChannel) return;
    s_defaultChannel = channelID;
    engine::PlayerPrefs::SetString(DefaultPayChannelKey, channelID);
    EventCenter::Invoke(EventNames::LocalPaymentChannelChange);
}

// A pItemID below 1 means no particular product and lists every open channel. For a product, a
// channel must also have a price in its row; a product without a row can be bought through the
// official channel alone.
std::vector<std::string> ProductMgr::GetSupportedLocalPayChannel(int pItemID, bool inverted) const {
    std::vector<std::string> list{std::string(LocalChannelNames::Official)};
    if (pItemID < 1) {
        list.insert(list.end(), _localChannelIDs.begin(), _localChannelIDs.end());
    } else {
        auto row = _localChannelsInfoDict.find(pItemID);
        if (row == _localChannelsInfoDict.end()) return list;
        for (const pb::LocalPaymentChannelInfo& entry : row->second->channels()) {
            if (entry.channelid().empty() || entry.price().empty()) continue;
            if (std::find(_localChannelIDs.begin(), _localChannelIDs.end(), entry.channelid()) == _localChannelIDs.end())
                continue;
            list.push_back(entry.channelid());
        }
    }
    SortChannel(list, inverted);
    return list;
}

// Orders the ids by SortIndex, keeps the given order among equals, and drops ids without
// configuration. Indexes of 0, 2 and 1 come out as 0, 1, 2, or as 2, 1, 0 when inverted. The
// pointers lead into ChannelCfgDict, so clearing channelList does not affect them.
void ProductMgr::SortChannel(std::vector<std::string>& channelList, bool inverted) const {
    std::vector<const LocalPaymentCfgItem*> items;
    for (const std::string& id : channelList)
        if (auto it = ChannelCfgDict.find(id); it != ChannelCfgDict.end()) items.push_back(&it->second);
    std::stable_sort(items.begin(), items.end(), [inverted](const LocalPaymentCfgItem* a, const LocalPaymentCfgItem* b) {
        return inverted ? a->SortIndex > b->SortIndex : a->SortIndex < b->SortIndex;
    });
    channelList.clear();
    for (const LocalPaymentCfgItem* item : items) channelList.push_back(item->ChannleId);
}

// An entry with an empty price counts as no entry, so callers may rely on a price when the result
// is not null. The pointer leads into the row held by _localChannelsInfoDict and must not be kept
// across a reload or a clear.
const pb::LocalPaymentChannelInfo* ProductMgr::GetChannelInfo(int pid, const std::string& channelKey) const {
    auto row = _localChannelsInfoDict.find(pid);
    if (row == _localChannelsInfoDict.end()) return nullptr;
    for (const pb::LocalPaymentChannelInfo& entry : row->second->channels())
        if (entry.channelid() == channelKey) return entry.price().empty() ? nullptr : &entry;
    return nullptr;
}

// The official channel passes without a lookup; a local one can pay only for products it has a
// price for.
bool ProductMgr::IsCurrentChannelCanPay(int pid) const {
    return s_defaultChannel == LocalChannelNames::Official || GetChannelInfo(pid, s_defaultChannel) != nullptr;
}

bool ProductMgr::NeedShowTag(const std::string& channelKey) const {
    auto it = ChannelCfgDict.find(channelKey);
    return it != ChannelCfgDict.end() && it->second.ShowTag;
}

const LocalPaymentCfgItem* ProductMgr::CurrentChannelCfg() const {
    auto it = ChannelCfgDict.find(s_defaultChannel);
    return it == ChannelCfgDict.end() ? nullptr : &it->second;
}

// The channel's own rate wins from 1 upward, otherwise the product's common rate applies: a
// channel rate of 0 with a product rate of 15 gives 15. The result is 0 when the current channel
// has no price for the product.
double ProductMgr::GetLocalDisRate(int pid) {
    ProductMgr* mgr = Instance();
    if (!mgr) return 0;
    auto row = mgr->_localChannelsInfoDict.find(pid);
    if (row == mgr->_localChannelsInfoDict.end()) return 0;
    const pb::LocalPaymentChannelInfo* entry = mgr->GetChannelInfo(pid, s_defaultChannel);
    if (!entry) return 0;
    return entry->disrate() >= 1 ? entry->disrate() : row->second->disrate();
}

// Without a reward of the channel's own, the product's shared reward object is returned, which is
// null for an empty item. Otherwise each call builds a new object and scales it by the island
// coefficient.
std::shared_ptr<RewardData> ProductMgr::GetLocalRewardData(const ShopListItem& item) {
    ProductMgr* mgr = Instance();
    const pb::LocalPaymentChannelInfo* entry = mgr ? mgr->GetChannelInfo(item.Pid(), s_defaultChannel) : nullptr;
    if (!entry || entry->reward().empty()) return item.ProductInfo ? item.ProductInfo->RewardData : nullptr;
    auto reward = std::make_shared<RewardData>(&entry->reward());
    reward->SetIslandCoefficient(ShopIslandCoefficient());
    return reward;
}

// Uses the current channel's price, or the item's own if the channel has none. With removeUnit
// only the digits remain, so "20.000 VND" gives "20000" and "1.99" gives "199"; without it the
// text goes through FormatPrice.
std::string ProductMgr::GetLocalPayPrice(const ShopListItem& item, bool removeUnit) {
    ProductMgr* mgr = Instance();
    const pb::LocalPaymentChannelInfo* entry = mgr ? mgr->GetChannelInfo(item.Pid(), s_defaultChannel) : nullptr;
    std::string price = entry ? entry->price() : item.Price();
    if (!removeUnit) return FormatPrice(price);
    std::erase_if(price, [](char c) { return c < '0' || c > '9'; });
    return price;
}

}  // namespace game
