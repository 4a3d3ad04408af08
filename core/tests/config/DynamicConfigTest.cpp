/*
 * Checks how DynamicConfig answers from built-in defaults and then from the rows of a downloaded
 * table. Load publishes the tables and a record naming them, preloads that record through the
 * centre and runs LoadConfig; the getters are static, so the tests read them directly afterwards.
 * What LoadConfig passes on is caught by the fakes for the bundle cache and timeout, an event
 * counter and the tips list of the base fixture.
 */
#include <gtest/gtest.h>

#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/tests/TestTexts.h"
#include "core/tests/config/ConfigFixture.h"

namespace game::test {
namespace {

using K = DynamicConfigKeys;

class DynamicConfigTest : public ConfigTest {
protected:
    void SetUp() override {
        ConfigTest::SetUp();
        test::SetKeysAsTexts({"Common.LoadConfigFail"});
        EventCenter::AddListener(EventNames::OnSetupDynamicConfig, {this, &DynamicConfigTest::OnSetup}, this);
        // Adds to the answers ConfigTest installed rather than replacing the set: the version, CDN
        // address and tip answers are still needed below.
        test::InstallCoreFakes({.SetBundleCacheMaximum = [this](std::int64_t bytes) { cacheMaximum_ = bytes; },
                              .SetBundleProgressTimeout = [this](float seconds) { progressTimeout_ = seconds; }});
    }
    void OnSetup() { ++setups_; }

    // Loads the settings from a "ClientGeneral.bytes" with these rows (none: no table).
    void Load(const char* rowsJson) {
        auto files = PublishStandardTables();
        if (rowsJson) {
            Publish("ClientGeneral.bytes", "CG_1.bytes", std::string(R"({"ary": )") + rowsJson + "}");
            files["ClientGeneral.bytes"] = "CG_1.bytes";
        }
        // The record must be up before the centre asks for it. Without rows it does not name
        // ClientGeneral.bytes, which is how a missing table is played.
        PublishRecord(kRecord, files);
        ConfigCenterMgr& centre = StartCentre();
        Preload(centre);
        Run(centre, DynamicConfig::LoadConfig());
    }

