/*
 * Pins the texts that the money helpers produce: digit grouping, shortened amounts, the price
 * before a discount, the coin icon tag and culture-aware formatting. Most cases are tables of
 * input and expected text and run as plain tests; the last one uses LocaleTest because it needs a
 * current language. The current culture is shared state, so the test that sets it directly also
 * resets it.
 */
#include "core/Utils.Money.h"

#include <gtest/gtest.h>

#include "core/CultureInfo.h"
#include "core/Cultures.h"
#include "core/tests/locale/LocaleFixture.h"
#include "enum.pb.h"

namespace game::test {
namespace {

// -123 checks that no separator lands right behind the sign. INT64_MIN has no positive counterpart
// in 64 bits, so code that negates the number before grouping would overflow.
TEST(MoneyTest, ThousandsSeparatorsGoBeforeEveryGroupOfThreeFromTheRight) {
    for (const auto& [num, text] : std::vector<std::pair<std::int64_t, std::string>>{
             {1234567, "1,234,567"}, {123, "123"}, {1000, "1,000"}, {0, "0"}, {100000, "100,000"},
             {-1234, "-1,234"}, {-123, "-123"}, {INT64_MIN, "-9,223,372,036,854,775,808"}})
        EXPECT_EQ(Utils::FormatNum(num), text) << num;
    EXPECT_EQ(Utils::FormatMoneyString(""), "");
    EXPECT_EQ(Utils::FormatMoneyString("12345"), "12,345");
    std::string builder = "old content";
    // The overload returns the builder it was given, hence the address comparison, and replaces
    // the old content instead of appending.
    EXPECT_EQ(&Utils::FormatMoneyString("9999", builder), &builder);
    EXPECT_EQ(builder, "9,999");
}

// Two rules meet at 100 units. Below it one decimal is rounded and a zero decimal dropped: 1050 is
// 1.05, shown as "1.1K". From 100 on the fraction is cut: 999999 is 999.999, shown as "999K".
// 99999 is 99.999, still under the first rule, and so becomes "100K". Negative amounts are not
// shortened.
TEST(MoneyTest, ShortAmountsUseTheLargestUnitBelowAThousand) {
    for (const auto& [num, text] : std::vector<std::pair<std::int64_t, std::string>>{
             {999, "999"},
             {1000, "1K"},
             {1500, "1.5K"},
             {1050, "1.1K"},          // one decimal, rounded
             {99999, "100K"},         // 99.999 rounds up under one decimal
             {123456, "123K"},        // from 100 on: the whole part
             {999999, "999K"},        // truncated, not rounded
             {1000000, "1M"},
             {1234567890, "1.2B"},
             {1000000000000, "1T"},
             {1000000000000000, "1000T"},  // trillions is the last unit
             {-5000, "-5000"}})
        EXPECT_EQ(Utils::ShortenMoney(num), text) << num;
    // An explicit count of decimals is kept in full, trailing zeros included; 0 and below round
    // 1.5 to a whole 2.
    for (const auto& [decimals, text] :
         std::vector<std::pair<int, std::string>>{{2, "1.50K"}, {1, "1.5K"}, {0, "2K"}, {-1, "2K"}})
        EXPECT_EQ(Utils::ShortenMoney(1500, decimals), text) << decimals;
    // With explicit decimals the cut at 100 units does not apply: 999.999 rounds to 1000.0, and
    // the unit, chosen beforehand, stays K.
    EXPECT_EQ(Utils::ShortenMoney(999999, 1), "1000.0K");
}

TEST(MoneyTest, ShortAmountsFollowTheDevicesCulture) {
    auto german = Cultures::Get("de-DE");
    ASSERT_TRUE(german);
    CultureInfo::SetCurrentCulture(*german);
    // EXPECT rather than ASSERT, so that a mismatch still reaches the Reset below and later tests
    // do not inherit German separators.
    EXPECT_EQ(Utils::ShortenMoney(1500), "1,5K");
    CultureInfo::Reset();
}

struct PriceCase {
    const char* price;
    double discount;
    GiftBagDiscountType type;
    const char* expected;
};

TEST(MoneyTest, ThePriceBeforeTheDiscountKeepsTheStorePricesLayout) {
    using T = GiftBagDiscountType;
    // Discount divides by (1 - discount): 4.99 / 0.5 = 9.98. SendMore multiplies by (1 +
    // discount): 1999 * 2 = 3998, and 10 * 1.25 = 12.5 is shown as 13. A discount of zero or less
    // leaves the amount alone, so 1999 gains just its separator. The number of decimals follows
    // the price as written.
    for (const PriceCase& c : {
             PriceCase{"$4.99", 0.5, T::Discount, "$9.98"},
             PriceCase{"4.99 €", 0.5, T::Discount, "9.98 €"},  // number first: the currency and its blank behind
             PriceCase{"₹399", 0.5, T::Discount, "₹798"},
             PriceCase{"$1,999", 1, T::SendMore, "$3,998"},
             PriceCase{"US$ 10", 0.25, T::SendMore, "US$ 13"},  // no decimals shown: rounded whole value
             PriceCase{"$4.99", 0, T::Discount, "$4.99"},
             PriceCase{"$1999", -0.5, T::SendMore, "$1,999"},  // separators added to whole values
             PriceCase{"$4.99", 0.5, T::Default, "$4.99"},
             PriceCase{"$.99", 0.5, T::Discount, "$2"},  // a leading "." shows no decimals
             PriceCase{"$4.99", 1, T::Discount, "$4.99"},    // cannot be undone: no division by zero
             PriceCase{"$4.99", 1.5, T::Discount, "$4.99"},  // nor by a negative number
             PriceCase{"Free", 0.5, T::Discount, "Free0"},
         })
        EXPECT_EQ(Utils::CalculateFakePrice(c.price, c.discount, c.type), c.expected) << c.price << " " << c.discount;
}

// The scale has to be printed as a float: 0.8f widened to double would read 0.800000011920929 in
// the tag.
TEST(MoneyTest, CoinPricesCarryTheCoinIconTag) {
    EXPECT_EQ(Utils::GetImgPriceRichText("100", 0.8f, pb::BuyTypeCash), "100");
    EXPECT_EQ(Utils::GetImgPriceRichText("100", 0.8f, pb::BuyTypeMoney),
              "<quadType=image id=0 assetId=MoneyIcon assetType=dynamical scale=0.8/> 100");
    EXPECT_EQ(Utils::GetImgPriceRichText("100", 0.8f, pb::BuyTypeFree), "");
    EXPECT_EQ(Utils::GetImgPriceRichText("100", 0.8f, pb::BuyTypeDiamond), "");
}

TEST_F(LocaleTest, FormatUsesTheCurrentLanguagesCultureAndSurvivesBrokenPatterns) {
    // The switch entry ties the language name to de-DE, and setting the current language then
    // selects that culture for Format. Without the entry "German" would have no culture code to go
    // by.
    ParseSwitches({Switch("German", "de-DE", "15")});
    Controller()->set_CurrentLanguage("German");
    EXPECT_EQ(Utils::Format("{0:N0} / {1:P0}", 1234567, 0.5), "1.234.567 / 50 %");
    EXPECT_EQ(Utils::Format("{0:N0", 1), "{0:N0");
    EXPECT_EQ(Logged("not a valid format"), 1);
}

}  // namespace
}  // namespace game::test
