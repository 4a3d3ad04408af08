/*
 * Turns amounts into display text and derives a pack's crossed-out price from its store price.
 * Both ShortenMoney overloads take the scaled amount and its unit from Shorten and differ in how
 * they write it. CalculateFakePrice splits the store text into number and currency, reads the
 * number with ParseNumber, undoes the discount or adds the bonus, and writes the value back with
 * the currency on its old side.
 */
#include "core/Utils.Money.h"

#include <charconv>
#include <cmath>
#include <optional>

#include "core/CultureInfo.h"
#include "core/KTDebug.h"
#include "core/LanguageController.h"
#include "core/ProcessState.h"
#include "core/StringUtils.h"
#include "enum.pb.h"

namespace game::Utils {

namespace {

constexpr const char* kLogTag = "Utils";

bool IsPriceNumberChar(char c) { return (c >= '0' && c <= '9') || c == ',' || c == '.'; }

// A number text of digits, group and decimal separators read as the culture reads it
// (group separators only before the decimal one), else nothing.
std::optional<double> ParseNumber(std::string_view text, const NumberFormatInfo& nfi) {
    // Collects the number with '.' as its decimal separator, the form std::from_chars reads in any
    // locale. With ',' for groups and '.' for decimals, "1,234.50" becomes "1234.50".
    std::string plain;
    bool decimal = false, digits = false;
    for (std::size_t i = 0; i < text.size();) {
        const std::string_view rest = text.substr(i);
        if (rest[0] >= '0' && rest[0] <= '9') {
            plain += rest[0];
            digits = true;
            ++i;
        } else if (!decimal && rest.starts_with(nfi.numberDecimalSeparator)) {
            plain += '.';
            decimal = true;
            // The decimal flag admits one decimal separator; any separator after it makes the text
            // unreadable.
            i += nfi.numberDecimalSeparator.size();
        } else if (!decimal && !nfi.numberGroupSeparator.empty() && rest.starts_with(nfi.numberGroupSeparator)) {
            i += nfi.numberGroupSeparator.size();
        } else {
            return std::nullopt;
        }
    }
    // Separators alone, such as ".", are no number.
    if (!digits) return std::nullopt;
    double value = 0;
    const auto [end, ec] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    if (ec != std::errc() || end != plain.data() + plain.size()) return std::nullopt;
    return value;
}

// The unit and the amount in that unit, as a single-precision value.
std::pair<float, std::size_t> Shorten(std::int64_t num) {
    float x = static_cast<float>(num);
    std::size_t unit = 0;
    // The first pass divides without moving the unit, because index 0 already stands for
    // thousands.
    for (bool first = true;; first = false) {
        if (!first && unit == s_moneyUnits.size() - 1) break;
        if (!first) ++unit;
        x /= 1000.0f;
        if (x < 1000.0f) break;
    }
    return {x, unit};
}

}  // namespace

std::string FormatNum(std::int64_t num) {
    // The sign stays outside the groups.
    if (num < 0) {
        // Negating in unsigned arithmetic also works for the smallest 64-bit value, whose
        // magnitude does not fit in the signed type.
        const std::uint64_t magnitude = 0 - static_cast<std::uint64_t>(num);
        return "-" + FormatMoneyString(std::to_string(magnitude));
    }
    return FormatMoneyString(std::to_string(num));
}

std::string FormatMoneyString(std::string_view money) {
    std::string builder;
    builder.reserve(64);
    FormatMoneyString(money, builder);
    return builder;
}

const std::string& FormatMoneyString(std::string_view money, std::string& strBuilder) {
    // The builder is emptied before `money` is read, so `money` must not view the builder's own
    // text.
    strBuilder.clear();
    const std::size_t n = money.size();
    for (std::size_t i = 0; i < n; ++i) {
        // A comma goes in where the characters left are a multiple of three: for "1234567" before
        // index 1 and index 4, giving "1,234,567". The characters are not checked to be digits, so
        // a sign would be counted as one.
        if (i != 0 && (n - i) % 3 == 0) strBuilder += ',';
        strBuilder += money[i];
    }
    return strBuilder;
}

std::string ShortenMoney(std::int64_t num) {
    // Negative amounts take this way out too, so -5000 stays "-5000".
    if (num <= 999) return std::to_string(num);
    const auto [x, unit] = Shorten(num);
    // The cast cuts the fraction off, so 999.999 gives 999 and not 1000; below 100 the pattern
    // rounds instead.
    const std::string number = x >= 100.0f ? std::to_string(static_cast<std::int64_t>(x)) : StringUtils::Format("{0:#.#}", x);
    return number + s_moneyUnits[unit];
}

std::string ShortenMoney(std::int64_t num, int decimalNum) {
    if (num <= 999) return std::to_string(num);
    const auto [x, unit] = Shorten(num);
    std::string pattern = "0.";
    if (decimalNum > 0) pattern.append(static_cast<std::size_t>(decimalNum), '0');
    return StringUtils::Format("{0:" + pattern + "}", x) + s_moneyUnits[unit];
}

std::string Format(FormatText format, std::span<const FormatArg> args) {
    try {
        return StringUtils::Format(LanguageController::Instance()->CurrentCultureInfo(), format, args);
    } catch (const FormatException& e) {
        KTDebug::LogWarning(kLogTag, std::string("not a valid format: ") + e.what());
        return std::string(format.text());
    }
}

// "$10.00" with a SendMore of 0.2 becomes "$12.00", and "$4.99" with a Discount of 0.5 becomes
// "$9.98", when '.' is the culture's decimal separator.
std::string CalculateFakePrice(std::string_view realPriceString, double discount, GiftBagDiscountType discountType) {
    std::string number, currency;
    for (char c : realPriceString) (IsPriceNumberChar(c) ? number : currency) += c;
    // The first character alone decides the side on which the whole currency text is written.
    const bool currencyFirst = !realPriceString.empty() && !IsPriceNumberChar(realPriceString.front());

    // A number that cannot be read counts as 0.
    double value = ParseNumber(number, CultureInfo::CurrentCulture().numberFormat).value_or(0);
    if (discount > 0) {
        if (discountType == GiftBagDiscountType::Discount) {
            if (discount < 1) {
                value /= 1 - discount;
            } else {
                KTDebug::LogWarning(kLogTag, "discount of " + std::to_string(discount) + " cannot be undone");
            }
        } else if (discountType == GiftBagDiscountType::SendMore) {
            const double more = value * (1 + discount);
            // A product that overflows is dropped and the real price stays.
            if (std::isfinite(more)) value = more;
        }
    }

    const std::size_t dot = number.rfind('.');
    const std::size_t decimals = dot == std::string::npos || dot == 0 ? 0 : number.size() - dot - 1;
    std::string written = StringUtils::Format("{0:0." + std::string(decimals, '0') + "}", value);
    // Whole values only, since the grouping would count a decimal point and its digits as well:
    // "1200" at a Discount of 0.5 gives "2,400".
    if (decimals == 0) written = FormatMoneyString(written);
    return currencyFirst ? currency + written : written + currency;
}

std::string GetImgPriceRichText(std::string_view text, float scale, pb::BuyType costType) {
    // Kept between calls so its memory is reused; callers receive a copy. AppendFormat adds to the
    // end, so the text must be cleared first on each call.
    static std::string s_strBuilder = [] {
        std::string s;
        s.reserve(128);
        return s;
    }();
    [[maybe_unused]] static const bool joined =
        ProcessState::Join("Utils GetImgPriceRichText", [] { s_strBuilder.clear(); });
    s_strBuilder.clear();
    switch (costType) {
        case pb::BuyTypeCash: return std::string(text);
        case pb::BuyTypeMoney:
            StringUtils::AppendFormat(s_strBuilder, MoneyRichTag, scale);
            s_strBuilder += ' ';
            s_strBuilder += text;
            return s_strBuilder;
        default: return {};
    }
}

}  // namespace game::Utils