    int setups_ = 0;
    // Starts at a value no test expects, so a match shows that the setting was really passed on.
    std::int64_t cacheMaximum_ = -1;
    float progressTimeout_ = -1;
};

TEST_F(DynamicConfigTest, DefaultsAnswerBeforeTheTable) {
    EXPECT_EQ(DynamicConfig::GetInt(K::ReloginTime), 1800);
    // The built-in default, true, wins over the false given by the caller.
    EXPECT_TRUE(DynamicConfig::GetBool(K::AdEntranceSwitchByAdStatus, false));
    EXPECT_EQ(DynamicConfig::GetLong(K::MaximumAvailableDiskSpace), 209715200);
    EXPECT_EQ(DynamicConfig::GetString(K::NoMoneyEnergyPopConfig), "1,0,3|1,0,2|1,0,1|1,0,4|1,0,0");
    EXPECT_EQ(DynamicConfig::GetString(K::LanguageSwitch), "English:English");
    EXPECT_FALSE(DynamicConfig::IsConfigBack());
}

TEST_F(DynamicConfigTest, MissingDefaultWarnsOnce) {
    EXPECT_EQ(DynamicConfig::GetInt(K::UploadLogSwitch), 0);
    EXPECT_EQ(DynamicConfig::GetString(K::UploadLogSwitch), "");
    // Two reads of the same key, through different getters, leave one warning.
    EXPECT_EQ(Logged("No default value for key: UploadLogSwitch"), 1);
}

TEST_F(DynamicConfigTest, TableRowsReplaceDefaults) {
    Load(R"([{"key": "UpdateTime", "value": "5"}, {"key": "UpdateTime", "value": "7"},
             {"key": "", "value": "9"}, {"key": "ReloginTime", "value": "abc"},
             {"key": "ShopNoticeIslandLimit", "value": ""}, {"key": "AdEntranceSwitchByAdStatus", "value": ""},
             {"key": "SendEnergyForceShareSwitch", "value": "true"}, {"key": "WXGroupSwitch", "value": "1"},
             {"key": "AssetBundleProgressTimeout", "value": " -12 "},
             {"key": "MaximumAvailableDiskSpace", "value": "5000000000"},
             {"key": "IdleGuide", "value": "{\"a\": 1}"}])");
    EXPECT_TRUE(DynamicConfig::IsConfigBack());
    EXPECT_EQ(DynamicConfig::GetInt(K::UpdateTime), 7);  // the later row
    // Not a number: the error, and the built-in default rather than 0.
    EXPECT_EQ(DynamicConfig::GetInt(K::ReloginTime), 1800);
    EXPECT_GE(Logged("Parse int failed. Key: ReloginTime"), 1);
    // An empty value reads empty, not the default.
    EXPECT_EQ(DynamicConfig::GetInt(K::ShopNoticeIslandLimit), 0);
    // For a bool, an empty value gives back the caller's argument: false here, then true for the
    // same key. The built-in true plays no part.
    EXPECT_FALSE(DynamicConfig::GetBool(K::AdEntranceSwitchByAdStatus, false));
    EXPECT_TRUE(DynamicConfig::GetBool(K::AdEntranceSwitchByAdStatus, true));
    // Only "1" is on.
    EXPECT_FALSE(DynamicConfig::GetBool(K::SendEnergyForceShareSwitch, true));
    EXPECT_TRUE(DynamicConfig::GetBool(K::WXGroupSwitch, false));
    // Spaces around the number are accepted.
    EXPECT_EQ(DynamicConfig::GetInt(K::AssetBundleProgressTimeout), -12);
    EXPECT_EQ(DynamicConfig::GetJson(K::IdleGuide)["a"], 1);
    EXPECT_TRUE(DynamicConfig::GetJson(K::UpdateTime).is_number());
    // The settings core owns were applied, then announced.
    EXPECT_EQ(cacheMaximum_, 5000000000);
    // A negative timeout is passed on as it stands, not clamped.
    EXPECT_FLOAT_EQ(progressTimeout_, -12);
    EXPECT_EQ(setups_, 1);
}

TEST_F(DynamicConfigTest, NumbersOutOfRangeReadTheDefault) {
    Load(R"([{"key": "AutoCheckAdEnable", "value": "99999999999"},
             {"key": "MaximumAvailableDiskSpace", "value": "12MB"}])");
    // 99999999999 is above the int limit of 2147483647, so the built-in 60 is read instead of a
    // wrapped number. Likewise 12MB is refused as a whole, not read as 12.
    EXPECT_EQ(DynamicConfig::GetInt(K::AutoCheckAdEnable), 60);
    EXPECT_EQ(DynamicConfig::GetLong(K::MaximumAvailableDiskSpace), 209715200);
    EXPECT_GE(Logged("Parse long failed. Key: MaximumAvailableDiskSpace"), 1);
}

TEST_F(DynamicConfigTest, MissingTableKeepsDefaultsAndStillAnnounces) {
    EXPECT_EQ(DynamicConfig::GetString(K::UpdateTime), "181");
    Load(nullptr);
    EXPECT_FALSE(DynamicConfig::IsConfigBack());
    EXPECT_EQ(DynamicConfig::GetInt(K::UpdateTime), 181);
    // The defaults are applied as well: 200 * 1024 * 1024 bytes of cache and a timeout of 5
    // seconds. The event still fires, so listeners waiting for the settings are not left hanging.
    EXPECT_EQ(cacheMaximum_, 209715200);
    EXPECT_FLOAT_EQ(progressTimeout_, 5);
    EXPECT_EQ(setups_, 1);
    EXPECT_EQ(tips_, std::vector<std::string>{"Common.LoadConfigFail"});
}

}  // namespace
}  // namespace game::test
