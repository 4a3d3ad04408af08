/*
 * Plays small skeletons made from JSON and checks timing, animation changes and the lifetime of
 * what they load. The first tests drive a SkeletonGraphic or a scene skeleton on data decoded in
 * memory, counting frames against clip lengths. The DynamicSpine tests pack the same JSON into a
 * bundle, start a configured chain of clips on a parent object and follow it from loading to the
 * last clip. They finish by checking that destroying the object gives its asset references back.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "assets/AttachSpriteToSpine.h"
#include "assets/DynamicSpine.h"
#include "assets/SkeletonGraphic.h"
#include "assets/tests/AssetsFixture.h"
#include "assets/tests/SceneFixture.h"
#include "engine/anim/Skeleton.h"

namespace game::test {
namespace {

using engine::anim::SkeletonData;

// "show" 1 s with an event at 0.5 s, "idle" 0.5 s, "loop" 2 s.
nlohmann::json SkeletonFields() {
    // The empty slot list and skins are spelled out as array() and object(), because an empty
    // brace pair would become JSON null. "chuxian" is the start clip that
    // DynamicSpineConfig::CreateByName chooses.
    return {{"animations",
             {{"show", {{"duration", 1.0}, {"events", {{{"time", 0.5}, {"name", "hit"}}}}}},
              {"idle", {{"duration", 0.5}}},
              {"chuxian", {{"duration", 0.5}}},
              {"loop", {{"duration", 2.0}}}}},
            {"slots", nlohmann::json::array()},
            {"skins", {{"default", nlohmann::json::object()}, {"gold", nlohmann::json::object()}}}};
}

// Goes through JSON text and the asset type's own decoder instead of filling the structure by
// hand. Each call decodes a new object, so a test may add slots to its copy without affecting
// another. The cast is unchecked and relies on this decoder yielding SkeletonData.
std::shared_ptr<SkeletonData> Data() {
    const std::string text = SkeletonFields().dump();
    const std::vector<std::uint8_t> bytes(text.begin(), text.end());
    engine::assets::Payload p{"Box", engine::assets::AssetKind::SkeletonData, {}, bytes, nullptr};
    return std::static_pointer_cast<SkeletonData>(SkeletonData::Type().decode(p));
}

class SkeletonGraphicTest : public SceneTest {
protected:
    SkeletonGraphic& Make(const std::string& start) {
        engine::GameObject* go = engine::GameObject::CreateTemplate("Box");
        auto* g = go->AddComponent<SkeletonGraphic>();
        g->set_skeletonDataAsset(Data());
        g->startingAnimation = start;
        // The component is configured on the template and then cloned, so the live copy starts
        // with its data and starting animation already set. The scene owns the clone.
        return *engine::Instantiate(*go)->GetComponent<SkeletonGraphic>();
    }
    // Frames until the wait ends.
    int FramesOf(SkeletonGraphic& g) {
        engine::RoutineHandle h = g.StartRoutine(g.WaitForCompletion());
        int frames = 0;
        // The cap keeps a wait that doesn't end from hanging the run; it would return 1000 and
        // fail the comparison.
        while (h.IsRunning() && frames < 1000) {
            engine().RunFrame();
            ++frames;
        }
        return frames;
    }
};

// At 60 frames a second, "show" of 1 s takes 60 frames, or 30 at double speed, and one cycle of
// the 2 s "loop" takes 120. The second "show" also proves that naming the current, finished
// animation starts it afresh.
TEST_F(SkeletonGraphicTest, WaitForCompletionFollowsTheTimeScale) {
    SkeletonGraphic& g = Make("show");
    g.ChangeAnimation("show", false, 1);
    EXPECT_EQ(FramesOf(g), 60);
    g.ChangeAnimation("show", false, 2);
    EXPECT_EQ(FramesOf(g), 30);
    g.ChangeAnimation("loop", true, 1);  // a looping animation: its first cycle
    EXPECT_EQ(FramesOf(g), 120);
}

TEST_F(SkeletonGraphicTest, WaitForCompletionEndsAtOnceWithoutSomethingToWaitFor) {
    SkeletonGraphic& g = Make("missing");
    // No animation has the name "missing", so nothing is playing and the routine ends inside
    // StartRoutine, before any frame. The second object has no skeleton data at all and behaves
    // the same.
    engine::RoutineHandle h = g.StartRoutine(g.WaitForCompletion());
    EXPECT_FALSE(h.IsRunning());
    auto* bare = engine::GameObject::Create("Bare")->AddComponent<SkeletonGraphic>();
    h = bare->StartRoutine(bare->WaitForCompletion());
    EXPECT_FALSE(h.IsRunning());
}

TEST_F(SkeletonGraphicTest, WaitHoldsWhileTheSkeletonIsCleared) {
    SkeletonGraphic& g = Make("idle");
    engine::RoutineHandle h = g.StartRoutine(g.WaitForCompletion());
    g.Clear();
    // "idle" lasts 30 frames, so after 100 the wait would be long over if clearing counted as
    // completion.
    RunFrames(100);
    EXPECT_TRUE(h.IsRunning());
    // The wait can't end by itself here, so the test stops it.
    h.Stop();
}

TEST_F(SkeletonGraphicTest, ChangeAnimationAndSkins) {
    SkeletonGraphic& g = Make("show");
    // An empty name still stores the name and the speed but leaves the track as it was, so "show"
    // goes on at time scale 3.
    g.ChangeAnimation("", true, 3);
    EXPECT_EQ(g.startingAnimation, "");
    EXPECT_FLOAT_EQ(g.timeScale, 3);
    EXPECT_EQ(g.animationState()->GetCurrent(0)->name(), "show");
    g.ChangeAnimation("nope", false, 1);
    // An assertion rather than an expectation, since back() on an empty list is undefined.
    ASSERT_FALSE(errors_.empty());
    EXPECT_NE(errors_.back().find("Animation not found: nope"), std::string::npos);
    EXPECT_EQ(g.animationState()->GetCurrent(0)->name(), "show");
    g.ChangeAnimation("idle", true, 1);
    EXPECT_EQ(g.animationState()->GetCurrent(0)->name(), "idle");
    EXPECT_TRUE(g.animationState()->GetCurrent(0)->loop());

    g.SetSkin("");
    EXPECT_NE(errors_.back().find("skinName is empty"), std::string::npos);
    g.SetSkin("gold");
    ASSERT_NE(g.skeleton()->skin(), nullptr);
}

TEST_F(SkeletonGraphicTest, PlayRestartsTheStartingAnimationAtNormalSpeed) {
    SkeletonGraphic& g = Make("idle");
    g.ChangeAnimation("show", true, 2);
    RunFrames(10);
    EXPECT_GT(g.skeleton()->time(), 0);
    // A one-shot switch: the next frame restarts the animation, sets the speed back to 1 and
    // clears the flag.
    g.play = true;
    engine().RunFrame();
    EXPECT_FALSE(g.play);
    EXPECT_FLOAT_EQ(g.timeScale, 1);
    // Exactly 0, so the frame that restarts the animation doesn't advance it as well.
    EXPECT_FLOAT_EQ(g.skeleton()->time(), 0);
    // Not the "idle" given to Make: ChangeAnimation also replaced startingAnimation, and that is
    // what play restarts.
    EXPECT_EQ(g.animationState()->GetCurrent(0)->name(), "show");
}

TEST_F(SkeletonGraphicTest, SceneSkeletonPlaysAListAndTakesSprites) {
    auto data = Data();
    // The slot has to be in the data before the object is instantiated, so that the live skeleton
    // has a "hat" to attach to.
    data->slots.push_back({"hat", ""});
    engine::GameObject* go = engine::GameObject::CreateTemplate("Pet");
    go->AddComponent<engine::anim::SkeletonAnimation>()->set_skeletonDataAsset(data);
    go->AddComponent<AttachSpriteToSpine>();
    engine::GameObject* live = engine::Instantiate(*go);
    auto* attach = live->GetComponent<AttachSpriteToSpine>();
    auto* spine = live->GetComponent<engine::anim::SkeletonAnimation>();

    attach->PlayAnimationList({"idle", "show", "loop"}, true);
    EXPECT_EQ(spine->AnimationName(), "idle");
    // Each step lands just after a clip's end: 0.55 s is past the 0.5 s "idle", and 1.05 s more
    // makes 1.60 s, past the 1.5 s at which "show" ends.
    engine().RunFor(0.55);
    EXPECT_EQ(spine->AnimationName(), "show");
    engine().RunFor(1.05);
    EXPECT_EQ(spine->AnimationName(), "loop");
    EXPECT_TRUE(spine->animationState()->GetCurrent(0)->loop());
    // Two more cycles of "loop" pass and the index stays 2, so the flag repeats the last entry and
    // not the whole list.
    engine().RunFor(4.1);
    EXPECT_EQ(attach->currentAnimationIndex(), 2);

    auto texture = std::make_shared<engine::assets::Texture2D>("atlas", 64, 64);
    auto sprite = engine::assets::Sprite::Create(texture, {0, 0, 32, 16});
    auto alpha = std::make_shared<engine::assets::Texture2D>("alpha", 64, 64);
    attach->Attach(sprite, "hat", alpha, 2);
    const auto& slot = *spine->skeleton()->FindSlot("hat");
    ASSERT_NE(slot.attachment, nullptr);
    EXPECT_FLOAT_EQ(slot.attachment->scaleX, 2);
    EXPECT_EQ(slot.attachment->material->GetTexture(SpineUtils::AlphaTextureProperty), alpha);
    EXPECT_TRUE(slot.attachment->material->IsKeywordEnabled(SpineUtils::ExternalAlphaKeyword));
    // The cache is shared by all skeletons, so the count holds only if nothing else has left a
    // region in it.
    EXPECT_EQ(SpineUtils::CachedRegionCount(), 1u);
    attach->Dettach("hat");
    EXPECT_EQ(spine->skeleton()->FindSlot("hat")->attachment, nullptr);
    live->SetActive(false);  // disabled components let the regions go
    EXPECT_EQ(SpineUtils::CachedRegionCount(), 0u);
}

// Needs no scene: a config is plain data. The name is used twice, for the folder Spine_Box and for
// the Box_ prefix of both assets. The play callback is dropped after its first call, hence one
// count for two OnPlay() calls.
TEST(DynamicSpineConfigTest, NamesAndDefaults) {
    auto config = DynamicSpineConfig::CreateByName("Box");
    EXPECT_EQ(config->materialPath, "Common_Reward/Spine_Box/Box_Material");
    EXPECT_EQ(config->skelDataPath, "Common_Reward/Spine_Box/Box_SkeletonData");
    EXPECT_EQ(config->startAnimationName, "chuxian");
    EXPECT_FALSE(config->isStartLoop);
    ASSERT_EQ(config->followUpClipList.size(), 1u);
    EXPECT_EQ(config->followUpClipList[0].name, "loop");
    EXPECT_TRUE(config->followUpClipList[0].isLoop);
    int played = 0;
    config->SetOnPlayCallback([&] { ++played; });
    config->OnPlay();
    config->OnPlay();
    EXPECT_EQ(played, 1);
}

class DynamicSpineTest : public AssetsTest {
protected:
    // Adding a name and a kind turns the skeleton fields into a bundle entry next to the material.
    // The bundle is packed before the manifest is loaded, and both have to happen before a test
    // plays anything.
    void PackBox() {
        nlohmann::json skeleton = SkeletonFields();
        skeleton["name"] = "Box_SkeletonData";
        skeleton["kind"] = "SkeletonData";
        Pack({Bundle("assets/common_reward",
                     {{{"name", "Box_Material"}, {"kind", "Material"}, {"shader", DynamicSpine::PremultipliedShader}},
                      skeleton})});
        LoadManifest();
    }
    // References the asset facade holds for the path.
    static int Held(const std::string& path) {
        // A path without a request counts as 0, so a released asset and one that was not loaded
        // look alike. The tests therefore check for 1 before the release where that matters.
        auto it = GameAssets::Requests().find(path);
        return it == GameAssets::Requests().end() ? 0 : it->second->referencedCount();
    }
    static constexpr const char* kMaterial = "Common_Reward/Spine_Box/Box_Material";
    static constexpr const char* kData = "Common_Reward/Spine_Box/Box_SkeletonData";
};

// Follows one chain, "show", "idle", "loop", with the last argument false so that the child
// survives the end and can be inspected.
TEST_F(DynamicSpineTest, PlaysTheChainAndReleasesItsAssetsWhenDestroyed) {
    PackBox();
    engine::GameObject* parent = engine::GameObject::Create("Window");
    auto config = std::make_shared<DynamicSpineConfig>("Common_Reward/Spine_Box/Box_Material",
                                                       "Common_Reward/Spine_Box/Box_SkeletonData", "show", false);
    config->AddFollowUpAnimation("idle", false);
    config->AddFollowUpAnimation("loop", true);
    int played = 0;
    std::vector<std::string> events;
    config->SetOnPlayCallback([&] { ++played; });
    config->SetEventHandler([&](const std::string& e) { events.push_back(e); });

    // The routine runs on a component of the parent, not on the child it creates. The child exists
    // as soon as StartRoutine returns, while its graphic appears after loading, which is why the
    // test waits for the play callback.
    engine::RoutineHandle h = parent->AddComponent<engine::Component>()->StartRoutine(
        DynamicSpine::PlayWithParent(*parent, config, false));
    engine::GameObject* child = parent->transform().Find("DynamicSpine") ? &parent->transform().Find("DynamicSpine")->gameObject() : nullptr;
    ASSERT_NE(child, nullptr);
    RunUntil([&] { return played == 1; });
    auto* graphic = child->GetComponent<SkeletonGraphic>();
    ASSERT_NE(graphic, nullptr);
    EXPECT_TRUE(graphic->enabled());
    EXPECT_TRUE(graphic->premultiplyVertexColors);
    EXPECT_EQ(graphic->animationState()->GetCurrent(0)->name(), "show");
    RunUntil([&] { return graphic->animationState()->GetCurrent(0)->name() == "idle"; });
    // "hit" lies at 0.5 s in "show", so by the time "idle" begins it must have arrived once.
    EXPECT_EQ(events, std::vector<std::string>{"hit"});
    // The chain ends although its last clip loops. "idle" and one cycle of "loop" take about 150
    // frames, so 400 leaves room.
    RunUntil([&] { return !h.IsRunning(); }, 400);
    EXPECT_EQ(graphic->animationState()->GetCurrent(0)->name(), "loop");
    EXPECT_EQ(played, 1);

    auto* spine = child->GetComponent<DynamicSpine>();
    EXPECT_EQ(spine->loadedRequestCount(), 2u);
    EXPECT_EQ(Held(kMaterial), 1);
    EXPECT_EQ(Held(kData), 1);
    engine::Destroy(child);
    // Destruction takes effect during the frame, so the references are counted after it.
    engine().RunFrame();
    EXPECT_EQ(Held(kMaterial), 0);
    EXPECT_EQ(Held(kData), 0);
}

TEST_F(DynamicSpineTest, DestroyOnFinishAndAMissingMaterial) {
    PackBox();
    engine::GameObject* parent = engine::GameObject::Create("Window");
    auto* host = parent->AddComponent<engine::Component>();
    auto once = std::make_shared<DynamicSpineConfig>("Common_Reward/Spine_Box/Box_Material",
                                                     "Common_Reward/Spine_Box/Box_SkeletonData", "idle", false);
    engine::RoutineHandle h = host->StartRoutine(DynamicSpine::PlayWithParent(*parent, once, true));
    RunUntil([&] { return !h.IsRunning(); });
    engine().RunFrame();
    EXPECT_EQ(parent->transform().childCount(), 0);
    EXPECT_EQ(Held(kMaterial), 0);

    auto missing = std::make_shared<DynamicSpineConfig>("Common_Reward/Spine_Box/None_Material",
                                                        "Common_Reward/Spine_Box/Box_SkeletonData", "idle", false);
    int played = 0;
    missing->SetOnPlayCallback([&] { ++played; });
    // Play puts the component on the given object itself, where PlayWithParent makes a child. That
    // object is not destroyed when loading fails, even with the last argument true.
    h = host->StartRoutine(DynamicSpine::Play(*parent, missing, true));
    RunUntil([&] { return !h.IsRunning(); });
    EXPECT_EQ(played, 0);
    auto* spine = parent->GetComponent<DynamicSpine>();
    ASSERT_NE(spine, nullptr);  // the object stays
    EXPECT_EQ(spine->loadedRequestCount(), 1u);  // the failed request is kept for release
}

}  // namespace
}  // namespace game::test
