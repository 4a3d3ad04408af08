// The asset facade: path rules, counted requests, the housekeeping of released
// requests, synchronous loads and the full clean-up.

#include "assets/tests/AssetsFixture.h"

namespace game::test {
namespace {

using engine::assets::Sprite;
using engine::assets::TextAsset;

TEST(GameAssetPathTest, OrdinaryPathsNameTheBundleOfTheirDirectory) {
    struct Case {
        const char* path;
        const char* asset;
        const char* bundle;
    } cases[] = {
        {"Common/TextureAssets/PetIcon", "PetIcon", "assets/common"},
        {"Common/DropMoney", "DropMoney", "assets/common"},
        {"CommonUI/A/B", "B", "assets/commonui"},
        {"Sync/Sync_Island/Splash", "Splash", "assets/sync/sync_island"},
        {"UI/UISimpleRuleWin", "UISimpleRuleWin", "assets/ui"},
        {"Platform/Marrowby/LoginButton/LoginButton", "LoginButton", "assets/platform/marrowby/loginbutton"},
    };
    for (const Case& c : cases) {
        std::string asset, bundle;
        ASSERT_TRUE(GameAssetRequest::ParsePath(c.path, asset, bundle)) << c.path;
        EXPECT_EQ(asset, c.asset) << c.path;
        EXPECT_EQ(bundle, c.bundle) << c.path;
    }
    std::string asset, bundle;
    EXPECT_FALSE(GameAssetRequest::ParsePath("NoDirectory", asset, bundle));
}

class GameAssetsTest : public AssetsTest {
protected:
    void SetUp() override {
        AssetsTest::SetUp();
        BeforePacking();
        Pack({Bundle("assets/fonts", {TextEntry("MainFont")}),
              Bundle("assets/common", {SpriteEntry("PetIcon"), TextEntry("Note")}, {"assets/fonts"}),
              Bundle("assets/ui", {TextEntry("A"), TextEntry("B"), TextEntry("C"), TextEntry("D"), TextEntry("E")}, {"assets/common"})});
        LoadManifest();
        Global::gameStatus = GameStatus::Playing;
        // The facade's housekeeping runs on its component.
        engine::GameObject::Create("GameManager")->AddComponent<GameAssets>();
    }

