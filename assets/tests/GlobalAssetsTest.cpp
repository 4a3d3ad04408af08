// The shared asset registry: the start-up preload, load-once templates and pools, and
// the packed content the build ships.

#include "assets/GlobalAssets.h"
#include "assets/tests/AssetsFixture.h"
#include "engine/audio/Audio.h"

namespace game::test {
namespace {

// Packs four small bundles and checks how the shared registry preloads them and caches what it
// hands out. The tests take the registry from Global::Assets(), run its preload as a routine on
// the bundle loader, and then use reference counts and log lines to tell one load from two, since
// a second load would otherwise leave no visible trace.
class GlobalAssetsTest : public AssetsTest {
protected:
    void SetUp() override {
        AssetsTest::SetUp();
        // The login buttons depend on common and common on fonts, so the reference counts of the
        // lower bundles rise with each bundle above them. "Gone" is listed among the pets without
        // a sprite entry on purpose: the icon test relies on it being absent.
        Pack({Bundle("assets/fonts", {TextEntry("MainFont")}),
              Bundle("assets/platform/marrowby/loginbutton", {TextEntry("LoginButton")}, {"assets/common"}),
              Bundle("assets/common_reward", {SpriteEntry("Reward_Money")}),
              Bundle("assets/common",
                     {{{"name", "AssetLoadOnLaunchCache"}, {"kind", "Prefab"}, {"prefab", GlobalAssets::LaunchCachePath}},
                      {{"name", "TopTip"}, {"kind", "Prefab"}, {"prefab", TopTip::PrefabPath}},
                      {{"name", "PetIcon"},
                       {"kind", "Prefab"},
                       {"prefab", PetAndPropSpriteAssets::AssetPath},
                       {"data", {{"pets", {"Pet1", "Gone", "Pet2"}}, {"props", {"Shield"}}}}},
                      SpriteEntry("Pet1"), SpriteEntry("Pet2"), SpriteEntry("Shield")},
                     {"assets/fonts"})});
        // A safe area 2246 high starting at 102 leaves 102 pixels at one end of the 2436 high
        // screen and 88 at the other, so the measurement made during the preload has a danger area
        // to find.
        engine::Screen::SetResolution(1125, 2436);
        engine::Screen::set_safeArea({0, 102, 1125, 2246});
    }
    static engine::RoutineHandle Start(engine::Routine routine) {
        return AssetBundleManager::Loader().StartRoutine(std::move(routine));
    }
};

TEST_F(GlobalAssetsTest, TwoCallersShareOnePreload) {
    GlobalAssets& assets = Global::Assets();
    EXPECT_EQ(assets.PreloadABList()[1], "assets/platform/marrowby/loginbutton");
    // Both routines are started before a frame is run, so the second call arrives while the first
    // preload is still under way.
    engine::RoutineHandle login = Start(assets.PreloadOnStartup());
    engine::RoutineHandle update = Start(assets.PreloadOnStartup());
    EXPECT_TRUE(assets.IsPreLoading());
    RunUntil([&] { return !login.IsRunning() && !update.IsRunning(); });
    EXPECT_TRUE(assets.IsPreloaded());
    EXPECT_FALSE(assets.IsPreLoading());
    // Each bundle was loaded once, in the listed order's counts.
    EXPECT_EQ(Count("assets/fonts"), 4);  // itself, and below common (twice) and the login buttons
    EXPECT_EQ(Count("assets/common_reward"), 1);
    EXPECT_EQ(Count("assets/platform/marrowby/loginbutton"), 1);
    // Two callers but one reference: had the second run the preload itself, it would have asked
    // for the same path again and the count would be 2.
    EXPECT_EQ(GameAssets::Requests().at(GlobalAssets::LaunchCachePath)->referencedCount(), 1);
    EXPECT_EQ(Lines("PreLoadAssets Cost "), 1);
    // The safe area was measured on the way.
    EXPECT_TRUE(SafeAreaAdaptiver::HasDangerArea);
    // Later calls end at once.
    engine::RoutineHandle again = Start(assets.PreloadOnStartup());
    // No frame runs between the start and this check, so the routine has to finish within
    // StartRoutine itself.
    EXPECT_FALSE(again.IsRunning());
}

TEST_F(GlobalAssetsTest, TemplatesAndPoolsAreLoadedOncePerPath) {
    GlobalAssets& assets = Global::Assets();
    // The common bundle packed above has no "IslandLoading", so the getter yields null. A null
    // result must be remembered as well: a repeated GameAssets::Load raises the count even when it
    // returns nothing, so the count of 1 below proves that the second call never reached it.
    EXPECT_EQ(assets.IslandLoadingPrefab(), nullptr);
    EXPECT_EQ(assets.IslandLoadingPrefab(), nullptr);  // cached as nothing
    EXPECT_EQ(GameAssets::LoadedAssets().at("Common/IslandLoading").ReferencedCount, 1);
    // The pools come back by reference, so comparing addresses shows that one path keeps one pool
    // and that different paths do not share it.
    EXPECT_EQ(&assets.PropImageItemPool(), &assets.PropImageItemPool());
    EXPECT_NE(&assets.DefendBombPool(), &assets.PropImageItemPool());
    EXPECT_EQ(assets.GetImageGreyMaterial(nullptr), nullptr);
}

TEST_F(GlobalAssetsTest, PetAndPropIconsByNoticeKindClampedToTheirSets) {
    PetAndPropSpriteAssets* icons = Global::Assets().PetPropIconAsset();
    ASSERT_NE(icons, nullptr);
    EXPECT_EQ(icons, Global::Assets().PetPropIconAsset());  // loaded once
    EXPECT_EQ(Lines("pet icons: no sprite \"Gone\""), 1);  // skipped, the others kept
    struct Case {
        int type;
        const char* sprite;
    } cases[] = {{1, "Pet1"}, {2, "Pet2"}, {7, "Pet2"}, {0, "Pet1"}, {-4, "Pet1"}, {100, "Shield"}, {105, "Shield"}};
    for (const Case& c : cases) {
        auto sprite = icons->GetSprite(c.type);
        ASSERT_NE(sprite, nullptr) << c.type;
        EXPECT_EQ(sprite->name(), c.sprite) << c.type;
    }
    // An empty set has no nearest entry to clamp to, so both kinds must give null instead of
    // indexing into nothing.
    PetAndPropSpriteAssets empty;
    EXPECT_EQ(empty.GetSprite(1), nullptr);
    EXPECT_EQ(empty.GetSprite(100), nullptr);
}

TEST_F(GlobalAssetsTest, HeadsAndFlagsNeedTheirSprites) {
    EXPECT_EQ(Global::GetHead(1), nullptr);
    EXPECT_EQ(Global::GetUnionFlag(-3), nullptr);
}

#ifdef ISLAND_PACKED_DIR
// Runs against a copy of the build's own packed bundles, and is compiled just when
// ISLAND_PACKED_DIR is defined.
class PackedContentTest : public AssetsTest {
protected:
    void SetUp() override {
        AssetsTest::SetUp();
        // Bundle names such as "assets/ui" contain folders, so the copy must be recursive.
        fs::copy(fs::path(ISLAND_PACKED_DIR), root_ / "package", fs::copy_options::recursive);
    }
};

TEST_F(PackedContentTest, TheLoginSetOpensWithItsDependencies) {
    LoadManifest();
    const auto names = AssetBundleManager::Loader().manifest()->GetAllAssetBundles();
    for (const char* name : {"assets/fonts", "assets/platform/marrowby/loginbutton", "assets/common_reward",
                             "assets/common", "lz4_audios", "login_spine_0", "island_1", "ui_island_1", "assets/login",
                             "assets/update", "assets/ui"})
        EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
    std::vector<std::shared_ptr<AssetBundleOperation>> ops;
    // The audio bundle is left out of this bulk load; the next test opens it through AudioPlayer.
    for (const std::string& name : names)
        if (name != "lz4_audios") ops.push_back(AssetBundleManager::Load(name));
    RunUntil([&] { return std::all_of(ops.begin(), ops.end(), [](const auto& op) { return op->IsDone(); }); });
    for (const auto& op : ops) EXPECT_NE(op->Bundle(), nullptr) << op->AssetBundleName();
    // Every name is packed: nothing would be fetched from a CDN.
    for (const std::string& name : names) EXPECT_TRUE(AssetBundleManager::IsPackedAssetBundle(name)) << name;
}

TEST_F(PackedContentTest, TheAudioBundleHoldsThePreloadClips) {
    AudioPlayer& player = AudioPlayer::Instance();
    player.Preload();
    EXPECT_EQ(Lines("load audio from assetbundle failed"), 0);
    // A log without failure lines would also result if nothing had been attempted, so the length
    // of a real clip is read too.
    EXPECT_GT(player.GetAudioClipDuration("BackgroundMusic.ogg"), 10.0f);
}

TEST_F(PackedContentTest, TheStartUpPreloadRunsOnTheShippedContent) {
    engine::RoutineHandle preload = AssetBundleManager::Loader().StartRoutine(Global::Assets().PreloadOnStartup());
    RunUntil([&] { return !preload.IsRunning(); });
    EXPECT_TRUE(Global::Assets().IsPreloaded());
    EXPECT_EQ(Lines("Load AssetBundle error"), 0);
    TopTip::ShowTopTip("Welcome", 2);
    EXPECT_TRUE(TopTip::HasPool());
    // The notices' icons: the seven pets and the mini shield.
    PetAndPropSpriteAssets* icons = Global::Assets().PetPropIconAsset();
    ASSERT_NE(icons, nullptr);
    // Sprites that cannot be found are skipped with a log line, so an incomplete bundle would show
    // up here as a smaller set.
    EXPECT_EQ(icons->petIconSprites.size(), 7u);
    EXPECT_EQ(icons->propIconSprites.size(), 1u);
}
#endif

}  // namespace
}  // namespace game::test
