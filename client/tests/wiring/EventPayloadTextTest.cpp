/*
 * Checks that EventPayloadText::Of turns a std::any payload into text, with enums registered first
 * and an unknown type giving an empty string.
 */
#include <gtest/gtest.h>

#include <any>
#include <cstdint>
#include <string>

#include "client/EventPayloadText.h"

namespace test_payload {
enum class Phase : std::int32_t { Idle = 0, Busy = 1 };
// Has neither an EnumInfo nor a naming function, so A must come out as its value, 3.
enum class Unnamed : std::int32_t { A = 3 };
enum class Own : std::int32_t { Off = 0, On = 1 };
std::string_view OwnName(Own value) { return value == Own::On ? "On" : "Off"; }
}  // namespace test_payload

// A specialisation must stand in a namespace that encloses pivotra, so it cannot move into
// game::test, and it must come before RegisterEnum<Phase> uses it.
template <>
struct pivotra::EnumInfo<test_payload::Phase> {
    static constexpr EnumMember<test_payload::Phase> members[] = {{test_payload::Phase::Idle, "Idle"},
                                                                  {test_payload::Phase::Busy, "Busy"}};
};

namespace game::test {
namespace {

struct Thing {};

TEST(EventPayloadText, PayloadsReadAsAScriptWouldWriteThem) {
    using test_payload::Phase;
    // A std::any matches its exact stored type, so an enum is not found as the std::int32_t
    // beneath it; each one is registered before the loop reads it.
    EventPayloadText::RegisterEnum<Phase>();
    EventPayloadText::RegisterEnum<test_payload::Unnamed>();
    EventPayloadText::RegisterEnum<test_payload::Own>(&test_payload::OwnName);
    const struct {
        std::any payload;
        const char* text;
    } cases[] = {
        {std::any(), ""},
        {std::any(42), "42"},
        {std::any(std::int64_t{-7}), "-7"},
        {std::any(true), "true"},
        {std::any(std::string("Gift code")), "Gift code"},
        {std::any(static_cast<const char*>("tip")), "tip"},
        {std::any(Phase::Busy), "Busy"},
        {std::any(test_payload::Unnamed::A), "3"},  // a member without a name: its number
        {std::any(test_payload::Own::On), "On"},    // named by its own function
        {std::any(Thing{}), ""},                    // unregistered: no text, never a throw
    };
    for (const auto& c : cases) EXPECT_EQ(EventPayloadText::Of(c.payload), c.text) << c.text;
}

}  // namespace
}  // namespace game::test
