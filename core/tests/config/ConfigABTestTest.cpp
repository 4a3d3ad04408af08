/*
 * Checks how A/B tactics rewrite a decoded config table for one player. A tactic hooks a table by
 * name and carries conditions on the player; when they hold, the rows of its target change fields
 * of that table by row index and key path. The first fixture feeds JSON-built messages straight to
 * ConfigABTest, using fakes for user, island and version. The second publishes the same kind of
 * rows on the test CDN and looks at the table the configuration centre hands out.
 */
#include <gtest/gtest.h>

#include <google/protobuf/util/json_util.h>

#include "core/ConfigABTest.h"
#include "core/tests/config/ConfigFixture.h"
#include "table.pb.h"

namespace game::test {
namespace {

// T appears only in the return type, so callers must name it. By default the protobuf parser
// refuses unknown field names, so a misspelt key in a test's JSON is reported here; the check is
// not fatal, and the test goes on with whatever message it has.
template <class T>
T FromJson(const std::string& json) {
    T message;
    EXPECT_TRUE(google::protobuf::util::JsonStringToMessage(json, &message).ok()) << json;
    return message;
}

// The player is uid 12345 from "vn" on island 5, with app version 1.2.3.
class ConfigABTestTest : public DataFolderTest {
protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        user_->uid = 12345;
        user_->SetCountry("vn");
        island_->islandId = 5;
        // The fakes read the members at the moment they are called, so a test can change the uid,
        // island or version after SetUp and the next check sees it.
        test::InstallCoreFakes({
            .userData = [this] { return user_; },
            .islandData = [this] { return island_; },
            .Version = [this] { return version_; },
        });
    }

    // One open tactic on Planet with one condition, sending target "T" that sets the
    // first row's buildingNum to 9.
    bool Holds(int type, const std::string& strValue) {
        // Row 1 starts at 5 and can reach 9 only through the tactic, so the final value tells
        // whether the condition held. `strValue` goes into the JSON unescaped and must not contain
        // quotes or backslashes.
        ConfigABTest ab;
        const auto tactics = FromJson<pb::ABTestV2ConfigAry>(
            R"({"ary": [{"Hook": "config:Planet", "IsOpen": 1, "Target": "T", "Conds": [{"Type": )" +
            std::to_string(type) + R"(, "StrValue": ")" + strValue + R"("}]}]})");
        const auto targets = FromJson<pb::ABTestV2TargetConfigAry>(
            R"({"ary": [{"Target": "T", "Index": 1, "Key": "buildingNum", "Value": "9"}]})");
        ab.Init(&tactics, &targets);
        auto planet = FromJson<pb::PlanetConfigAry>(R"({"ary": [{"buildingNum": 5}]})");
        // The hook "config:Planet" meets the key "Planet.bytes": the table's name is the part
        // before the extension.
        ab.Check("Planet.bytes", planet);
        return planet.ary(0).buildingnum() == 9;
    }

    // The changes of target "T" applied to a table of `name` ("Planet").
    template <class Table = pb::PlanetConfigAry>
    Table Apply(const std::string& targetRows, const std::string& tableJson, const std::string& name = "Planet") {
        // The tactic has no conditions and therefore holds for any player, which leaves the target
        // rows as the sole thing under test.
        ConfigABTest ab;
        const auto tactics = FromJson<pb::ABTestV2ConfigAry>(R"({"ary": [{"Hook": "config:)" + name +
                                                             R"(", "IsOpen": 1, "Target": "T"}]})");
        const auto targets = FromJson<pb::ABTestV2TargetConfigAry>(R"({"ary": [)" + targetRows + "]}");
        ab.Init(&tactics, &targets);
        auto table = FromJson<Table>(tableJson);
        // A change that does not fit ends the pass with a runtime_error. The table is returned
        // even then, so a test can see what was applied before the throw; an exception of another
        // type would escape and fail the test.
        try {
            ab.Check(name + ".bytes", table);
            // Set on both paths, so `failed_` describes the latest Apply.
            failed_ = false;
        } catch (const std::runtime_error&) {
            failed_ = true;
        }
        return table;
    }

    std::shared_ptr<UserData> user_ = std::make_shared<UserData>();
    std::shared_ptr<IslandData> island_ = std::make_shared<IslandData>();
    std::string version_ = "1.2.3";
    bool failed_ = false;
};

