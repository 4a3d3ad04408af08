// Bundle naming, packed or downloaded, addresses, the download cache and the island
// lists.

#include "assets/tests/AssetsFixture.h"
#include "core/Utils.h"

namespace game::test {
namespace {

// Checks AssetBundleManager's static calls from its name rules through addresses and the download
// cache to the island lists. Cases set up just the input they need: an address through SetUrl, a
// file under the data folder, or limits in Global. The manager keeps its state in statics, so each
// case relies on the reset that AssetsTest does around it. Only the logout case opens real
// bundles, and so it is the one that has to run engine frames.
class AssetBundleManagerTest : public AssetsTest {};

TEST_F(AssetBundleManagerTest, TellsPackedFromDownloadedBundles) {
    // Neighbouring rows sit on each side of a family's limit, and the limits differ: island_2 is
    // packed but ui_island_2 is not, and login_spine_0 is packed but login_spine_1 is not. Moving
    // a bundle into or out of the package means changing its row here.
    struct Case {
        const char* name;
        bool packed;
    } cases[] = {
        {"assets/common", true},
        {"assets/sync/sync_island", true},
        {"assets/platform/marrowby/loginbutton", true},
        {"assets/dynamicmodules/dungeon", false},
        {"Android", true},
        {"island_1", true},
        {"island_2", true},
        {"island_3", false},
        {"ui_island_1", true},
        {"ui_island_2", false},
        {"map_aerial_view_theme_new_2", true},
        {"map_aerial_view_theme_new_3", false},
        {"lz4_audios", true},
        {"login_spine_0", true},
        {"login_spine_1", false},
        {"dynamiclanguage_sprite_english", true},
        {"dynamiclanguage_sprite_german", false},
        {"dynamicmodules_dungeon_mainview", false},
        {"dynamicmodules_dungeon_mainview_3.1.0", false},
    };
    for (const Case& c : cases) EXPECT_EQ(AssetBundleManager::IsPackedAssetBundle(c.name), c.packed) << c.name;
}

TEST_F(AssetBundleManagerTest, PackedBundlesLiveInThePackageAndOthersOnTheCdn) {
    EXPECT_EQ(AssetBundleManager::GetAssetBundleUrl("assets/common"), (PackageFolder() / "assets/common").string());
    // No bundle was packed in this case, so for a packed name the answer comes from the name and
    // not from a file on disk.
    EXPECT_TRUE(AssetBundleManager::IsCached("assets/common"));
    EXPECT_FALSE(AssetBundleManager::NeedDownload("assets/common"));
    // Not listed by the language resources: no address, so nothing to fetch.
    EXPECT_EQ(AssetBundleManager::GetAssetBundleUrl("island_3"), "");
    // NeedDownload stays true although the address is empty, so a true result does not prove there
    // is an address to fetch from.
    EXPECT_TRUE(AssetBundleManager::NeedDownload("island_3"));
    EXPECT_FALSE(AssetBundleManager::NeedDownload(""));
    // A name that would climb out of the package names no file.
    EXPECT_EQ(AssetBundleManager::GetLocalAssetBundlePath("assets/../../secret"), "");
}

TEST_F(AssetBundleManagerTest, TheBaseAddressIsFixedOnFirstUse) {
    Global::CdnUrl = "https://cdn.example/game/";
    EXPECT_EQ(AssetBundleManager::AssetBundleBaseUrl(), "https://cdn.example/game/autoab");
    // The first call above already fixed the address, so this change has no effect. Code that
    // picks a CDN has to set CdnUrl before anything asks for the base address.
    Global::CdnUrl = "https://other.example/";
    EXPECT_EQ(AssetBundleManager::AssetBundleBaseUrl(), "https://cdn.example/game/autoab");
}

TEST_F(AssetBundleManagerTest, ADownloadIsCachedOnlyUnderItsExactAddress) {
    AssetBundleManager::SetUrl("island_3", "https://cdn.example/autoab/AssetBundles/Android/island_3-v1");
    EXPECT_FALSE(AssetBundleManager::IsCached("island_3"));
    fs::create_directories(root_ / "data" / "_webdl");
    // The entry is a file in _webdl under the data path, named by the MD5 of the whole address.
    // The temporary stream closes at the end of this statement, so the file is complete before
    // IsCached looks.
    std::ofstream(root_ / "data" / "_webdl" /
                  Utils::FileNameToMD5("https://cdn.example/autoab/AssetBundles/Android/island_3-v1"))
        << "bundle";
    EXPECT_TRUE(AssetBundleManager::IsCached("island_3"));
    EXPECT_FALSE(AssetBundleManager::NeedDownload("island_3"));
    // A new file name from the server is a new cache entry.
    AssetBundleManager::SetUrl("island_3", "https://cdn.example/autoab/AssetBundles/Android/island_3-v2");
    // The v1 file is still on disk, but the v2 address hashes to another name, so the old download
    // no longer counts.
    EXPECT_FALSE(AssetBundleManager::IsCached("island_3"));
}

TEST_F(AssetBundleManagerTest, BundleNameOfAFileNameEndsAtTheLastDash) {
    EXPECT_EQ(AssetBundleManager::GetBundleNameByFileName("island_3-6d9f53"), "island_3");
    // Only the part after the last dash is dropped, so a bundle name may itself contain dashes. A
    // name without a dash comes back whole.
    EXPECT_EQ(AssetBundleManager::GetBundleNameByFileName("dynamiclanguage_sprite_english-a-b"),
              "dynamiclanguage_sprite_english-a");
    EXPECT_EQ(AssetBundleManager::GetBundleNameByFileName("plain"), "plain");
    EXPECT_EQ(AssetBundleManager::GetBundleNameByFileName(""), "");
}

TEST_F(AssetBundleManagerTest, IslandListsStartAtTheLowestConfiguredIsland) {
    // Asked before Initialize, the names are still built from the id.
    EXPECT_EQ(AssetBundleManager::GetIslandAsset(7).IslandAssetBundleName, "island_7");
    Global::islandConfigs->MinPlanetConfId = 3;
    Global::islandConfigs->MaxPlanetConfId = 10;
    // The limits and the record have to be in place before Initialize, since a later call does not
    // rebuild the list.
    Global::userData->maxIslandId = 12;
    AssetBundleManager::Initialize();
    EXPECT_TRUE(AssetBundleManager::IsInitialized());
    // The record is lowered to the configured maximum.
    EXPECT_EQ(Global::userData->maxIslandId, 10);
    // Islands 3 to 10, both ends included, give 10 - 3 + 1 = 8 entries. The assert stops the case
    // here if the list is wrong.
    ASSERT_EQ(AssetBundleManager::IslandAssets().size(), 8u);
    struct Case {
        int id;
        const char* island;
        const char* ui;
    } cases[] = {{3, "island_3", "ui_island_3"},
                 {5, "island_5", "ui_island_5"},
                 {10, "island_10", "ui_island_10"},
                 {0, "island_3", "ui_island_3"},
                 {11, "island_10", "ui_island_10"}};
    // Ids outside the range are clamped to the nearest end: 0 gives island 3 and 11 gives island
    // 10.
    for (const Case& c : cases) {
        const IslandAsset asset = AssetBundleManager::GetIslandAsset(c.id);
        EXPECT_EQ(asset.IslandAssetBundleName, c.island) << c.id;
        EXPECT_EQ(asset.UIIslandAssetBundleName, c.ui) << c.id;
    }
    AssetBundleManager::Initialize();  // a second call changes nothing
    EXPECT_EQ(AssetBundleManager::IslandAssets().size(), 8u);
}

TEST_F(AssetBundleManagerTest, LogoutReleasesEveryIslandReference) {
    Pack({Bundle("island_1", {TextEntry("Land")}), Bundle("ui_island_1", {TextEntry("Name")})});
    Global::islandConfigs->MaxPlanetConfId = 2;
    Global::userData->maxIslandId = 2;
    AssetBundleManager::Initialize();
    auto a = AssetBundleManager::Load("island_1");
    // A second load of the same bundle adds a second reference, so releasing just one per island
    // would leave the count at 1.
    auto b = AssetBundleManager::Load("island_1");
    auto c = AssetBundleManager::Load("ui_island_1");
    RunUntil([&] { return a->IsDone() && b->IsDone() && c->IsDone(); });
    EXPECT_EQ(Count("island_1"), 2);
    AssetBundleManager::UnInitializeAndUnloadIsland();
    EXPECT_FALSE(AssetBundleManager::IsInitialized());
    EXPECT_TRUE(AssetBundleManager::IslandAssets().empty());
    EXPECT_EQ(Count("island_1"), 0);
    EXPECT_EQ(Count("ui_island_1"), 0);
    // The bundle itself is gone too, not just its count.
    EXPECT_EQ(AssetBundleManager::GetLoaded("island_1"), nullptr);
}

}  // namespace
}  // namespace game::test
