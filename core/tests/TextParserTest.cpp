/*
 * Pins the key = value text format in both directions: parsing lines into a map and writing a map
 * back as text. The last two tests cover neighbouring string code, prefix and suffix checks and
 * the replacement of {key} marks. They share no state, and the expected maps are compared whole,
 * so a surplus entry fails as a missing one does.
 */
#include "core/TextParser.h"

#include <gmock/gmock.h>

#include <map>
#include <unordered_map>

#include "core/StringExtension.h"
#include "core/StringTemplate.h"

namespace game {
namespace {

using Map = std::map<std::string, std::string>;

// The input mixes \r\n, \n and a lone \r as line ends. The first "=" splits a line, so later ones
// stay in the value; a line without "=" gives no entry, while an empty key or value is kept.
TEST(TextParserTest, ReadsKeyValueLines) {
    Map map;
    TextParser::Parse(
        "title = Island\r\n\r\n  spaced key   =   value with = inside  \n"
        "no equals sign\r"
        "empty =\n"
        " = no key\n"
        "multi = one\\ntwo\n"
        "\xE3\x80\x80wide\xE3\x80\x80=\xC2\xA0nbsp\xC2\xA0\n",  // ideographic space, no-break space
        map);
    EXPECT_EQ(map, (Map{{"title", "Island"},
                        {"spaced key", "value with = inside"},
                        {"empty", ""},
                        {"", "no key"},
                        {"multi", "one\ntwo"},
                        {"wide", "nbsp"}}));
}

// A value holding line breaks must stay on one line of the file, so a break is written as a
// backslash and an n.
TEST(TextParserTest, BackslashNIsALineBreakAndAnyOtherBackslashStays) {
    const std::pair<const char*, const char*> cases[] = {
        {"k = a\\nb\\n", "a\nb\n"},            // the trim comes before the breaks
        {"k = \\n\\nx", "\n\nx"},              // two at the start
        {"k = C:\\path\\to", "C:\\path\\to"},  // other escapes stay as written
        {"k = a\\\\nb", "a\\\nb"},             // a backslash, then backslash-n
        {"k = end\\", "end\\"},                // one at the end
    };
    for (const auto& [line, value] : cases) {
        // The cases share the key "k", so a map kept between them could hide a line that was not
        // parsed.
        Map map;
        TextParser::Parse(line, map);
        EXPECT_EQ(map["k"], value) << line;
    }
    std::string text;
    TextParser::ToString(Map{{"k", "\nx\n\ny\n"}}, text);
    EXPECT_EQ(text, "k = \\nx\\n\\ny\\n\n");
}

// Parse adds to the map it is given without clearing it: "keep" survives two calls while "a" goes
// from 1 to 2 to 3.
TEST(TextParserTest, LaterLinesAndLaterTextsWin) {
    Map map{{"keep", "old"}};
    TextParser::Parse("a = 1\na = 2", map);
    TextParser::Parse("a = 3", map);
    EXPECT_EQ(map, (Map{{"keep", "old"}, {"a", "3"}}));
}

// The results match taking the first non-empty piece of the value between "//" marks: "////a//b"
// has two empty pieces, then "a".
TEST(TextParserTest, CommentsAreCutOnlyWhenAsked) {
    const std::pair<const char*, const char*> cases[] = {
        {"k = word // note", "word"},
        {"k = //word", "word"},
        {"k = ////a//b", "a"},
        {"k = //", ""},
        {"k = http://x", "http:"},
    };
    for (const auto& [line, value] : cases) {
        Map map;
        TextParser::Parse(line, map, true);
        EXPECT_EQ(map["k"], value) << line;
    }
    Map kept;
    TextParser::Parse("k = word // note", kept);
    EXPECT_EQ(kept["k"], "word // note");
}

TEST(TextParserTest, WritesTheFormatBack) {
    const Map map{{"a", "one\ntwo"}, {"b", ""}};
    // The old content shows that ToString replaces its output and does not append to it.
    std::string text = "stale";
    TextParser::ToString(map, text);
    EXPECT_EQ(text, "a = one\\ntwo\nb = \n");
    Map again;
    TextParser::Parse(text, again);
    EXPECT_EQ(again, map);
    TextParser::ToString(Map{}, text);
    EXPECT_EQ(text, "");

    std::unordered_map<std::string, std::string> unordered;
    TextParser::Parse("x = 1", unordered);
    EXPECT_EQ(unordered.at("x"), "1");
}

// The raw checks ask whether either text begins or ends with the other, so the order of the
// arguments does not matter.
TEST(StringExtensionTest, RawPrefixAndSuffixWorkInBothOrders) {
    EXPECT_TRUE(StringExtension::StartsWith_RawIMPL("ab", "abc"));
    EXPECT_TRUE(StringExtension::StartsWith_RawIMPL("abc", "ab"));
    EXPECT_FALSE(StringExtension::StartsWith_RawIMPL("abc", "abd"));
    EXPECT_TRUE(StringExtension::StartsWith_RawIMPL("", "x"));
    EXPECT_TRUE(StringExtension::EndsWith_RawIMPL("bc", "abc"));
    EXPECT_TRUE(StringExtension::EndsWith_RawIMPL("abc", "c"));
    EXPECT_FALSE(StringExtension::EndsWith_RawIMPL("abc", "bd"));
    EXPECT_TRUE(StringExtension::Equals_Ordinal(std::nullopt, std::nullopt));
    EXPECT_FALSE(StringExtension::Equals_Ordinal(std::nullopt, ""));
    EXPECT_TRUE(StringExtension::Equals_Ordinal("a", "a"));
    EXPECT_FALSE(StringExtension::Equals_Ordinal("a", "A"));
}

// Rows are applied one after another to the whole text: the first gives "{count} has {count},
// {count}", the second turns every mark into 3. With the rows swapped, the "{count}" brought in by
// "name" would stay.
TEST(StringTemplateTest, ReplacesKeysInTableOrder) {
    const std::vector<std::pair<std::string, std::string>> table = {{"name", "{count}"}, {"count", "3"}};
    EXPECT_EQ(StringTemplate::Parse("{name} has {count}, {name}", table), "3 has 3, 3");
    const std::vector<std::pair<std::string, int>> numbers = {{"n", 7}};
    EXPECT_EQ(StringTemplate::Parse("{n}{m}", numbers), "7{m}");
    const std::vector<std::pair<std::string, std::string>> selfRef = {{"a", "{a}{a}"}};
    EXPECT_EQ(StringTemplate::Parse("{a}", selfRef), "{a}{a}") << "a replacement is not searched again by its key";
}

}  // namespace
}  // namespace game
