/*
 * Pins percent encoding and decoding, including the form variant that writes a space as "+".
 * Encoding works byte by byte with a set of characters to keep, and decoding tolerates malformed
 * input by passing it through.
 */
#include "core/PercentEncoding.h"

#include <gtest/gtest.h>

#include <string>

namespace game {
namespace {

TEST(PercentEncodingTest, Encodes) {
    using PercentEncoding::EncodeOptions;
    struct Row {
        std::string text;
        EncodeOptions options;
        const char* expected;
    };
    // The keep set replaces the default one, so "~" becomes "%7E" in a form, while the path set
    // lets "/" through, which the default encodes as "%2F".
    const EncodeOptions form{.keep = "*-._", .spaceAsPlus = true};
    const EncodeOptions path{.keep = "-._~/"};
    const Row rows[] = {
        {"", {}, ""},
        {"AZaz09-._~", {}, "AZaz09-._~"},
        {"a b", {}, "a%20b"},
        {"a b", form, "a+b"},
        {"a+b=c&d", form, "a%2Bb%3Dc%26d"},
        {"~*", form, "%7E*"},
        {"/data/a b#%", path, "/data/a%20b%23%25"},
        {"/", {}, "%2F"},
        {"\xc3\xa9\xe2\x82\xac", {}, "%C3%A9%E2%82%AC"},  // each byte of a UTF-8 sequence alone
        {std::string("\0\x7f", 2), {}, "%00%7F"},
    };
    for (const Row& r : rows) EXPECT_EQ(r.expected, PercentEncoding::Encode(r.text, r.options)) << r.expected;
}

TEST(PercentEncodingTest, Decodes) {
    struct Row {
        const char* text;
        bool plusAsSpace;
        std::string expected;
    };
    // In "%%41" the first "%" stays and "%41" becomes "A". In "%+41" the "%" stays too, and the
    // plus after it is still turned into a space.
    const Row rows[] = {
        {"", false, ""},
        {"a%20b", false, "a b"},
        {"a+b", false, "a+b"},
        {"a+b", true, "a b"},
        {"%2B", true, "+"},  // an encoded plus stays a plus in a form
        {"%2b%2F", false, "+/"},
        {"%C3%A9%E2%82%AC", false, "\xc3\xa9\xe2\x82\xac"},
        {"%00", false, std::string("\0", 1)},
        // A "%" without two digits after it is kept, and what follows it is read as text.
        {"%", false, "%"},
        {"100%", false, "100%"},
        {"%4", false, "%4"},
        {"%4g", false, "%4g"},
        {"%g4", false, "%g4"},
        {"%%41", false, "%A"},
        {"%+41", true, "% 41"},
    };
    for (const Row& r : rows) EXPECT_EQ(r.expected, PercentEncoding::Decode(r.text, r.plusAsSpace)) << r.text;
}

TEST(PercentEncodingTest, RoundTripsEveryByte) {
    std::string all;
    for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
    EXPECT_EQ(all, PercentEncoding::Decode(PercentEncoding::Encode(all)));
    // The decoder needs the matching flag: a space is written as "+" and a real plus as "%2B", so
    // both come back distinct.
    EXPECT_EQ(all, PercentEncoding::Decode(PercentEncoding::Encode(all, {.keep = "*-._", .spaceAsPlus = true}), true));
}

}  // namespace
}  // namespace game
