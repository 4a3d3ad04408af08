// Building effects (level-ups with their star and copies, the island-finished effect),
// bubbles and the small scene effects.

#include <gtest/gtest.h>

#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/Services.h"
#include "core/UserData.h"
#include "engine/Camera.h"
#include "engine/Transform.h"
#include "engine/assets/RenderTexture.h"
#include "features/island/scene/BuildEffects.h"
#include "features/island/scene/IBuildFinishVoice.h"
#include "features/island/scene/SmallEffects.h"
#include "features/island/scene/tests/scene/SceneFixture.h"

namespace game::test {
namespace {

// Gives each test island 1's bundle and one effect manager, and notes every star that is sent off
// with its time and starting point. The tests start the effects as routines on an island and read
// their timing from sounds, object states and these stars.
class EffectsTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        LoadIslandBundle(1);
        effects_ = engine::GameObject::Create("Managers")->AddComponent<IslandBuildEffect>();
        EventCenter::AddListener(EventNames::StarFly, {this, &EffectsTest::OnStar}, this);
    }
    void TearDown() override {
        // The listener is removed by the same object and method pair it was added with.
        EventCenter::RemoveListener(EventNames::StarFly, {this, &EffectsTest::OnStar});
        SceneTest::TearDown();
    }
    // The time is taken when the event is raised, so a test can measure the star's delay even if
    // it looks at the list later.
    void OnStar(const engine::Vector3& from) { stars_.push_back({engine::Time::timeAsDouble(), from}); }
    struct Star {
        double at;
        engine::Vector3 from;
    };
    IslandBuildEffect* effects_ = nullptr;
    std::vector<Star> stars_;
};

TEST_F(EffectsTest, ALevelUpShrinksTheOldModelAndFliesTheStarAfterTheEffectIsReady) {
    // An island away from the origin tells world positions from local ones; the star's start at x
    // = 101 below depends on it.
    Island& island = MakeIsland({100, 0, 0});
    auto data = IslandOf(1, {{3, 1}, {3, 1}});
    Build(island, data);
    // The reference turns false once the old model is destroyed, which is how the test sees it go.
    // GetBuilding cannot show that, since it returns the new model by then.
    engine::Ref<engine::GameObject> old(island.GetBuilding(1));
    ASSERT_TRUE(old);

    // Changed after Build, so the model standing there is still level 3 while the data already
    // says 4.
    data->buildingDataList[1].level = 4;
    const double started = engine::Time::timeAsDouble();
    engine::RoutineHandle h = island.StartRoutine(IslandBuildEffect::ShowBuildEffect(&island, 1, true, true));
    // Two starting points are needed: the star's delay counts from the moment the shared effect
    // exists, and the exchange of the models from the moment the new one is made, which the sound
    // marks.
    RunUntil([&] { return effects_->sharedEffect() != nullptr; });
    const double ready = engine::Time::timeAsDouble();
    RunUntil([&] { return sounds_.Count("ShopBuild.mp3") == 1; });
    const double made = engine::Time::timeAsDouble();
    // The name starts with the slot counted from one and the level: slot 1 at level 4.
    EXPECT_EQ(Shown(island, 1), "2_4_0");
    EXPECT_FALSE(island.GetBuilding(1)->activeSelf()) << "hidden until the old model is gone";
    RunUntil([&] { return !old; });
    // The tolerance of 0.05 s takes up the frames between the event and the check.
    EXPECT_NEAR(engine::Time::timeAsDouble() - made, IslandBuildEffect::ExchangeWait, 0.05);
    EXPECT_TRUE(island.GetBuilding(1)->activeSelf());
    Await(h);
    EXPECT_EQ(island.GetBuilding(1)->transform().localScale(), engine::Vector3::one()) << "bounced back to its scale";

    // The star may come after the routine has ended, so it is waited for separately.
    RunUntil([&] { return !stars_.empty(); });
    ASSERT_EQ(stars_.size(), 1u);
    EXPECT_NEAR(stars_[0].at - ready, IslandBuildEffect::StarDelay, 0.05);
    EXPECT_GT(ready, started);
    EXPECT_EQ(stars_[0].from, (engine::Vector3{101, 0, 0})) << "the island's build point of slot 1";
}

