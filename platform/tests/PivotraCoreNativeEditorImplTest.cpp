#include "platform/PivotraCoreNativeEditorImpl.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/Application.h"
#include "engine/PlayerPrefs.h"
#include "engine/tests/EngineFixture.h"
#include "engine/tests/TempDir.h"

namespace platform {
namespace {

using Bridge = PivotraCoreNativeEditorImpl;

// Gives each test its own data directory and clears the preferences before and after it, so a
// device id stored by one test is not found by the next. The base set-up runs first and the base
// tear-down last, keeping the engine available around both resets.
class EditorBridgeTest : public engine::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Application::set_persistentDataPath(dataDir_.string());
        engine::PlayerPrefs::Reset();
    }
    void TearDown() override {
        engine::PlayerPrefs::Reset();
        EngineTest::TearDown();
    }

    engine::test::TempDir temp_{"platform-test"};
    std::filesystem::path dataDir_ = temp_.path();
};

TEST_F(EditorBridgeTest, DefaultsAreTheEditorsFixedAnswers) {
    Bridge bridge;
    EXPECT_EQ(bridge.GetApplicationVersionName(), "0.0.1");
    EXPECT_EQ(bridge.GetApplicationVersionCode(), 1);
    EXPECT_EQ(bridge.ReadApplicationMetaData("kt_channel"), "Editor");
    EXPECT_EQ(bridge.ReadApplicationMetaData("kt_channel2"), "");  // the empty text, never nothing
    EXPECT_FALSE(bridge.GetHasNavigationBar());
    EXPECT_EQ(bridge.GetAdjustId(), "");
    EXPECT_EQ(bridge.GetAdverticingIdInfo(), "");
    EXPECT_EQ(bridge.GetHardwareInfo(), "");
    // Uptime here is the engine clock's UTC time in milliseconds: 5000000 microseconds would give
    // 5000.
    EXPECT_EQ(bridge.GetUptime(), engine().clock().UtcNowMicros() / 1000);
}

TEST_F(EditorBridgeTest, AFreshInstallationGetsOneStoredDecimalIdentifier) {
    Bridge bridge;
    auto first = bridge.GetCachedDeviceId();
    // Asserted rather than expected, because the lines below dereference the value.
    ASSERT_TRUE(first && !first->empty());
    EXPECT_EQ(first->find_first_not_of("0123456789"), std::string::npos);
    // The limit is one below the largest signed 32-bit value, so the identifier fits an int
    // although it is kept as text.
    EXPECT_LE(std::stoll(*first), 2147483646LL);
    engine().RunFrames(3);  // the clock moves: a second draw would differ
    EXPECT_EQ(bridge.GetCachedDeviceId(), first);
    // The identifier returned and the one stored under the preference key must agree, as the later
    // bridge has just the stored text to go by.
    EXPECT_EQ(engine::PlayerPrefs::GetString(Bridge::kDeviceIdKey), *first);

    // Kept across runs: a new bridge over the saved preferences sees it.
    engine::PlayerPrefs::Close();
    EXPECT_EQ(Bridge().GetCachedDeviceId(), first);
}

TEST_F(EditorBridgeTest, SetCachedDeviceIdIgnoresTheEmptyText) {
    Bridge bridge;
    bridge.SetCachedDeviceId("42");
    bridge.SetCachedDeviceId("");
    EXPECT_EQ(bridge.GetCachedDeviceId(), "42");
}

