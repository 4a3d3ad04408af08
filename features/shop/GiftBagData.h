#pragma once
// One offered gift bag: a single catalogue product that a timed activity sells for a
// while, shown in the gift-bag window. The three kinds (super, multi-pay, achievement)
// extend this record; GiftBagMgr finds them. Read GiftBagMgr.h next.

#include <cstdint>
#include <memory>
#include <string>

#include "core/GiftBagReport.h"
#include "core/Utils.Money.h"
#include "engine/EngineFwd.h"
#include "engine/Routine.h"

namespace game {

class RewardData;
class ShopListItem;
using ShopListItemPtr = std::shared_ptr<ShopListItem>;

namespace GiftBagType {
inline constexpr const char* Super = "super";
inline constexpr const char* Multi = "multiPay";
inline constexpr const char* Achievement = "achievePackage";
}  // namespace GiftBagType

class GiftBagData {
public:
    static constexpr const char* DefaultEntranceBundleName = "giftbagentrance_0";

    GiftBagData() = default;
    GiftBagData(std::string giftBagType, std::string activityName, std::int32_t pid);
    virtual ~GiftBagData() = default;

    std::string activityID;
    std::string Type;
    std::int64_t endTimestamp = 0;  // day keeper's local Unix seconds
    std::int32_t PId = 0;
    bool IsLimitTimes = true;
    std::int32_t ModelID = 0;
    std::string _skinBundleName;
    std::shared_ptr<engine::assets::AssetBundle> EntranceBundle;
    std::string _entranceBundleName;
    std::int32_t DailyRemainCount = 1;
    std::int32_t DailyMaxCount = 1;
    ShopListItemPtr _selfItem;

    // The bag's product, kept once found; null while the catalogue does not hold it.
    ShopListItemPtr SelfProductInfo();

    // ---- the product's gift-bag presentation (defaults without a product) ----
    std::int32_t BuyButtonConfig();
    bool IsShowReward();
    GiftBagDiscountType DiscountType();
    bool IsShowRemainTimes();
    std::string EntranceBundleName();
    std::shared_ptr<RewardData> Reward();

    const std::string& SkinBundleName() const { return _skinBundleName; }
    // Parsed by the skin manager; registered and fetched ahead for the bag's activity.
    void SetSkinBundleName(const std::string& name);

    std::int32_t LeftSecond() const;
    // Bought with real money.
    bool IsBuyByCahce();
    std::string GetFakeDiscountText(bool singleLine, bool orginSize);
    std::int32_t GetReportModuleId() const;
    void SetDailyRemailCount(std::int32_t count) { DailyRemainCount = count; }

    // What the analytics records take of the bag.
    GiftBagReport ReportInfo();

    // The product's entrance bundle, else the default one.
    engine::Routine LoadEntranceBundle();
    engine::Routine LoadEntranceBundle(std::string bundleName);
    void UnloadEntranceBundle();
};

using GiftBagDataPtr = std::shared_ptr<GiftBagData>;

}  // namespace game