TEST_F(EffectsTest, TwoLevelUpsGetTheirOwnCopiesAndStarsAndARepairHasNoStar) {
    Island& island = MakeIsland();
    auto data = IslandOf(1, {{3, 1}, {3, 1}, {3, 0.5f}});
    Build(island, data);
    data->buildingDataList[0].level = 4;
    data->buildingDataList[1].level = 4;
    data->buildingDataList[2].hp = 1;
    // All three run at once, so a shared effect or a shared timer would show up as a missing copy
    // or star. The last argument is true for the two level-ups and false for the repair, which
    // must send no star.
    engine::RoutineHandle a = island.StartRoutine(IslandBuildEffect::ShowBuildEffect(&island, 0, true, true));
    engine::RoutineHandle b = island.StartRoutine(IslandBuildEffect::ShowBuildEffect(&island, 1, true, true));
    engine::RoutineHandle c = island.StartRoutine(IslandBuildEffect::ShowBuildEffect(&island, 2, true, false));
    // Half a second lets the copies be made while they are still well within their lifetime.
    // Inactive objects are counted as well, or the hidden shared effect would be missed.
    engine().RunFor(0.5);
    const auto copies = Global::Assets().Container().gameObject().GetComponentsInChildren<BuildingLevelUp>(true);
    EXPECT_EQ(copies.size(), 4u) << "the hidden shared effect and three copies";
    Await(a);
    Await(b);
    Await(c);
    EXPECT_EQ(Shown(island, 0), "1_4_0");
    EXPECT_EQ(Shown(island, 1), "2_4_0");
    EXPECT_EQ(Shown(island, 2), "3_3_0");
    RunUntil([&] { return stars_.size() == 2; });
    // The copies were made before this wait began, so a full lifetime later each must be gone and
    // only the shared effect is left.
    engine().RunFor(IslandBuildEffect::CopyLifetime);
    EXPECT_EQ(Global::Assets().Container().gameObject().GetComponentsInChildren<BuildingLevelUp>(true).size(), 1u)
        << "copies go after 3 s";
    // Checked again after the wait, so that a late star from the repair would be noticed.
    EXPECT_EQ(stars_.size(), 2u);
}

TEST_F(EffectsTest, ALevelUpWhoseModelCannotBeMadeRemovesTheOldOneQuietly) {
    Island& island = MakeIsland();
    auto data = IslandOf(1, {{3, 1}});
    Build(island, data);
    engine::Ref<engine::GameObject> old(island.GetBuilding(0));
    data->buildingDataList[0].level = 9;  // no such model
    Await(island.StartRoutine(IslandBuildEffect::ShowBuildEffect(&island, 0, true, false)));
    // One more frame for the destruction of the old model to take effect.
    engine().RunFrame();
    EXPECT_FALSE(old);
    EXPECT_EQ(sounds_.Count("ShopBuild.mp3"), 0);
}

TEST_F(EffectsTest, TheFigureTakesTwoOfItsThreeSpots) {
    // Loads the shared effect directly; no building is involved in this test.
    Await(effects_->StartRoutine(effects_->LoadBuildSmoke()));
    engine::GameObject* effect = effects_->sharedEffect();
    auto* levelUp = effect->GetComponent<BuildingLevelUp>();
    std::vector<engine::Vector3> visited;
    effect->SetActive(true);
    for (int frame = 0; frame < 200; ++frame) {
        engine().RunFrame();
        // A spot is noted only while the figure is shown and only when it differs from the last
        // one noted. Going back to the first spot would thus add a third entry and fail the count.
        if (levelUp->role->activeSelf() &&
            (visited.empty() || visited.back() != levelUp->role->transform().localPosition()))
            visited.push_back(levelUp->role->transform().localPosition());
    }
    EXPECT_EQ(visited.size(), 2u);
    EXPECT_FALSE(levelUp->role->activeSelf());
}

