/*
 * Checks how the guide's configuration tables turn into records. A test hands Tables two JSON
 * texts, which become the source GuideConfig reads by path, and then looks rows up through
 * GuideConfig::Instance(). The source has to be set before the lookup, as the expectations are
 * about the tables just given. The last test leaves the source out and drives the records
 * directly, from JSON in to JSON and text out.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/ProcessState.h"
#include "features/guide/GuideConfig.h"

namespace game::test {
namespace {

class GuideConfigTest : public ::testing::Test {
protected:
    void TearDown() override { ProcessState::ResetAll(); }
    // The lambda copies both texts because it goes on being called after this function has
    // returned. The guide table is fixed at two entries, and other paths read as empty text.
    static void Tables(std::string dialogs, std::string targets) {
        GuideConfig::SetSource([dialogs, targets](const std::string& path) -> std::string {
            if (path == "GuideConfig/dialogConfig") return dialogs;
            if (path == "GuideConfig/targetConfig") return targets;
            if (path == "GuideConfig/guideConfig") return R"({"_d": [{"id": 1}, {"id": 2}]})";
            return {};
        });
    }
};

struct TargetRowCase {
    const char* name;
    const char* row;
    bool maskImageType;
    bool isNeedWin;
    float scaleX;
    const char* targetWin;
};

TEST_F(GuideConfigTest, TargetRowsReadTheirKeysWithDefaults) {
    // A flag is true only for 1, so 2 reads false rather than "not zero". Numbers may also come as
    // text: "2.5" gives 2.5 and "1" sets the flag. A missing key gives 0, false or empty text.
    const std::vector<TargetRowCase> cases = {
        {"flags of 1", R"({"targetid": 2, "maskImageType": 1, "iswin": 1, "scaleX": 1.5, "targetwin": "UIBuild"})", true,
         true, 1.5f, "UIBuild"},
        {"flags of 2 read false", R"({"targetid": 2, "maskImageType": 2, "iswin": 2, "scaleX": 1})", false, false, 1, ""},
        {"iswin missing reads false", R"({"targetid": 2})", false, false, 0, ""},
        {"a number written as text", R"({"targetid": "2", "scaleX": "2.5", "iswin": "1"})", false, true, 2.5f, ""},
    };
    for (const TargetRowCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The case's row is spliced in as the table's only target. Each row carries targetid 2,
        // the number of BuildButton, so the lookup below finds it. Each pass sets a new source and
        // expects the next Instance() to answer from it.
        Tables(R"({"dialog": []})", std::string(R"({"target": [)") + c.row + "]}");
        auto item = GuideConfig::Instance().GetTargetConfigItem(GuideTargetID::BuildButton);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->MaskImageType, c.maskImageType);
        EXPECT_EQ(item->IsNeedWin, c.isNeedWin);
        EXPECT_FLOAT_EQ(item->ScaleX, c.scaleX);
        EXPECT_EQ(item->TargetWin, c.targetWin);
    }
    EXPECT_TRUE(TargetConfigItem().IsNeedWin);  // a record without a row watches its window
}

TEST_F(GuideConfigTest, TheFirstRowOfAnIdWinsAndUnknownIdsFindNothing) {
    // The second row for id 7 has a display of 2 and the first has none. A Dislay of 0 below
    // therefore shows that the later row is dropped whole, not merged into the gaps of the first.
    Tables(R"({"dialog": [{"id": 7, "content": "A.First", "type": 3}, {"id": 7, "content": "A.Second", "display": 2},
                          {"id": 8, "content": "A.Timed", "display": 1.5}]})",
           R"({"target": [{"targetid": 1, "scaleX": 1}, {"targetid": 1, "scaleX": 9}]})");
    GuideConfig& config = GuideConfig::Instance();
    ASSERT_NE(config.GetDialogConfigItem(7), nullptr);
    EXPECT_EQ(config.GetDialogConfigItem(7)->Context, "A.First");
    EXPECT_EQ(config.GetDialogConfigItem(7)->type, GuideID::Story);
    EXPECT_EQ(config.GetDialogConfigItem(7)->Dislay, 0);  // until the player taps
    EXPECT_FLOAT_EQ(config.GetDialogConfigItem(8)->Dislay, 1.5f);
    EXPECT_EQ(config.GetDialogConfigItem(9), nullptr);
    EXPECT_FLOAT_EQ(config.GetTargetConfigItem(GuideTargetID::Wheel)->ScaleX, 1);
    // An id without a row gives null, so callers have to check before they read a field.
    EXPECT_EQ(config.GetTargetConfigItem(GuideTargetID::Money), nullptr);
    EXPECT_EQ(config.GetGuideInfos().size(), 2u);
}

TEST_F(GuideConfigTest, AMissingOrBrokenTableLeavesItsMapEmpty) {
    // Neither text yields a table, and the error must stay inside the loading: the maps are empty
    // and nothing is thrown at the caller.
    Tables("", "{not json");
    GuideConfig& config = GuideConfig::Instance();
    EXPECT_TRUE(config.Dialogs().empty());
    EXPECT_TRUE(config.Targets().empty());
}

TEST_F(GuideConfigTest, RecordsWriteTheirKeysInOrder) {
    TargetConfigItem target;
    target.ParseData(Json::parse(R"({"targetid": 94, "scaleX": 1, "iswin": 1, "maskImageType": 1, "targetwin": "W"})"));
    // The input has five keys and the output nine, since fields that were not given are written
    // too. The order matters: a sorted JSON object would put "desc" first, so Json has to keep the
    // order of insertion.
    Json written = target.ConfigToJson();
    std::vector<std::string> keys;
    for (auto it = written.begin(); it != written.end(); ++it) keys.push_back(it.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"targetid", "scaleX", "scaleY", "offsetX", "offsetY", "maskImageType",
                                              "desc", "targetwin", "iswin"}));
    EXPECT_EQ(written["iswin"], 1);
    // The text form prints the enum's name, where the JSON form keeps the number 94.
    EXPECT_NE(target.ToString().find("targetid:BetMultipleButton\n"), std::string::npos);
    DialogConfigItem dialog;
    dialog.ParseData(Json::parse(R"({"id": 5, "content": "K", "type": 41, "display": 2})"));
    EXPECT_NE(dialog.ToString().find("type:Recruitment\n"), std::string::npos);
    // The display time is held as a floating-point value, so an input of 2 is written as 2.0. The
    // missing desc comes out as empty text.
    EXPECT_EQ(dialog.ConfigToJson().dump(), R"({"id":5,"content":"K","type":41,"display":2.0,"desc":""})");
}

}  // namespace
}  // namespace game::test
