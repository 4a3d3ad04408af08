// The main scene's sea as the login loads it: the surface's waves run and take the
// hour's tint, the sea root shades the surface by the time of day, the ships turn and
// fade and the floats bob, all beside the static batches that only the still scene joins.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "assets/GameWater.h"
#include "engine/Clock.h"
#include "engine/Transform.h"
#include "engine/assets/Asset.h"
#include "engine/assets/Renderer.h"
#include "features/island/scene/IslandLoader.h"
#include "features/island/scene/tests/scene/SceneFixture.h"
#include "state/Global.h"

namespace game::test {
namespace {

// Loads the main scene at a chosen hour and reads materials, transforms and component counters to
// see how the sea, ships and floats behave over a run of frames. Load sets the virtual clock and
// awaits the loader; At and MaterialOf then look objects up by path below the loaded scene, so
// they work only after Load. Movement is checked by taking a value, running frames and comparing.
constexpr std::int64_t kNewYear = 1767225600;  // 2026-01-01 00:00 UTC, the virtual clock's start

class MainSceneSeaTest : public SceneTest {
protected:
    // The clock is set before the scene loads, because the noon test reads the tint straight after
    // Load with no frame in between. For hour 12 the clock gets 1767225600 + 43200 = 1767268800
    // seconds, times 1'000'000 for microseconds.
    void Load(int hour) {
        engine().virtualClock()->SetUtcNowMicros((kNewYear + hour * 3600) * 1'000'000);
        Pack({Bundle("assets/common", {PrefabEntry("MainScene", MainSceneLoader::MainScenePath)})}, false);
        loader_ = engine::GameObject::Create("Background")->AddComponent<MainSceneLoader>();
        Await(loader_->StartRoutine(loader_->Initialize()));
        ASSERT_NE(loader_->go(), nullptr);
    }
    // Throws on a wrong path, so the test fails with the path in its message and callers can use
    // the reference without a null check.
    engine::GameObject& At(const std::string& path) {
        engine::Transform* t = loader_->go()->transform().Find(path);
        if (!t) throw std::runtime_error("no " + path + " in the main scene");
        return t->gameObject();
    }
    // Gives the shared material itself, so later reads through the reference see what the running
    // scene writes. The object must have a MeshRenderer with a material.
    engine::assets::Material& MaterialOf(const std::string& path) {
        return *At(path).GetComponent<engine::MeshRenderer>()->sharedMaterial();
    }
    MainSceneLoader* loader_ = nullptr;
};

TEST_F(MainSceneSeaTest, TheSeaSurfaceWavesScrollsAndIsShadedByTheHour) {
    Load(12);
    engine::GameObject& sea = At("Scene/Sea");
    EXPECT_EQ(Global::mainSceneStaticAssets->Sea(), &sea);
    EXPECT_FLOAT_EQ(sea.transform().position().y, Global::seaPlaneY);
    engine::GameObject& surface = At("Scene/Sea/Water");
    ASSERT_NE(surface.GetComponent<GameWater>(), nullptr);
    ASSERT_NE(surface.GetComponent<SeaAni>(), nullptr);
    ASSERT_NE(sea.GetComponent<GameWaterColor>(), nullptr);
    EXPECT_TRUE(surface.GetComponent<engine::MeshRenderer>()->isPartOfStaticBatch()) << "the sea itself stays put";

    engine::assets::Material& water = MaterialOf("Scene/Sea/Water");
    EXPECT_EQ(water.GetColor("_Lightness"), (engine::Color{1, 1, 1, 1})) << "noon takes the day tint";
    // Both values are taken before the frames run; afterwards only a difference is required, not a
    // certain amount.
    const engine::Vector4 waves = water.GetVector("_WaveOffset");
    const engine::Vector2 scrolled = GetTextureOffset(water, "_MainTex");
    engine().RunFrames(30);
    EXPECT_TRUE(engine::Shader::IsKeywordEnabled("WATER_SIMPLE")) << "the water's start picks the simple water";
    EXPECT_NE(water.GetVector("_WaveOffset"), waves) << "the waves move";
    EXPECT_NE(GetTextureOffset(water, "_MainTex"), scrolled) << "the texture scrolls";
    EXPECT_FLOAT_EQ(water.GetVector("_WaveScale4").x, 0.063f);
    EXPECT_FLOAT_EQ(water.GetFloat("_MatCapLevel"), 1) << "noon shading";
    EXPECT_EQ(GetTextureOffset(water, "_MatCap"), (engine::Vector2{0, 0}));
}

TEST_F(MainSceneSeaTest, AtMidnightTheSeaTakesTheNightTintAndShading) {
    Load(0);
    engine().RunFrames(2);
    engine::assets::Material& water = MaterialOf("Scene/Sea/Water");
    EXPECT_EQ(water.GetColor("_Lightness"), (engine::Color{0.45f, 0.5f, 0.75f, 1}));
    EXPECT_FLOAT_EQ(water.GetFloat("_MatCapLevel"), 0.35f);
    EXPECT_EQ(GetTextureOffset(water, "_MatCap"), (engine::Vector2{0.5f, 0}));
}

TEST_F(MainSceneSeaTest, ShipsTurnAndFadeOnTheirOwnMaterialAndFloatsBob) {
    Load(12);
    const char* ships[] = {"Ships/Ship1", "Ships/Ship2"};
    engine::Vector3 before[2];
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(ships[i]);
        engine::GameObject& ship = At(ships[i]);
        ASSERT_NE(ship.GetComponent<ShipAni>(), nullptr);
        EXPECT_FLOAT_EQ(ship.transform().position().y, Global::seaPlaneY);
        auto* model = At(std::string(ships[i]) + "/Model").GetComponent<engine::MeshRenderer>();
        ASSERT_NE(model, nullptr);
        EXPECT_FALSE(model->isPartOfStaticBatch()) << "a moving ship is not batched";
        before[i] = ship.transform().localEulerAngles();
    }
    // Both ships count the same frames; run them to frame 300, the first alpha step.
    const int frame = static_cast<int>(At(ships[0]).GetComponent<ShipAni>()->frame);
    // The frame count below must be positive. If loading took 12 frames, 288 more are run and the
    // counter stands at 300. Only the first ship's counter is read here; the loop below proves the
    // second one agrees.
    ASSERT_LT(frame, 300);
    engine().RunFrames(300 - frame);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(ships[i]);
        engine::GameObject& ship = At(ships[i]);
        auto* turn = ship.GetComponent<ShipAni>();
        ASSERT_EQ(turn->frame, 300);
        EXPECT_NE(ship.transform().localEulerAngles(), before[i]) << "the ship turns";
        // The share of the fade done so far. With a totalFrame of 1200, p would be 0.25 and the
        // expected alpha 1 - 0.125 = 0.875.
        const float p = 300.0f / static_cast<float>(turn->totalFrame);
        EXPECT_NEAR(MaterialOf(std::string(ships[i]) + "/Model").GetFloat("_Alpha"), 1 - 0.5f * p, 1e-5f);
    }
    // With one shared material the last ship to write would set the alpha of both. The check needs
    // the two ships to have different totalFrame values, since equal ones would give equal alphas.
    EXPECT_NE(MaterialOf("Ships/Ship1/Model").GetFloat("_Alpha"), MaterialOf("Ships/Ship2/Model").GetFloat("_Alpha"))
        << "each ship fades its own copy";