// Uid lists match whole parts ("1234" is not 12345), while the suffix form compares endings: 12345
// ends with 45. A planet range includes both ends, so 5-5 holds on island 5, and a reversed or
// malformed range holds nowhere. Version parts compare as numbers: 1.2.3 is not above 1.10 because
// 2 is less than 10, though a text comparison would say otherwise. An unknown type does not hold.
TEST_F(ConfigABTestTest, EachConditionType) {
    const struct {
        int type;
        const char* value;
        bool holds;
    } cases[] = {
        {pb::ConditionTypeAll, "", true},
        {pb::ConditionTypeInit, "", false},
        {999, "", false},
        {pb::ConditionTypeUidInArray, "1,12345,7", true},
        {pb::ConditionTypeUidInArray, "1, 12345", false},  // parts are not trimmed
        {pb::ConditionTypeUidInArray, "1234", false},
        {pb::ConditionTypeUidEndsWith, "9,45", true},
        {pb::ConditionTypeUidEndsWith, "9,", true},  // an empty part matches every uid
        {pb::ConditionTypeUidEndsWith, "44", false},
        {pb::ConditionTypePlanet, "3-7", true},
        {pb::ConditionTypePlanet, "5-5", true},
        {pb::ConditionTypePlanet, "6-9", false},
        {pb::ConditionTypePlanet, "7-3", false},
        {pb::ConditionTypePlanet, "5", false},
        {pb::ConditionTypePlanet, "3-7-9", false},
        {pb::ConditionTypePlanet, "a-9", false},
        {pb::ConditionTypeInCountry, "vn", true},
        {pb::ConditionTypeInCountry, "VN", false},
        {pb::ConditionTypeInCountry, "vn,th", false},
        {pb::ConditionTypeVersionLT, "1.3", true},
        {pb::ConditionTypeVersionLT, "1.2.3", false},
        {pb::ConditionTypeVersionLT, "1.2.3.0", true},  // a missing part ranks lower
        {pb::ConditionTypeVersionGT, "1.2", true},
        {pb::ConditionTypeVersionGT, "1.10", false},
        {pb::ConditionTypeVersionEQ, "1.2.3", true},
        {pb::ConditionTypeVersionEQ, "1.2.3.0", false},
        {pb::ConditionTypeVersionEQ, "1", false},          // not a version
        {pb::ConditionTypeVersionLT, "1.2.3.4.5", false},  // not a version
        {pb::ConditionTypeVersionGT, "1.x", false},
    };
    for (const auto& c : cases) EXPECT_EQ(Holds(c.type, c.value), c.holds) << c.type << " " << c.value;
}

// Holds builds a new ConfigABTest for each call, and the island is read through the fake: 5 lies
// within 3-7, 8 does not.
TEST_F(ConfigABTestTest, ConditionsAreJudgedWhenTheTableIsDecoded) {
    EXPECT_TRUE(Holds(pb::ConditionTypePlanet, "3-7"));
    island_->islandId = 8;
    EXPECT_FALSE(Holds(pb::ConditionTypePlanet, "3-7"));
}