TEST_F(EffectsTest, TheFinishedIslandEffectShowsForTwoSecondsAndRemovesItself) {
    engine::GameObject* canvas = engine::GameObject::Create("Canvas");
    auto* effect = canvas->AddComponent<BuildEffect>();
    engine::Ref<BuildEffect> kept(effect);
    effect->Play();
    // The effect object is not there at once after Play, so its existence is tested before its
    // state.
    RunUntil([&] { return kept->effect() && kept->effect()->activeSelf(); });
    EXPECT_EQ(sounds_.Count("BuildEffect.mp3"), 1);
    const double shown = engine::Time::timeAsDouble();
    // The component removes itself; the reference turning false marks the end of the two seconds.
    RunUntil([&] { return !kept; });
    EXPECT_NEAR(engine::Time::timeAsDouble() - shown, BuildEffect::ShowSeconds, 0.05);
    const auto& loaded = GameAssets::LoadedAssets();
    // Released means either that the asset has left the table or that it is still listed with no
    // references.
    EXPECT_TRUE(loaded.find(BuildEffect::EffectPath) == loaded.end() ||
                loaded.find(BuildEffect::EffectPath)->second.ReferencedCount == 0)
        << "its asset is released";
}

TEST_F(EffectsTest, TheFinishedFirstIslandCheersOnceTheTutorialIsOver) {
    struct Voice final : island::IBuildFinishVoice {
        int cheers = 0;
        void PlayBuildFinishAudio() override { ++cheers; }
    } voice;
    ASSERT_TRUE(Services::Provide<island::IBuildFinishVoice>(voice, &voice));
    struct Case {
        std::int32_t guideStep, islandId;
        bool cheers;
    };
    // Only island 1 with guide step 0 cheers. The other two cases each change one condition: a
    // tutorial still at step 3, and island 2.
    const Case cases[] = {{0, 1, true}, {3, 1, false}, {0, 2, false}};
    for (const Case& c : cases) {
        // Fresh user data and a count of zero for each case, so nothing carries over from the one
        // before.
        Global::userData = std::make_shared<UserData>();
        Global::userData->set_GuideStep(c.guideStep);
        Global::islandData = IslandOf(c.islandId, {});
        voice.cheers = 0;
        auto* effect = engine::GameObject::Create("Canvas")->AddComponent<BuildEffect>();
        engine::Ref<BuildEffect> kept(effect);
        effect->Play();
        RunUntil([&] { return kept->effect() && kept->effect()->activeSelf(); });
        // Stops 0.1 s short of the delay, where even the cheering case must still be silent.
        engine().RunFor(BuildEffect::CheerDelay - 0.1);
        EXPECT_EQ(voice.cheers, 0) << "not before its delay";
        // The count is read after the effect is gone, when a cheer that was due has been made.
        RunUntil([&] { return !kept; });
        EXPECT_EQ(voice.cheers, c.cheers ? 1 : 0) << c.guideStep << " " << c.islandId;
    }
    // The voice is a local object, so its registration must go before it leaves scope.
    Services::RemoveAllFor(&voice);
}

