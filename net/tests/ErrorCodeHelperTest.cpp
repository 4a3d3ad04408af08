// Server return codes as localised messages, and the default error handling.

#include <gtest/gtest.h>

#include <limits>

#include "net/ErrorCodeHelper.h"
#include "net/tests/NetFixture.h"

namespace game::test {
namespace {

// Gives the three network texts different values, so a test can tell that one of them was used and
// not a code's own message. Tests add texts for single codes to texts_ and read the outcome from
// serviceTips_ and the log. Whatever a loop adds it must erase again, or the next case would find
// it.
class ErrorCodeHelperTest : public NetTest {
protected:
    void SetUp() override {
        NetTest::SetUp();
        texts_["Common.badNetworks0"] = "Net A";
        texts_["Common.badNetworks1"] = "Net B";
        texts_["Common.badNetworks2"] = "Net C";
    }
    // Accepts any of the three texts, as the tests do not fix which one is picked. With the suffix
    // "(100018)", "Net B(100018)" matches and plain "Net B" does not.
    static bool IsNetworkText(const std::string& text, const std::string& suffix) {
        return text == "Net A" + suffix || text == "Net B" + suffix || text == "Net C" + suffix;
    }
};

TEST_F(ErrorCodeHelperTest, KeysTryTheDisplayNameThenTheDecimal) {
    EXPECT_EQ(ErrorCodeHelper::GetErrorMessageKey(100018), "E.ELessMoney");
    // A code without a display name uses its decimal form, minus sign included.
    EXPECT_EQ(ErrorCodeHelper::GetErrorMessageKey(std::numeric_limits<std::int32_t>::min()), "E.-2147483648");

    struct Case {
        std::map<std::string, std::string> texts;
        // Absent means no message was found, which is not the same as a message that is found but
        // empty.
        std::optional<std::string> withoutDefault;
    };
    // An empty text under the display name is passed over and the decimal key is tried. An empty
    // text under the decimal key is returned as it is, because no key is left to try.
    for (const Case& c : {Case{{{"E.ELessMoney", "Coins!"}}, "Coins!"}, Case{{{"E.100018", "By number"}}, "By number"},
                          Case{{{"E.ELessMoney", ""}, {"E.100018", "By number"}}, "By number"},
                          Case{{{"E.ELessMoney", ""}}, std::nullopt},
                          Case{{{"E.ELessMoney", ""}, {"E.100018", ""}}, std::string()}, Case{{}, std::nullopt}}) {
        for (auto& [k, v] : c.texts) texts_[k] = v;
        EXPECT_EQ(ErrorCodeHelper::GetErrorMessage(100018, false), c.withoutDefault);
        auto withDefault = ErrorCodeHelper::GetErrorMessage(100018, true);
        ASSERT_TRUE(withDefault);
        // An absent message and an empty one both end in a network text with the code added, so a
        // player does not see a blank tip.
        if (c.withoutDefault && !c.withoutDefault->empty())
            EXPECT_EQ(*withDefault, *c.withoutDefault);
        else
            EXPECT_TRUE(IsNetworkText(*withDefault, "(100018)")) << *withDefault;
        for (auto& [k, v] : c.texts) texts_.erase(k);
    }
}

TEST_F(ErrorCodeHelperTest, DefaultHandlingShowsATipAndLogsTheCode) {
    texts_["E.ELessMoney"] = "Not enough coins";
    ErrorCodeHelper::ProcessErrorCodeGenerally(100018, "UnionRequest");
    EXPECT_EQ(serviceTips_, std::vector<std::string>{"Not enough coins"});
    EXPECT_EQ(Logged(" UnionRequest ErrorCode:100018"), 1);

    serviceTips_.clear();
    ErrorCodeHelper::ProcessErrorCodeGenerally(100019);
    ASSERT_EQ(serviceTips_.size(), 1u);
    EXPECT_TRUE(IsNetworkText(serviceTips_[0], "(100019)")) << serviceTips_[0];
    EXPECT_EQ(Logged("  ErrorCode:100019"), 1);  // no prefix: two spaces
}

TEST_F(ErrorCodeHelperTest, ParametersFillTheMessageAndBadPatternsShowAsText) {
    texts_["E.ELessMoney"] = "At most {0} sets";
    const FormatArg one[] = {FormatArg(3)};
    ErrorCodeHelper::ProcessErrorCodeGenerally(100018, {}, one);
    // Index 1 is out of range for a single argument, and the last brace is not closed. The pattern
    // is then shown as written, with no part filled in.
    texts_["E.ELessMoney"] = "At most {1} sets {";
    ErrorCodeHelper::ProcessErrorCodeGenerally(100018, {}, one);
    EXPECT_EQ(serviceTips_, (std::vector<std::string>{"At most 3 sets", "At most {1} sets {"}));
}

TEST_F(ErrorCodeHelperTest, WithoutAnyTextAReadableTextIsShownWithTheCode) {
    // This also removes the network texts set by the fixture, so only the built-in text is left.
    texts_.clear();
    ErrorCodeHelper::ProcessErrorCodeGenerally(100018, "P");
    EXPECT_EQ(serviceTips_, std::vector<std::string>{std::string(ErrorCodeHelper::FallbackText) + "(100018)"});
    EXPECT_EQ(Logged(" P ErrorCode:100018"), 1);
}

TEST_F(ErrorCodeHelperTest, EachFailureShowsOneTipWithTheCodeASupportDeskCanLookUp) {
    struct Case {
        std::int32_t code;
        std::map<std::string, std::string> texts;  // beside the network texts
        std::string suffix;                        // after the network text
    };
    // The smallest integer stands for a missing code, so its tip has no number, though the log
    // still shows it. The other codes appear in brackets after the network text. The empty entries
    // must count as no text.
    const Case cases[] = {
        {std::numeric_limits<std::int32_t>::min(), {}, ""},  // a reply that carried no code
        {10003, {{"E.10003", ""}}, "(10003)"},               // a build refused, its text empty
        {100019, {}, "(100019)"},                            // a code no pack knows
        {-2, {{"E.-2", ""}}, "(-2)"},
    };
    for (const Case& c : cases) {
        for (auto& [k, v] : c.texts) texts_[k] = v;
        // Tips and log lines are cleared for each case, since the checks below expect exactly one
        // of each.
        serviceTips_.clear();
        logs_.clear();
        ErrorCodeHelper::ProcessErrorCodeGenerally(c.code, "Req");
        ASSERT_EQ(serviceTips_.size(), 1u) << c.code;
        EXPECT_TRUE(IsNetworkText(serviceTips_[0], c.suffix)) << serviceTips_[0];
        EXPECT_EQ(Logged(" Req ErrorCode:" + std::to_string(c.code)), 1) << "the code is in the log";
        for (auto& [k, v] : c.texts) texts_.erase(k);
    }
}

TEST_F(ErrorCodeHelperTest, OnlyListedCodesAreHandled) {
    texts_["E.ELessMoney"] = "Not enough coins";
    // A null list handles nothing, just like a list that lacks the code. It does not mean that all
    // codes are handled.
    ErrorCodeHelper::ProcessErrorCodeGenerallyOn(100018, nullptr);
    const std::vector<std::int32_t> others{1, 2};
    ErrorCodeHelper::ProcessErrorCodeGenerallyOn(100018, &others);
    EXPECT_TRUE(serviceTips_.empty());
    EXPECT_EQ(Logged("ErrorCode:"), 0);
    const std::vector<std::int32_t> listed{100018};
    ErrorCodeHelper::ProcessErrorCodeGenerallyOn(100018, &listed);
    EXPECT_EQ(serviceTips_.size(), 1u);
}

}  // namespace
}  // namespace game::test
