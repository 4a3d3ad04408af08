// The loader: reference counts through dependencies, shared fetches, delayed unloads,
// failures that reach the bundles depending on them, the download limit and stalls.

#include <atomic>
#include <chrono>
#include <future>

#include "assets/BundleCache.h"
#include "assets/tests/AssetsFixture.h"
#include "core/IAssetFacade.h"
#include "core/Services.h"
#include "engine/SavedFile.h"
#include "net/DownloadHelper.h"

namespace game::test {
namespace {

// Gives the tests a three-link dependency chain and direct access to the loader, whose counters
// show what its frame passes have done.
class AssetBundleLoaderTest : public AssetsTest {
protected:
    // assets/window depends on assets/common, which depends on assets/fonts.
    void PackWindowChain() {
        Pack({Bundle("assets/fonts", {TextEntry("MainFont")}), Bundle("assets/common", {TextEntry("Atlas")}, {"assets/fonts"}),
              Bundle("assets/window", {TextEntry("Window")}, {"assets/common"})});
        // Has to follow Pack, because the loader learns the dependencies from the manifest.
        LoadManifest();
    }
    AssetBundleLoader& loader() { return AssetBundleManager::Loader(); }
};

// The counts by hand: loading window puts 1 on window, common and fonts; loading common as well
// makes common and fonts 2. Unloading window takes 1 from all three, and unloading common takes
// the last one from common and fonts.
TEST_F(AssetBundleLoaderTest, CountsReachTheDependenciesAndReturnToZero) {
    PackWindowChain();
    auto op = AssetBundleManager::Load("assets/window");
    RunUntil([&] { return op->IsDone(); });
    ASSERT_NE(op->Bundle(), nullptr);
    EXPECT_TRUE(op->Error().empty());
    EXPECT_EQ(Count("assets/window"), 1);
    EXPECT_EQ(Count("assets/common"), 1);
    EXPECT_EQ(Count("assets/fonts"), 1);
    auto second = AssetBundleManager::Load("assets/common");
    RunUntil([&] { return second->IsDone(); });
    EXPECT_EQ(Count("assets/common"), 2);
    EXPECT_EQ(Count("assets/fonts"), 2);

    AssetBundleManager::Unload("assets/window");
    AssetBundleManager::Unload("assets/common");
    for (const char* name : {"assets/window", "assets/common", "assets/fonts"}) EXPECT_EQ(Count(name), 0) << name;
    // Bundles with dependencies go at once; the shared one waits for the delayed unload.
    EXPECT_FALSE(Opened("assets/window"));
    EXPECT_FALSE(Opened("assets/common"));
    EXPECT_TRUE(Opened("assets/fonts"));
    EXPECT_EQ(loader().unloadedCount(), 1u);
    // A delayed unload happens on a frame whose number is a multiple of 23, so running through
    // such a frame is enough to see the entry go.
    RunThroughFrameMultipleOf(23);
    EXPECT_FALSE(Opened("assets/fonts"));
    EXPECT_EQ(loader().unloadedCount(), 0u);
}

// Reloading a bundle on the delayed list must take it off that list and give the same object, not
// a second copy. Progress is 1 at once because nothing has to be read, yet the operation itself
// completes in a frame pass.
TEST_F(AssetBundleLoaderTest, ADelayedUnloadIsRevivedWithoutAFetch) {
    PackWindowChain();
    auto op = AssetBundleManager::Load("assets/fonts");
    RunUntil([&] { return op->IsDone(); });
    auto bundle = op->Bundle();
    AssetBundleManager::Unload("assets/fonts");
    ASSERT_EQ(loader().unloadedCount(), 1u);
    auto again = AssetBundleManager::Load("assets/fonts");
    EXPECT_EQ(loader().GetProgress("assets/fonts"), 1.0f);
    EXPECT_FALSE(again->IsDone());  // completes on the loader's next pass
    engine().RunFrame();
    EXPECT_EQ(again->Bundle(), bundle);
    EXPECT_EQ(loader().unloadedCount(), 0u);
}

TEST_F(AssetBundleLoaderTest, DelayedUnloadsGoInTheOrderTheBundlesWereReleased) {
    // No dependencies, so each waits for its delayed unload when let go.
    Pack({Bundle("assets/alpha", {TextEntry("A")}), Bundle("assets/mid", {TextEntry("M")}),
          Bundle("assets/zeta", {TextEntry("Z")})});
    LoadManifest();
    const char* const names[] = {"assets/alpha", "assets/mid", "assets/zeta"};
    std::vector<std::shared_ptr<AssetBundleOperation>> ops;
    for (const char* name : names) ops.push_back(AssetBundleManager::Load(name));
    RunUntil([&] { return std::all_of(ops.begin(), ops.end(), [](const auto& op) { return op->IsDone(); }); });
    // Released against the alphabet, just after a pass; "assets/zeta" is then revived
    // and let go again, which makes it the newest entry.
    RunThroughFrameMultipleOf(23);
    // Starting right after a pass leaves most of the interval free for these releases, so no entry
    // goes before the list is complete.
    for (const char* name : {"assets/zeta", "assets/mid", "assets/alpha"}) AssetBundleManager::Unload(name);
    auto revived = AssetBundleManager::Load("assets/zeta");
    engine().RunFrame();
    ASSERT_NE(revived->Bundle(), nullptr);
    AssetBundleManager::Unload("assets/zeta");
    ASSERT_EQ(loader().unloadedCount(), 3u);

    std::vector<std::string> gone;
    // Records which name vanishes at each pass. An order by name would give alpha, mid, zeta, and
    // an entry that kept its first place would give zeta, mid, alpha; the expected mid, alpha,
    // zeta rules out both.
    while (gone.size() < 3) {
        const std::size_t before = gone.size();
        RunThroughFrameMultipleOf(23);
        for (const char* name : names) {
            if (!Opened(name) && std::find(gone.begin(), gone.end(), name) == gone.end()) gone.push_back(name);
        }
        ASSERT_EQ(gone.size(), before + 1) << "one bundle per 23rd frame";
    }
    EXPECT_EQ(gone, (std::vector<std::string>{"assets/mid", "assets/alpha", "assets/zeta"}));
}

// The second caller joins the fetch in progress, so the loader counts one file and not two, while
// the reference count still rises to 2. Both operations must turn done in the same frame.
TEST_F(AssetBundleLoaderTest, ConcurrentLoadsShareOneFetchAndFinishTogether) {
    PackWindowChain();
    auto first = AssetBundleManager::Load("assets/fonts");
    auto second = AssetBundleManager::Load("assets/fonts");
    EXPECT_EQ(loader().loadingFromFileCount(), 1);
    int frames = 0;
    while (!first->IsDone()) {
        EXPECT_FALSE(second->IsDone());
        engine().RunFrame();
        ++frames;
    }
    EXPECT_TRUE(second->IsDone());
    EXPECT_EQ(first->Bundle(), second->Bundle());
    EXPECT_EQ(Count("assets/fonts"), 2);
}

// The count falls to zero before the file has arrived. The operation still has to end, with
// progress 1, no bundle and an empty error, since letting go is not a failure; a caller therefore
// has to test the bundle as well as the error.
TEST_F(AssetBundleLoaderTest, ABundleLetGoWhileFetchingIsUnloadedOnArrival) {
    PackWindowChain();
    auto op = AssetBundleManager::Load("assets/fonts");
    AssetBundleManager::Unload("assets/fonts");
    RunUntil([&] { return op->IsDone(); });
    EXPECT_EQ(op->Progress(), 1.0f);
    EXPECT_EQ(op->Bundle(), nullptr);
    EXPECT_TRUE(op->Error().empty());
    EXPECT_FALSE(Opened("assets/fonts"));
}

TEST_F(AssetBundleLoaderTest, AFailedDependencyFailsEveryBundleWaitingOnIt) {
    PackWindowChain();
    // Removed after the manifest was read, so the loader still knows the dependency and meets the
    // missing file during the load.
    fs::remove(PackageFolder() / "assets/fonts");
    auto window = AssetBundleManager::Load("assets/window");
    auto common = AssetBundleManager::Load("assets/common");
    auto fonts = AssetBundleManager::Load("assets/fonts");
    RunUntil([&] { return window->IsDone() && common->IsDone() && fonts->IsDone(); }, 120);
    for (const auto& op : {window, common, fonts}) {
        EXPECT_EQ(op->Error(), "AssetBundle is null") << op->AssetBundleName();
        EXPECT_EQ(op->Bundle(), nullptr);
    }
    // Their holders release them as usual, and nothing stays counted.
    for (const char* name : {"assets/window", "assets/common", "assets/fonts"}) AssetBundleManager::Unload(name);
    for (const char* name : {"assets/window", "assets/common", "assets/fonts"}) EXPECT_EQ(Count(name), 0) << name;
    // The failed name is fetched afresh next time.
    Pack({Bundle("assets/fonts", {TextEntry("MainFont")})}, false);
    // The manifest is not loaded again, so this also shows that the dependency graph outlived the
    // failure.
    auto retry = AssetBundleManager::Load("assets/window");
    RunUntil([&] { return retry->IsDone(); });
    EXPECT_NE(retry->Bundle(), nullptr);
}

// No frame is run here: the operations must carry their error as soon as Load returns, so a caller
// can check it without waiting. A name with ".." steps is refused by both the asynchronous and the
// synchronous path.
TEST_F(AssetBundleLoaderTest, AMissingAddressOrABadNameFailsAtOnce) {
    auto remote = AssetBundleManager::Load("island_3");
    EXPECT_EQ(remote->Error(), "Url is empty");
    auto climbing = AssetBundleManager::Load("assets/../../data/secret");
    EXPECT_EQ(climbing->Error(), "Invalid AssetBundle name");
    EXPECT_EQ(AssetBundleManager::LoadSync("assets/../../data/secret"), nullptr);
}

// LoadSync counts dependencies as Load does, which is why fonts, two links down the chain, stands
// at 1. For island_3 it gives null and one log line.
TEST_F(AssetBundleLoaderTest, SynchronousLoadsAreForPackedBundlesOnly) {
    PackWindowChain();
    ASSERT_NE(AssetBundleManager::LoadSync("assets/window"), nullptr);
    EXPECT_EQ(Count("assets/fonts"), 1);
    EXPECT_EQ(AssetBundleManager::LoadSync("island_3"), nullptr);
    EXPECT_EQ(Lines("This asset bundle can't be sync load:island_3"), 1);
}

// An unload without a matching load must not take the count below 0 or put an entry on the delayed
// list, or a later load would start from a wrong number.
TEST_F(AssetBundleLoaderTest, ReleasingAnUnknownNameChangesNothing) {
    AssetBundleManager::Unload("assets/never");
    EXPECT_EQ(Count("assets/never"), 0);
    EXPECT_EQ(loader().unloadedCount(), 0u);
}

// The loader keeps the manifest object while the bundle it came from, "Android", ends at count 0
// and closed. Running LoadManifest twice at the same time checks that the two calls leave no count
// behind between them.
TEST_F(AssetBundleLoaderTest, TheManifestBundleIsLetGoOnceItsGraphIsRead) {
    Pack({Bundle("assets/fonts", {TextEntry("MainFont")}), Bundle("assets/common", {TextEntry("Atlas")}, {"assets/fonts"})});
    // Two callers at once share the graph.
    engine::RoutineHandle a = loader().StartRoutine(AssetBundleManager::LoadManifest());
    engine::RoutineHandle b = loader().StartRoutine(AssetBundleManager::LoadManifest());
    RunUntil([&] { return !a.IsRunning() && !b.IsRunning(); });
    ASSERT_NE(loader().manifest(), nullptr);
    EXPECT_EQ(loader().manifest()->GetAllDependencies("assets/common"), std::vector<std::string>{"assets/fonts"});
    EXPECT_EQ(Count("Android"), 0);
    EXPECT_EQ(AssetBundleManager::GetLoaded("Android"), nullptr);
    EXPECT_FALSE(Opened("Android"));
}

class AssetBundleDownloadTest : public AssetBundleLoaderTest {
protected:
    void SetUp() override {
        AssetBundleLoaderTest::SetUp();
        StartCdn();
    }

