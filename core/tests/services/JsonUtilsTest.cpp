/*
 * Checks how JSON members are read into plain values, how broken text and files are turned into a
 * null value, and how JSON text is indented for reading. A table drives the member readers through
 * one dispatch function, comparing both the result and the log line for each row. The rest covers
 * absent members, arrays, member order, parsing limits and the formatter. Log counts are part of
 * the expected behaviour, so changing a message or logging it twice breaks these tests.
 */
#include "core/JsonUtils.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/Extensions.h"
#include "core/JsonPrettyPrinter.h"
#include "core/tests/services/ServicesFixture.h"
#include "engine/tests/TempDir.h"

namespace game::test {
namespace {

class JsonUtilsTest : public ServicesTest {};

using Value = std::variant<std::int32_t, std::int64_t, double, std::string, bool>;

// One row of the conversion table. The member text is pasted into a JSON object as it stands, so a
// string value needs its own escaped quotes.
struct ReaderCase {
    const char* member;  // JSON text of member "v"
    char reader;         // i(nt) l(ong) d(ouble) s(tring) b(ool)
    Value expected;
    const char* logged;  // a line the reader must log, or null for none
};

// Each reader gets a default that differs from its result on failure: 7 against 0, "dflt" against
// an empty string, true against false. A row can therefore show that a member which is present but
// can't be converted gives the zero value and not the default.
Value Read(const Json& json, char reader) {
    switch (reader) {
        case 'i': return JsonUtils::GetInt(json, "v", 7);
        case 'l': return JsonUtils::GetLong(json, "v", 7);
        case 'd': return JsonUtils::GetDouble(json, "v", 7);
        case 's': return JsonUtils::GetString(json, "v", "dflt");
        default: return JsonUtils::GetBool(json, "v", true);
    }
}

// The member readers' conversions: what each gives for each kind of value it meets.
TEST_F(JsonUtilsTest, ReadersConvertAsDocumented) {
    using I = std::int32_t;
    using L = std::int64_t;
    // Some rows mark limits. 3000000000 is above the 32-bit maximum of 2147483647, so the int
    // reader logs and gives 0 while the long reader returns it. Fractions are cut toward zero for
    // long, 2.9 to 2 and -2.9 to -2, but refused for int. The largest 64-bit value must come back
    // exactly, which a detour through double would not allow. For bool, only true and the text in
    // any case count as true; other values give false without a log line.
    const ReaderCase cases[] = {
        {"12", 'i', I{12}, nullptr},
        {"\"12\"", 'i', I{12}, nullptr},
        {"\" -12 \"", 'i', I{-12}, nullptr},
        {"\"1.5\"", 'i', I{0}, "Parse int fail.:1.5"},
        {"\"\"", 'i', I{0}, "Parse int fail. Json is empty."},
        {"3000000000", 'i', I{0}, "Parse int fail.:3000000000"},
        {"1.5", 'i', I{0}, "Parse int fail.:1.5"},
        {"true", 'i', I{0}, "Parse int fail.:True"},
        {"null", 'i', I{0}, nullptr},
        {"[1]", 'i', I{0}, "Parse int fail. Json is empty."},
        {"3000000000", 'l', L{3000000000}, nullptr},
        {"-5", 'l', L{-5}, nullptr},
        {"\"2.9\"", 'l', L{2}, nullptr},
        {"\"-2.9\"", 'l', L{-2}, nullptr},
        {"2.9", 'l', L{2}, nullptr},
        {"\"9223372036854775807\"", 'l', L{std::numeric_limits<L>::max()}, nullptr},
        {"1e30", 'l', L{0}, "Parse long fail.: 1e+30"},
        {"\"abc\"", 'l', L{0}, "Parse long fail.: abc"},
        {"\"\"", 'l', L{0}, "Parse long fail. Json is empty."},
        {"2.5", 'd', 2.5, nullptr},
        {"3", 'd', 3.0, nullptr},
        {"\"2.5\"", 'd', 2.5, nullptr},
        {"5000000000", 'd', 5e9, nullptr},
        {"\"x\"", 'd', 0.0, "Double parse fail.: x"},
        {"\"\"", 'd', 0.0, "Parse double fail. Json is empty."},
        {"true", 'd', 0.0, "Double parse fail.: True"},
        {"\"text\"", 's', std::string("text"), nullptr},
        {"12", 's', std::string("12"), nullptr},
        {"1.5", 's', std::string("1.5"), nullptr},
        {"true", 's', std::string("True"), nullptr},
        {"false", 's', std::string("False"), nullptr},
        {"[1,2]", 's', std::string(""), nullptr},
        {"null", 's', std::string(""), nullptr},
        {"true", 'b', true, nullptr},
        {"false", 'b', false, nullptr},
        {"\"TRUE\"", 'b', true, nullptr},
        {"\"yes\"", 'b', false, nullptr},
        {"1", 'b', false, nullptr},
        {"null", 'b', false, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(1, c.reader) + " of " + c.member);
        // Without this the counts would add up across rows: the int reader logs the same line for
        // 1.5 as text and as a number, so the second row would see 2.
        ClearLogs();
        Json json = Json::parse(std::string("{\"v\":") + c.member + "}");
        EXPECT_EQ(Read(json, c.reader), c.expected);
        if (c.logged) {
            EXPECT_EQ(Logged(c.logged), 1);
        } else {
            EXPECT_EQ(Logged("[JsonUtils]"), 0);
        }
    }
}

// The table checks one line per row, so the empty string, for which the double reader logs two,
// has its own test.
TEST_F(JsonUtilsTest, EmptyTextLogsBothDoubleLines) {
    JsonUtils::ToDouble(Json(""));
    EXPECT_EQ(Logged("Parse double fail. Json is empty."), 1);
    EXPECT_EQ(Logged("Double parse fail.: "), 1);
}

TEST_F(JsonUtilsTest, DefaultsWhenTheMemberIsNotThere) {
    // Three of these texts are not objects at all and one is an object without the member. Both
    // situations give the caller's default, and neither logs anything.
    for (const char* text : {"[1,2]", "null", "{\"other\":1}", "5"}) {
        SCOPED_TRACE(text);
        Json json = Json::parse(text);
        EXPECT_EQ(JsonUtils::GetInt(json, "v", 7), 7);
        EXPECT_EQ(JsonUtils::GetLong(json, "v", 8), 8);
        EXPECT_EQ(JsonUtils::GetFloat(json, "v", 1.5f), 1.5f);
        EXPECT_EQ(JsonUtils::GetString(json, "v", "d"), "d");
        EXPECT_TRUE(JsonUtils::GetBool(json, "v", true));
        EXPECT_TRUE(JsonUtils::GetJson(json, "v").is_null());
        EXPECT_TRUE(JsonUtils::GetArray(json, "v").empty());
    }
    // A reply without "ret" gives the smallest 32-bit integer, so it can't be mistaken for a reply
    // whose code is 0.
    EXPECT_EQ(JsonUtils::GetRequestRet(Json::parse(R"({"msg":"ok"})")), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(JsonUtils::GetRequestRet(Json::parse(R"({"ret":0})")), 0);
    EXPECT_EQ(Logged("[JsonUtils]"), 0);
}

TEST_F(JsonUtilsTest, ArraysAndMemberOrder) {
    Json json = JsonUtils::ParseJson(R"({"z":1,"list":[3,"4"],"a":{"k":true},"s":"x"})");
    const Json& list = JsonUtils::GetArray(json, "list");
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(JsonUtils::ToInt(list[1]), 4);
    EXPECT_TRUE(JsonUtils::GetBool(JsonUtils::GetJson(json, "a"), "k"));
    // A member that exists but is no array also gives an empty array, but this time with a log
    // line, unlike a missing member.
    EXPECT_TRUE(JsonUtils::GetArray(json, "s").empty());
    EXPECT_EQ(Logged("This json is not a array."), 1);
    EXPECT_EQ(json.begin().key(), "z");  // members keep the server's order
    std::vector<std::string> keys;
    Extensions::ForEach(json.items(), [&](const auto& item) { keys.push_back(item.key()); });
    // Sorted keys would read a, list, s, z, so this order proves that the parsed text's own order
    // is kept.
    EXPECT_EQ(keys, (std::vector<std::string>{"z", "list", "a", "s"}));
}

TEST_F(JsonUtilsTest, ParsingFailsSoftly) {
    // Empty text gives null silently, while text that breaks off gives null and one log line.
    EXPECT_TRUE(JsonUtils::ParseJson("").is_null());
    EXPECT_EQ(Logged("Parse json fail"), 0);
    EXPECT_TRUE(JsonUtils::ParseJson("{\"a\":").is_null());
    EXPECT_EQ(Logged("Parse json fail : "), 1);
    // Nesting past the parse's depth limit is refused the same way, not thrown.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    EXPECT_TRUE(JsonUtils::ParseJson(deep).is_null());
    EXPECT_EQ(Logged("Parse json fail : JSON nested deeper than"), 1);

    const engine::test::TempDir dir("core-services-json");
    const auto path = dir / "test.json";
    EXPECT_TRUE(JsonUtils::ReadFromPath(path.string()).is_null());
    // The stream is a temporary, destroyed at the end of this statement, so the text is flushed
    // and the file closed before the next line reads it.
    std::ofstream(path) << R"({"ret":3})";
    EXPECT_EQ(JsonUtils::GetRequestRet(JsonUtils::ReadFromPath(path.string())), 3);
}

TEST(JsonPrettyPrinterTest, IndentsOutsideStrings) {
    // The string holds commas, a colon, brackets and escaped quotes that must not trigger
    // indentation. It ends in an escaped backslash, so the quote after it closes the string and is
    // not itself escaped.
    const std::string text = R"({"list":[1,2],"s":"a,b:{c}[d] \"q,\" \\"})";
    const std::string expected =
        "{\n"
        "    \"list\": [\n"
        "        1,\n"
        "        2\n"
        "    ],\n"
        "    \"s\": \"a,b:{c}[d] \\\"q,\\\" \\\\\"\n"
        "}";
    EXPECT_EQ(JsonPrettyPrinter::FormatJson(text), expected);
}

TEST(JsonPrettyPrinterTest, KeepsLineBreaksAndCanBeSwitchedOff) {
    // The line break already in the input is kept in addition to the one the formatter adds after
    // the brace, which leaves a line of four spaces between them.
    EXPECT_EQ(JsonPrettyPrinter::FormatJson("{\n\"a\":1}"), "{\n    \n\"a\": 1\n}");
    JsonPrettyPrinter::enabled = false;
    EXPECT_EQ(JsonPrettyPrinter::FormatJson("{\"a\":1}"), "{\"a\":1}");
    // The switch is static and outlives this test, so it has to be set back or later formatting in
    // the same process would return its input unchanged.
    JsonPrettyPrinter::enabled = true;
}

}  // namespace
}  // namespace game::test
