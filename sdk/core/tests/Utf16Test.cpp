#include "sdk/core/Utf16.h"

#include <gtest/gtest.h>

#include <string>

namespace pivotra {
namespace {

// 中 is one unit in three bytes; 😀 two units in four bytes; é one unit in two.
const std::string kMixed = "a\xE4\xB8\xAD\xF0\x9F\x98\x80\xC3\xA9z";  // a 中 😀 é z

TEST(Utf16Test, LengthCountsUtf16Units) {
    const std::pair<std::string, std::size_t> cases[] = {
        {"", 0},
        {"plain ascii text, longer than eight bytes", 41},
        {kMixed, 6},
        {"\xF0\x9F\x98\x80\xF0\x9F\x98\x80", 4},
        {"\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E", 3},  // 日本語
        {"\xFF\xC3", 2},                               // stray bytes count one each
        {"\xED\xA0\x80", 3},                           // an encoded surrogate is not valid UTF-8
    };
    for (const auto& [text, units] : cases) EXPECT_EQ(Utf16::Length(text), units) << text;
}

TEST(Utf16Test, LeftNeverCutsASequenceOrAPair) {
    const std::pair<std::size_t, std::string> cases[] = {
        {0, ""},
        {1, "a"},
        {2, "a\xE4\xB8\xAD"},
        {3, "a\xE4\xB8\xAD"},  // the emoji's first half: left out whole
        {4, "a\xE4\xB8\xAD\xF0\x9F\x98\x80"},
        {6, kMixed},
        {99, kMixed},
    };
    for (const auto& [units, prefix] : cases) EXPECT_EQ(Utf16::Left(kMixed, units), prefix) << units;
}

TEST(Utf16Test, OffsetsAndIndexesConvertBothWays) {
    EXPECT_EQ(Utf16::ByteOffset(kMixed, 2), 4u);
    EXPECT_EQ(Utf16::ByteOffset(kMixed, 3), 4u);
    EXPECT_EQ(Utf16::ByteOffset(kMixed, 4), 8u);
    EXPECT_EQ(Utf16::ByteOffset(kMixed, 100), kMixed.size());
    EXPECT_EQ(Utf16::UnitIndex(kMixed, 4), 2u);
    EXPECT_EQ(Utf16::UnitIndex(kMixed, 6), 2u) << "inside the emoji: its start";
    EXPECT_EQ(Utf16::UnitIndex(kMixed, 8), 4u);
    EXPECT_EQ(Utf16::UnitIndex(kMixed, 1000), 6u);
}

TEST(Utf16Test, SubstringAndIndexOfWorkInUnits) {
    EXPECT_EQ(Utf16::Substring(kMixed, 2, 2), "\xF0\x9F\x98\x80");
    EXPECT_EQ(Utf16::Substring(kMixed, 4), "\xC3\xA9z");
    EXPECT_EQ(Utf16::Substring(kMixed, 10), "");
    EXPECT_EQ(Utf16::IndexOf(kMixed, "z"), 5);
    EXPECT_EQ(Utf16::IndexOf(kMixed, "\xC3\xA9"), 4);
    EXPECT_EQ(Utf16::IndexOf(kMixed, "a", 1), -1);
    EXPECT_EQ(Utf16::IndexOf(kMixed, "q"), -1);
}

}  // namespace
}  // namespace pivotra
