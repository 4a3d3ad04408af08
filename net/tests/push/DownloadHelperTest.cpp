#include "net/DownloadHelper.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <string>

#include "core/CoroutineProxy.h"
#include "core/Utils.Text.h"
#include "core/tests/services/ServicesFixture.h"
#include "engine/Application.h"
#include "engine/MainThreadQueue.h"
#include "engine/SavedFile.h"
#include "engine/assets/Asset.h"
#include "engine/assets/AssetBundle.h"
#include "engine/tests/TempDir.h"
#include "net/NetSettings.h"
#include "net/WebRequest.h"
#include "net/tests/push/RecordedStats.h"
#include "net/tests/push/LiveCdn.h"
#include "tools/devserver/CdnFiles.h"
#include "tools/devserver/Server.h"

namespace game::test {
namespace {

namespace fs = std::filesystem;
using devserver::Fault;

std::string BundleBytes(const std::string& name) {
    engine::assets::BundleSource source;
    source.name = name;
    source.assets.push_back({"Readme", engine::assets::AssetKind::TextAsset, "", {'h', 'i'}});
    auto bytes = engine::assets::WriteBundle(source);
    return std::string(bytes.begin(), bytes.end());
}

class DownloadHelperTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        // Blanks and "#" in the folder must not break the cache's file addresses.
        engine::Application::set_persistentDataPath((dir_ / "data #1").string());
        live_.Start(engine(), dir_ / "cdn");
        stats_ = std::make_shared<RecordedStats>();
        PivotraNetworkReporter::Instance().SetNetStat(stats_, stats_);
    }

    void TearDown() override {
        DownloadHelper::Clear();
        engine::assets::AssetBundle::UnloadAllAssetBundles(true);
        engine().RunFrame();
        live_.Stop(engine());
        ServicesTest::TearDown();
    }

    DownloadHelper& helper() { return DownloadHelper::Instance(); }

    // Runs frames until `done` holds (at most `seconds` of virtual time).
    template <class Done>
    void RunUntil(Done done, double seconds = 5) {
        const double end = engine().clock().MonotonicSeconds() + seconds;
        while (!done() && engine().clock().MonotonicSeconds() < end) engine().RunFrame();
        ASSERT_TRUE(done()) << "nothing came back in " << seconds << " s";
    }

    std::optional<std::string> Data(const std::string& url, int timeout = DownloadHelper::RequestDataTimeoutSecond) {
        bool called = false;
        std::optional<std::string> result;
        CoroutineProxy::Start(helper().DownloadData(url, [&](std::optional<std::string> bytes) {
            called = true;
            result = std::move(bytes);
        }, timeout));
        RunUntil([&] { return called; }, timeout + 2);
        CacheWritten();
        return result;
    }

    std::shared_ptr<engine::assets::AssetBundle> Bundle(const std::string& url) {
        bool called = false;
        std::shared_ptr<engine::assets::AssetBundle> result;
        helper().DownloadAssetBundle(url, false, [&](std::shared_ptr<engine::assets::AssetBundle> bundle) {
            called = true;
            result = std::move(bundle);
        });
        RunUntil([&] { return called; });
        CacheWritten();
        return result;
    }

    // The copy goes to the cache on the writer thread, and its outcome is logged on the
    // engine thread's next turn through the main queue.
    static void CacheWritten() {
        engine::SavedFile::WaitForBackgroundWrites();
        engine::MainThreadQueue::Main().Drain();
    }

    fs::path CacheFile(const std::string& url) {
        return fs::path(engine::Application::persistentDataPath()) / "_webdl" / Utils::FileNameToMD5(url);
    }

    engine::test::TempDir temp_{"download-helper"};
    fs::path dir_ = temp_.path();
    LiveCdn live_;
    std::shared_ptr<RecordedStats> stats_;
};

