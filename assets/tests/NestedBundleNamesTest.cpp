// Bundles whose names nest ("assets/common" beside "assets/common/mainentrance"): paths
// still name the bundle of their rules, and every load ends, loaded or failed with an
// error, even when a bundle's file cannot be read at all (here: a folder stands where
// the packed file should be).

#include "assets/tests/AssetsFixture.h"

namespace game::test {
namespace {

using engine::assets::TextAsset;

TEST(NestedBundleNamesPathTest, PathsUnderCommonLieInTheOneCommonBundle) {
    struct Case {
        const char* path;
        const char* bundle;
    } cases[] = {
        {"Common/MainEntrance/UIMainEntrance", "assets/common"},
        {"Common/MainEntrance/Deeper/Icon", "assets/common"},
        {"MainEntrance/UIMainEntrance", "assets/mainentrance"},
        // A first directory that merely begins with "Common" is cut at its end too.
        {"CommonUI/MainEntrance/Icon", "assets/commonui"},
    };
    for (const Case& c : cases) {
        std::string asset, bundle;
        ASSERT_TRUE(GameAssetRequest::ParsePath(c.path, asset, bundle)) << c.path;
        EXPECT_EQ(bundle, c.bundle) << c.path;
    }
}

class NestedBundleNamesTest : public AssetsTest {
protected:
    void SetUp() override {
        AssetsTest::SetUp();
        // The sub-bundle comes first: its folder takes the place of the file
        // "assets/common", which then cannot be written.
        Pack({Bundle("assets/common/mainentrance", {TextEntry("UIMainEntrance")}), Bundle("assets/common", {TextEntry("Note")}),
              Bundle("assets/ui", {TextEntry("A")}, {"assets/common"}),
              Bundle("assets/sync/sync_island", {TextEntry("Splash")}, {"assets/common"})});
        ASSERT_TRUE(fs::is_directory(PackageFolder() / "assets/common"));
        LoadManifest();
        Global::gameStatus = GameStatus::Playing;
        engine::GameObject::Create("GameManager")->AddComponent<GameAssets>();
    }

    // Every counted reference and every fetch slot is given back.
    void ExpectAllReleased() {
        GameAssets::UnloadUnusedAssets();
        EXPECT_TRUE(GameAssets::Requests().empty());
        for (const char* name : {"assets/common", "assets/common/mainentrance", "assets/mainentrance", "assets/ui",
                                 "assets/sync/sync_island"})
            EXPECT_EQ(Count(name), 0) << name;
        EXPECT_EQ(AssetBundleManager::Loader().loadingFromFileCount(), 0);
    }
};

TEST_F(NestedBundleNamesTest, TheSubBundleItselfLoads) {
    auto op = AssetBundleManager::Load("assets/common/mainentrance");
    RunUntil([&] { return op->IsDone(); }, 120);
    ASSERT_NE(op->Bundle(), nullptr);
    EXPECT_NE(op->Bundle()->LoadAsset<TextAsset>("UIMainEntrance"), nullptr);
    AssetBundleManager::Unload("assets/common/mainentrance");
    EXPECT_EQ(Count("assets/common/mainentrance"), 0);
}

TEST_F(NestedBundleNamesTest, EveryAsynchronousLoadEndsWithAnError) {
    struct Case {
        const char* path;
        const char* why;
        const char* error;
    } cases[] = {
        {"Common/MainEntrance/UIMainEntrance", "its bundle's file is unreadable", "AssetBundle is null"},
        {"Common/Note", "its bundle's file is unreadable", "AssetBundle is null"},
        {"MainEntrance/UIMainEntrance", "its bundle is missing", "AssetBundle is null"},
        {"UI/A", "its dependency's file is unreadable", "AssetBundle is null"},
    };
    std::vector<std::shared_ptr<GameAssetRequest>> requests;
    for (const Case& c : cases) requests.push_back(GameAssets::LoadAsync<TextAsset>(c.path));
    // Each request advances when it is polled: poll every one on every frame.
    RunUntil([&] { return std::count_if(requests.begin(), requests.end(), [](auto& r) { return r->keepWaiting(); }) == 0; },
             120);
    for (std::size_t i = 0; i < requests.size(); ++i) {
        EXPECT_EQ(requests[i]->Asset(), nullptr) << cases[i].path;
        EXPECT_TRUE(requests[i]->Error().starts_with(cases[i].error)) << cases[i].path << ": " << cases[i].why << ", got "
                                                                      << requests[i]->Error();
        EXPECT_EQ(Lines("[GameAssetRequest] Load fail: " + std::string(cases[i].path)), 1) << cases[i].path;
    }
    for (const auto& request : requests) request->Unload();
    ExpectAllReleased();
}

TEST_F(NestedBundleNamesTest, AFailedLoadIsTriedAfreshOnceTheFileIsThere) {
    auto failed = GameAssets::LoadAsync<TextAsset>("Common/Note");
    RunUntil([&] { return !failed->keepWaiting(); }, 120);
    ASSERT_FALSE(failed->Error().empty());
    failed->Unload();
    ExpectAllReleased();

    fs::remove_all(PackageFolder() / "assets/common");
    Pack({Bundle("assets/common", {TextEntry("Note")})}, false);
    auto request = GameAssets::LoadAsync<TextAsset>("Common/Note");
    RunUntil([&] { return !request->keepWaiting(); }, 120);
    EXPECT_NE(request->Get<TextAsset>(), nullptr);
    EXPECT_TRUE(request->Error().empty());
}

TEST_F(NestedBundleNamesTest, EverySynchronousLoadEndsWithNothing) {
    struct Case {
        const char* path;
        const char* why;
    } cases[] = {
        {"Common/MainEntrance/UIMainEntrance", "its bundle's file is unreadable"},
        {"Common/Note", "its bundle's file is unreadable"},
        {"Sync/Sync_Island/Splash", "its dependency's file is unreadable"},
        {"Sync/Sync_Missing/Splash", "its bundle is missing"},
    };
    for (const Case& c : cases) {
        std::shared_ptr<engine::assets::Asset> asset;
        EXPECT_NO_THROW(asset = GameAssets::Load<TextAsset>(c.path)) << c.path;
        EXPECT_EQ(asset, nullptr) << c.path << ": " << c.why;
    }
    EXPECT_EQ(Lines("Load assets/common error, path = "), 3);
    EXPECT_TRUE(GameAssets::LoadedAssets().empty());
    ExpectAllReleased();
}

}  // namespace
}  // namespace game::test
