/*
 * Describes one gift bag by looking up its catalogue product and reading the presentation, price
 * and reward from it. Nearly every getter goes through SelfProductInfo, which keeps the item once
 * found, and falls back to a default while there is none. The entrance bundle is a separate
 * resource that is loaded on request and has to be released with UnloadEntranceBundle.
 */
#include "features/shop/GiftBagData.h"

#include <algorithm>

#include "assets/AssetBundleManager.h"
#include "assets/AssetBundleOperation.h"
#include "features/shop/ProductMgr.h"
#include "features/shop/ShopListItem.h"
#include "report.pb.h"
#include "state/NewDays.h"
#include "ui/SkinUIMgr.h"

namespace game {

GiftBagData::GiftBagData(std::string giftBagType, std::string activityName, std::int32_t pid)
    : activityID(std::move(activityName)), Type(std::move(giftBagType)), PId(pid) {}

// A failed lookup is not remembered, so a call made before the catalogue arrives returns null and
// a later one can still succeed. Once an item is kept, changing PId alone does not replace it.
ShopListItemPtr GiftBagData::SelfProductInfo() {
    if (_selfItem) return _selfItem;
    ProductMgr* products = ProductMgr::Instance();
    if (!products) return nullptr;
    // The catalogue answers an unknown pid with an empty item: not this bag's product.
    if (!products->IsDataBack() || products->Items.count(PId) == 0) return nullptr;
    _selfItem = products->GetItemByPid(PId);
    return _selfItem;
}

std::int32_t GiftBagData::BuyButtonConfig() {
    ShopListItemPtr item = SelfProductInfo();
    return item ? item->BagPeformInfo.BuyButtonConfig : 0;
}

bool GiftBagData::IsShowReward() {
    ShopListItemPtr item = SelfProductInfo();
    return item && item->BagPeformInfo.IsShowProduct;
}

GiftBagDiscountType GiftBagData::DiscountType() {
    ShopListItemPtr item = SelfProductInfo();
    return item ? item->BagPeformInfo.DiscountType : GiftBagDiscountType::Default;
}

bool GiftBagData::IsShowRemainTimes() {
    ShopListItemPtr item = SelfProductInfo();
    return item && item->BagPeformInfo.IsShowRemainTimes;
}

std::string GiftBagData::EntranceBundleName() {
    ShopListItemPtr item = SelfProductInfo();
    return item ? item->BagPeformInfo.ModelName : std::string();
}

// Null when the product is not known, so callers must check the result.
std::shared_ptr<RewardData> GiftBagData::Reward() {
    ShopListItemPtr item = SelfProductInfo();
    return item ? item->GetLocalReward() : nullptr;
}

void GiftBagData::SetSkinBundleName(const std::string& name) {
    SkinUIMgr* skins = SkinUIMgr::Instance();
    // Without a skin manager the name is kept unparsed and nothing is registered or downloaded.
    _skinBundleName = skins ? skins->ParseSkinName(name) : name;
    if (activityID.empty() || !skins) return;
    // The name is registered first, because the download call is given only the activity id.
    skins->SetActSkinNameCfg(activityID, _skinBundleName);
    skins->PreDownloadSkinBundle(activityID);
}

// Never negative: an end at 1000 gives 60 when the clock reads 940, and 0 when it reads 1010.
std::int32_t GiftBagData::LeftSecond() const {
    const auto left = static_cast<std::int32_t>(endTimestamp - NewDays::LocalTimeStamp());
    return std::max(0, left);
}

bool GiftBagData::IsBuyByCahce() {
    ShopListItemPtr item = SelfProductInfo();
    return item && item->GetCostCurrencyType() == pb::BuyTypeCash;
}

std::string GiftBagData::GetFakeDiscountText(bool singleLine, bool orginSize) {
    ShopListItemPtr item = SelfProductInfo();
    return item ? item->BagPeformInfo.GetFakeDiscountText(singleLine, orginSize) : std::string();
}

// Any Type other than the three listed gives 0, which is also what an empty bag reports.
std::int32_t GiftBagData::GetReportModuleId() const {
    if (Type == GiftBagType::Super) return pb::ReportMod3BuyBigItemDiamond;
    if (Type == GiftBagType::Multi) return pb::ReportMod3MultiPay;
    if (Type == GiftBagType::Achievement) return pb::ReportMod3AchievementPack;
    return 0;
}

GiftBagReport GiftBagData::ReportInfo() {
    GiftBagReport report;
    ShopListItemPtr item = SelfProductInfo();
    report.ModelID = ModelID;
    // Without a product only ModelID has been filled in; HasProduct tells the reader whether the
    // id and price below were set.
    if (!item) return report;
    report.HasProduct = true;
    report.ReportID = item->ReportID();
    report.CfgPrice = item->ShopPriceInfo ? item->ShopPriceInfo->CfgPrice : 0;
    return report;
}

engine::Routine GiftBagData::LoadEntranceBundle() {
    const std::string named = EntranceBundleName();
    if (!named.empty()) co_await LoadEntranceBundle(named);
    // Runs after the named load whatever its outcome; if that load succeeded, EntranceBundle is
    // set and this call returns at once.
    co_await LoadEntranceBundle(DefaultEntranceBundleName);
}

engine::Routine GiftBagData::LoadEntranceBundle(std::string bundleName) {
    if (EntranceBundle) co_return;
    auto operation = AssetBundleManager::Load(bundleName);
    if (!operation) co_return;
    co_await operation;
    if (operation->Error().empty() && operation->Bundle()) {
        EntranceBundle = operation->Bundle();
        // Remembered because UnloadEntranceBundle releases by name, and either the product's
        // bundle or the default may have been loaded.
        _entranceBundleName = bundleName;
    }
}

void GiftBagData::UnloadEntranceBundle() {
    if (!EntranceBundle) return;
    AssetBundleManager::Unload(_entranceBundleName);
    // Dropping the pointer makes a second unload do nothing and lets a later load start afresh.
    EntranceBundle.reset();
}

}  // namespace game
