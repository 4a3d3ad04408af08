#include "core/StringUtils.h"

#include <gmock/gmock.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <thread>

#include "core/Utf16.h"
#include "sdk/core/KTLogger.h"

namespace game {
namespace {

using ::testing::ElementsAre;

struct Row {
    const char* format;
    FormatArg arg;
    const char* expected;
};

void ExpectRows(std::initializer_list<Row> rows) {
    for (const Row& r : rows) {
        std::string got;
        try {
            got = StringUtils::Format(r.format, std::span<const FormatArg>(&r.arg, 1));
        } catch (const std::exception& e) {
            got = std::string("threw: ") + e.what();
        }
        EXPECT_EQ(got, r.expected) << "format " << r.format;
    }
}

TEST(StringUtilsFormatTest, GeneralTexts) {
    ExpectRows({
        {"{0}", 5, "5"},
        {"{0}", -5, "-5"},
        {"{0}", std::int64_t{-9223372036854775807 - 1}, "-9223372036854775808"},
        {"{0}", std::uint64_t{18446744073709551615u}, "18446744073709551615"},
        {"{0}", "abc", "abc"},
        {"[{0}]", nullptr, "[]"},
        {"[{0}]", static_cast<const char*>(nullptr), "[]"},
        {"{0}", true, "True"},
        {"{0}", 'x', "x"},
        {"{0}", 1.5, "1.5"},
        {"{0}", 0.1, "0.1"},
        {"{0}", 1.0 / 3, "0.3333333333333333"},
        {"{0}", 1e15, "1E+15"},
        {"{0}", 123456789012345.0, "123456789012345"},
        {"{0}", 0.0001, "0.0001"},
        {"{0}", 0.00001, "1E-05"},
        {"{0}", -2.5e-7, "-2.5E-07"},
        {"{0}", 0.1f, "0.1"},
        {"{0}", 1e7f, "1E+07"},
        {"{0}", 1234567.0f, "1234567"},
        {"{0}", std::nan(""), "NaN"},
        {"{0}", -std::numeric_limits<double>::infinity(), "-Infinity"},
        {"{0}", pivotra::KTLogLevel::WARN, "WARN"},
        {"{0:D}", pivotra::KTLogLevel::WARN, "4"},
        {"{0}", static_cast<pivotra::KTLogLevel>(3), "3"},
        {"{0:x}", pivotra::KTLogLevel::ERROR, "00000006"},
        {"{0:Q}", pivotra::KTLogLevel::ERROR, "threw: Format String can be only 'G', 'g', 'X', 'x', 'F', 'f', 'D' or 'd'."},
        {"{0:ignored}", "text", "text"},
    });
}

TEST(StringUtilsFormatTest, StandardNumberFormats) {
    ExpectRows({
        {"{0:D2}", 5, "05"},
        {"{0:D2}", 123, "123"},
        {"{0:D3}", -7, "-007"},
        {"{0:D3}", 0, "000"},
        {"{0:D}", 42, "42"},
        {"{0:x}", 255, "ff"},
        {"{0:X4}", 255, "00FF"},
        {"{0:X}", -1, "FFFFFFFF"},
        {"{0:x}", std::int64_t{-1}, "ffffffffffffffff"},
        {"{0:X}", static_cast<std::int16_t>(-2), "FFFE"},
        {"{0:N0}", 1234567, "1,234,567"},
        {"{0:N0}", -1234, "-1,234"},
        {"{0:N}", 1234, "1,234.00"},
        {"{0:N2}", 1234.5, "1,234.50"},
        {"{0:N0}", 2.5, "2"},
        {"{0:N0}", 3.5, "4"},
        {"{0:N1}", 999.96, "1,000.0"},
        {"{0:F2}", 3.14159, "3.14"},
        {"{0:F}", 2, "2.00"},
        {"{0:F0}", 2.5, "2"},
        {"{0:F1}", 0.05, "0.1"},
        {"{0:F2}", -0.001, "0.00"},
        {"{0:F2}", 1e21, "1000000000000000000000.00"},
        {"{0:P2}", 0.1234, "12.34 %"},
        {"{0:P}", 0.5, "50.00 %"},
        {"{0:P2}", -0.05, "-5.00 %"},
        {"{0:P0}", 0.125, "12 %"},
        {"{0:P1}", 0.1235, "12.3 %"},  // 0.1235 is 0.12349999... in binary
        {"{0:P0}", 3, "300 %"},
        {"{0:E2}", 12345.678, "1.23E+004"},
        {"{0:e}", 0.0, "0.000000e+000"},
        {"{0:E1}", -0.00012, "-1.2E-004"},
        {"{0:G3}", 1234.5, "1.23E+03"},
        {"{0:g3}", 0.0001234, "0.000123"},
        {"{0:G}", 12345, "12345"},
        {"{0:G2}", 12345, "1.2E+04"},
        {"{0:R}", 0.1, "0.1"},
        {"{0:C}", 1234.5, "\u00A41,234.50"},
        {"{0:C0}", -3, "(\u00A43)"},
        {"{0:D2}", 1.5, "threw: Format specifier was invalid."},
        {"{0:X}", 1.5, "threw: Format specifier was invalid."},
        {"{0:R}", 5, "threw: Format specifier was invalid."},
        {"{0:Z}", 5, "threw: Format specifier was invalid."},
    });
}

TEST(StringUtilsFormatTest, CustomNumberFormats) {
    ExpectRows({
        {"{0:#.#}", 2.0, "2"},
        {"{0:#.#}", 2.25, "2.3"},
        {"{0:#.#}", 1.25, "1.3"},
        {"{0:#.#}", 0.25, ".3"},
        {"{0:#.#}", 12.04, "12"},
        {"{0:#.#}", 99.95, "100"},
        {"{0:#.#}", 0, ""},
        {"{0:0.#}", 3.14, "3.1"},
        {"{0:0.#}", 0.04, "0"},
        {"{0:00}", 5, "05"},
        {"{0:00}", 123, "123"},
        {"{0:00}", 7.5, "08"},
        {"{0:00}", 34.5, "35"},
        {"{0:00}", -3, "-03"},
        {"{0:00}", -0.2, "00"},
        {"{0:0.00}", 1.005, "1.01"},
        {"{0:0.00}", 0.45678, "0.46"},
        {"{0:00000}", 1234.5678, "01235"},
        {"{0:#####}", 1234.5678, "1235"},
        {"{0:#,##0}", 1234567, "1,234,567"},
        {"{0:#,##0.00}", 1234.5, "1,234.50"},
        {"{0:#,#}", 12, "12"},
        {"{0:#,##0,}", 1234567, "1,235"},
        {"{0:0,,}", 2500000, "3"},
        {"{0:0%}", 0.25, "25%"},
        {"{0:0.0\u2030}", 0.0123, "12.3\u2030"},
        {"{0:0.0E+00}", 1234.5, "1.2E+03"},
        {"{0:0.###E-0}", 0.000125, "1.25E-4"},
        {"{0:00.0e0}", 1234.5, "12.3e2"},
        {"{0:#;(#);zero}", -5, "(5)"},
        {"{0:#;(#);zero}", 0, "zero"},
        {"{0:#;(#);zero}", 5, "5"},
        {"{0:0;(0)}", -0.2, "0"},
        {"{0:0.0;;zero}", 0.01, "zero"},
        {"{0:#;;}", -4, "-4"},
        {"{0:'#'0}", 5, "#5"},
        {"{0:\\#0}", 5, "#5"},
        {"{0:\"x:\"0}", 5, "x:5"},
        {"{0:0 pts}", 12, "12 pts"},
        {"{0:0.00}", std::nan(""), "NaN"},
    });
}

TEST(StringUtilsFormatTest, AlignmentCountsUtf16Units) {
    EXPECT_EQ(StringUtils::Format("{0,-5}|", "ab"), "ab   |");
    EXPECT_EQ(StringUtils::Format("{0,5}|", "ab"), "   ab|");
    EXPECT_EQ(StringUtils::Format("{0,3}", "abcd"), "abcd");
    EXPECT_EQ(StringUtils::Format("{0,-4}|", "\xE8\xA1\xA8"), "\xE8\xA1\xA8   |");       // 表: one unit
    EXPECT_EQ(StringUtils::Format("{0,4}", "\xF0\x9F\x98\x80"), "  \xF0\x9F\x98\x80");  // 😀: two
    EXPECT_EQ(StringUtils::Format("{0,6:0.0}", 3.14159), "   3.1");
    EXPECT_EQ(StringUtils::Format("{0 , -3 :D2}|", 7), "07 |");
}

TEST(StringUtilsFormatTest, BracesAndSeveralArguments) {
    EXPECT_EQ(StringUtils::Format("{{0}}"), "{0}");
    EXPECT_EQ(StringUtils::Format("{0}}}", 5), "5}");
    EXPECT_EQ(StringUtils::Format("a{{b}}c"), "a{b}c");
    EXPECT_EQ(StringUtils::Format("{1}-{0}-{1}", "a", "b"), "b-a-b");
    EXPECT_EQ(StringUtils::Format("{0:{{0}}}", 5), "{5}") << "escaped braces in a custom format are literals";
    EXPECT_EQ(StringUtils::Format("{0} has {1:N0} coins ({2:P1})", "Ann", 12345, 0.125), "Ann has 12,345 coins (12.5 %)");
    EXPECT_EQ(StringUtils::Format("no items"), "no items");
}

TEST(StringUtilsFormatTest, MalformedPatternsAreFormatErrors) {
    for (const char* bad : {"{", "}", "x}y", "{0", "{a}", "{ 0}", "{-1}", "{0,}", "{0,-}", "{0:", "{0:D2", "{2}", "{0}{2}",
                            "{0:{}", "{99999999}"}) {
        EXPECT_THROW(StringUtils::Format(bad, 1, 2), FormatException) << bad;
    }
}

TEST(StringUtilsFormatTest, AbsentFormatGivesEmptyText) {
    EXPECT_EQ(StringUtils::Format(nullptr, 1), "");
    EXPECT_EQ(StringUtils::Format(static_cast<const char*>(nullptr)), "");
    std::string out = "keep";
    StringUtils::AppendFormat(out, nullptr, 1);
    EXPECT_EQ(out, "keep");
}

struct Nested {
    int value;
    std::string ToString() const { return StringUtils::Format("<{0:D3}>", value); }
};

TEST(StringUtilsFormatTest, AnArgumentThatFormatsDoesNotOverwriteTheOuterCall) {
    const Nested a{7}, b{42};
    EXPECT_EQ(StringUtils::Format("first {0}, second {1}, end", a, b), "first <007>, second <042>, end");
}

TEST(StringUtilsFormatTest, CultureFormUsesItsSeparators) {
    NumberFormatInfo nfi;
    nfi.numberDecimalSeparator = ",";
    nfi.numberGroupSeparator = ".";
    nfi.percentDecimalSeparator = ",";
    nfi.percentPositivePattern = 1;
    const CultureInfo german("de-DE", nfi);
    EXPECT_EQ(StringUtils::Format(german, "{0:N2}|{1:#,##0.0}|{2:P1}", 1234.5, 9876.54, 0.5), "1.234,50|9.876,5|50,0%");

    CultureInfo::SetCurrentCulture(german);
    EXPECT_EQ(StringUtils::Format("{0:F1}", 2.25), "2,2");
    CultureInfo::Reset();
    EXPECT_EQ(StringUtils::Format("{0:F1}", 2.25), "2.2");
}

TEST(StringUtilsFormatTest, ThreadsFormattingAtOnceKeepTheirOwnResults) {
    std::vector<std::thread> threads;
    std::vector<int> wrong(8, 0);
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < 2000; ++i)
                if (StringUtils::Format("{0}:{1:D4}:{2:#.#}", t, i, t + 1.25) !=
                    std::to_string(t) + ":" + std::string(4 - std::to_string(i).size(), '0') + std::to_string(i) + ":" +
                        std::to_string(t + 1) + ".3")
                    ++wrong[t];
        });
    for (auto& th : threads) th.join();
    EXPECT_THAT(wrong, ElementsAre(0, 0, 0, 0, 0, 0, 0, 0));
}