    for (const char* name : {"Floats/Float1", "Floats/Float2", "Floats/Float3"}) {
        SCOPED_TRACE(name);
        engine::GameObject& buoy = At(name);
        auto* bob = buoy.GetComponent<Floating>();
        ASSERT_NE(bob, nullptr);
        EXPECT_FALSE(buoy.GetComponent<engine::MeshRenderer>()->isPartOfStaticBatch());
    }
    // The floats started with the scene: their height follows cos of 0.03 rad per frame.
    engine::Transform& buoy = At("Floats/Float1").transform();
    float low = buoy.localPosition().y, high = low;
    // One turn of the cosine takes 2π / 0.03, about 209.4 frames, so 220 frames pass both the top
    // and the bottom whatever phase the float starts in.
    for (int i = 0; i < 220; ++i) {
        engine().RunFrame();
        low = std::min(low, buoy.localPosition().y);
        high = std::max(high, buoy.localPosition().y);
    }
    // The radius is 0.3, so the height spans 0.6. Sampling in steps of 0.03 rad misses a peak by
    // far less than the tolerance.
    EXPECT_NEAR(high - low, 0.6f, 0.01f) << "a full bob of twice the radius";
    // The bob is vertical, so x must still be the authored value after the run.
    EXPECT_FLOAT_EQ(buoy.localPosition().x, -8);
}

}  // namespace
}  // namespace game::test