// Index picks the row and Key the field within it. Rows count from 1, and so do records in a list,
// but elements of a plain number list count from 0.
TEST_F(ConfigABTestTest, PathForms) {
    const std::string planet =
        R"({"ary": [{"planetId": 1, "config": "a", "tili": {"max": 1}, "repairRateLevel": [10, 20]}, {"planetId": 2}]})";
    // "RepairRateLevel#1" is therefore the second number, 20, which becomes 25. The value " +3 "
    // shows that surrounding spaces and a plus sign are accepted for a number.
    auto p = Apply(R"({"Target": "T", "Index": 2, "Key": "planetId", "Value": "42"},
                    {"Target": "T", "Index": 1, "Key": "Config", "Value": "b c"},
                    {"Target": "T", "Index": 1, "Key": "RepairRateLevel#1", "Value": "25"},
                    {"Target": "T", "Index": 1, "Key": "Tili.max", "Value": " +3 "})",
                   planet);
    EXPECT_FALSE(failed_);
    EXPECT_EQ(p.ary(1).planetid(), 42u);
    EXPECT_EQ(p.ary(0).config(), "b c");
    EXPECT_EQ(p.ary(0).repairratelevel(1), 25u);
    EXPECT_EQ(p.ary(0).tili().max(), 3u);

    // A list of records: element n counted from 1; the element itself has no text form.
    const std::string exchange =
        R"({"ary": [{"packageId": 1, "reward": [{"type": "money", "num": 5}, {"type": "tili", "num": 6}]}]})";
    // "Reward#2.num" reaches the second record and turns 6 into -60. "reward#0.num" is skipped
    // because its name matches nothing; a matching name with record 0 would end the pass instead.
    // The value -9000000000 does not fit in 32 bits, so it also checks that a wide field is not
    // cut.
    auto e = Apply<pb::MinecraftExchangeConfigAry>(
        R"({"Target": "T", "Index": 1, "Key": "Reward#2.num", "Value": "-60"},
           {"Target": "T", "Index": 1, "Key": "Reward#1.Type", "Value": "star"},
           {"Target": "T", "Index": 1, "Key": "Reward#0", "Value": "x"},
           {"Target": "T", "Index": 1, "Key": "reward#0.num", "Value": "9"},
           {"Target": "T", "Index": 1, "Key": "PackageId", "Value": "-9000000000"})",
        exchange, "MinecraftExchange");
    EXPECT_FALSE(failed_);
    EXPECT_EQ(e.ary(0).reward(1).num(), -60);
    EXPECT_EQ(e.ary(0).reward(0).type(), "star");
    EXPECT_EQ(e.ary(0).reward(0).num(), 5);  // "reward" names no property
    EXPECT_EQ(e.ary(0).packageid(), -9000000000);
}

// A change can go wrong in two ways: it is skipped, as here, or it ends the pass, as in the next
// test. The skipped kinds are unknown names and values the field cannot take.
TEST_F(ConfigABTestTest, ChangesThatDoNothingLetTheRestApply) {
    const std::string planet = R"({"ary": [{"planetId": 1, "buildingNum": 5, "repairRate": 0.5, "tili": {"max": 1}}]})";
    // 4294967296 is 2^32, one more than an unsigned 32-bit field holds, and -1 is below its range,
    // so planetId stays 1. The float field keeps 0.5 although "0.9" is a number. The last row sets
    // handBook to 7, which proves that the pass got through all the rows before it.
    auto p = Apply(R"({"Target": "T", "Index": 1, "Key": "buildingNum", "Value": "many"},
                    {"Target": "T", "Index": 1, "Key": "noSuchField", "Value": "1"},
                    {"Target": "T", "Index": 1, "Key": "repairRate", "Value": "0.9"},
                    {"Target": "T", "Index": 1, "Key": "repairRateLevel#x", "Value": "1"},
                    {"Target": "T", "Index": 1, "Key": "Tili.max.extra", "Value": "1"},
                    {"Target": "T", "Index": 1, "Key": "Tili.noSuchField", "Value": "1"},
                    {"Target": "T", "Index": 1, "Key": "planetId", "Value": "4294967296"},
                    {"Target": "T", "Index": 1, "Key": "planetId", "Value": "-1"},
                    {"Target": "T", "Index": 1, "Key": "tili", "Value": "1"},
                    {"Target": "T", "Index": 1, "Key": "handBook", "Value": "+7"})",
                   planet);
    EXPECT_FALSE(failed_);
    EXPECT_EQ(p.ary(0).buildingnum(), 5u);
    EXPECT_FLOAT_EQ(p.ary(0).repairrate(), 0.5f);
    EXPECT_EQ(p.ary(0).planetid(), 1u);
    EXPECT_EQ(p.ary(0).tili().max(), 1u);
    EXPECT_EQ(p.ary(0).handbook(), 7u);
}

