#pragma once
// The number family of Utils: coin amounts with thousands separators, shortened with
// K, M, B and T, the crossed-out price of a discounted or bonus pack, the coin-price
// rich text, and composite formatting in the current language's culture. Amounts are
// 64-bit. Engine thread only.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "core/FormatArg.h"

namespace pb {
enum BuyType : int;
}

namespace game {

// How a pack's bonus is shown: none, the store price is the discounted one, or the
// pack gives that fraction more than its price buys.
enum class GiftBagDiscountType : std::int32_t { Default = 0, Discount = 1, SendMore = 2 };

}  // namespace game

namespace game::Utils {

inline constexpr std::array<const char*, 4> s_moneyUnits = {"K", "M", "B", "T"};
inline constexpr const char* MoneyRichTag =
    "<quadType=image id=0 assetId=MoneyIcon assetType=dynamical scale={0}/>";

// "," before every group of three digits from the right, whatever the language.
std::string FormatNum(std::int64_t num);
std::string FormatMoneyString(std::string_view money);
// The same in the caller's builder (its content replaced), for texts made every frame.
const std::string& FormatMoneyString(std::string_view money, std::string& strBuilder);

// Up to 999 as is; else thousands, millions, billions or trillions with their unit:
// the whole part from 100 on ("999K" for 999999), else at most one decimal, rounded
// ("100K" for 99999), in the device's culture.
std::string ShortenMoney(std::int64_t num);
// With exactly `decimalNum` decimals ("1.50K"); 0 gives a rounded whole number.
std::string ShortenMoney(std::int64_t num, int decimalNum);

// StringUtils::Format in the current language's culture. A malformed format (they
// come from language texts) is returned as it is, with a warning.
std::string Format(FormatText format, std::span<const FormatArg> args);
template <class... A>
std::string Format(FormatText format, const A&... args) {
    const std::array<FormatArg, sizeof...(A)> list{FormatArg(args)...};
    return Format(format, std::span<const FormatArg>(list));
}

// The price before the discount in the store price's layout: the currency text where
// it stood, as many decimals as the store price shows, separators on whole values.
// The number is read in the device's culture. A Discount of 1 or more cannot be
// undone and leaves the value as it is.
std::string CalculateFakePrice(std::string_view realPriceString, double discount, GiftBagDiscountType discountType);

// Cash: the text; Money: the coin icon tag at `scale`, a blank and the text; any other
// cost: "".
std::string GetImgPriceRichText(std::string_view text, float scale, pb::BuyType costType);

}  // namespace game::Utils
