/*
 * Checks the sea's visual components by reading back the material properties and transforms they
 * write. The fixture sets the virtual clock, gives an object a renderer with a known material, and
 * puts a camera rig into Global. Water colour and sea lightness depend on the hour, scrolling and
 * waves on the time since level load, and the ship and the buoy on the number of frames run. Each
 * test therefore fixes the hour before creation or runs a stated number of frames or seconds
 * before it reads.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "assets/GameWater.h"
#include "assets/tests/SceneFixture.h"
#include "engine/Camera.h"
#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/assets/Asset.h"
#include "engine/assets/Renderer.h"

namespace game::test {
namespace {

using engine::assets::Material;

constexpr std::int64_t kNewYear = 1767225600;  // 2026-01-01 00:00 UTC, the virtual clock's start

class SeaEffectsTest : public SceneTest {
protected:
    // The time is written as UTC, so it equals the local time where the local zone is UTC. 6:30
    // becomes kNewYear + 23400 seconds. The sum is 64 bits wide because kNewYear is, so the
    // product in microseconds does not overflow.
    void SetLocalTime(int hour, int minute) {
        clock().SetUtcNowMicros((kNewYear + hour * 3600 + minute * 60) * 1'000'000);
    }
    engine::VirtualClock& clock() { return *engine().virtualClock(); }

    // The returned pointer shows a component's writes only while the component uses this shared
    // material. For one that makes its own copy, read the material from the renderer again.
    std::shared_ptr<Material> MeshWithMaterial(engine::GameObject* go) {
        auto mat = std::make_shared<Material>("Sea", "Game/Sea");
        go->AddComponent<engine::MeshRenderer>()->set_sharedMaterial(mat);
        return mat;
    }
    // Not part of the setup, because one test needs to see what happens before a rig exists.
    void MakeRig() {
        engine::GameObject* root = engine::GameObject::Create("Camera");
        auto* rig = root->AddComponent<StillRig>();
        rig->camera = root->AddComponent<engine::Camera>();
        Global::set_Camera(rig);
    }
};

// The level is 0 at midnight and 1 at noon, linear in between and the same on both sides of noon.
// 23:59 is one minute from midnight, and 1 / 720 is written as 2 / 1440.
struct HourCase {
    int hour, minute;
    float level;
};

class WaterColorHours : public SeaEffectsTest, public ::testing::WithParamInterface<HourCase> {};

TEST_P(WaterColorHours, BlendFromMidnightToNoon) {
    const HourCase& c = GetParam();
    SetLocalTime(c.hour, c.minute);
    MakeRig();
    engine::GameObject* sea = engine::GameObject::Create("Sea");
    engine::GameObject* child = engine::GameObject::Create("Mesh", &sea->transform());
    child->SetActive(false);  // inactive renderers count
    auto mat = MeshWithMaterial(child);
    auto* color = sea->AddComponent<GameWaterColor>();
    // The fields are set after AddComponent but before the first frame, which is early enough for
    // this component. At 6:00 the level is 0.5, giving a spec of 0.2 + 0.8 * 0.5 = 0.6 and an
    // offset of {0.25, 0.5}.
    color->_0clockSpec = 0.2f;
    color->_12clockSpec = 1.0f;
    color->_0oclockOffset = {0, 0};
    color->_12oclockOffset = {0.5f, 1};
    RunFrames(2);
    EXPECT_NEAR(mat->GetFloat("_MatCapLevel"), 0.2f + 0.8f * c.level, 1e-4);
    EXPECT_NEAR(GetTextureOffset(*mat, "_MatCap").x, 0.5f * c.level, 1e-4);
    EXPECT_NEAR(GetTextureOffset(*mat, "_MatCap").y, c.level, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(Clock, WaterColorHours,
                         ::testing::Values(HourCase{12, 0, 1}, HourCase{0, 0, 0}, HourCase{6, 0, 0.5f},
                                           HourCase{18, 0, 0.5f}, HourCase{23, 59, 2.0f / 1440}));

TEST_F(SeaEffectsTest, WaterColorWaitsForTheRigAndHonoursTheTestValue) {
    SetLocalTime(12, 0);
    engine::GameObject* sea = engine::GameObject::Create("Sea");
    auto mat = MeshWithMaterial(sea);
    auto* color = sea->AddComponent<GameWaterColor>();
    color->_12clockSpec = 1;
    RunFrames(2);
    EXPECT_FALSE(mat->HasProperty("_MatCapLevel"));  // no camera rig yet
    MakeRig();
    // At noon the clock would give 1, so reading 0.25 proves that the test percentage replaces the
    // hour.
    color->_openTest = true;
    color->_setPercent = 0.25f;
    RunFrames(1);
    EXPECT_NEAR(mat->GetFloat("_MatCapLevel"), 0.25f, 1e-5);
}

struct DuskCase {
    int hour, minute;
    const char* which;
};

class SeaAniHours : public SeaEffectsTest, public ::testing::WithParamInterface<DuskCase> {};

TEST_P(SeaAniHours, LightnessByTheHourItIsCreated) {
    SetLocalTime(GetParam().hour, GetParam().minute);
    // The colours must be in place before the component is created for real, because it picks one
    // by the hour at that moment. They are set on a template, and the instance made from it does
    // the picking.
    engine::GameObject* go = engine::GameObject::CreateTemplate("Sea");
    auto mat = MeshWithMaterial(go);
    auto* sea = go->AddComponent<SeaAni>();
    sea->baitian = {1, 1, 1, 1};
    sea->huanghun = {1, 0.5f, 0, 1};
    sea->wanshang = {0, 0, 0.3f, 1};
    engine::GameObject* live = engine::Instantiate(*go);
    const std::shared_ptr<Material>& used = live->GetComponent<engine::MeshRenderer>()->sharedMaterial();
    const std::string which = GetParam().which;
    const engine::Color expected = which == "day" ? sea->baitian : which == "dusk" ? sea->huanghun : sea->wanshang;
    EXPECT_EQ(used->GetColor("_Lightness"), expected);
    (void)mat;
}

// Both sides of each boundary: day runs from 6:00 to 16:59, dusk from 17:00 to 20:59, and night
// from 21:00 past midnight to 5:59.
INSTANTIATE_TEST_SUITE_P(Clock, SeaAniHours,
                         ::testing::Values(DuskCase{16, 59, "day"}, DuskCase{17, 0, "dusk"}, DuskCase{20, 59, "dusk"},
                                           DuskCase{21, 0, "night"}, DuskCase{5, 59, "night"},
                                           DuskCase{6, 0, "day"}));

TEST_F(SeaEffectsTest, SeaScrollWrapsAroundItsLength) {
    engine::GameObject* go = engine::GameObject::Create("Sea");
    auto mat = MeshWithMaterial(go);
    auto* sea = go->AddComponent<SeaAni>();
    sea->scroll = {0.5f, 1};
    engine().RunFor(3);
    const float t = engine::Time::timeSinceLevelLoad();
    // std::remainder rounds to the nearest whole turn, so the offset lies between -0.5 and 0.5,
    // not between 0 and 1. A time of 3.2 s gives 1.6, which wraps to -0.4.
    EXPECT_NEAR(GetTextureOffset(*mat, "_MainTex").y, std::remainder(t * 0.5, 1.0), 1e-3);
    EXPECT_LE(std::fabs(GetTextureOffset(*mat, "_MainTex").y), 0.5f);
}

TEST_F(SeaEffectsTest, WaterWavesAndSkyColour) {
    engine::GameObject* camObject = engine::GameObject::Create("Main Camera");
    // The tag marks this as the main camera, whose background colour is expected in _SmapleColor
    // below.
    camObject->set_tag("MainCamera");
    auto* cam = camObject->AddComponent<engine::Camera>();
    cam->set_backgroundColor({0.1f, 0.2f, 0.3f, 1});
    engine::GameObject* go = engine::GameObject::Create("Water");
    auto mat = MeshWithMaterial(go);
    // This property has no leading underscore, unlike the others here, and names must match
    // exactly.
    mat->SetVector("WaveSpeed", {19, 9, -16, -7});
    mat->SetFloat("_WaveScale", 0.1f);
    go->AddComponent<GameWater>();
    engine().RunFor(10);
    EXPECT_TRUE(engine::Shader::IsKeywordEnabled("WATER_SIMPLE"));
    EXPECT_FALSE(engine::Shader::IsKeywordEnabled("WATER_REFLECTIVE"));
    const engine::Vector4 scale4 = mat->GetVector("_WaveScale4");
    // The last two scales are 0.4 and 0.45 times _WaveScale: 0.1 gives 0.04 and 0.045.
    EXPECT_NEAR(scale4.z, 0.04f, 1e-6);
    EXPECT_NEAR(scale4.w, 0.045f, 1e-6);
    // Waves run on a twentieth of the level time. After 10 s t is about 0.5, so x is 19 * 0.1 *
    // 0.5 = 0.95, wrapped to -0.05, and z is -16 * 0.04 * 0.5 = -0.32.
    const double t = engine::Time::timeSinceLevelLoad() / 20.0;
    const engine::Vector4 offset = mat->GetVector("_WaveOffset");
    EXPECT_NEAR(offset.x, std::remainder(19 * 0.1 * t, 1.0), 1e-3);
    EXPECT_NEAR(offset.z, std::remainder(-16 * 0.04 * t, 1.0), 1e-3);
    EXPECT_EQ(mat->GetColor("_SmapleColor"), (engine::Color{0.1f, 0.2f, 0.3f, 1}));
}

TEST_F(SeaEffectsTest, ShipTurnsEveryThirdFrameAndFadesEveryThreeHundred) {
    engine::GameObject* ship = engine::GameObject::Create("Ship");
    auto shared = MeshWithMaterial(engine::GameObject::Create("Hull", &ship->transform()));
    auto* ani = ship->AddComponent<ShipAni>();
    ani->start = {0, 0, 0};
    ani->dest = {0, 90, 0};
    ani->totalFrame = 600;
    // Fetched after ShipAni is added, since by then the renderer holds the ship's own material.
    const std::shared_ptr<Material>& own =
        ship->transform().GetChild(0)->gameObject().GetComponent<engine::MeshRenderer>()->sharedMaterial();
    EXPECT_NE(own, shared);  // the ship's own copy
    RunFrames(300);
    // Half of the 600 frames gives half of the 90 degrees. Alpha has dropped by one step of 0.25.
    EXPECT_NEAR(ship->transform().localEulerAngles().y, 45, 1e-2);
    EXPECT_NEAR(own->GetFloat("_Alpha"), 0.75f, 1e-5);
    RunFrames(300);
    EXPECT_NEAR(ship->transform().localEulerAngles().y, 90, 1e-2);
    RunFrames(4);  // past the last frame, the counter restarts; its third frame poses again
    EXPECT_NEAR(ship->transform().localEulerAngles().y, 90 * 3.0f / 600, 1e-3);
    // The second step came at frame 600. The restarted counter has not reached 300 again, so alpha
    // stays at 0.5.
    EXPECT_NEAR(own->GetFloat("_Alpha"), 0.5f, 1e-5);
}

TEST_F(SeaEffectsTest, FloatingBobsPerFrame) {
    engine::GameObject* buoy = engine::GameObject::Create("Buoy");
    buoy->transform().set_localPosition({1, 2, 3});
    auto* f = buoy->AddComponent<Floating>();
    f->perRadian = 0.5f;
    f->radius = 2;
    RunFrames(3);  // Start, then three frames of motion
    // The height is the starting y plus cos(frames * perRadian) * radius: 2 + cos(1.5) * 2, about
    // 2.14. It counts frames, not seconds.
    EXPECT_NEAR(buoy->transform().localPosition().y, 2 + std::cos(1.5f) * 2, 1e-4);
    EXPECT_FLOAT_EQ(buoy->transform().localPosition().x, 1);
}

}  // namespace
}  // namespace game::test