    // One skin bundle a name, packed into the manifest but served by the CDN only.
    void PublishSkinsOnCdnOnly(const std::vector<std::string>& names) {
        std::vector<json> bundles;
        for (const std::string& name : names) bundles.push_back(Bundle(name, {TextEntry("Skin")}));
        Pack(bundles);
        LoadManifest();
        // The names stay in the manifest; with the files gone, the loader has to fetch them from
        // the server.
        for (const std::string& name : names) fs::remove(PackageFolder() / name);
        WriteCdn(bundles);
    }
    // Where a downloaded bundle is cached, once the copies queued for the cache are written.
    static fs::path Cached(const std::string& name) {
        // Without this wait a test could look for the file before the background writer has made
        // it.
        DownloadHelper::WaitForCacheWrites();
        return DownloadHelper::CachePath(AssetBundleManager::GetAssetBundleUrl(name));
    }
};

TEST_F(AssetBundleDownloadTest, ProgressIsTheMeanOverTheBundleAndItsDependencies) {
    // assets/window (packed) needs one packed and one downloaded bundle.
    Pack({Bundle("assets/fonts", {TextEntry("MainFont")}), Bundle("skin_gold", {TextEntry("Gold")}),
          Bundle("assets/window", {TextEntry("Window")}, {"assets/fonts", "skin_gold"})});
    LoadManifest();
    fs::remove(PackageFolder() / "skin_gold");
    WriteCdn({Bundle("skin_gold", {TextEntry("Gold")})});
    server_->Inject("GET", CdnPath("skin_gold-v1"), devserver::Fault::Delay(3));
    auto op = AssetBundleManager::Load("assets/window");
    engine().RunFrames(10);
    // Window and fonts count 1 each and the delayed skin_gold 0, as a download reports no
    // fraction: (1 + 1 + 0) / 3.
    EXPECT_FLOAT_EQ(op->Progress(), 2.0f / 3.0f);
    RunUntil([&] { return op->IsDone(); }, 400);
    EXPECT_NE(op->Bundle(), nullptr);
    EXPECT_EQ(Count("skin_gold"), 1);
}

// The server holds back all seven downloads, so after ten frames six requests are open and skin_6,
// the seventh, has not been sent. The limit is on downloads alone: the packed bundle finishes
// within three frames while skin_6 still waits for a place.
TEST_F(AssetBundleDownloadTest, AtMostSixDownloadsRunWhilePackedLoadsGoOn) {
    Pack({Bundle("assets/fonts", {TextEntry("MainFont")})});
    std::vector<json> remote;
    for (int i = 0; i < 7; ++i) remote.push_back(Bundle("skin_" + std::to_string(i), {TextEntry("Skin")}));
    WriteCdn(remote);
    for (int i = 0; i < 7; ++i) server_->Inject("GET", CdnPath("skin_" + std::to_string(i) + "-v1"), devserver::Fault::Delay(2));
    std::vector<std::shared_ptr<AssetBundleOperation>> ops;
    for (int i = 0; i < 7; ++i) ops.push_back(AssetBundleManager::Load("skin_" + std::to_string(i)));
    engine().RunFrames(10);
    EXPECT_EQ(server_->Requests().size(), 6u);
    EXPECT_EQ(CdnRequests("skin_6-v1"), 0u);
    // A packed bundle does not queue behind them.
    auto packed = AssetBundleManager::Load("assets/fonts");
    engine().RunFrames(3);
    EXPECT_NE(packed->Bundle(), nullptr);
    EXPECT_FALSE(ops[6]->IsDone());
    RunUntil([&] { return std::all_of(ops.begin(), ops.end(), [](const auto& op) { return op->IsDone(); }); }, 600);
    EXPECT_EQ(CdnRequests("skin_6-v1"), 1u);
    for (const auto& op : ops) EXPECT_NE(op->Bundle(), nullptr) << op->AssetBundleName();
    EXPECT_EQ(AssetBundleManager::Loader().loadingFromFileCount(), 0);
}

TEST_F(AssetBundleDownloadTest, AStalledFetchIsRetriedTwiceThenFailsWithLoadIdle) {
    WriteCdn({Bundle("island_3", {TextEntry("Land")})});
    // Drops three requests in a row, one for the first try and two for the retries.
    server_->Inject("GET", CdnPath("island_3-v1"), devserver::Fault::Drop(), 3);
    auto op = AssetBundleManager::Load("island_3");
    // Without any progress a try is given twice the idle limit.
    engine().RunFor(19.5);
    // The limit for a try is 20 seconds here: nothing has happened at 19.5, and by 20.7 the first
    // idle line is logged.
    EXPECT_EQ(CdnRequests("island_3-v1"), 1u);
    engine().RunFor(1.2);
    EXPECT_EQ(Lines("Idle while loading ab, ab = island_3"), 1);
    // Three tries of about 20 seconds end near 60; the 4200 frames allowed are 70 seconds at 60
    // frames a second.
    RunUntil([&] { return op->IsDone(); }, 60 * 70);
    EXPECT_EQ(op->Error(), "Load Idle");
    EXPECT_EQ(CdnRequests("island_3-v1"), 3u);
    EXPECT_EQ(Lines("Idle while loading ab, ab = island_3"), 3);
    EXPECT_EQ(AssetBundleManager::Loader().loadingFromFileCount(), 0);
}

// A 503 is an answer, unlike a stall, so the loader reports it within 60 frames and the request
// count stays at 1.
TEST_F(AssetBundleDownloadTest, AFailedDownloadEndsAtOnceWithoutASecondTry) {
    WriteCdn({Bundle("island_3", {TextEntry("Land")})});
    server_->Inject("GET", CdnPath("island_3-v1"), devserver::Fault::Status(503));
    auto op = AssetBundleManager::Load("island_3");
    RunUntil([&] { return op->IsDone(); }, 60);
    EXPECT_NE(op->Error().find("503"), std::string::npos) << op->Error();
    EXPECT_EQ(CdnRequests("island_3-v1"), 1u);
}

TEST_F(AssetBundleDownloadTest, ADownloadedBundleComesFromTheCacheNextTime) {
    WriteCdn({Bundle("island_3", {TextEntry("Land")})});
    EXPECT_TRUE(AssetBundleManager::NeedDownload("island_3"));
    auto op = AssetBundleManager::Load("island_3");
    RunUntil([&] { return op->IsDone(); }, 120);
    ASSERT_NE(op->Bundle(), nullptr);
    EXPECT_FALSE(AssetBundleManager::NeedDownload("island_3"));
    AssetBundleManager::Unload("island_3");
    // Closes the bundle, so the second load has to open the cached file and cannot just revive the
    // one in memory.
    AssetBundleManager::UnloadUnused();
    auto again = AssetBundleManager::Load("island_3");
    RunUntil([&] { return again->IsDone(); }, 120);
    EXPECT_NE(again->Bundle(), nullptr);
    EXPECT_EQ(CdnRequests("island_3-v1"), 1u);
}

// The client settings size the downloaded bundles' cache: over the maximum the least
// recently used bundle's file goes first and one in use never does; they also set the
// loader's stall time-out.
TEST_F(AssetBundleDownloadTest, TheCacheKeepsTheDownloadedBundlesWithinItsMaximum) {
    const std::vector<std::string> names = {"skin_a", "skin_b", "skin_c"};
    PublishSkinsOnCdnOnly(names);
    const auto load = [&](const std::string& name) {
        auto op = AssetBundleManager::Load(name);
        RunUntil([&] { return op->IsDone(); }, 120);
        ASSERT_NE(op->Bundle(), nullptr) << name;
    };
    // Load order sets the age: skin_a is the oldest and skin_c the newest. The bundles stay in use
    // after the lambda returns, until Unload takes their count back.
    load("skin_a");
    load("skin_b");  // kept: in use
    load("skin_c");
    for (const char* name : {"skin_a", "skin_c"}) AssetBundleManager::Unload(name);
    AssetBundleManager::UnloadUnused();
    std::int64_t sizes[3];
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(fs::exists(Cached(names[i]))) << names[i];
        sizes[i] = static_cast<std::int64_t>(fs::file_size(Cached(names[i])));
    }

