/*
 * Pins the hex codec in both directions: encoding in either letter case, decoding with an empty
 * result for malformed text, and the value of a single digit. The last test joins the two
 * directions over all 256 byte values.
 */
#include "core/Hex.h"

#include <gtest/gtest.h>

#include <string>

namespace game {
namespace {

TEST(HexTest, EncodesEachByteAsTwoDigitsHighNibbleFirst) {
    struct Row {
        // A std::string, since the rows with a zero byte need an explicit length; a plain literal
        // would end at the zero.
        std::string bytes;
        Hex::Case letters;
        const char* expected;
    };
    const Row rows[] = {
        {"", Hex::Case::Lower, ""},
        {std::string("\x00\x0f\xf0\xff", 4), Hex::Case::Lower, "000ff0ff"},
        {std::string("\x00\x0f\xf0\xff", 4), Hex::Case::Upper, "000FF0FF"},
        {"\xc3\xa9", Hex::Case::Lower, "c3a9"},  // a two-byte UTF-8 sequence, byte by byte
        {"Az", Hex::Case::Upper, "417A"},
    };
    for (const Row& r : rows) EXPECT_EQ(r.expected, Hex::Encode(r.bytes, r.letters)) << r.expected;
}

TEST(HexTest, DecodesDigitPairsOfEitherCase) {
    struct Row {
        const char* text;
        std::vector<std::uint8_t> expected;
    };
    const Row rows[] = {
        {"", {}}, {"00", {0x00}}, {"ff", {0xff}}, {"FF", {0xff}}, {"aB0c", {0xab, 0x0c}}, {"c3a9", {0xc3, 0xa9}},
    };
    for (const Row& r : rows) {
        const auto got = Hex::Decode(r.text);
        ASSERT_TRUE(got.has_value()) << r.text;
        EXPECT_EQ(r.expected, *got) << r.text;
    }
}

TEST(HexTest, RefusesOddLengthsAndNonDigits) {
    // "0" and "abc" have odd lengths. The rest are even, so they must fail on their characters: a
    // bad digit in either position, a sign, a space, an "0x" prefix, or bytes above 0x7f.
    for (const char* text : {"0", "abc", "0g", "g0", "-1", "+1", " 1", "1 ", "0x", "0x1f", "\xc3\xa9"})
        EXPECT_FALSE(Hex::Decode(text).has_value()) << text;
}

TEST(HexTest, DigitValues) {
    EXPECT_EQ(0, Hex::DigitValue('0'));
    EXPECT_EQ(9, Hex::DigitValue('9'));
    EXPECT_EQ(10, Hex::DigitValue('a'));
    EXPECT_EQ(15, Hex::DigitValue('F'));
    // Mostly the characters right next to the valid ranges, such as '/' before '0', ':' after '9'
    // and '`' before 'a', where a bound wrong by one would show.
    for (char c : {'g', 'G', '/', ':', '@', '`', ' ', '\0'}) EXPECT_EQ(-1, Hex::DigitValue(c)) << int(c);
}

TEST(HexTest, RoundTripsEveryByte) {
    std::string all;
    for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
    const auto back = Hex::Decode(Hex::Encode(all, Hex::Case::Upper));
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(all, std::string(back->begin(), back->end()));
}

}  // namespace
}  // namespace game