TEST_F(EffectsTest, BubblesPinchByTheDamagePointsDepth) {
    Island& island = MakeIsland();
    Build(island, IslandOf(1, {}));
    // The bubble takes its place from the own island, so these globals are set before Init. The
    // pointer is cleared at the end because the island does not outlive the test.
    Global::selfIsland = &island;
    Global::islandData = IslandOf(1, {});
    struct Case {
        int slot;
        float z, pinch;
    };
    // Damage depths of island 1: 5, -5, 0, 2.5, -1.
    for (const Case& c : {Case{0, 5, 0.6f}, Case{1, -5, 1.4f}, Case{2, 0, 1}, Case{3, 2.5f, 0.8f}, Case{4, -1, 1.08f}}) {
        SCOPED_TRACE(c.slot);
        engine::GameObject* root = engine::GameObject::Create("Bubble");
        engine::GameObject* scaled = engine::GameObject::Create("Tween", &root->transform());
        auto* bubble = root->AddComponent<BuildingBubbleBase>();
        // The tween has its own child object, so its scale can be checked apart from the root,
        // which carries the position and the active state.
        bubble->_tweenTrans = &scaled->transform();
        bubble->Init(c.slot);
        EXPECT_FALSE(root->activeSelf());
        bubble->Show(1);
        EXPECT_NEAR(bubble->pinchScale(), c.pinch, 1e-5f);
        EXPECT_NEAR(BuildingBubbleBase::PinchFor(c.z), c.pinch, 1e-5f);
        // Long enough for the opening tween to end. At a pinch of 0.6 the scale then stands at 1 /
        // 0.6, about 1.667.
        engine().RunFor(0.4);
        EXPECT_NEAR(scaled->transform().localScale().x, 1 / c.pinch, 1e-4f) << "drawn tween scale / pinch";
        EXPECT_EQ(root->transform().position(), (Island::GetDamageConfig(1, c.slot) + engine::Vector3{0, 0.3f, 0}));
        bubble->Hide();
        // Hiding is animated as well, so the root is inactive only after the closing tween.
        engine().RunFor(0.4);
        EXPECT_FALSE(root->activeSelf());
    }
    Global::selfIsland = nullptr;
}