    IBundleCache& cache = Services::Get<IBundleCache>();
    // Exactly the total: a cache that just fits loses nothing.
    cache.SetBundleCacheMaximum(sizes[0] + sizes[1] + sizes[2]);
    for (const std::string& name : names) EXPECT_TRUE(fs::exists(Cached(name))) << name;
    cache.SetBundleCacheMaximum(sizes[1] + sizes[2]);
    EXPECT_FALSE(fs::exists(Cached("skin_a"))) << "the least recently used";
    EXPECT_TRUE(fs::exists(Cached("skin_c")));
    // One byte has room for neither, so skin_c goes and skin_b stays: being in use counts for more
    // than the maximum.
    cache.SetBundleCacheMaximum(1);
    EXPECT_FALSE(fs::exists(Cached("skin_c")));
    EXPECT_TRUE(fs::exists(Cached("skin_b"))) << "in use";
    // A bundle dropped from the cache is downloaded again.
    const std::size_t before = CdnRequests("skin_a-v1");
    cache.SetBundleCacheMaximum(0);
    load("skin_a");
    EXPECT_EQ(CdnRequests("skin_a-v1"), before + 1);

    cache.SetBundleProgressTimeout(5);
    EXPECT_FLOAT_EQ(AssetBundleLoader::ProgressTimeout, 5.0f);
    cache.SetBundleProgressTimeout(0);
    EXPECT_FLOAT_EQ(AssetBundleLoader::ProgressTimeout, 5.0f) << "no time-out of 0";
}

// Using a bundle trims the cache; while the writer thread is still busy with the
// downloads' copies, it waits for them only when they might not all fit.
TEST_F(AssetBundleDownloadTest, ATrimWaitsForQueuedCopiesOnlyWhenTheyMightNotFit) {
    PublishSkinsOnCdnOnly({"skin_a", "skin_b"});
    IBundleCache& cache = Services::Get<IBundleCache>();
    // This is 1 GiB, far above the two small bundles, so the queued copy is sure to fit and the
    // trim has no reason to wait.
    cache.SetBundleCacheMaximum(std::int64_t{1} << 30);
    // The writer is held until the engine thread lets it go, or for five seconds.
    std::promise<void> release;
    std::shared_future<void> gate = release.get_future().share();
    std::atomic<bool> heldFull{false};
    // Blocks the writer thread. heldFull turns true when the gate stays shut for five seconds,
    // which happens if the engine thread waits for the writer during the load, as it then cannot
    // reach release.set_value.
    engine::SavedFile::InBackground(
        [gate, &heldFull] { heldFull = gate.wait_for(std::chrono::seconds(5)) == std::future_status::timeout; });
    auto op = AssetBundleManager::Load("skin_a");
    RunUntil([&] { return op->IsDone(); }, 120);
    ASSERT_NE(op->Bundle(), nullptr);
    EXPECT_GT(DownloadHelper::QueuedCacheBytes(), 0) << "the copy is still queued behind the held writer";
    release.set_value();
    EXPECT_FALSE(heldFull) << "the load's trim waited for the writer";
    EXPECT_TRUE(fs::exists(Cached("skin_a")));
    EXPECT_EQ(DownloadHelper::QueuedCacheBytes(), 0);

    // Over the maximum the trim waits for the copy, then drops the least recently used.
    AssetBundleManager::Unload("skin_a");
    AssetBundleManager::UnloadUnused();
    // Room for skin_a and one byte more, so skin_a fits alone but not together with skin_b.
    cache.SetBundleCacheMaximum(static_cast<std::int64_t>(fs::file_size(Cached("skin_a"))) + 1);
    auto other = AssetBundleManager::Load("skin_b");
    RunUntil([&] { return other->IsDone(); }, 120);
    ASSERT_NE(other->Bundle(), nullptr);
    EXPECT_FALSE(fs::exists(Cached("skin_a")));
    EXPECT_TRUE(fs::exists(Cached("skin_b")));
}

// The developers' clear-data button empties the cache of every bundle not in use.
TEST_F(AssetBundleDownloadTest, ClearingTheCacheDropsEveryDownloadedBundleNotInUse) {
    const std::vector<std::string> names = {"skin_a", "skin_b"};
    PublishSkinsOnCdnOnly(names);
    for (const std::string& name : names) {
        auto op = AssetBundleManager::Load(name);
        RunUntil([&] { return op->IsDone(); }, 120);
        ASSERT_NE(op->Bundle(), nullptr) << name;
    }
    AssetBundleManager::Unload("skin_a");
    AssetBundleManager::UnloadUnused();
    const auto size = static_cast<std::int64_t>(fs::file_size(Cached("skin_a")));
    // ClearCache returns the bytes it freed; with skin_b still in use, that is the size of skin_a
    // alone.
    EXPECT_EQ(BundleCache::Instance().ClearCache(), size);
    EXPECT_FALSE(fs::exists(Cached("skin_a")));
    EXPECT_TRUE(fs::exists(Cached("skin_b"))) << "in use";
}

}  // namespace
}  // namespace game::test