    std::shared_ptr<GameAssetRequest> Loaded(const std::string& path) {
        auto request = GameAssets::LoadAsync<TextAsset>(path);
        RunUntil([&] { return !request->keepWaiting(); });
        return request;
    }
    static bool Holds(const std::string& path) { return GameAssets::Requests().count(path) != 0; }
    // "Skin_Gold/Gold" downloadable only, its bundle's reply `seconds` late. The bundle of
    // "Skin_Gold/Gold" is "assets/skin_gold", packed by its name: it gets the CDN address
    // of a downloadable copy.
    void ServeGoldSkinLate(double seconds) {
        StartCdn();
        WriteCdn({Bundle("skin_gold", {TextEntry("Gold")})});
        server_->Inject("GET", CdnPath("skin_gold-v1"), devserver::Fault::Delay(seconds));
        AssetBundleManager::SetUrl("assets/skin_gold", cdn_->Url("skin_gold-v1"));
    }
    // Runs before the first frame.
    virtual void BeforePacking() {}
};

TEST_F(GameAssetsTest, DynamicModulePathsJoinTheirDirectories) {
    std::string asset, bundle;
    ASSERT_TRUE(GameAssetRequest::ParseDynamicPath("DynamicModules/Dungeon/MainView/UI_DungeonMain", asset, bundle));
    EXPECT_EQ(asset, "UI_DungeonMain");
    EXPECT_EQ(bundle, "dynamicmodules_dungeon_mainview");
    auto request = GameAssets::LoadAsync<TextAsset>("DynamicModules/Dungeon/MainView/UI_DungeonMain");
    EXPECT_EQ(request->assetBundleName(), "dynamicmodules_dungeon_mainview");
    // Not listed by the language resources: no address.
    RunUntil([&] { return !request->keepWaiting(); });
    EXPECT_EQ(request->Error(), "Url is empty");
    EXPECT_EQ(Lines("[GameAssetRequest] Load fail: DynamicModules/Dungeon/MainView/UI_DungeonMain, error = Url is empty"),
              1);
}

TEST_F(GameAssetsTest, OneRequestPerPathCountedPerHolder) {
    auto first = GameAssets::LoadAsync<TextAsset>("UI/A");
    auto second = GameAssets::LoadAsync<TextAsset>("UI/A");
    EXPECT_EQ(first, second);
    EXPECT_EQ(first->referencedCount(), 2);
    RunUntil([&] { return !first->keepWaiting(); });
    ASSERT_NE(first->Get<TextAsset>(), nullptr);
    first->Unload();
    EXPECT_LT(first->UnloadTime(), 0);
    second->Unload();
    EXPECT_GE(second->UnloadTime(), 0);
    EXPECT_TRUE(Holds("UI/A"));
    EXPECT_NE(first->Asset(), nullptr);
    // Asked again before the housekeeping: revived with its asset.
    auto again = GameAssets::LoadAsync<TextAsset>("UI/A");
    EXPECT_EQ(again, first);
    EXPECT_LT(again->UnloadTime(), 0);
    EXPECT_NE(again->Asset(), nullptr);
}

TEST_F(GameAssetsTest, ReferenceCountsThroughFacadeLoaderAndDependenciesReturnToZero) {
    auto a = Loaded("UI/A");
    auto b = Loaded("UI/B");
    auto icon = GameAssets::Load<Sprite>("Common/PetIcon");
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(Count("assets/ui"), 2);
    EXPECT_EQ(Count("assets/common"), 3);
    EXPECT_EQ(Count("assets/fonts"), 3);
    a->Unload();
    b->Unload();
    GameAssets::Unload("Common/PetIcon");
    GameAssets::UnloadUnusedAssets();
    for (const char* name : {"assets/ui", "assets/common", "assets/fonts"}) EXPECT_EQ(Count(name), 0) << name;
    EXPECT_TRUE(GameAssets::Requests().empty());
    EXPECT_TRUE(GameAssets::LoadedAssets().empty());
    for (const char* name : {"assets/ui", "assets/common", "assets/fonts"}) EXPECT_FALSE(Opened(name)) << name;
}

TEST_F(GameAssetsTest, HousekeepingRunsOnEvery37thFrameAndTakesTheOldestWhenMoreThanThreeWait) {
    std::vector<std::shared_ptr<GameAssetRequest>> requests;
    for (const char* path : {"UI/A", "UI/B", "UI/C", "UI/D"}) requests.push_back(Loaded(path));
    RunThroughFrameMultipleOf(37);
    for (auto& request : requests) {
        request->Unload();
        engine().RunFrame();
    }
    // Until the next 37th frame nothing goes, then only the earliest released one.
    while ((engine::Time::frameCount() % 37) != 0) {
        EXPECT_EQ(GameAssets::Requests().size(), 4u);
        engine().RunFrame();
    }
    engine().RunFrame();
    EXPECT_FALSE(Holds("UI/A"));
    EXPECT_EQ(GameAssets::Requests().size(), 3u);
    // Three waiting stay until the oldest has waited more than ten seconds.
    engine().RunFor(8);
    EXPECT_EQ(GameAssets::Requests().size(), 3u);
    RunUntil([] { return !Holds("UI/B"); }, 400);
    EXPECT_EQ(GameAssets::Requests().size(), 2u);
}

TEST_F(GameAssetsTest, TiesGoInTheOrderTheRequestsWereMade) {
    // Made against the alphabet; released on one frame, so all wait since one time.
    const char* const made[] = {"UI/E", "UI/D", "UI/C", "UI/B", "UI/A"};
    std::vector<std::shared_ptr<GameAssetRequest>> requests;
    for (const char* path : made) requests.push_back(Loaded(path));
    RunThroughFrameMultipleOf(37);
    for (auto& request : requests) request->Unload();
    std::vector<std::string> order;
    while (order.size() < 2) {
        RunThroughFrameMultipleOf(37);
        for (const char* path : made) {
            if (!Holds(path) && std::find(order.begin(), order.end(), path) == order.end()) order.push_back(path);
        }
    }
    // Five wait, then four: the first made goes first, then the next.
    EXPECT_EQ(order, (std::vector<std::string>{"UI/E", "UI/D"}));
    std::vector<std::string> left;
    for (const auto& [path, request] : GameAssets::Requests()) left.push_back(path);
    EXPECT_EQ(left, (std::vector<std::string>{"UI/C", "UI/B", "UI/A"}));
}

// Game time stands still at 0 until the test lets it run.
class GameAssetsFromTimeZeroTest : public GameAssetsTest {
protected:
    void BeforePacking() override { engine::Time::set_timeScale(0); }
};

TEST_F(GameAssetsFromTimeZeroTest, ARequestReleasedAtTimeZeroIsNotWaiting) {
    auto early = Loaded("UI/A");
    early->Unload();
    ASSERT_EQ(early->UnloadTime(), 0.0f);
    engine::Time::set_timeScale(1);
    std::vector<std::shared_ptr<GameAssetRequest>> later;
    for (const char* path : {"UI/B", "UI/C", "UI/D"}) later.push_back(Loaded(path));
    for (auto& request : later) request->Unload();
    // Three wait, not four: the one released at 0 is not taken as the oldest of them.
    RunThroughFrameMultipleOf(37);
    EXPECT_EQ(GameAssets::Requests().size(), 4u);
    EXPECT_TRUE(Holds("UI/A"));
    // Once the three have waited ten seconds they go, and it still stays.
    RunUntil([] { return GameAssets::Requests().size() == 1; }, 1500);
    EXPECT_TRUE(Holds("UI/A"));
    // Neither is it waiting for the full clean-up; a new holder takes it as it is.
    GameAssets::UnloadUnusedAssets();
    EXPECT_TRUE(Holds("UI/A"));
    EXPECT_EQ(GameAssets::LoadAsync<TextAsset>("UI/A"), early);
    EXPECT_NE(early->Asset(), nullptr);
}

TEST_F(GameAssetsTest, NothingGoesWhileLoading) {
    auto a = Loaded("UI/A");
    a->Unload();
    Global::gameStatus = GameStatus::Loading;
    engine().RunFor(15);
    EXPECT_TRUE(Holds("UI/A"));
    Global::gameStatus = GameStatus::Playing;
    engine().RunFrames(40);
    EXPECT_FALSE(Holds("UI/A"));
    EXPECT_EQ(Count("assets/ui"), 0);
}

TEST_F(GameAssetsTest, ARequestReleasedWhileItsBundleLoadsHoldsUpNoOther) {
    ServeGoldSkinLate(20);
    auto slow = GameAssets::LoadAsync<TextAsset>("Skin_Gold/Gold");
    slow->Unload();
    engine().RunFrame();
    std::vector<std::shared_ptr<GameAssetRequest>> others;
    for (const char* path : {"UI/A", "UI/B", "UI/C", "UI/D"}) others.push_back(Loaded(path));
    for (auto& request : others) request->Unload();
    engine().RunFor(12);
    // The loading one stays; the others went one per 37 frames.
    EXPECT_TRUE(Holds("Skin_Gold/Gold"));
    EXPECT_LE(GameAssets::Requests().size(), 2u);
    engine().RunFor(12);
    EXPECT_FALSE(Holds("Skin_Gold/Gold"));
    EXPECT_EQ(Count("assets/skin_gold"), 0);
}

// A logout's clean-up: a load begun before it must not complete into the next login.
TEST_F(GameAssetsTest, TheFullCleanUpCancelsAReleasedRequestWhoseBundleStillLoads) {
    ServeGoldSkinLate(5);
    engine().RunFrame();
    auto slow = GameAssets::LoadAsync<TextAsset>("Skin_Gold/Gold");
    auto kept = Loaded("UI/A");  // still referenced: stays
    slow->Unload();
    engine().RunFrame();
    ASSERT_TRUE(slow->keepWaiting());
    GameAssets::UnloadUnusedAssets();
    EXPECT_FALSE(Holds("Skin_Gold/Gold"));
    EXPECT_EQ(Count("assets/skin_gold"), 0);
    EXPECT_FALSE(slow->keepWaiting()) << "a routine still waiting on it wakes";
    EXPECT_TRUE(Holds("UI/A"));
    engine().RunFor(8);
    EXPECT_EQ(CdnRequests("skin_gold-v1"), 1u);
    EXPECT_EQ(Count("assets/skin_gold"), 0);
    EXPECT_FALSE(Opened("assets/skin_gold")) << "the bundle that arrived for nobody is unloaded";
    EXPECT_EQ(slow->Asset(), nullptr);
    // The next login's request is a new one that loads again.
    auto next = Loaded("Skin_Gold/Gold");
    EXPECT_NE(next, slow);
    EXPECT_NE(next->Asset(), nullptr);
    next->Unload();
    kept->Unload();
}

TEST_F(GameAssetsTest, AFailedRequestIsReturnedUntilItIsDestroyed) {
    auto failed = GameAssets::LoadAsync<TextAsset>("Missing/Thing");
    RunUntil([&] { return !failed->keepWaiting(); });
    EXPECT_FALSE(failed->Error().empty());
    EXPECT_EQ(failed->Asset(), nullptr);
    auto again = GameAssets::LoadAsync<TextAsset>("Missing/Thing");
    EXPECT_EQ(again, failed);
    again->Unload();
    failed->Unload();
    GameAssets::UnloadUnusedAssets();
    EXPECT_FALSE(Holds("Missing/Thing"));
    EXPECT_EQ(Count("assets/missing"), 0);
}

TEST_F(GameAssetsTest, AnAssetTheBundleLacksEndsWithoutAssetOrError) {
    auto request = Loaded("UI/Nothing");
    EXPECT_EQ(request->Asset(), nullptr);
    EXPECT_TRUE(request->Error().empty());
}

TEST_F(GameAssetsTest, SynchronousLoadsOnlyFromTheirBundles) {
    EXPECT_EQ(GameAssets::Load<TextAsset>("UI/A"), nullptr);
    EXPECT_EQ(Lines("This asset can't be sync load:UI/A"), 1);
    EXPECT_EQ(Count("assets/ui"), 0);
    ASSERT_NE(GameAssets::Load<TextAsset>("Common/Note"), nullptr);
    // The same path as another type: nothing, but the count still rises.
    EXPECT_EQ(GameAssets::Load<Sprite>("Common/Note"), nullptr);
    EXPECT_EQ(GameAssets::LoadedAssets().at("Common/Note").ReferencedCount, 2);
    // A missing packed bundle keeps no count.
    EXPECT_EQ(GameAssets::Load<TextAsset>("Sync/Sync_Shield/Shield"), nullptr);
    EXPECT_EQ(Count("assets/sync/sync_shield"), 0);
}

TEST_F(GameAssetsTest, ASynchronousReleaseUnderOtherHoldersFreesOnlyThatAsset) {
    auto note = Loaded("Common/Note");  // keeps assets/common loaded
    auto icon = GameAssets::Load<Sprite>("Common/PetIcon");
    ASSERT_NE(icon, nullptr);
    GameAssets::Unload(icon);
    EXPECT_FALSE(icon->isLoaded());
    EXPECT_FALSE(icon->texture()->isLoaded());
    EXPECT_TRUE(Opened("assets/common"));
    // Another kind of asset is left to a sweep ten seconds later.
    auto text = GameAssets::Load<TextAsset>("Common/Note");
    GameAssets::Unload("Common/Note");
    EXPECT_NEAR(GameAssets::UnloadUnusedTime(), engine::Time::time() + 10, 1e-3);
    const int sweeps = GameAssets::UnusedAssetSweeps();
    engine().RunFor(11);
    EXPECT_EQ(GameAssets::UnusedAssetSweeps(), sweeps + 1);
    EXPECT_LT(GameAssets::UnloadUnusedTime(), 0);
}

TEST_F(GameAssetsTest, LowMemoryCleansUp) {
    auto a = Loaded("UI/A");
    a->Unload();
    engine().RaiseLowMemory();
    EXPECT_EQ(Lines("Low Memory! texture="), 1);
    EXPECT_FALSE(Holds("UI/A"));
    EXPECT_GT(GameAssets::UnloadUnusedTime(), engine::Time::time());
}

}  // namespace
}  // namespace game::test
