/*
 * Turns a product row into the presentation data of the shop list and of gift bags, and builds
 * image addresses and discount texts from it on demand. The constructors copy the row's settings
 * once, while the discount rate is looked up at each call, so a text follows the payment channel
 * selected at that moment. GetFakeDiscountText chooses the wording by discount type, and both
 * wordings take their number from DiscountRate.
 */
#include "features/shop/ProductPerform.h"

#include <cmath>

#include "core/Language.h"
#include "core/LanguageController.h"
#include "core/StringUtils.h"
#include "core/Utils.Images.h"
#include "features/shop/ProductMgr.h"
#include "table.pb.h"

namespace game {

const char* ShopGroupTypeName(ShopGroupType type) {
    switch (type) {
        case ShopGroupType::Other: return "Other";
        case ShopGroupType::Money: return "Money";
        case ShopGroupType::Energy: return "Energy";
        case ShopGroupType::GuardCardBox: return "GuardCardBox";
        case ShopGroupType::Prop: return "Prop";
        case ShopGroupType::AdBox: return "AdBox";
        case ShopGroupType::DailyPackage: return "DailyPackage";
        case ShopGroupType::AchievePackage: return "AchievePackage";
        case ShopGroupType::LimitCardBox: return "LimitCardBox";
        case ShopGroupType::Diamond: return "Diamond";
    }
    return "Unknown";
}

// A show value of 0 or 1 makes the product visible, 2 hides it. The group number is cast
// unchecked, and ShopGroupTypeName answers "Unknown" for one outside the enum.
ShopPeformInfo::ShopPeformInfo(const pb::ProductInfoConfig& cfg)
    : Pid(cfg.pid()),
      FlagType(static_cast<game::FlagType>(cfg.flag())),
      IsShow(cfg.show() < 2),
      BgQuality(cfg.bgquality()),
      BgType(cfg.bgtype()),
      GroupType(static_cast<ShopGroupType>(cfg.grouptype())) {
    // An empty text still names one (empty) image, as a split does.
    std::string rest = cfg.backimg();
    // Cuts the text before the first bar and erases it together with the bar: "a|b" adds "a" here
    // and "b" after the loop.
    for (std::size_t at; (at = rest.find('|')) != std::string::npos; rest.erase(0, at + 1))
        InsetImageList.push_back(rest.substr(0, at));
    InsetImageList.push_back(rest);
}

// IsShowDiscount and DiscountType come from the same number, so they must be read together: a type
// other than SendMore or Discount gets an empty text.
GiftBagPeformInfo::GiftBagPeformInfo(const pb::ProductInfoConfig& cfg)
    : Pid(cfg.pid()),
      IsShowProduct(cfg.isshowgood() > 0),
      IsShowFakePrice(cfg.isshowfakeprice() > 0),
      IsShowRealPrice(cfg.isshowprice() > 0),
      IsShowDiscount(cfg.showdistype() > 0),
      DiscountType(static_cast<GiftBagDiscountType>(cfg.showdistype())),
      _officialDisRate(cfg.discountrate()),
      InsetName(cfg.insetname()),
      ModelName(cfg.modelname()),
      BuyButtonConfig(cfg.buybtnindex()),
      IsShowRemainTimes(cfg.isshowremaintimes() > 0),
      DiscountTagName(cfg.disimgname()),
      TemplateId(cfg.templateid()) {}

double GiftBagPeformInfo::DiscountRate() const {
    const double local = ProductMgr::GetLocalDisRate(Pid);
    return local >= 1 ? local : _officialDisRate;
}

std::string GiftBagPeformInfo::InsetUrl() const {
    return Utils::GetCdnImageUrlByI18N("GiftBagInset." + InsetName, "img/changeLog/");
}
std::string GiftBagPeformInfo::DiscountUrl() const {
    return Utils::GetCdnImageUrlByI18N("giftbag." + DiscountTagName, "img/changeLog/");
}

std::string GiftBagPeformInfo::GetFakeDiscountText(bool singleLine, bool orginSize) const {
    switch (DiscountType) {
        case GiftBagDiscountType::SendMore: return GetGiftMoreText(singleLine, orginSize);
        case GiftBagDiscountType::Discount: return GetDiscountText(singleLine, orginSize);
        default: return {};
    }
}

std::string GiftBagPeformInfo::GetDiscountText(bool singleLine, bool orginSize) const {
    const char* key = singleLine ? "UI.DiscountTip.SingleLine"
                      : orginSize ? "UIShop.Tag.Discount"
                                  : "GiftBag.Tips.DiscountText";
    const double rate = DiscountRate();
    // A rate of 25 is shown as 25 here and as 7.5 below; the cast cuts decimals, so 12.5 shows 12.
    if (LanguageController::Instance()->IsCurrentAlphabeticLanguage())
        return Language::GetText(key, static_cast<std::int32_t>(rate));
    // Character scripts read a discount as the price in tenths of the full price.
    return Language::GetText(key, StringUtils::Format("{0:0.#}", 10 - rate / 10));
}

// The rate is the extra amount given, so it is not turned into tenths for character scripts as in
// GetDiscountText.
std::string GiftBagPeformInfo::GetGiftMoreText(bool singleLine, bool orginSize) const {
    const char* key = singleLine ? "UI.SendMoreTip.SingleLine" : orginSize ? "UIShop.Tag.More" : "GiftBag.Tips.ExtraGiftText";
    return Language::GetText(key, static_cast<std::int32_t>(DiscountRate()));
}

}  // namespace game
