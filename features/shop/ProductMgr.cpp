#include "features/shop/ProductMgr.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "core/ConfigCenterMgr.h"
#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/FileEx.h"
#include "core/KTDebug.h"
#include "core/Services.h"
#include "core/Utils.Money.h"
#include "core/Utils.Platform.h"
#include "core/Utils.Text.h"
#include "engine/Application.h"
#include "engine/SavedFile.h"
#include "features/shop/PayController.h"
#include "features/shop/PayBase.h"
#include "state/Global.h"
#include "table.pb.h"

namespace game {

namespace {
constexpr const char* Tag = "ProductMgr";
}

void ProductMgr::ClearDataAndStatus() {
    Items.clear();
    _shopBaseDict.clear();
    _shopPriceCfgBack = _isShopConfigBack = _isLocalConfigBack = false;
    _needSaveLocal.clear();
    _basicAssetGroupTypeMapDict = {
        {"money", ShopGroupType::Money}, {"diamond", ShopGroupType::Diamond}, {"tili", ShopGroupType::Energy}};
}

void ProductMgr::OnAwake() {
    FileEx::EnsureDirectoryExist(std::filesystem::path(engine::Application::persistentDataPath()) / FolderName);
    ReadPriceCache();
    Services::Provide<IShopItems>(*this, this);
    EventCenter::AddListener(EventNames::ProductInfoBack, {this, &ProductMgr::OnOfficialInfoBack}, this);
    EventCenter::AddListener(EventNames::NewIsland, EventCenter::Listener(this, &ProductMgr::FreshMoneyPrice), this);
}

std::string ProductMgr::PriceFilePath() {
    return (std::filesystem::path(engine::Application::persistentDataPath()) / FolderName /
            Utils::FileNameToMD5(PriceFileName))
        .string();
}

void ProductMgr::ReadPriceCache() {
    _productListInMemory = std::make_shared<pb::ProductPriceList>();
    const std::string path = PriceFilePath();
    if (!std::filesystem::exists(path)) {
        KTDebug::LogError(Tag, "product's price file is not exist in memory!");
        return;
    }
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
        _productListInMemory->Clear();
        engine::SavedFile::SetAside(path, why);
    }
}

void ProductMgr::InitData() {
    if (ProductMgr* mgr = Instance()) mgr->StartRoutine(mgr->Init());
}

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
    // The local payment channels' configuration joins here once they are built.
}

void ProductMgr::OnPriceConfig(const Table& table) {
    const auto* rows = dynamic_cast<const pb::PayPriceConfigAry*>(table.get());
    if (!rows) return;
    for (const pb::PayPriceConfig& row : rows->ary()) {
        auto item = std::make_shared<ProductBaseItem>(row);
        for (const pb::ProductPriceItem& cached : _productListInMemory->itemlist())
            if (cached.pid() == item->PlatId) item->SetOfficialPrice(cached.localprice(), false);
        _shopBaseDict[item->Id] = item;
    }
    _shopPriceCfgBack = true;
    CheckOfficalPrice();
}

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
        Items[item->Pid()] = item;
    }
    _isShopConfigBack = true;
    s_itemsChanged = true;
    EventCenter::Invoke(EventNames::ProductCfgRspBack);
}

void ProductMgr::CheckOfficalPrice() {
    if (Utils::IsEditor()) return;
    std::vector<std::string> ids;
    for (const auto& [id, base] : _shopBaseDict)
        if (base->CostType == pb::BuyTypeCash && !base->_isAppStoreSynced) ids.push_back(base->PlatId);
    if (ids.empty()) return;
    if (PayOfficialBase* channel = PayController::OfficialChannel()) channel->QueryProductInfo(ids);
}