TEST_F(DownloadHelperTest, TheSecondDownloadOfAnAddressIsACacheHit) {
    live_.cdn->Put("tables/a.bytes", "abc");
    const std::string url = live_.cdn->Url("tables/a.bytes");

    EXPECT_EQ(Data(url), "abc");
    EXPECT_EQ(live_.cdn->Hits("tables/a.bytes"), 1u);
    const fs::path file = CacheFile(url);
    EXPECT_EQ(file.filename().string().size(), 32u);
    ASSERT_TRUE(fs::is_regular_file(file));
    EXPECT_EQ(fs::file_size(file), 3u);
    EXPECT_TRUE(helper().IsHasCacheUrl(url));
    const int frameMs = static_cast<int>(1000.0 / 60.0);
    EXPECT_EQ(stats_->Take(), std::vector<std::string>{"cdn-ok/" + url + "/3/" + std::to_string(frameMs) + "/1/0"});
    EXPECT_EQ(Logged("needCacheLocal = True"), 1);

    live_.cdn->Put("tables/a.bytes", "changed on the server");
    EXPECT_EQ(Data(url), "abc") << "a cached copy has no expiry";
    EXPECT_EQ(live_.cdn->Hits("tables/a.bytes"), 1u);
    EXPECT_EQ(Logged("Hit local file cache: url = " + url + ", path = " + file.string()), 1);
    EXPECT_EQ(Logged("needCacheLocal = False"), 1);
    EXPECT_EQ(stats_->Take(), std::vector<std::string>{}) << "a cache hit reports nothing";
    // Written under a temporary name and renamed: nothing else is left in the folder.
    EXPECT_EQ(std::distance(fs::directory_iterator(file.parent_path()), fs::directory_iterator()), 1);
}

struct Failure {
    const char* name;
    std::function<void(devserver::Server&, const std::string& path)> inject;
    std::string stat;  // the failed-download statistic after the url and connection id
};

class DownloadFailureTest : public DownloadHelperTest, public ::testing::WithParamInterface<Failure> {};

TEST_P(DownloadFailureTest, DataGetsNothingTextGetsEmptyAndNothingIsCached) {
    live_.cdn->Put("a.txt", "text");
    const std::string url = live_.cdn->Url("a.txt");
    GetParam().inject(*live_.server, "/cdn/static/a.txt");
    EXPECT_EQ(Data(url, 2), std::nullopt);

    GetParam().inject(*live_.server, "/cdn/static/a.txt");
    std::optional<std::string> text;
    CoroutineProxy::Start(helper().DownloadText(url, [&](std::string t) { text = std::move(t); }, 2));
    RunUntil([&] { return text.has_value(); });
    EXPECT_EQ(text, "");

    EXPECT_EQ(stats_->Take(), (std::vector<std::string>{"cdn-fail/" + url + "/1/0/" + GetParam().stat,
                                                         "cdn-fail/" + url + "/2/0/" + GetParam().stat}));
    EXPECT_EQ(Logged("Download failed: url = " + url), 2);
    EXPECT_FALSE(fs::exists(CacheFile(url)));
}

