/*
 * Turns small JSON tables into bytes and parses those bytes back with the generated protobuf
 * classes, so a container or field name that the two sides spell differently shows up as a lost
 * value. The string given to EncodeTable selects the message to encode, while EncodeMessage is
 * given the message name itself. The tests share no state and can run in any order. The last one
 * covers input that has to be refused with an exception.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "tools/tablegen/TableGen.h"
#include "table.pb.h"

namespace {

// The single price entry is an empty object, so a nested message with no fields set has to be
// accepted as well.
TEST(TableGenTest, EncodesTheContainerTheClientDecodesTheKeyInto) {
    const std::string bytes =
        tablegen::EncodeTable("Planet.bytes", R"({"ary": [{"planetId": 3, "buildingNum": 5, "price": [{}]}]})");
    pb::PlanetConfigAry table;
    // Protobuf skips fields it does not know and also parses empty input, so a successful parse
    // alone proves little. The row count and the values below show that the rows arrived.
    ASSERT_TRUE(table.ParseFromString(bytes));
    ASSERT_EQ(table.ary_size(), 1);
    EXPECT_EQ(table.ary(0).planetid(), 3u);
    EXPECT_EQ(table.ary(0).buildingnum(), 5u);
}

TEST(TableGenTest, TheTrackingPromptTableSpellsItsContainerWithACapital) {
    const std::string bytes = tablegen::EncodeTable(
        "TrackingPreAuthority.bytes",
        R"({"Ary": [{"type": 4, "popType": 2, "picPath": "Pic", "descriptionKey": "Text", "popLimit": 3, "popInterval": 1}]})");
    pb::TrackingPreAuthorityConfigAry table;
    ASSERT_TRUE(table.ParseFromString(bytes));
    ASSERT_EQ(table.ary_size(), 1);
    EXPECT_EQ(table.ary(0).type(), 4);
    EXPECT_EQ(table.ary(0).poptype(), 2);
    EXPECT_EQ(table.ary(0).descriptionkey(), "Text");
    EXPECT_EQ(table.ary(0).popinterval(), 1);
}

// Both rows carry PetID 3, so the id is no unique key here: the rows must be neither merged nor
// reordered, and 5400 has to come out before 3600.
TEST(TableGenTest, ThePetTrialCardTableKeepsItsRowsInFileOrder) {
    const std::string bytes = tablegen::EncodeTable(
        "PetExperienceCard.bytes",
        R"({"ary": [{"PetID": 3, "PetExperienceTime": 5400, "PetExperienceTimeLimit": 7200, "PetExperienceLevel": 2,
                     "Reward": [{"type": "petExp", "num": 10}]},
                    {"PetID": 3, "PetExperienceTime": 3600}]})");
    pb::PetExperienceCardConfigAry table;
    ASSERT_TRUE(table.ParseFromString(bytes));
    ASSERT_EQ(table.ary_size(), 2);
    EXPECT_EQ(table.ary(0).petexperiencetime(), 5400);
    EXPECT_EQ(table.ary(0).petexperiencetimelimit(), 7200);
    EXPECT_EQ(table.ary(0).reward(0).type(), "petExp");
    EXPECT_EQ(table.ary(1).petexperiencetime(), 3600);
}

TEST(TableGenTest, TheShareSwitchTableKeepsWayTextsAndMainTypes) {
    const std::string bytes = tablegen::EncodeTable(
        "ShareSwitch.bytes",
        R"({"ary": [{"type": "InviteShare", "way": "1|2|3", "canReward": 1, "mainType": 0, "reportId": 6},
                    {"type": "sendHeart", "way": "1", "mainType": 1, "openIslandId": 2, "shareLimit": 3}]})");
    pb::ShareSwitchConfigAry table;
    ASSERT_TRUE(table.ParseFromString(bytes));
    ASSERT_EQ(table.ary_size(), 2);
    // The way text stays one string with its bars; splitting it is not the encoder's work.
    EXPECT_EQ(table.ary(0).way(), "1|2|3");
    EXPECT_EQ(table.ary(0).canreward(), 1);
    EXPECT_EQ(table.ary(0).reportid(), 6);
    // Read from the second row, where the value is 1: the 0 of the first row would look the same
    // as an unset number.
    EXPECT_EQ(table.ary(1).maintype(), 1);
    EXPECT_EQ(table.ary(1).openislandid(), 2);
    EXPECT_EQ(table.ary(1).sharelimit(), 3);
}

TEST(TableGenTest, GroupMembersUseTheGroupContainer) {
    // The key carries a trailing 7, yet the bytes parse as the one WheelEventLevels message, which
    // has no number in its name.
    const std::string bytes = tablegen::EncodeTable("WheelEventLevels7.bytes", R"({"ary": [{"id": 1, "level": 2}]})");
    pb::WheelEventLevelsConfigAry table;
    ASSERT_TRUE(table.ParseFromString(bytes));
    EXPECT_EQ(table.ary(0).level(), 2u);
}

TEST(TableGenTest, NamedMessageForKeysOutsideTheTable) {
    const std::string bytes =
        tablegen::EncodeMessage("pb.ClientGeneralConfigAry", R"({"ary": [{"key": "A", "value": "1"}]})");
    pb::ClientGeneralConfigAry table;
    ASSERT_TRUE(table.ParseFromString(bytes));
    EXPECT_EQ(table.ary(0).value(), "1");
}

// One input for each way to fail: an unknown key, an unknown field, text in a number field and
// JSON that breaks off.
TEST(TableGenTest, RefusesWhatDoesNotFit) {
    const struct {
        const char* key;
        const char* json;
    } cases[] = {
        {"Unknown.bytes", R"({"ary": []})"},
        {"Planet.bytes", R"({"ary": [{"noSuchField": 1}]})"},
        {"Planet.bytes", R"({"ary": [{"planetId": "many"}]})"},
        {"Planet.bytes", R"({"ary": [)"},
    };
    // A failed expectation does not end the loop, and the streamed JSON tells which case it was.
    // An exception of a type not derived from runtime_error fails the case too.
    for (const auto& c : cases) EXPECT_THROW(tablegen::EncodeTable(c.key, c.json), std::runtime_error) << c.json;
    EXPECT_THROW(tablegen::EncodeMessage("pb.NoSuchMessage", "{}"), std::runtime_error);
}

}  // namespace
