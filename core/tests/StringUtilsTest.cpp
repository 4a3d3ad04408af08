/*
 * Checks how StringUtils fills patterns whose items have the form {index,alignment:format}, and
 * its smaller helpers for splitting, permuting and measuring text. The first tests are tables of
 * one argument each, run through ExpectRows, which turns an exception into text so that failures
 * sit beside results. Later tests format from inside an argument's ToString, from several threads,
 * and with patterns that change or reuse an address, since a result must depend on nothing but the
 * pattern's present content, the arguments and the culture. One test replaces the current culture
 * and must reset it, because the others expect the default separators.
 */
#include "core/StringUtils.h"

#include <gmock/gmock.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <thread>

#include "core/Utf16.h"
#include "sdk/core/KTLogger.h"

namespace game {
namespace {

using ::testing::ElementsAre;

// One line of a table. The literal's C++ type decides which rules apply: 0.1f is formatted as a
// float, 0.1 as a double, and nullptr as an absent value that gives empty text.
struct Row {
    const char* format;
    FormatArg arg;
    const char* expected;
};

// Formats each row with a span of exactly one argument, so the patterns in the tables may refer to
// index 0 alone. A mismatch is reported with its pattern and the remaining rows still run.
void ExpectRows(std::initializer_list<Row> rows) {
    for (const Row& r : rows) {
        std::string got;
        try {
            got = StringUtils::Format(r.format, std::span<const FormatArg>(&r.arg, 1));
        } catch (const std::exception& e) {
            // The prefix keeps an error apart from formatted text, so a row can expect a failure
            // together with its exact message.
            got = std::string("threw: ") + e.what();
        }
        EXPECT_EQ(got, r.expected) << "format " << r.format;
    }
}

// Without a format, a floating-point number gets the digits needed to read it back. The exponent
// form starts at 1E+15 for a double and 1E+07 for a float, and below 0.0001: 123456789012345 stays
// plain, 1e15 does not.
TEST(StringUtilsFormatTest, GeneralTexts) {
    // An enum gives its member's name, or its number when no member has that value, as with 3. The
    // format D asks for the number, and x for eight hex digits. Text ignores its format
    // altogether.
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
    // Hex shows a negative number at the width of its type: a 16-bit -2 gives FFFE, a 32-bit -1
    // gives FFFFFFFF. G changes to an exponent once the number has more integer digits than the
    // precision: 1234.5 has four, so G3 gives 1.23E+03. D and X refuse floating-point numbers, and
    // R refuses integers.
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

// Custom formats round the decimal digits half away from zero, unlike the standard ones: #.# turns
// 2.25 into 2.3, where F1 gives 2.2. 1.005 becomes 1.01 although its binary value lies just below
// the tie. A # writes no zero that isn't needed, so 0.25 gives .3 and 0 gives nothing.
TEST(StringUtilsFormatTest, CustomNumberFormats) {
    // A comma after the last digit place divides by 1000: 1234567 becomes 1234.567 and then 1,235.
    // Sections stand for positive, negative and zero, and the choice takes rounding into account:
    // 0.01 under 0.0 rounds to zero and takes the third section, while -0.2 under 0;(0) loses its
    // brackets. An empty negative section falls back to the first one with a minus sign.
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

// A positive width pads on the left and a negative one on the right, and text longer than the
// width is not cut. Padding by bytes would go wrong here: the three-byte character counts as one
// unit and gets three spaces in a width of four.
TEST(StringUtilsFormatTest, AlignmentCountsUtf16Units) {
    EXPECT_EQ(StringUtils::Format("{0,-5}|", "ab"), "ab   |");
    EXPECT_EQ(StringUtils::Format("{0,5}|", "ab"), "   ab|");
    EXPECT_EQ(StringUtils::Format("{0,3}", "abcd"), "abcd");
    EXPECT_EQ(StringUtils::Format("{0,-4}|", "\xE8\xA1\xA8"), "\xE8\xA1\xA8   |");       // 表: one unit
    EXPECT_EQ(StringUtils::Format("{0,4}", "\xF0\x9F\x98\x80"), "  \xF0\x9F\x98\x80");  // 😀: two
    // The number is formatted first and the result padded: 3.1 has three units, so three spaces
    // are added.
    EXPECT_EQ(StringUtils::Format("{0,6:0.0}", 3.14159), "   3.1");
    // Spaces are accepted after the index and around the alignment. A space before the index is an
    // error, as the malformed patterns below show.
    EXPECT_EQ(StringUtils::Format("{0 , -3 :D2}|", 7), "07 |");
}

TEST(StringUtilsFormatTest, BracesAndSeveralArguments) {
    EXPECT_EQ(StringUtils::Format("{{0}}"), "{0}");
    // The first closing brace ends the item and the next two make one literal brace.
    EXPECT_EQ(StringUtils::Format("{0}}}", 5), "5}");
    EXPECT_EQ(StringUtils::Format("a{{b}}c"), "a{b}c");
    EXPECT_EQ(StringUtils::Format("{1}-{0}-{1}", "a", "b"), "b-a-b");
    EXPECT_EQ(StringUtils::Format("{0:{{0}}}", 5), "{5}") << "escaped braces in a custom format are literals";
    EXPECT_EQ(StringUtils::Format("{0} has {1:N0} coins ({2:P1})", "Ann", 12345, 0.125), "Ann has 12,345 coins (12.5 %)");
    EXPECT_EQ(StringUtils::Format("no items"), "no items");
}

// Covers stray and unclosed braces, indexes and widths that are not numbers, and indexes beyond
// the two arguments given. In {0}{2} a valid first item does not excuse the bad second one.
TEST(StringUtilsFormatTest, MalformedPatternsAreFormatErrors) {
    for (const char* bad : {"{", "}", "x}y", "{0", "{a}", "{ 0}", "{-1}", "{0,}", "{0,-}", "{0:", "{0:D2", "{2}", "{0}{2}",
                            "{0:{}", "{99999999}"}) {
        EXPECT_THROW(StringUtils::Format(bad, 1, 2), FormatException) << bad;
    }
}

// A null pattern is not an error: Format gives empty text and AppendFormat leaves its target as it
// was.
TEST(StringUtilsFormatTest, AbsentFormatGivesEmptyText) {
    EXPECT_EQ(StringUtils::Format(nullptr, 1), "");
    EXPECT_EQ(StringUtils::Format(static_cast<const char*>(nullptr)), "");
    std::string out = "keep";
    StringUtils::AppendFormat(out, nullptr, 1);
    EXPECT_EQ(out, "keep");
}

// Its ToString calls Format while the outer Format is still at work, so the two calls overlap on
// one thread.
struct Nested {
    int value;
    std::string ToString() const { return StringUtils::Format("<{0:D3}>", value); }
};

// If calls shared one result buffer, <007> or <042> would replace the text the outer call had
// already written.
TEST(StringUtilsFormatTest, AnArgumentThatFormatsDoesNotOverwriteTheOuterCall) {
    const Nested a{7}, b{42};
    EXPECT_EQ(StringUtils::Format("first {0}, second {1}, end", a, b), "first <007>, second <042>, end");
}

// In a custom format the comma and point are placeholders, and the culture supplies the characters
// written: #,##0.0 turns 9876.54 into 9.876,5. Percent pattern 1 puts the sign directly after the
// number, where the default leaves a space.
TEST(StringUtilsFormatTest, CultureFormUsesItsSeparators) {
    NumberFormatInfo nfi;
    nfi.numberDecimalSeparator = ",";
    nfi.numberGroupSeparator = ".";
    nfi.percentDecimalSeparator = ",";
    nfi.percentPositivePattern = 1;
    const CultureInfo german("de-DE", nfi);
    EXPECT_EQ(StringUtils::Format(german, "{0:N2}|{1:#,##0.0}|{2:P1}", 1234.5, 9876.54, 0.5), "1.234,50|9.876,5|50,0%");

    // A call without a culture now takes this one. The setting outlasts the test, so it is reset
    // before the last check, and a failed EXPECT above does not skip the reset.
    CultureInfo::SetCurrentCulture(german);
    EXPECT_EQ(StringUtils::Format("{0:F1}", 2.25), "2,2");
    CultureInfo::Reset();
    EXPECT_EQ(StringUtils::Format("{0:F1}", 2.25), "2.2");
}

TEST(StringUtilsFormatTest, ThreadsFormattingAtOnceKeepTheirOwnResults) {
    std::vector<std::thread> threads;
    // Each thread counts in its own element, so no lock is needed, and the counts are read after
    // the threads are joined.
    std::vector<int> wrong(8, 0);
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([&, t] {
            // Staying below 2000 keeps i within four digits, so the zero padding in the expected
            // text cannot get a negative length. For t = 3 and i = 7 both sides are 3:0007:4.3.
            for (int i = 0; i < 2000; ++i)
                if (StringUtils::Format("{0}:{1:D4}:{2:#.#}", t, i, t + 1.25) !=
                    std::to_string(t) + ":" + std::string(4 - std::to_string(i).size(), '0') + std::to_string(i) + ":" +
                        std::to_string(t + 1) + ".3")
                    ++wrong[t];
        });
    for (auto& th : threads) th.join();
    EXPECT_THAT(wrong, ElementsAre(0, 0, 0, 0, 0, 0, 0, 0));
}

// The pattern stays the same while the argument types change, so nothing chosen for one call's
// types may carry over. N0 and F1 shape numbers but leave text untouched: "txt" is merely padded
// to six units.
TEST(StringUtilsFormatTest, OneTextFormatsEachArgumentTypeByItsOwnRules) {
    const char* text = "[{0,6:N0}|{1:F1}|{2}]";
    EXPECT_EQ(StringUtils::Format(text, 1234, 2.25, "a"), "[ 1,234|2.2|a]");
    EXPECT_EQ(StringUtils::Format(text, 1234.5, 2, 'b'), "[ 1,234|2.0|b]");
    EXPECT_EQ(StringUtils::Format(text, "txt", "F1?", true), "[   txt|F1?|True]");
    EXPECT_EQ(StringUtils::Format(text, -5, -0.04, nullptr), "[    -5|0.0|]");
    EXPECT_EQ(StringUtils::Format(text, std::uint64_t{7}, 0.25f, pivotra::KTLogLevel::WARN), "[     7|0.2|WARN]");
    // The third item has no argument here. The next call gives three and must work, so the failure
    // may not mark the pattern as bad.
    EXPECT_THROW(StringUtils::Format(text, 1, 2), FormatException);
    EXPECT_EQ(StringUtils::Format(text, 1, 2, 3), "[     1|2.0|3]");
}

// The array holds ten characters and a terminator, and the copies must not exceed that. Its
// address stays the same throughout, so a result remembered by address alone would show the
// previous pattern's output.
TEST(StringUtilsFormatTest, ATextRewrittenInPlaceFormatsByItsNewContent) {
    char text[] = "{0}-{1:D3}";
    EXPECT_EQ(StringUtils::Format(text, 1, 2), "1-002");
    std::memcpy(text, "{1}+{0:N1}", sizeof text);
    EXPECT_EQ(StringUtils::Format(text, 1, 2), "2+1.0");
    std::memcpy(text, "{1}+{0:N1", sizeof text - 1);  // same address and length, now malformed
    EXPECT_THROW(StringUtils::Format(text, 1, 2), FormatException);
    std::memcpy(text, "{{0}}{1}}}", sizeof text);
    EXPECT_EQ(StringUtils::Format(text, 1, 2), "{0}2}");

    // A text freed and another one allocated, likely at the same address.
    for (int i = 0; i < 4; ++i) {
        // The string is freed at the end of each pass, and the texts have equal length, so neither
        // address nor length tells them apart. What differs is the last digit.
        auto heap = std::make_unique<std::string>("value {0} of the heap text number " + std::to_string(i));
        EXPECT_EQ(StringUtils::Format(*heap, i * 11),
                  "value " + std::to_string(i * 11) + " of the heap text number " + std::to_string(i));
    }
}

TEST(StringUtilsFormatTest, LongTextsFormatLikeShortOnes) {
    // Three neighbouring lengths, 495 to 497, would expose an off-by-one there, and 0 and 20000
    // cover a short and a very long text.
    for (std::size_t filler : {0u, 400u, 495u, 496u, 497u, 600u, 20000u}) {
        const std::string pad(filler, 'x');
        // Items stand before and after the second filler, so the tail must be parsed as correctly
        // as the start. The last item formats argument 0 a second time, under other rules than the
        // first.
        const std::string text = pad + "{0,4}{{ {1:D3} }}" + pad + "{0:N0}";
        EXPECT_EQ(StringUtils::Format(text, 1234, 5), pad + "1234{ 005 }" + pad + "1,234") << filler;
        EXPECT_EQ(StringUtils::Format(text, "ab", 5), pad + "  ab{ 005 }" + pad + "ab") << filler;
        // The unclosed brace is the very last character, so the fault must be found however long
        // the text before it is.
        EXPECT_THROW(StringUtils::Format(text + "{", 1, 2), FormatException) << filler;
    }
}

// Every text is formatted once per round, with 299 others in between, and must still give its own
// number. i % 7 is a single digit, so D2 puts exactly one zero before it.
TEST(StringUtilsFormatTest, ManyTextsInTurnKeepTheirOwnResults) {
    std::vector<std::string> texts;
    for (int i = 0; i < 300; ++i) texts.push_back(std::to_string(i) + ":{0}:{1:D2}");
    for (int round = 0; round < 3; ++round)
        for (int i = 0; i < 300; ++i)
            EXPECT_EQ(StringUtils::Format(texts[static_cast<std::size_t>(i)], round, i % 7),
                      std::to_string(i) + ":" + std::to_string(round) + ":0" + std::to_string(i % 7));
}

// Formats the same pattern content as the outer call, one level deeper for each step of value, and
// ends with a point at 0. From 2 the result grows from . to <.|0.5> and then to <<.|0.5>|0.5>.
struct SameText {
    int value;
    std::string ToString() const {
        return value > 0 ? StringUtils::Format("<{0}|{1:F1}>", SameText{value - 1}, 0.5) : ".";
    }
};

// Formats many different texts while the outer call is still writing its own.
struct ManyTexts {
    std::string ToString() const {
        std::vector<std::string> texts;  // all alive at once, so at as many addresses
        for (int i = 0; i < 200; ++i)
            texts.push_back(std::string(static_cast<std::size_t>(i % 9), '.') + std::to_string(i) + " {0} " +
                            std::to_string(i));
        std::string last;
        // The last text decides the result: 199 % 9 is 1, so it is ".199 {0} 199" and gives ".199
        // 199 199".
        for (int i = 0; i < 200; ++i) last = StringUtils::Format(texts[static_cast<std::size_t>(i)], i);
        return last;
    }
};

TEST(StringUtilsFormatTest, AnArgumentFormattingOtherTextsKeepsTheOuterItems) {
    EXPECT_EQ(StringUtils::Format("<{0}|{1:F1}>", SameText{2}, 1.25), "<<<.|0.5>|0.5>|1.2>");
    // Items 2 and 0 come after the argument that formats 200 other texts, so the outer call must
    // still have its own parsed items by then. The second round repeats this with a pattern that
    // has been used before.
    const std::string outer = "first {0:D2}, then {1}, then {2:N1} and {0}";
    for (int round = 0; round < 2; ++round)
        EXPECT_EQ(StringUtils::Format(outer, 7, ManyTexts{}, 1234), "first 07, then .199 199 199, then 1,234.0 and 7");
}

// Output is appended as the pattern is worked through, and a fault does not roll it back. In the
// first case a, 1 and b are written before index 5 proves out of range.
TEST(StringUtilsFormatTest, AFailedAppendKeepsWhatCameBeforeTheFault) {
    std::string out = "x";
    EXPECT_THROW(StringUtils::AppendFormat(out, "a{0}b{5}c", 1), FormatException);
    EXPECT_EQ(out, "xa1b");
    out = "y";
    // Two faults are present. Work stops at the unknown specifier Z, so neither the c nor the open
    // brace after it is reached.
    EXPECT_THROW(StringUtils::AppendFormat(out, "a{0}b{0:Z}c{", 1), FormatException);
    EXPECT_EQ(out, "ya1b");
    // Returns the error's text, which shows which of several faults was reported: the earliest in
    // the pattern wins, even over a brace left open later on.
    auto message = [](const char* text) {
        try {
            StringUtils::Format(text, 5);
        } catch (const FormatException& e) {
            return std::string(e.what());
        }
        return std::string("no exception");
    };
    EXPECT_EQ(message("{0:Z}{1"), "Format specifier was invalid.");
    EXPECT_EQ(message("{3}{"),
              "Index (zero based) must be greater than or equal to zero and less than the size of the argument list.");
    EXPECT_EQ(message("{0}{"), "Input string was not in a correct format.");
}

// Plain, grouped and fixed-point numbers are written by StringUtils itself: they must
// match the arguments' own formatting for every culture.
TEST(StringUtilsFormatTest, CommonNumbersMatchTheArgumentsOwnFormatting) {
    // Values unlike the defaults, so a separator or sign written from a constant would show. Group
    // sizes count from the right: three digits, then twos, so 1234567 becomes 12'34'567.
    NumberFormatInfo odd;
    odd.negativeSign = "~";
    odd.numberDecimalSeparator = "::";
    odd.numberGroupSeparator = "'";
    odd.numberGroupSizes = {3, 2};
    odd.numberDecimalDigits = 3;
    NumberFormatInfo ungrouped;
    // No group sizes means no separators, and N without a precision takes its decimals from the
    // culture, here none.
    ungrouped.numberGroupSizes = {};
    ungrouped.numberDecimalDigits = 0;
    NumberFormatInfo zeroGroup;
    // A final size of 0 leaves the remaining digits in one piece: 123456 is split once, before its
    // last two digits.
    zeroGroup.numberGroupSizes = {2, 0};
    const CultureInfo cultures[] = {CultureInfo(), CultureInfo("odd", odd), CultureInfo("ungrouped", ungrouped),
                                    CultureInfo("zero group", zeroGroup)};
    // Includes both ends of the 64-bit range, where negating the smallest value as a signed number
    // would overflow, and types narrower than int.
    const std::vector<FormatArg> integers = {0,
                                             1,
                                             -1,
                                             7,
                                             42,
                                             -999,
                                             1000,
                                             123456,
                                             -1234567,
                                             2147483647,
                                             std::int64_t{-9223372036854775807 - 1},
                                             std::uint64_t{18446744073709551615u},
                                             static_cast<unsigned char>(200),
                                             static_cast<std::int16_t>(-300)};
    // 0.5, 2.5, 0.125 and 0.375 are exact ties in binary, while 1.005 and 2.675 lie just below
    // theirs. The smallest and largest doubles test long runs of zeros and digits, and floats
    // follow because they are a separate type.
    const std::vector<FormatArg> doubles = {0.0,
                                            -0.0,
                                            0.5,
                                            1.5,
                                            2.5,
                                            -2.5,
                                            0.125,
                                            0.375,
                                            1.005,
                                            2.675,
                                            0.05,
                                            -0.04,
                                            1e-7,
                                            5e-324,
                                            123456.789,
                                            1e21,
                                            -1e21,
                                            9.995,
                                            999999.9999,
                                            std::numeric_limits<double>::max(),
                                            -std::numeric_limits<double>::max(),
                                            0.1f,
                                            2.5f,
                                            -3.75f,
                                            16777217.0f,
                                            std::numeric_limits<float>::max()};
    // Every format meets every argument, so D is also tried on floating-point numbers, where both
    // routes must fail alike.
    const char* formats[] = {"",   "D",  "d",  "D1",  "D5",  "D25", "D99",  "N",    "n",
                             "N0", "N1", "N3", "N12", "N99", "F",   "f",    "F0",   "F1",
                             "F2", "F3", "F7", "F17", "F40", "F99", "D100", "F100", "N100"};
    for (const CultureInfo& culture : cultures)
        for (const std::vector<FormatArg>* list : {&integers, &doubles})
            for (const FormatArg& arg : *list)
                for (const char* format : formats) {
                    // The argument's own AppendTo sets the expectation. Its error is turned into
                    // text as well, so the two routes must agree on the message as well as on the
                    // output.
                    std::string expected;
                    try {
                        arg.AppendTo(expected, format, culture);
                    } catch (const FormatException& e) {
                        expected = std::string("threw: ") + e.what();
                    }
                    std::string got;
                    try {
                        got = StringUtils::Format(culture, "{0:" + std::string(format) + "}",
                                                  std::span<const FormatArg>(&arg, 1));
                    } catch (const FormatException& e) {
                        got = std::string("threw: ") + e.what();
                    }
                    EXPECT_EQ(got, expected) << "culture " << culture.name << ", format " << format << ", kind "
                                             << static_cast<int>(arg.kind());
                }
}

// The number of pieces is the number of separators plus one, so even an empty text gives one empty
// piece.
TEST(StringUtilsTest, SplitKeepsEmptyPieces) {
    EXPECT_THAT(StringUtils::Split("a,,b", ','), ElementsAre("a", "", "b"));
    EXPECT_THAT(StringUtils::Split("", ','), ElementsAre(""));
    EXPECT_THAT(StringUtils::Split(",", ','), ElementsAre("", ""));
    EXPECT_THAT(StringUtils::Split("6,6", ','), ElementsAre("6", "6"));
}

// The order comes from swapping the first character with each later one and permuting the rest, so
// cba precedes cab. Equal characters are not merged: aa appears twice. An empty text has one
// arrangement, itself.
TEST(StringUtilsTest, GetAllSequenceSwapsRecursively) {
    EXPECT_THAT(StringUtils::GetAllSequence("abc"), ElementsAre("abc", "acb", "bac", "bca", "cba", "cab"));
    EXPECT_THAT(StringUtils::GetAllSequence("aa"), ElementsAre("aa", "aa"));
    EXPECT_THAT(StringUtils::GetAllSequence(""), ElementsAre(""));
    // The four bytes of the emoji move as one character. The last literal is split because the a
    // would otherwise be read as part of the hex escape.
    EXPECT_THAT(StringUtils::GetAllSequence("a\xF0\x9F\x98\x80"), ElementsAre("a\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80" "a"));
}

TEST(StringUtilsTest, Utf16HelperIsReachableAsGameUtf16) {
    // The first character takes one UTF-16 unit and the emoji a surrogate pair, so seven bytes
    // give three units.
    EXPECT_EQ(Utf16::Length("\xE4\xB8\xAD\xF0\x9F\x98\x80"), 3u);
}

}  // namespace
}  // namespace game
