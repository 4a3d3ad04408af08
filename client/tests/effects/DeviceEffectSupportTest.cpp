// Effects shown only on devices rated at least their lowest quality.

#include <gtest/gtest.h>

#include <string>

#include "client/DeviceEffectSupportUtils.h"
#include "client/DeviceQuality.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/tests/EngineFixture.h"
#include "ui/tests/UiLayerReset.h"

namespace game::test {
namespace {

using Level = DeviceQuality::Level;

// Checks the device rating rule twice for each table row: through the static question and through
// the component that hides its own object. The device's level is planted in the player preferences
// first, and both answers must match the row's expected value. A separate test pins the level a
// newly added component starts with.
struct SupportCase {
    const char* name;
    Level device;
    Level lowest;
    bool shown;
};

class DeviceEffectSupportTest : public engine::test::EngineTest {
protected:
    // The UI layer's state is reset both before and after a test, inside the engine's own set-up
    // and tear-down, so nothing passes between rows.
    void SetUp() override {
        EngineTest::SetUp();
        ResetUiLayerState();
    }
    void TearDown() override {
        ResetUiLayerState();
        EngineTest::TearDown();
    }
};

class DeviceEffectSupportCases : public DeviceEffectSupportTest, public ::testing::WithParamInterface<SupportCase> {};

TEST_P(DeviceEffectSupportCases, ShowsTheEffectOnlyWhenTheDeviceIsGoodEnough) {
    const SupportCase& c = GetParam();
    engine::PlayerPrefs::SetInt(DeviceQuality::QualityLevelKey, static_cast<int>(c.device));
    EXPECT_EQ(DeviceEffectSupportUtils::IsDeviceSupportEffect(c.lowest), c.shown);

    engine::GameObject* holder = engine::GameObject::Create("Holder");
    // The holder stays inactive while the component is added and given its level. Activating it
    // afterwards lets the component start with c.lowest already set, not with its default.
    holder->SetActive(false);
    engine::GameObject* fx = engine::GameObject::Create("Fx", &holder->transform());
    fx->AddComponent<DeviceEffectSupportUtils>()->_lowestQuality = c.lowest;
    holder->SetActive(true);
    // Reads activeSelf because the effect's own switch is what the component changes; the holder
    // is active by now.
    EXPECT_EQ(fx->activeSelf(), c.shown);
}

INSTANTIATE_TEST_SUITE_P(
    Table, DeviceEffectSupportCases,
    ::testing::Values(SupportCase{"HighEffectOnMediumDeviceHides", Level::Medium, Level::High, false},
                      SupportCase{"HighEffectOnHighDeviceShows", Level::High, Level::High, true},
                      SupportCase{"MediumEffectOnLowDeviceHides", Level::Low, Level::Medium, false},
                      SupportCase{"EqualLevelShows", Level::Medium, Level::Medium, true},
                      SupportCase{"LowEffectShowsEverywhere", Level::Low, Level::Low, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DeviceEffectSupportTest, DefaultLowestQualityIsLow) {
    // The lowest device level is the strictest case for the default: any higher default would hide
    // the object.
    engine::PlayerPrefs::SetInt(DeviceQuality::QualityLevelKey, static_cast<int>(Level::Low));
    engine::GameObject* fx = engine::GameObject::Create("Fx");
    EXPECT_EQ(fx->AddComponent<DeviceEffectSupportUtils>()->_lowestQuality, Level::Low);
    EXPECT_TRUE(fx->activeSelf());
}

}  // namespace
}  // namespace game::test