// Here the path names something real but its position or shape does not match the row.
TEST_F(ConfigABTestTest, ChangesThatDoNotFitEndThePassKeepingEarlierOnes) {
    const struct {
        const char* key;
        int index;
    } cases[] = {
        {"planetId", 0},               // row 0
        {"planetId", -1},              // before the first row
        {"planetId", 3},               // beyond the last row
        {"RepairRateLevel#2", 1},      // outside the list
        {"RepairRateLevel#-1", 1},     // outside the list
        {"repairRateLevel", 1},        // a list named as a single value
        {"Shield.max", 1},             // the record is absent in the row
        {"Price#2.buildingPrice", 1},  // outside the list of records
        {"Price#0.buildingPrice", 1},  // records count from 1
        {"Price#1.buildingPrice", 1},  // a list named as a single value
        {"PlanetId#0", 1},             // a single value named as a list
    };
    for (const auto& c : cases) {
        // The bad change stands between two good ones: buildingNum becomes 8 before it, and
        // handBook stays 0 because the pass never gets there. The table has two rows, two numbers
        // in repairRateLevel and one price record, so row 3, "#2" on the numbers and "Price#2" are
        // each just past the end.
        auto p = Apply(R"({"Target": "T", "Index": 1, "Key": "buildingNum", "Value": "8"},
                        {"Target": "T", "Index": )" +
                           std::to_string(c.index) + R"(, "Key": ")" + c.key +
                           R"(", "Value": "1"},
                        {"Target": "T", "Index": 1, "Key": "handBook", "Value": "6"})",
                       R"({"ary": [{"buildingNum": 1, "repairRateLevel": [1, 2], "price": [{}]}, {}]})");
        EXPECT_TRUE(failed_) << c.key;
        EXPECT_EQ(p.ary(0).buildingnum(), 8u) << c.key;
        EXPECT_EQ(p.ary(0).handbook(), 0u) << c.key;
    }
}

// Only a plain last name gets its first letter raised, which is why "planetId" works elsewhere. A
// name before "#" or "." must already be written with its capital; otherwise the change is skipped
// without failing the pass.
TEST_F(ConfigABTestTest, ListNamesAreMatchedAsWrittenTheLastNameTitleCased) {
    auto p = Apply(R"({"Target": "T", "Index": 1, "Key": "RepairRateLevel#0", "Value": "7"},
                    {"Target": "T", "Index": 1, "Key": "repairRateLevel#1", "Value": "8"},
                    {"Target": "T", "Index": 1, "Key": "tili.max", "Value": "8"})",
                   R"({"ary": [{"repairRateLevel": [1, 2], "tili": {"max": 1}}]})");
    EXPECT_FALSE(failed_);
    EXPECT_EQ(p.ary(0).repairratelevel(0), 7u);
    EXPECT_EQ(p.ary(0).repairratelevel(1), 2u);  // "repairRateLevel" names no property
    EXPECT_EQ(p.ary(0).tili().max(), 1u);        // nor does "tili"
}