INSTANTIATE_TEST_SUITE_P(
    Failures, DownloadFailureTest,
    ::testing::Values(
        Failure{"HttpStatus", [](auto& s, auto& p) { s.Inject("GET", p, Fault::Status(404)); }, "404/HTTP/1.1 404 Not Found"},
        Failure{"NoAnswerInTime", [](auto& s, auto& p) { s.Inject("GET", p, Fault::Drop()); }, "0/Request timeout"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DownloadHelperTest, AddressesThatCannotBeFetchedFailAtOnce) {
    for (std::string url : {"", "http://127.0.0.1/cdn/", "file:///etc/passwd", "ftp://127.0.0.1/a"}) {
        bool called = false;
        std::optional<std::string> got = "unset";
        CoroutineProxy::Start(helper().DownloadData(url, [&](std::optional<std::string> bytes) {
            called = true;
            got = std::move(bytes);
        }));
        EXPECT_TRUE(called) << url << " fails before any frame";
        EXPECT_EQ(got, std::nullopt) << url;
    }
    EXPECT_EQ(Logged("Download refused"), 2);  // the two that are not web addresses
    EXPECT_EQ(Logged("Download failed"), 0);
    EXPECT_EQ(stats_->Take(), std::vector<std::string>{});
    EXPECT_TRUE(live_.server->Requests().empty());
}

TEST_F(DownloadHelperTest, OneRequestStartsPerFrame) {
    for (const char* name : {"a", "b", "c"}) {
        live_.cdn->Put(name, name);
        CoroutineProxy::Start(helper().DownloadData(live_.cdn->Url(name), nullptr));
    }
    engine().RunFrames(6);
    auto requests = live_.server->Requests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_GE(requests[1].receivedAt - requests[0].receivedAt, 1.0 / 60.0 - 1e-6);
    EXPECT_NEAR(requests[2].receivedAt - requests[1].receivedAt, 1.0 / 60.0, 1e-6) << "the waiting ones, one per frame";
}

TEST_F(DownloadHelperTest, ACachedBundleThatDoesNotLoadIsDeletedAndFetchedAgain) {
    live_.cdn->Put("bundles/ui", BundleBytes("ui"));
    const std::string url = live_.cdn->Url("bundles/ui");
    auto bundle = Bundle(url);
    ASSERT_TRUE(bundle);
    EXPECT_EQ(bundle->name(), "ui");
    bundle->Unload(true);
    bundle.reset();
    ASSERT_TRUE(fs::exists(CacheFile(url)));

    std::ofstream(CacheFile(url), std::ios::binary | std::ios::trunc) << "half a bundle";
    EXPECT_EQ(Bundle(url), nullptr);
    EXPECT_FALSE(fs::exists(CacheFile(url))) << "a bad copy is not served again";
    EXPECT_EQ(live_.cdn->Hits("bundles/ui"), 1u);

    bundle = Bundle(url);
    ASSERT_TRUE(bundle);
    EXPECT_EQ(live_.cdn->Hits("bundles/ui"), 2u);
}

TEST_F(DownloadHelperTest, AFailedCacheWriteStillDeliversTheData) {
    live_.cdn->Put("a.bytes", "abc");
    const std::string url = live_.cdn->Url("a.bytes");
    fs::path part = CacheFile(url);
    part += ".part";
    fs::create_directories(part / "blocked");
    EXPECT_EQ(Data(url), "abc");
    EXPECT_EQ(Logged("Cache data failed: path = " + CacheFile(url).string()), 1);
    EXPECT_FALSE(fs::exists(CacheFile(url)));
}

TEST_F(DownloadHelperTest, AFailedCacheWriteSaysWhy) {
    const struct {
        const char* name;
        const char* reason;
        bool (*block)(const fs::path& part);
    } cases[] = {
        {"full.bytes", "No space left on device",
         [](const fs::path& part) {
             std::error_code ec;
             fs::create_symlink("/dev/full", part, ec);  // every write to it fails as a full disk
             return !ec && fs::exists("/dev/full");
         }},
        {"folder.bytes", "Is a directory", [](const fs::path& part) { return fs::create_directories(part / "x"); }},
    };
    for (const auto& c : cases) {
        live_.cdn->Put(c.name, "abc");
        const std::string url = live_.cdn->Url(c.name);
        fs::path part = CacheFile(url);
        part += ".part";
        fs::create_directories(part.parent_path());
        if (!c.block(part)) {
            ADD_FAILURE() << "cannot set up " << c.name;
            continue;
        }
        EXPECT_EQ(Data(url), "abc") << c.name;
        EXPECT_EQ(Logged("Cache data failed: path = " + CacheFile(url).string() + ", error = " + c.reason), 1)
            << c.name << ::testing::PrintToString(logs_);
    }
}

TEST_F(DownloadHelperTest, TexturesComeFromImagesAndTimeOutAfter20Seconds) {
    live_.cdn->Put("head.png", TinyPng());
    live_.cdn->Put("not-an-image.png", "<html>");
    live_.cdn->Put("slow.png", TinyPng());
    live_.server->Inject("GET", "/cdn/static/slow.png", Fault::Drop());

    std::map<std::string, std::shared_ptr<engine::assets::Texture2D>> got;
    for (const char* name : {"head.png", "not-an-image.png", "slow.png"})
        helper().DownloadTexture(live_.cdn->Url(name), [&got, name](auto texture) { got[name] = std::move(texture); });
    engine().RunFrames(10);
    ASSERT_EQ(got.count("head.png"), 1u);
    ASSERT_TRUE(got["head.png"]);
    EXPECT_EQ(got["head.png"]->width(), 2);
    EXPECT_EQ(got["head.png"]->height(), 3);
    ASSERT_EQ(got.count("not-an-image.png"), 1u);
    EXPECT_EQ(got["not-an-image.png"], nullptr);
    EXPECT_FALSE(fs::exists(CacheFile(live_.cdn->Url("not-an-image.png"))));
    EXPECT_EQ(got.count("slow.png"), 0u);

    engine().RunFor(19.5);
    EXPECT_EQ(got.count("slow.png"), 0u);
    engine().RunFor(1);
    ASSERT_EQ(got.count("slow.png"), 1u);
    EXPECT_EQ(got["slow.png"], nullptr);
    EXPECT_EQ(stats_->Count("cdn-fail/" + live_.cdn->Url("slow.png") + "/3/0/0/Request timeout"), 1);
}

}  // namespace
}  // namespace game::test