TEST_F(EffectsTest, SmallEffectsKeepTheirObjectsRight) {
    // Limiter: above the limit it is pulled down at once; at rest it keeps its local place.
    IslandEffectLimiter::positionY = 0;
    engine::GameObject* parent = engine::GameObject::Create("IslandRoot");
    engine::GameObject* fx = engine::GameObject::Create("Fx", &parent->transform());
    fx->transform().set_localPosition({1, -1, 0});
    fx->AddComponent<IslandEffectLimiter>();
    // Gives the limiter time to record {1, -1, 0} as its authored place before the parent moves.
    engine().RunFrames(2);
    parent->transform().set_position({0, -4, 0});
    engine().RunFrame();
    EXPECT_EQ(fx->transform().localPosition(), (engine::Vector3{1, -1, 0})) << "follows its parent down";
    // With the parent at 3 the effect would stand at world height 2, above the limit of 0. Pinned
    // there, its local height becomes -3.
    parent->transform().set_position({0, 3, 0});
    engine().RunFrame();
    EXPECT_EQ(fx->transform().position(), (engine::Vector3{1, 0, 0})) << "pulled down to the limit";
    // Local -3 now means world -7, far below the limit, but -3 is also below the authored -1, so
    // this frame pins it to 0 again. Its local height is then 4, and a further frame would restore
    // the authored place; exactly one is run.
    parent->transform().set_position({0, -4, 0});
    engine().RunFrame();
    EXPECT_EQ(fx->transform().position().y, 0) << "pinned: its local height is now below the authored one";

    // Shadows: an index outside the list picks the first.
    auto* shadows = engine::GameObject::Create("Shadows")->AddComponent<IslandEffectShadow>();
    for (int i = 0; i < 3; ++i) shadows->shadows.push_back(engine::GameObject::Create("Shadow"));
    // Pairs of the index asked for and the shadow that must be on: 7 and -1 both fall back to 0.
    for (auto [index, on] : {std::pair{1, 1}, std::pair{7, 0}, std::pair{-1, 0}}) {
        shadows->SetShadow(index);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(shadows->shadows[i]->activeSelf(), i == on) << index;
    }

    // Layer: moved back within the frame.
    engine::GameObject* layered = engine::GameObject::Create("Layered", &parent->transform());
    // Set before the component is added, since KeepLayer records its layer when it awakes.
    layered->set_layer(5);
    layered->AddComponent<KeepLayer>();
    layered->set_layer(0);
    engine().RunFrame();
    EXPECT_EQ(layered->layer(), 5);

    // Below the sea: hidden, exactly at the sea plane too, and stays hidden.
    engine::GameObject* buoy = engine::GameObject::Create("Buoy", &parent->transform());
    buoy->AddComponent<DestroyShow>();
    // The sea plane is compared with the local height, so the parent's place at -4 does not matter
    // here.
    buoy->transform().set_localPosition({0, Global::seaPlaneY + 1, 0});
    engine().RunFrame();
    EXPECT_TRUE(buoy->activeSelf());
    buoy->transform().set_localPosition({0, Global::seaPlaneY, 0});
    engine().RunFrame();
    EXPECT_FALSE(buoy->activeSelf());
    // A hidden object gets no more updates, so moving it cannot bring it back.
    buoy->transform().set_localPosition({0, 0, 0});
    engine().RunFrame();
    EXPECT_FALSE(buoy->activeSelf());

    // Underwater tint: every image the camera renders passes through the shader's
    // material with the blend colour; without a shader it is copied as it is.
    engine::GameObject* cam = engine::GameObject::Create("Cam");
    auto* camera = cam->AddComponent<engine::Camera>();
    auto target = std::make_shared<engine::assets::RenderTexture>(64, 64, 24);
    engine::assets::RenderTexture::SetTargetTexture(*camera, target);
    auto* tint = cam->AddComponent<UnderwaterBlendEffect>();
    // The shader name must be set before the next frame, as the material is made once, in Start,
    // and only if there is a name.
    tint->underwaterShader = "Hidden/Underwater";
    engine().RunFrame();
    ASSERT_NE(tint->material(), nullptr);
    EXPECT_EQ(tint->material()->shader(), "Hidden/Underwater");
    engine::assets::RenderTexture::Render(*camera);
    EXPECT_EQ(target->blitCount(), 1);
    EXPECT_EQ(target->blitMaterial().get(), tint->material());
    ASSERT_NE(target->blitMaterialState(), nullptr);
    EXPECT_EQ(target->blitMaterialState()->GetColor(UnderwaterBlendEffect::BlendColorProperty),
              (engine::Color{0.086f, 0.216f, 0.714f, 1}));
    // The material stays the same; the colour is written to it for each image, so the change shows
    // with the next render.
    tint->blendColor = engine::Color::red();
    engine::assets::RenderTexture::Render(*camera);
    EXPECT_EQ(target->blitMaterialState()->GetColor(UnderwaterBlendEffect::BlendColorProperty), engine::Color::red());
    auto* plain = engine::GameObject::Create("Cam2")->AddComponent<UnderwaterBlendEffect>();
    auto* plainCamera = plain->gameObject().AddComponent<engine::Camera>();
    auto plainTarget = std::make_shared<engine::assets::RenderTexture>(64, 64, 24);
    engine::assets::RenderTexture::SetTargetTexture(*plainCamera, plainTarget);
    engine().RunFrame();
    engine::assets::RenderTexture::Render(*plainCamera);
    EXPECT_EQ(plain->material(), nullptr);
    EXPECT_EQ(plainTarget->blitCount(), 1);
    EXPECT_EQ(plainTarget->blitMaterial(), nullptr) << "no shader: a plain copy";
    // The cameras outlive this scope, so they are detached from the targets made here.
    engine::assets::RenderTexture::SetTargetTexture(*camera, nullptr);
    engine::assets::RenderTexture::SetTargetTexture(*plainCamera, nullptr);
}

}  // namespace
}  // namespace game::test
