#pragma once
// How the shop (ShopPeformInfo) and a gift bag, pack or price label (GiftBagPeformInfo)
// present one product, both read from its row of "ProductInfo.bytes".

#include <cstdint>
#include <string>
#include <vector>

#include "core/Utils.Money.h"
#include "features/shop/ShopTypes.h"

namespace pb {
class ProductInfoConfig;
}

namespace game {

class ShopPeformInfo {
public:
    ShopPeformInfo() = default;
    explicit ShopPeformInfo(const pb::ProductInfoConfig& cfg);

    std::int32_t Pid = 0;
    ::game::FlagType FlagType = ::game::FlagType::None;
    bool IsShow = false;
    std::int32_t BgQuality = 0;
    std::int32_t BgType = 0;
    std::vector<std::string> InsetImageList;
    ShopGroupType GroupType = ShopGroupType::Other;
};

class GiftBagPeformInfo {
public:
    GiftBagPeformInfo() = default;
    explicit GiftBagPeformInfo(const pb::ProductInfoConfig& cfg);

    std::int32_t Pid = 0;
    bool IsShowProduct = false;
    bool IsShowFakePrice = false;
    bool IsShowRealPrice = false;
    bool IsShowDiscount = false;
    GiftBagDiscountType DiscountType = GiftBagDiscountType::Default;
    double _officialDisRate = 0;
    std::string InsetName;
    std::string ModelName;
    std::int32_t BuyButtonConfig = 0;
    bool IsShowRemainTimes = false;
    std::string DiscountTagName;
    std::int32_t TemplateId = 0;

    // The local channel's rate for the product when it is 1 or more, else the row's.
    double DiscountRate() const;
    std::string InsetUrl() const;
    std::string DiscountUrl() const;
    std::string GetFakeDiscountText(bool singleLine, bool orginSize) const;
    std::string GetDiscountText(bool singleLine, bool orginSize) const;
    std::string GetGiftMoreText(bool singleLine, bool orginSize) const;
    void SetInsertImgName(std::string name) { InsetName = std::move(name); }
    void SetTagImgName(std::string name) { DiscountTagName = std::move(name); }
};

}  // namespace game