TEST(StringUtilsTest, SplitKeepsEmptyPieces) {
    EXPECT_THAT(StringUtils::Split("a,,b", ','), ElementsAre("a", "", "b"));
    EXPECT_THAT(StringUtils::Split("", ','), ElementsAre(""));
    EXPECT_THAT(StringUtils::Split(",", ','), ElementsAre("", ""));
    EXPECT_THAT(StringUtils::Split("6,6", ','), ElementsAre("6", "6"));
}

TEST(StringUtilsTest, GetAllSequenceSwapsRecursively) {
    EXPECT_THAT(StringUtils::GetAllSequence("abc"), ElementsAre("abc", "acb", "bac", "bca", "cba", "cab"));
    EXPECT_THAT(StringUtils::GetAllSequence("aa"), ElementsAre("aa", "aa"));
    EXPECT_THAT(StringUtils::GetAllSequence(""), ElementsAre(""));
    EXPECT_THAT(StringUtils::GetAllSequence("a\xF0\x9F\x98\x80"), ElementsAre("a\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80" "a"));
}

TEST(StringUtilsTest, Utf16HelperIsReachableAsGameUtf16) {
    EXPECT_EQ(Utf16::Length("\xE4\xB8\xAD\xF0\x9F\x98\x80"), 3u);
}

}  // namespace
}  // namespace game
