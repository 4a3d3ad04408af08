// Island bundle loads for attacks and raids (the current and the previous bundle kept,
// bounded retries), the loading percentage, the main scene with its static batches, and
// the request holders.

#include <gtest/gtest.h>

#include <memory>

#include "engine/assets/Prefab.h"
#include "engine/assets/Renderer.h"
#include "engine/ui/Text.h"
#include "features/island/scene/IslandLoader.h"
#include "features/island/scene/tests/scene/SceneFixture.h"

namespace game::test {
namespace {

// Runs bundle and asset loads as coroutines and judges them by what they leave held: bundle
// reference counts, request records and log lines. The lazily made IslandLoader is a test subject
// and also the object on which the holders' coroutines run. Bundles and requests live in tables
// shared by everyone, so several tests take a reference of their own first and check that it
// outlives the holder's release. Mid-load tests start a routine, interfere before it ends, then
// run on to show that a late arrival changes nothing. IslandLoadingTest checks the percentage
// display separately, against engine time.
class LoadingTest : public SceneTest {
protected:
    IslandLoader& Loader() {
        if (!loader_) loader_ = engine::GameObject::Create("Loader")->AddComponent<IslandLoader>();
        return *loader_;
    }
    void LoadAsset(int islandId, std::function<void(float)> onLoading = {}) {
        Await(Loader().StartRoutine(Loader().LoadAsset(islandId, std::move(onLoading))));
    }
    IslandLoader* loader_ = nullptr;
};

TEST_F(LoadingTest, ThreeIslandsInARowKeepTheLastTwo) {
    // Island 3 is downloaded.
    StartCdn();
    WriteCdn({Bundle("island_3", {PrefabEntry("Land", "Island/Land")})});
    // The loader holds a current and a previous bundle. Loading 2 moves island_1 to previous;
    // loading 3 moves island_2 there and releases island_1.
    LoadAsset(1);
    LoadAsset(2);
    LoadAsset(3);
    EXPECT_EQ(Count("island_1"), 0) << "A released";
    EXPECT_EQ(Count("island_2"), 1);
    EXPECT_EQ(Loader().lastBundleName(), "island_2");
    EXPECT_EQ(Loader().currentBundleName(), "island_3");
    EXPECT_TRUE(IslandLoader::IsIslandLoaded(3));

    // Unload gives up the previous bundle as well as the current one.
    Loader().Unload();
    EXPECT_EQ(Count("island_2"), 0);
    EXPECT_EQ(Count("island_3"), 0);
    EXPECT_EQ(Loader().lastBundleName(), "");
}

TEST_F(LoadingTest, AnIslandLoadedAlreadyEndsAtOnceAndStillRotates) {
    LoadAsset(1);
    LoadIslandBundle(2);  // another holder's reference
    // StartRoutine runs the coroutine up to its first wait. With the bundle already there it meets
    // none, so it has ended when the call returns.
    engine::RoutineHandle h = Loader().StartRoutine(Loader().LoadAsset(2));
    EXPECT_FALSE(h.IsRunning()) << "ends in its first step";
    EXPECT_EQ(Loader().lastBundleName(), "island_1");
    // The loader took no reference on island_2, so it records no current bundle; a name here would
    // make a later Unload release the other holder's reference.
    EXPECT_EQ(Loader().currentBundleName(), "");
    EXPECT_EQ(Count("island_2"), 1) << "no reference of its own";
}

TEST_F(LoadingTest, AFailingBundleIsRetriedEverySecondTenTimesThenTheLoadFails) {
    // Island 9 is neither packed nor on a CDN: every load fails.
    std::vector<float> progress;
    // Ten tries have nine waits between them, hence the bound of 9 * RetryInterval on the elapsed
    // time.
    const double start = engine::Time::timeAsDouble();
    LoadAsset(9, [&](float p) { progress.push_back(p); });
    EXPECT_TRUE(Loader().Failed());
    EXPECT_FALSE(Loader().Error().empty());
    EXPECT_EQ(Lines("Island bundle island_9 failed 10 times"), 1);
    EXPECT_GE(engine::Time::timeAsDouble() - start, 9 * IslandLoader::RetryInterval);
    EXPECT_EQ(Count("island_9"), 0) << "no reference left behind";
    EXPECT_EQ(Loader().currentBundleName(), "");
    EXPECT_FALSE(progress.empty()) << "an uncached bundle reports its progress";

    LoadAsset(1);
    // Failed() describes the latest load only, so one bad island doesn't mark those that follow.
    EXPECT_FALSE(Loader().Failed()) << "the next load starts afresh";
}

class IslandLoadingTest : public SceneTest {
protected:
    // The component is added while the root is inactive and gets its text before activation, so it
    // doesn't start up with a null text.
    void SetUp() override {
        SceneTest::SetUp();
        engine::GameObject* root = engine::GameObject::Create("IslandLoading");
        engine::GameObject::Create("Loading", &root->transform());
        text_ = engine::GameObject::Create("Text", &root->transform())->AddComponent<engine::ui::Text>();
        root->SetActive(false);
        loading_ = root->AddComponent<IslandLoading>();
        loading_->text = text_;
        root->SetActive(true);
    }
    // Looks at the text alone, since the root is already active while the delay runs and nothing
    // is to be seen yet.
    bool Showing() const { return text_->gameObject().activeSelf(); }
    engine::ui::Text* text_ = nullptr;
    IslandLoading* loading_ = nullptr;
};

TEST_F(IslandLoadingTest, ThePercentageShowsOnlyOnceLoadingHasLastedTheDelay) {
    ASSERT_FALSE(Showing());
    loading_->Hide();
    // The first Show after a Hide starts the clock; its own progress isn't displayed.
    loading_->Show(0.3f);
    EXPECT_TRUE(loading_->gameObject().activeSelf()) << "armed";
    engine().RunFor(0.7);
    loading_->Show(0.4f);
    EXPECT_FALSE(Showing()) << "nothing within 0.8 s";
    engine().RunFor(0.2);
    // Now 0.7 + 0.2 = 0.9 s have passed since the first Show, beyond the 0.8 s delay. Had the Show
    // at 0.7 s restarted the clock, only 0.2 s would count and the text would stay hidden.
    loading_->Show(0.5f);
    EXPECT_TRUE(Showing());
    EXPECT_EQ(text_->text(), "50%");
    struct Case {
        float progress;
        const char* text;
    };
    // The percentage isn't cut off: 0.456 gives 46%, not 45%, and 0.999 already reads 100%. Zero
    // is shown as 0% and doesn't hide the text.
    for (const Case& c : {Case{0.456f, "46%"}, Case{0.999f, "100%"}, Case{0, "0%"}}) {
        loading_->Show(c.progress);
        EXPECT_EQ(text_->text(), c.text);
    }
    // Hide also resets the progress and switches off the root, so the next Show has to wait out
    // the delay again.
    loading_->Hide();
    EXPECT_FALSE(Showing());
    EXPECT_FALSE(loading_->gameObject().activeSelf());
    EXPECT_EQ(loading_->progress(), 0);
}

// Each login makes its own loader under the main-scene root, which the logout's scene
// change destroys: the scene asset's reference goes with it, also mid-load, so logins
// in a row never hold more than one.
TEST_F(LoadingTest, TheMainSceneReferenceGoesWithItsLoader) {
    Pack({Bundle("assets/common", {PrefabEntry("MainScene", "Island/Land")})}, false);
    // A request can stay in the table with no references left, so a missing entry and an
    // unreferenced one both count as 0.
    auto references = [] {
        auto it = GameAssets::Requests().find(MainSceneLoader::MainScenePath);
        return it == GameAssets::Requests().end() ? 0 : it->second->referencedCount();
    };
    for (int login = 1; login <= 2; ++login) {
        SCOPED_TRACE("login " + std::to_string(login));
        auto* loader = engine::GameObject::Create("Background")->AddComponent<MainSceneLoader>();
        Await(loader->StartRoutine(loader->Initialize()));
        ASSERT_NE(loader->go(), nullptr);
        // The loader switches itself off once its scene is made.
        EXPECT_FALSE(loader->enabled());
        EXPECT_EQ(references(), 1);
        engine::Destroy(&loader->gameObject());
        engine().RunFrame();
        EXPECT_EQ(references(), 0);
    }
    auto* leaving = engine::GameObject::Create("Background")->AddComponent<MainSceneLoader>();
    engine::RoutineHandle load = leaving->StartRoutine(leaving->Initialize());
    // Destroyed right after the start, before any frame has run, so the reference being checked
    // was taken by a load still under way.
    engine::Destroy(&leaving->gameObject());
    engine().RunFrame();
    EXPECT_FALSE(load.IsRunning());
    EXPECT_EQ(references(), 0) << "a loader gone before its load ended";
    // The request is still listed although nobody refers to it. Clean-up waits until it reports
    // that it can be destroyed, and after that the bundle's count must be zero too.
    const std::shared_ptr<GameAssetRequest> request = GameAssets::Requests().at(MainSceneLoader::MainScenePath);
    RunUntil([&] { return request->CanDestroy(); });
    GameAssets::UnloadUnusedAssets();
    EXPECT_EQ(Count("assets/common"), 0) << "nothing holds the scene's bundle";
}

TEST_F(LoadingTest, TheMainScenesStaticMeshesAreCombinedIntoBatchesAndTheRestIsNot) {
    // Sea, Ripples and Boat share one material, but Boat hangs outside the static scene object: it
    // shows that the place in the tree decides who is batched. SkyCylinder, inside but with
    // another material, shows that batches are split by material.
    engine::assets::PrefabRegistry::Register("Test/StaticMainScene", [](engine::GameObject& root, const json&) {
        auto water = std::make_shared<engine::assets::Material>("Water", "Scene/Water");
        auto mesh = [](engine::GameObject& parent, const char* name, std::shared_ptr<engine::assets::Material> material) {
            engine::GameObject* go = engine::GameObject::Create(name, &parent.transform());
            go->AddComponent<engine::MeshFilter>()->mesh = std::make_shared<engine::Mesh>();
            go->AddComponent<engine::MeshRenderer>()->set_sharedMaterial(std::move(material));
        };
        engine::GameObject* scene = engine::GameObject::Create(MainSceneLoader::StaticSceneName, &root.transform());
        mesh(*scene, "Sea", water);
        mesh(*scene, "Ripples", water);
        mesh(*scene, "SkyCylinder", std::make_shared<engine::assets::Material>("Sky", "Scene/Sky"));
        mesh(root, "Boat", water);
    });
    Pack({Bundle("assets/common", {PrefabEntry("MainScene", "Test/StaticMainScene")})}, false);
    auto* loader = engine::GameObject::Create("Background")->AddComponent<MainSceneLoader>();
    Await(loader->StartRoutine(loader->Initialize()));
    ASSERT_NE(loader->go(), nullptr);
    // A wrong path gives null, which the assertion on all four renderers catches before they are
    // used.
    auto renderer = [&](const char* path) {
        engine::Transform* at = loader->go()->transform().Find(path);
        return at ? at->gameObject().GetComponent<engine::MeshRenderer>() : nullptr;
    };
    auto* sea = renderer("Scene/Sea");
    auto* ripples = renderer("Scene/Ripples");
    auto* sky = renderer("Scene/SkyCylinder");
    auto* boat = renderer("Boat");
    ASSERT_TRUE(sea && ripples && sky && boat);
    ASSERT_TRUE(sea->isPartOfStaticBatch());
    EXPECT_EQ(sea->staticBatch(), ripples->staticBatch());
    // Sea and Ripples make two; a batched Boat would make three.
    EXPECT_EQ(sea->staticBatch()->rendererCount, 2);
    ASSERT_TRUE(sky->isPartOfStaticBatch());
    EXPECT_NE(sky->staticBatch(), sea->staticBatch());
    EXPECT_FALSE(boat->isPartOfStaticBatch()) << "only the static scene is batched";
    engine::Destroy(&loader->gameObject());
    engine().RunFrame();
}

TEST_F(LoadingTest, TheRequestHolderKeepsOneRequestPerPathAndReleasesOneReferenceEach) {
    GameAssetsRequestHolder holder;
    const std::string path = "Island/StarFly";
    // A reference held outside the holder. The holder's first load brings the count to 2, its
    // repeat of the same path leaves it there, and the empty path adds no record.
    std::shared_ptr<GameAssetRequest> elsewhere = GameAssets::LoadAsync<engine::assets::Prefab>(path);
    Await(Loader().StartRoutine(holder.LoadAsync(path)));
    Await(Loader().StartRoutine(holder.LoadAsync(path)));
    Await(Loader().StartRoutine(holder.LoadAsync("")));
    EXPECT_EQ(holder.count(), 1u);
    EXPECT_EQ(elsewhere->referencedCount(), 2);
    engine::GameObject* copy = holder.InstantiateAsset(path);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(holder.GetAssetPrefab("Island/Missing"), nullptr);
    EXPECT_EQ(Lines("GetAssetPrefab null:Island/Missing"), 1);
    holder.Destroy();
    EXPECT_EQ(holder.count(), 0u);
    EXPECT_EQ(elsewhere->referencedCount(), 1) << "only the holder's reference goes";
    // The test's own reference isn't the holder's to release, so it is given back by hand.
    elsewhere->Unload();
}

TEST_F(LoadingTest, TheBundleHolderCallsBackWithAnInstanceAndReleasesWhatItTook) {
    AssetsBundleRequestHolder holder;
    std::vector<std::string> made;
    // The parameter comes back as std::any and the cast needs the exact type, so callers pass
    // std::string("a"); a bare literal would be stored as const char* and the cast would throw.
    auto record = [&](engine::GameObject* go, const std::any& param) {
        made.push_back((go ? go->name() : "none") + "/" + std::any_cast<std::string>(param));
    };
    Await(Loader().StartRoutine(holder.Load("island_2", "Land", record, std::string("a"))));
    Await(Loader().StartRoutine(holder.Load("island_9", "Land", record, std::string("b"))));
    EXPECT_EQ(made, std::vector<std::string>{"Land/a"}) << "a failed bundle calls nothing";
    // The failed bundle is recorded as well, so it is visited by LoopItemDo and dropped by Destroy
    // like the good one.
    EXPECT_EQ(holder.count(), 2u);
    EXPECT_EQ(Count("island_2"), 1);
    int visited = 0;
    holder.LoopItemDo([&](AssetBundleOperation&) { ++visited; });
    EXPECT_EQ(visited, 2);
    holder.Destroy();
    EXPECT_EQ(Count("island_2"), 0);
    EXPECT_EQ(holder.count(), 0u);
}

// A logout's scene change destroys the screens, and their holders with them, while loads
// they began may still run; its clean-up follows. Nothing begun before may reach the
// next login.
TEST_F(LoadingTest, AHolderDestroyedMidLoadLeavesNothingBehind) {
    GameAssetsRequestHolder holder;
    const std::string path = "Island/StarFly";
    engine::RoutineHandle load = Loader().StartRoutine(holder.LoadAsync(path));
    ASSERT_TRUE(load.IsRunning()) << "the packed bundle opens across frames";
    EXPECT_EQ(holder.count(), 1u) << "recorded when started, not after the wait";
    EXPECT_EQ(Count("assets/island"), 1);
    // Destroy gives up the holder's reference, and the unload that follows can then remove the
    // request even though its load hasn't finished.
    holder.Destroy();
    GameAssets::UnloadUnusedAssets();
    EXPECT_EQ(GameAssets::Requests().count(path), 0u) << "the running load is cancelled";
    EXPECT_EQ(Count("assets/island"), 0);
    RunUntil([&] { return !load.IsRunning(); });
    // The extra second lets a bundle that was still opening arrive. Count speaks of references and
    // Opened of the bundle itself, so both are checked afterwards.
    engine().RunFor(1);
    EXPECT_EQ(Count("assets/island"), 0);
    EXPECT_FALSE(Opened("assets/island")) << "the bundle that arrived for nobody is unloaded";
}

TEST_F(LoadingTest, ABundleHolderDestroyedMidLoadMakesNoInstance) {
    LoadIslandBundle(2);  // another holder keeps the bundle, so its load still succeeds
    AssetsBundleRequestHolder holder;
    int made = 0;
    auto record = [&](engine::GameObject*, const std::any&) { ++made; };
    engine::RoutineHandle first = Loader().StartRoutine(holder.Load("island_2", "Land", record, {}));
    // Two loads of the same bundle overlap on purpose: each holds a reference, which makes 1 + 2 =
    // 3 with the outside one, and Destroy must return both.
    engine::RoutineHandle second = Loader().StartRoutine(holder.Load("island_2", "Land", record, {}));
    ASSERT_TRUE(first.IsRunning());
    EXPECT_EQ(holder.refCount("island_2"), 2) << "each load's reference is counted";
    EXPECT_EQ(Count("island_2"), 3);
    holder.Destroy();
    EXPECT_EQ(Count("island_2"), 1) << "only the other holder's reference stays";
    RunUntil([&] { return !first.IsRunning() && !second.IsRunning(); });
    // The bundle itself loaded, so no failure explains the missing instance; the holder must know
    // that these loads began before its Destroy.
    EXPECT_EQ(made, 0);

    // A load after the Destroy is the holder's again.
    Await(Loader().StartRoutine(holder.Load("island_2", "Land", record, {})));
    // The Destroy cancels only what was running then; the holder can be used again.
    EXPECT_EQ(made, 1);
    EXPECT_EQ(holder.refCount("island_2"), 1);
    holder.Destroy();
    EXPECT_EQ(Count("island_2"), 1);
}

TEST_F(LoadingTest, AnUnloadDuringTheLoadEndsIt) {
    // Island 9 is neither packed nor on a CDN: the load fails and waits to retry.
    engine::RoutineHandle h = Loader().StartRoutine(Loader().LoadAsset(9));
    // Long enough for the first try to fail and the wait for the next to begin. The reference is
    // still held during that wait.
    engine().RunFrames(3);
    ASSERT_TRUE(h.IsRunning());
    EXPECT_EQ(Count("island_9"), 1);
    Loader().Unload();  // the attack flow's reset, or the loader going with a logout
    EXPECT_EQ(Count("island_9"), 0);
    // Two intervals take the test past the moment of the next retry, which would otherwise take a
    // new reference.
    engine().RunFor(2 * IslandLoader::RetryInterval);
    EXPECT_FALSE(h.IsRunning()) << "the load it waited on is gone";
    EXPECT_EQ(Count("island_9"), 0) << "no reference taken after the Unload";
    EXPECT_EQ(Loader().currentBundleName(), "");
}

}  // namespace
}  // namespace game::test
