// The parser of outside JSON: nesting is counted outside strings and refused beyond the
// limit before the library parses; everything else reads as the library reads it.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/JsonParse.h"

namespace {

using engine::JsonNestingDepth;
using engine::MaxJsonDepth;

std::string Arrays(std::size_t levels) { return std::string(levels, '[') + std::string(levels, ']'); }

TEST(JsonParse, NestingIsCountedOutsideStrings) {
    const struct {
        const char* text;
        std::size_t depth;
    } cases[] = {
        {"", 0},
        {"1", 0},
        {"[]", 1},
        {"{\"a\":[1,{\"b\":{}}]}", 4},
        {"[[],[[]]]", 3},
        {"\"[[[[\"", 0},                // brackets in a string
        {"[\"\\\"[[[\"]", 1},           // an escaped quote does not end the string
        {"[\"\\\\\",[[]]]", 3},         // an escaped backslash does
        {"]]]][[", 2},                  // not JSON: closing first never goes below zero
    };
    for (const auto& c : cases) EXPECT_EQ(JsonNestingDepth(c.text), c.depth) << c.text;
}

TEST(JsonParse, TheScanStopsJustPastTheLimit) {
    EXPECT_EQ(JsonNestingDepth(Arrays(100000), 10), 11u);
    EXPECT_EQ(JsonNestingDepth(Arrays(MaxJsonDepth)), MaxJsonDepth);
}

TEST(JsonParse, NestingAtTheLimitParsesAndBeyondIsRefused) {
    EXPECT_NO_THROW(engine::ParseJson<nlohmann::json>(Arrays(MaxJsonDepth)));
    for (std::size_t levels : {MaxJsonDepth + 1, std::size_t{100000}}) {
        EXPECT_THROW(engine::ParseJson<nlohmann::ordered_json>(Arrays(levels)), engine::JsonDepthError) << levels;
        std::string error;
        const auto value = engine::TryParseJson<nlohmann::json>(Arrays(levels), &error);
        EXPECT_TRUE(value.is_discarded());
        EXPECT_EQ(error, "JSON nested deeper than " + std::to_string(MaxJsonDepth) + " levels");
    }
}

TEST(JsonParse, TextThatIsNotJsonFailsAsTheLibrarySaysWithoutQuotingIt) {
    EXPECT_THROW(engine::ParseJson<nlohmann::json>("{\"secret"), nlohmann::json::parse_error);
    std::string error;
    EXPECT_TRUE(engine::TryParseJson<nlohmann::ordered_json>("{\"secret", &error).is_discarded());
    EXPECT_EQ(error.rfind("not JSON (at byte ", 0), 0u) << error;
    EXPECT_EQ(error.find("secret"), std::string::npos);
}

TEST(JsonParse, GoodTextReadsAsTheLibraryReadsIt) {
    const auto ordered = engine::ParseJson<nlohmann::ordered_json>(R"({"b":1,"a":[true,null,"x"]})");
    EXPECT_EQ(ordered.dump(), R"({"b":1,"a":[true,null,"x"]})");
    EXPECT_EQ(engine::TryParseJson<nlohmann::json>("  42 "), 42);
}

}  // namespace