void ProductMgr::OnOfficialInfoBack(const nlohmann::json& list) {
    KTDebug::LogInfoFormat(Tag, false, "OnOfficialInfoBack:[{0}]", list.dump());
    const bool android = Utils::IsAndroid();
    if (list.is_array()) {
        for (const nlohmann::json& element : list) {
            if (!element.is_object()) continue;
            const auto text = [&](const char* key) {
                auto it = element.find(key);
                return it != element.end() && it->is_string() ? it->get<std::string>() : std::string();
            };
            const std::string id = text(android ? "sku" : "productIdentifier");
            const std::string price = text(android ? "price" : "localizedPrice");
            for (const auto& [priceId, base] : _shopBaseDict)
                if (base->PlatId == id) base->SetOfficialPrice(price, true);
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

void ProductMgr::SaveToFile() {
    pb::ProductPriceList list;
    for (const auto& [id, price] : _needSaveLocal) {
        pb::ProductPriceItem* item = list.add_itemlist();
        item->set_pid(id);
        item->set_localprice(price);
    }
    if (list.itemlist_size() == 0) return;
    const std::string bytes = list.SerializeAsString();
    FileEx::WriteAllBytes(PriceFilePath(), std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

void ProductMgr::FreshMoneyPrice(const std::any&) {
    for (auto& [id, base] : _shopBaseDict) base->FreshMoneyPrice();
    for (auto& [pid, item] : Items) {
        item->FreshSendAndDisNum();
        if (item->ProductInfo) item->ProductInfo->FreshReward();
    }
}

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
            parts.emplace_back();
        } else {
            parts.back() += shopPrice[i++];
        }
    }
    if (parts.size() != 2) return shopPrice;
    return parts[0] + Utils::FormatMoneyString(RemoveUnit(shopPrice)) + parts[1];
}

bool ProductMgr::SortUp(const ShopListItemPtr& a, const ShopListItemPtr& b) { return a->BuyNumTotal() < b->BuyNumTotal(); }

std::vector<ShopListItemPtr> ProductMgr::GetItemListForBasicAsset(const std::string& propertyKey,
                                                                  std::int64_t needNum, int expectLength,
                                                                  ShopListItemPtr& hitItem) const {
    auto group = _basicAssetGroupTypeMapDict.find(propertyKey);
    if (group == _basicAssetGroupTypeMapDict.end() || !_groupLists) return {};
    std::vector<ShopListItemPtr> list = _groupLists(group->second);
    if (list.empty()) return {};
    std::stable_sort(list.begin(), list.end(), SortUp);
    const int count = static_cast<int>(list.size());
    int index = count - 1;
    for (int i = 0; i <= count - 2; ++i) {
        if (list[static_cast<std::size_t>(i)]->BuyNumTotal() >= needNum) {
            index = i;
            break;
        }
    }
    hitItem = list[static_cast<std::size_t>(index)];
    const int n = std::min(count - 1, index + expectLength - 1);
    std::vector<ShopListItemPtr> out;
    for (int i = n; i >= 0 && static_cast<int>(out.size()) < expectLength; --i) out.push_back(list[static_cast<std::size_t>(i)]);
    std::stable_sort(out.begin(), out.end(), SortUp);
    return out;
}

ShopListItemPtr ProductMgr::GetItemByMoney(std::int64_t needMoney) const {
    std::vector<ShopListItemPtr> list = _groupLists ? _groupLists(ShopGroupType::Money) : std::vector<ShopListItemPtr>{};
    std::stable_sort(list.begin(), list.end(), SortUp);
    const std::int64_t coins = Global::userData ? Global::userData->Money()->Value() : 0;
    return GetItemBuyTarget(needMoney - coins, list);
}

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
    if (Items.erase(pid) > 0) s_itemsChanged = true;
}

std::optional<ShopItemReport> ProductMgr::GetReportItem(int pid) {
    ShopListItemPtr item = GetItemByPid(pid);
    if (!item) return std::nullopt;
    return item->ReportInfo();
}

double ProductMgr::GetLocalDisRate(int pid) {
    auto it = s_localDisRates.find(pid);
    return it == s_localDisRates.end() ? 0 : it->second;
}
void ProductMgr::SetLocalDisRate(int pid, double rate) { s_localDisRates[pid] = rate; }

std::shared_ptr<RewardData> ProductMgr::GetLocalRewardData(const ShopListItem& item) {
    return item.ProductInfo ? item.ProductInfo->RewardData : nullptr;
}

std::string ProductMgr::GetLocalPayPrice(const ShopListItem& item, bool) { return item.Price(); }

}  // namespace game