// Each target writes its own value, so the result names the tactic that won. "Closed" is not open,
// "NoPrefix" lacks "config:", and the condition of "Other" does not hold for this player. "First"
// then sets planetId to 4, and buildingNum stays 0 because "Second" is not applied on top.
TEST_F(ConfigABTestTest, OnlyTheFirstHoldingOpenTacticApplies) {
    ConfigABTest ab;
    const auto tactics = FromJson<pb::ABTestV2ConfigAry>(R"({"ary": [
        {"Hook": "config:Planet", "IsOpen": 0, "Target": "Closed"},
        {"Hook": "Planet", "IsOpen": 1, "Target": "NoPrefix"},
        {"Hook": "config:Planet", "IsOpen": 1, "Target": "Other", "Conds": [{"Type": 103, "StrValue": "th"}]},
        {"Hook": "config:Planet", "IsOpen": 1, "Target": "First"},
        {"Hook": "config:Planet", "IsOpen": 1, "Target": "Second"}]})");
    const auto targets = FromJson<pb::ABTestV2TargetConfigAry>(R"({"ary": [
        {"Target": "Closed", "Index": 1, "Key": "planetId", "Value": "1"},
        {"Target": "NoPrefix", "Index": 1, "Key": "planetId", "Value": "2"},
        {"Target": "Other", "Index": 1, "Key": "planetId", "Value": "3"},
        {"Target": "First", "Index": 1, "Key": "planetId", "Value": "4"},
        {"Target": "Second", "Index": 1, "Key": "buildingNum", "Value": "5"}]})");
    ab.Init(&tactics, &targets);
    auto planet = FromJson<pb::PlanetConfigAry>(R"({"ary": [{}]})");
    ab.Check("Planet.bytes", planet);
    EXPECT_EQ(planet.ary(0).planetid(), 4u);
    EXPECT_EQ(planet.ary(0).buildingnum(), 0u);

    // Other tables are untouched; an index left without its table stays as it was.
    auto scene = FromJson<pb::PlanetConfigAry>(R"({"ary": [{}]})");
    // The hook must match the whole table name: "PlanetNewbie" starts with "Planet" but gets no
    // change.
    ab.Check("PlanetNewbie.bytes", scene);
    EXPECT_EQ(scene.ary(0).planetid(), 0u);
    ab.Init(nullptr, nullptr);
    auto again = FromJson<pb::PlanetConfigAry>(R"({"ary": [{}]})");
    ab.Check("Planet.bytes", again);
    EXPECT_EQ(again.ary(0).planetid(), 4u);
}

// Through the configuration centre: the A/B pair preloads first, then every table
// decoded afterwards carries this player's overrides.
class ConfigABTestCentreTest : public ConfigTest {};

// Uid 10045 ends with 45, so "Big" raises the second row's buildingNum from the published 6 to 12.
TEST_F(ConfigABTestCentreTest, UidSuffixOverrideReachesTheDecodedTable) {
    auto files = PublishStandardTables();
    Publish("ABTestV2.bytes", "AB_2.bytes", R"({"ary": [
        {"Hook": "config:Planet", "IsOpen": 1, "Target": "Big", "Conds": [{"Type": 101, "StrValue": "7,45"}]},
        {"Hook": "config:SlotBetMultiple", "IsOpen": 1, "Target": "Bet"}]})");
    Publish("ABTestV2Target.bytes", "ABT_2.bytes", R"({"ary": [
        {"Target": "Big", "Index": 2, "Key": "buildingNum", "Value": "12"},
        {"Target": "Bet", "Index": 1, "Key": "Multiple", "Value": "oops"},
        {"Target": "Bet", "Index": 9, "Key": "Multiple", "Value": "3"}]})");
    // The record maps each key to a CDN file, so the centre sees the new A/B files only after
    // these entries point to them and the record is published again.
    files["ABTestV2.bytes"] = "AB_2.bytes";
    files["ABTestV2Target.bytes"] = "ABT_2.bytes";
    PublishRecord(kRecord, files);

    // Must be set before the preload, since conditions are judged as each table is decoded.
    user_->uid = 10045;
    ConfigCenterMgr& centre = StartCentre();
    Preload(centre);
    EXPECT_TRUE(centre.IsPreLoadSuccess());
    const auto planet = ConfigCenterMgr::As<pb::PlanetConfigAry>(centre.GetConfig("Planet.bytes"));
    ASSERT_TRUE(planet);
    EXPECT_EQ(planet->ary(1).buildingnum(), 12u);
    // A failing override keeps the table loaded with what was applied before it.
    EXPECT_TRUE(centre.IsConfigLoaded("SlotBetMultiple.bytes"));
    EXPECT_EQ(Logged("Change config stream to object fail with configKey = SlotBetMultiple.bytes"), 1);

    // Another player gets the table as published.
    user_->uid = 10046;
    // The restarted centre has the tables on disk from the first run. Reading 6 here also shows
    // that the first player's 12 did not get into the stored copy.
    ConfigCenterMgr& other = RestartCentre();
    Preload(other);
    EXPECT_EQ(ConfigCenterMgr::As<pb::PlanetConfigAry>(other.GetConfig("Planet.bytes"))->ary(1).buildingnum(), 6u);
}

}  // namespace
}  // namespace game::test
