/*
 * Pins how CheckedInteger turns doubles and JSON values into an optional integer of a chosen
 * width. The expected rule is truncation toward zero first and a range check second, with an empty
 * optional for whatever does not fit or is not a number. The first test walks a table through the
 * two signed widths and then probes the unsigned ones, and the second feeds parsed JSON through
 * the same template.
 */
#include "core/CheckedInteger.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

#include <nlohmann/json.hpp>

#include "core/JsonUtils.h"

namespace game {
namespace {

using Long = std::optional<std::int64_t>;
using Int = std::optional<std::int32_t>;

TEST(CheckedIntegerTest, AFloatingPointNumberBecomesAnIntegerOnlyWhenItFits) {
    struct Row {
        double value;
        Long asLong;
        Int asInt;
    };
    const double inf = std::numeric_limits<double>::infinity();
    // The rows sit on both sides of each signed limit. 2147483647.9 still fits 32 bits because its
    // fraction is dropped before the check, while 2147483648.0 does not. 2^63 needs its own row
    // because the 64-bit maximum, 2^63 - 1, rounds up to 2^63 as a double, so a plain "value <=
    // max" would let it through.
    const Row rows[] = {
        {0, 0, 0},
        {7.9, 7, 7},     // truncated toward zero
        {-7.9, -7, -7},
        {2147483647.9, 2147483647, 2147483647},
        {2147483648.0, 2147483648, std::nullopt},
        {-2147483648.9, -2147483648, -2147483648LL},
        {-2147483649.0, -2147483649, std::nullopt},
        {9223372036854774784.0, 9223372036854774784, std::nullopt},  // the largest double below 2^63
        {9223372036854775808.0, std::nullopt, std::nullopt},         // 2^63
        {-9223372036854775808.0, std::numeric_limits<std::int64_t>::min(), std::nullopt},
        {4.4e76, std::nullopt, std::nullopt},
        {-1e300, std::nullopt, std::nullopt},
        {inf, std::nullopt, std::nullopt},
        {-inf, std::nullopt, std::nullopt},
        {std::nan(""), std::nullopt, std::nullopt},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(CheckedInteger<std::int64_t>(row.value), row.asLong) << row.value;
        EXPECT_EQ(CheckedInteger<std::int32_t>(row.value), row.asInt) << row.value;
    }
    EXPECT_EQ(CheckedInteger<std::uint64_t>(18446744073709549568.0), 18446744073709549568ULL);
    EXPECT_EQ(CheckedInteger<std::uint64_t>(18446744073709551616.0), std::nullopt);  // 2^64
    // -0.5 truncates to zero and so fits an unsigned type; -1.0 stays negative and does not.
    EXPECT_EQ(CheckedInteger<std::uint32_t>(-0.5), 0u);
    EXPECT_EQ(CheckedInteger<std::uint32_t>(-1.0), std::nullopt);
}

TEST(CheckedIntegerTest, JsonValuesOfEveryNumberKindAndNothingElse) {
    // The first three are numbers outside the signed 64-bit range, the third being 2^64 - 1, which
    // JSON holds as unsigned. The other four are not numbers: the text "12" is not parsed and true
    // does not count as 1.
    for (const Json& json : {Json::parse("4.4e76"), Json::parse("-1e300"), Json::parse("18446744073709551615"),
                             Json::parse("\"12\""), Json::parse("null"), Json::parse("true"), Json::parse("[1]")})
        EXPECT_EQ(CheckedInteger<std::int64_t>(json), std::nullopt) << json.dump();
    EXPECT_EQ(CheckedInteger<std::int64_t>(Json::parse("9223372036854775807")), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(CheckedInteger<std::int64_t>(Json::parse("-12")), -12);
    EXPECT_EQ(CheckedInteger<std::int64_t>(Json::parse("12.5")), 12);
    EXPECT_EQ(CheckedInteger<std::int32_t>(Json::parse("2147483648")), std::nullopt);
    EXPECT_EQ(CheckedInteger<std::uint64_t>(nlohmann::json::parse("18446744073709551615")),
              std::numeric_limits<std::uint64_t>::max());
    EXPECT_EQ(CheckedInteger<std::uint32_t>(nlohmann::json::parse("-1")), std::nullopt);
}

}  // namespace
}  // namespace game
