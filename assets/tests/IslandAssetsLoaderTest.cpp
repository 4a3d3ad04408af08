// The island loader's weighted progress over its two bundles.

#include "assets/IslandAssetsLoader.h"
#include "assets/tests/AssetsFixture.h"
#include "core/Utils.h"

namespace game::test {
namespace {

// Follows one loader through an island's land and UI bundles in three situations: both packed, one
// to download, and neither available. The number given to the loader picks the pair, so 1 means
// "island_1" and "ui_island_1". Tests poll keepWaiting() until it turns false, then read progress
// and error.
class IslandAssetsLoaderTest : public AssetsTest {
protected:
    void SetUp() override {
        AssetsTest::SetUp();
        Pack({Bundle("island_1", {TextEntry("Land")}), Bundle("ui_island_1", {TextEntry("Name")})});
        LoadManifest();
    }
    std::vector<float> reported_;
    // The callback captures the fixture, so a loader must not outlive it; the tests keep theirs as
    // locals.
    std::function<void(float)> Reporter() {
        return [this](float p) { reported_.push_back(p); };
    }
};

TEST_F(IslandAssetsLoaderTest, PackedBundlesWeighThreeToOne) {
    EXPECT_EQ(IslandAssetsLoader::GetWeight("island_1"), 3.0f);
    EXPECT_EQ(IslandAssetsLoader::GetWeight("ui_island_1"), 1.0f);
    IslandAssetsLoader loader(1, Reporter());
    EXPECT_FALSE(loader.NeedDownload());
    RunUntil([&] { return !loader.keepWaiting(); });
    EXPECT_TRUE(loader.IsDone());
    EXPECT_TRUE(loader.Error().empty());
    EXPECT_EQ(loader.Progress(), 1.0f);
    EXPECT_NE(AssetBundleManager::GetLoaded("island_1"), nullptr);
    // Once done, asking again reports nothing new.
    const std::size_t reports = reported_.size();
    EXPECT_FALSE(loader.keepWaiting());
    EXPECT_EQ(reported_.size(), reports);
}

TEST_F(IslandAssetsLoaderTest, ADownloadCountsTwiceItsWeight) {
    StartCdn();
    WriteCdn({Bundle("island_3", {TextEntry("Land")}), Bundle("ui_island_3", {TextEntry("Name")})});
    // The two second delay keeps the island bundle pending while the progress is read after ten
    // frames.
    server_->Inject("GET", CdnPath("island_3-v1"), devserver::Fault::Delay(2));
    // The UI bundle is in the download cache already.
    const fs::path cached = DownloadHelper::CachePath(cdn_->Url("ui_island_3-v1"));
    fs::create_directories(cached.parent_path());
    fs::copy_file(root_ / "cdn" / "ui_island_3-v1", cached);
    // The land bundle weighs 3, doubled to 6 because it must be downloaded. The cached UI bundle
    // stays at 1, which makes the total 7.
    EXPECT_EQ(IslandAssetsLoader::GetWeight("island_3"), 6.0f);
    EXPECT_EQ(IslandAssetsLoader::GetWeight("ui_island_3"), 1.0f);
    IslandAssetsLoader loader(3, Reporter());
    EXPECT_TRUE(loader.NeedDownload());
    engine().RunFrames(10);
    EXPECT_TRUE(loader.keepWaiting());
    // The UI bundle (weight 1) is in, the island (weight 6) is not.
    EXPECT_FLOAT_EQ(loader.Progress(), 1.0f / 7.0f);
    RunUntil([&] { return !loader.keepWaiting(); }, 400);
    EXPECT_EQ(loader.Progress(), 1.0f);
    EXPECT_TRUE(loader.Error().empty());
    EXPECT_EQ(CdnRequests("ui_island_3-v1"), 0u);
    EXPECT_EQ(CdnRequests("island_3-v1"), 1u);
}

TEST_F(IslandAssetsLoaderTest, TheFirstErrorEndsTheWait) {
    IslandAssetsLoader loader(4, Reporter());  // neither bundle has an address
    // No frame has run yet: the first poll already finds the error and stops waiting. IsDone() is
    // true here as well, so callers have to read Error() to tell a failure from a finished load.
    EXPECT_FALSE(loader.keepWaiting());
    EXPECT_TRUE(loader.IsDone());
    EXPECT_EQ(loader.Error(), "Url is empty");
}

}  // namespace
}  // namespace game::test