TEST_F(EditorBridgeTest, SettingsShapeTheAnswersAndEveryCallIsRecorded) {
    // A null in metaData differs from an empty text: "kt_channel" reads as nullopt. The
    // advertising info is given as an object and handed out as JSON text, while hardwareInfo is
    // already text and comes back unchanged.
    auto settings = Bridge::SettingsFromJson(R"({
        "versionName": "2.3.4", "versionCode": 234,
        "metaData": {"kt_channel": null, "other": "x"},
        "hasNavigationBar": true,
        "advertisingIdInfo": {"advertisingId": "ad-1"},
        "hardwareInfo": "{\"SERIAL\":\"\"}",
        "deviceId": "777", "androidSdkInt": 30,
        "failing": ["GetAdjustId"]
    })");
    Bridge bridge(settings);
    EXPECT_EQ(bridge.GetApplicationVersionName(), "2.3.4");
    EXPECT_EQ(bridge.GetApplicationVersionCode(), 234);
    EXPECT_EQ(bridge.ReadApplicationMetaData("kt_channel"), std::nullopt);
    EXPECT_EQ(bridge.ReadApplicationMetaData("other"), "x");
    EXPECT_TRUE(bridge.GetHasNavigationBar());
    EXPECT_EQ(nlohmann::json::parse(bridge.GetAdverticingIdInfo())["advertisingId"], "ad-1");
    EXPECT_EQ(bridge.GetHardwareInfo(), "{\"SERIAL\":\"\"}");
    EXPECT_EQ(bridge.GetCachedDeviceId(), "777");
    EXPECT_EQ(bridge.GetAndroidSDKInt(), 30);
    // A method named in "failing" throws, but its call is recorded first, so GetAdjustId still
    // appears in the expected list.
    EXPECT_THROW(bridge.GetAdjustId(), std::runtime_error);
    bridge.SetCachedDeviceId("778");

    // The order is the order of the calls above, each with its argument or an empty text when it
    // takes none.
    std::vector<Bridge::Call> expected = {
        {"GetApplicationVersionName", ""}, {"GetApplicationVersionCode", ""}, {"ReadApplicationMetaData", "kt_channel"},
        {"ReadApplicationMetaData", "other"}, {"GetHasNavigationBar", ""}, {"GetAdverticingIdInfo", ""},
        {"GetHardwareInfo", ""}, {"GetCachedDeviceId", ""}, {"GetAndroidSDKInt", ""},
        {"GetAdjustId", ""}, {"SetCachedDeviceId", "778"},
    };
    EXPECT_EQ(bridge.Calls(), expected);
}

TEST(EditorBridgeSettings, RejectsWhatIsNotASettingsObject) {
    EXPECT_THROW(Bridge::SettingsFromJson("[]"), std::exception);
    EXPECT_THROW(Bridge::SettingsFromJson(R"({"metaData": 3})"), std::exception);
    EXPECT_THROW(Bridge::SettingsFromJson(R"({"versionCode": "one"})"), std::exception);
}

// Numbers that do not convert (found by fuzzing: a huge fraction was converted, which is
// undefined) are refused; whole numbers in range are taken.
TEST(EditorBridgeSettings, NumbersMustBeWholeAndInRange) {
    // The bounds are missed narrowly: 18446744073709551615 is 2^64 - 1, too large for a signed
    // 64-bit code, 4294967296 is 2^32 and -2147483649 is one below the 32-bit minimum. 1e3 is
    // whole in value but written as a floating-point number, so it is refused as well.
    for (const char* bad : {R"({"versionCode": 7.7e35})", R"({"versionCode": 2.5})", R"({"versionCode": 18446744073709551615})",
                            R"({"androidSdkInt": 4294967296})", R"({"androidSdkInt": -2147483649})", R"({"androidSdkInt": 1e3})"})
        EXPECT_THROW(Bridge::SettingsFromJson(bad), std::invalid_argument) << bad;
    // The exact limits are accepted: the largest 64-bit value and the smallest 32-bit one.
    const auto s = Bridge::SettingsFromJson(R"({"versionCode": 9223372036854775807, "androidSdkInt": -2147483648})");
    EXPECT_EQ(s.versionCode, INT64_MAX);
    EXPECT_EQ(s.androidSdkInt, INT32_MIN);
}

}  // namespace
}  // namespace platform
