// Profile cards: the rank shown, reading a reply (with and without "profile" and "sex"),
// and the update form's order and omissions.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/EventCenter.h"
#include "core/WWWForm.h"
#include "core/tests/services/ServicesFixture.h"
#include "features/social/UserCardData.h"

namespace game::test {
namespace {

// Checks UserCardData as plain data, with no server: a card is filled by hand or by Init from
// parsed JSON, then read back through its fields, HaveRank, Rank and MakeForm. The replies in the
// second test go into the same card one after another, so expectations there also depend on what
// earlier replies left behind.
class UserCardDataTest : public ServicesTest {};

TEST_F(UserCardDataTest, RankShown) {
    struct Case {
        int country, province;
        UserCardData::UserRank rank;
        int shown;
    };
    // A country rank from 1 to 50 wins over a province rank, so 1 with 70 shows 1. At 51 it no
    // longer counts and the province rank is looked at, where 51 and 100 count but 30 and 101 do
    // not.
    for (const Case& c : std::vector<Case>{{50, 0, UserCardData::UserRank::Country, 50},
                                           {1, 70, UserCardData::UserRank::Country, 1},
                                           {51, 51, UserCardData::UserRank::Province, 51},
                                           {0, 100, UserCardData::UserRank::Province, 100},
                                           {0, 30, UserCardData::UserRank::None, 0},
                                           {0, 101, UserCardData::UserRank::None, 0}}) {
        UserCardData card;
        card.countryRank = c.country;
        card.provinceRank = c.province;
        EXPECT_EQ(card.HaveRank(), c.rank) << c.country << "/" << c.province;
        EXPECT_EQ(card.Rank(), c.shown);
    }
}

TEST_F(UserCardDataTest, ReadingAReply) {
    int raised = 0;
    EventCenter::AddListener(EventNames::UserCardDataBack, [&] { ++raised; }, this);
    UserCardData card;
    card.address = "kept";
    // "profile" is an array here, which counts as no profile: no IsDataBack and no event, while
    // rank, family and report limit are still read. The "9" shows that a number sent as text is
    // accepted.
    card.Init(Json::parse(R"({"rank": {"local": 3, "world": "9"}, "family": {"familyName": "Reef", "icon": 4},
                              "chatReportLimit": 5, "profile": []})"));
    EXPECT_FALSE(card.IsDataBack);
    EXPECT_EQ(raised, 0);
    EXPECT_EQ(card.countryRank, 9);
    EXPECT_EQ(card.unionName, "Reef");
    EXPECT_EQ(card.ChatReportLimitNum, 5);

    card.Init(Json::parse(R"({"profile": {"star": 12, "signature": "hi", "constellation": 4, "platNum": "77",
                                          "sex": "x"}})"));
    EXPECT_TRUE(card.IsDataBack);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(card.address, "kept");  // no "address" member: unchanged
    // The "x" reads as 1, the value that MakeForm writes as "f".
    EXPECT_EQ(card.gender, 1);
    EXPECT_EQ(card.StarNum, 12);
    card.Init(Json::parse(R"({"profile": {"sex": "m", "address": "Lisbon"}})"));
    EXPECT_EQ(card.gender, 0);
    EXPECT_EQ(card.Location(), "Lisbon");
    card.Init(Json::parse(R"({"profile": {}})"));  // no "sex" and no chat record: kept
    EXPECT_EQ(card.gender, 0);
}

TEST_F(UserCardDataTest, UpdateFormOrderAndOmissions) {
    using Fields = std::vector<std::pair<std::string, std::string>>;
    UserCardData card;
    // An untouched card sends only its constellation: empty texts are left out, and passing false
    // leaves out "sex".
    EXPECT_EQ(UserCardData::MakeForm(card, false)->fields(), (Fields{{"constellation", "0"}}));
    card.signature = "hello";
    card.address = "Porto";
    card.constellation = 7;
    card.socialCount = "123";
    card.gender = 1;
    // Compared as a list of pairs, so the order counts too. socialCount goes out under the name
    // "platNum".
    EXPECT_EQ(UserCardData::MakeForm(card, true)->fields(),
              (Fields{{"sex", "f"}, {"signature", "hello"}, {"address", "Porto"}, {"constellation", "7"}, {"platNum", "123"}}));
    card.gender = 0;
    card.signature.clear();
    EXPECT_EQ(UserCardData::MakeForm(card, true)->fields(),
              (Fields{{"sex", "m"}, {"address", "Porto"}, {"constellation", "7"}, {"platNum", "123"}}));
}

}  // namespace
}  // namespace game::test
