// Head pictures against the devserver's web heads on the virtual clock: the address
// forms, one download per address, a switch to a built-in head mid-download, the size
// cap and refused schemes, the file cache's freshness across a day, doNotCache, and the
// mask scale of skeleton heads.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "assets/tests/FeatureNetFixture.h"
#include "core/Utils.Text.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/SavedFile.h"
#include "engine/assets/Asset.h"
#include "engine/tests/TempDir.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "features/social/HeadImage.h"
#include "features/social/HeadImageDownload.h"
#include "features/social/RoundHeadAttacher.h"
#include "net/DownloadHelper.h"
#include "tools/devserver/Features.h"
#include "tools/devserver/PushServer.h"

namespace game::test {
namespace {

namespace fs = std::filesystem;

// Drives HeadImage and the HeadImageDownload singleton behind it with requests to the devserver.
// The fixture points persistentDataPath at a temp folder, so tests can look at the cache files,
// and clears HeadImageDownload and DownloadHelper afterwards, since their state would outlive a
// test. A typical test makes a head, calls SetHead with a devserver address, runs frames until the
// download is over, then checks the head, the server's request count and the memory or file cache.
// Checks made straight after SetHead, with no frame run, see the state before a reply.
class HeadImageDownloadTest : public game::test::FeatureNetTest {
protected:
    // The path is swapped after the base set-up and before the features are served. The old one is
    // kept so TearDown can put it back; left in place, the temp path would send later tests' files
    // to this test's folder.
    void SetUp() override {
        GameNetTest::SetUp();
        previousData_ = engine::Application::persistentDataPath();
        engine::Application::set_persistentDataPath(temp_.path().string());
        ServeFeatures();
    }
    // Both downloaders are cleared and a frame is run while the path still points at the temp
    // folder, so work done in that frame does not use the restored one.
    void TearDown() override {
        HeadImageDownload::Clear();
        DownloadHelper::Clear();
        engine().RunFrame();
        engine::Application::set_persistentDataPath(previousData_);
        GameNetTest::TearDown();
    }
    std::string HeadUrl(const std::string& name) const { return server_->BaseUrl() + "/cdn/heads/" + name + ".png"; }
    // Counts only paths under /cdn/heads/, so requests for the /cdn/big/ and /cdn/nothing/
    // addresses used further down do not show up here.
    std::size_t HeadRequests() const {
        std::size_t n = 0;
        for (const auto& request : server_->Requests())
            if (request.path.starts_with("/cdn/heads/")) ++n;
        return n;
    }
    // The RectTransform and Image go on before HeadImage, whose Image() is expected to be the
    // Image of its own object.
    HeadImage* MakeHead() {
        auto* go = engine::GameObject::Create("Head");
        go->AddComponent<engine::ui::RectTransform>();
        go->AddComponent<engine::ui::Image>();
        return go->AddComponent<HeadImage>();
    }
    // Gives up silently after 600 frames, so callers have to assert on the outcome themselves. An
    // address that is not downloading leaves the loop at once and gets just the one extra frame.
    void RunUntilIdle(const std::string& url) {
        for (int i = 0; i < 600 && HeadImageDownload::Instance().IsDownloading(url); ++i) engine().RunFrame();
        engine().RunFrame();
    }

    engine::test::TempDir temp_{"social-heads"};
    std::string previousData_;
};

TEST_F(HeadImageDownloadTest, AddressForms) {
    struct Case {
        const char* url;
        bool web;
        int builtIn;
    };
    // builtIn is compared only where web is false, so the 0 in the two web rows is a filler. A
    // number after "head/" is the id, 0 included. Text that cannot be read that way gives head 2,
    // as do the ftp and file schemes. The scheme is matched without regard to case.
    for (const Case& c : std::vector<Case>{{"", false, 2},
                                           {"head/0", false, 0},
                                           {"head/1", false, 1},
                                           {"head/27", false, 27},
                                           {"head/abc", false, 2},
                                           {"head/", false, 2},
                                           {"avatar.png", false, 2},
                                           {"http://pics.example/a.png", true, 0},
                                           {"HTTPS://pics.example/a.png", true, 0},
                                           {"ftp://pics.example/a.png", false, 2},
                                           {"file:///etc/passwd", false, 2}}) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(HeadImageDownload::IsWebAddress(c.url), c.web);
        if (!c.web) {
            EXPECT_EQ(HeadImage::BuiltInHeadId(c.url), c.builtIn);
        }
    }

    // An empty address is the default head; a head id above 0 wins over the address.
    HeadImage* head = MakeHead();
    head->SetHead("");
    EXPECT_EQ(head->Url(), "head/2");
    head->SetHead(5, "http://ignored.example/a.png");
    EXPECT_EQ(head->Url(), "head/5");
    EXPECT_EQ(HeadRequests(), 0u);
}

TEST_F(HeadImageDownloadTest, TwoHeadsOfOneAddressShareOneDownload) {
    const std::string url = HeadUrl("1001");
    HeadImage* a = MakeHead();
    HeadImage* b = MakeHead();
    int called = 0;
    // Both heads ask before a frame runs, so the second finds the first one's download under way
    // and joins it: one request, two callbacks.
    a->SetHead(url, [&] { ++called; });
    b->SetHead(url, [&] { ++called; });
    EXPECT_TRUE(HeadImageDownload::Instance().IsDownloading(url));
    RunUntilIdle(url);
    EXPECT_EQ(HeadRequests(), 1u);
    EXPECT_EQ(called, 2);
    for (HeadImage* head : {a, b}) {
        ASSERT_TRUE(head->DownloadSprite());
        EXPECT_EQ(head->DownloadSprite()->texture()->width(), 120);
        EXPECT_TRUE(head->HasLoadSuccess());
        EXPECT_EQ(head->Image()->sprite(), head->DownloadSprite());
    }
    // A third head of the address comes from memory.
    HeadImage* c = MakeHead();
    c->SetHead(url);
    // Checked without running a frame: a picture held in memory is set inside SetHead itself.
    EXPECT_TRUE(c->HasLoadSuccess());
    EXPECT_EQ(HeadRequests(), 1u);
}

// Windows copy their rows' heads: a copy keeps the asset's settings, not the head the
// original shows or waits for.
TEST_F(HeadImageDownloadTest, ACopiedHeadKeepsItsSettingsAndLoadsItsOwnHead) {
    const std::string url = HeadUrl("1002");
    HeadImage* original = MakeHead();
    original->round = false;
    original->doNotCache = true;
    original->SetHead(url);
    // The copy has to be made while the original still waits, so the test stops here if there is
    // no wait to copy.
    ASSERT_EQ(HeadImageDownload::Instance().WaitingCallbacks(url), 1u);

    engine::GameObject* copied = engine::Instantiate(original->gameObject());
    auto* copy = copied->GetComponent<HeadImage>();
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(copy->round);
    EXPECT_TRUE(copy->doNotCache);
    EXPECT_EQ(copy->Url(), "");
    EXPECT_EQ(copy->Image(), copied->GetComponent<engine::ui::Image>()) << "its own image, not the original's";
    EXPECT_EQ(HeadImageDownload::Instance().WaitingCallbacks(url), 1u) << "the original's wait is not the copy's";

    // The copy gets a built-in head while the original's download is still running. If it shared
    // the original's callback, the late picture would end up in the copy's DownloadSprite.
    copy->SetHead("head/5");
    RunUntilIdle(url);
    EXPECT_TRUE(original->HasLoadSuccess());
    EXPECT_EQ(original->Image()->sprite(), original->DownloadSprite());
    EXPECT_EQ(copy->Url(), "head/5");
    EXPECT_FALSE(copy->DownloadSprite());
}

TEST_F(HeadImageDownloadTest, ACapitalisedSchemeIsRequestedAsWritten) {
    std::string url = HeadUrl("98x98");
    url.replace(0, 4, "HTTP");
    HeadImage* head = MakeHead();
    head->SetHead(url);
    EXPECT_EQ(head->Url(), url);
    RunUntilIdle(url);
    EXPECT_EQ(HeadRequests(), 1u);
    ASSERT_TRUE(head->DownloadSprite());
    // A width of 98 ties the picture to the requested name; the purely numeric names checked in
    // other tests give 120.
    EXPECT_EQ(head->DownloadSprite()->texture()->width(), 98);
    EXPECT_TRUE(HeadImageDownload::Instance().MemoryCached(url));
}

TEST_F(HeadImageDownloadTest, ASwitchToABuiltInHeadMidDownloadIsNotUndoneByTheLatePicture) {
    const std::string url = HeadUrl("late");
    // The answer is held back for one virtual second. The 1.5 seconds run after the switch let it
    // arrive when the head no longer wants it.
    server_->Inject("GET", "/cdn/heads/late.png", devserver::Fault::Delay(1.0));
    HeadImage* head = MakeHead();
    head->SetHead(url);
    engine().RunFrame();
    head->SetHead("head/5");
    // Only the head's callback is dropped. The download goes on, so it still counts as one request
    // and fills the memory cache.
    EXPECT_EQ(HeadImageDownload::Instance().WaitingCallbacks(url), 0u);
    engine().RunFor(1.5);
    RunUntilIdle(url);
    EXPECT_EQ(HeadRequests(), 1u);
    EXPECT_EQ(head->Url(), "head/5");
    EXPECT_FALSE(head->DownloadSprite());
    EXPECT_TRUE(HeadImageDownload::Instance().MemoryCached(url));  // kept for the next head
}

TEST_F(HeadImageDownloadTest, FailuresAndRefusalsLeaveThePlaceholderAndTheCallersWaiting) {
    server_->Handle("GET", "/cdn/big/*", [](const devserver::Request&) {
        // One byte over the cap, the smallest body that must be refused.
        return devserver::Response::Bytes(std::string(HeadImageDownload::MaxBodyBytes + 1, 'x'), "image/png");
    });
    const std::string big = server_->BaseUrl() + "/cdn/big/a.png";
    const std::string missing = server_->BaseUrl() + "/cdn/nothing/a.png";
    for (const std::string& url : {big, missing, std::string("ftp://pics.example/a.png")}) {
        SCOPED_TRACE(url);
        int loaded = 0;
        HeadImageDownload::Instance().GetImageFromUrl(url, false, nullptr,
                                                      [&](HeadImageDownload::Texture) { ++loaded; });
        RunUntilIdle(url);
        EXPECT_EQ(loaded, 0);
        EXPECT_FALSE(HeadImageDownload::Instance().IsDownloading(url));
        // A failed address keeps its callback though no download is running, so the count stays 1
        // while loaded stays 0.
        EXPECT_EQ(HeadImageDownload::Instance().WaitingCallbacks(url), 1u);
        EXPECT_FALSE(HeadImageDownload::Instance().MemoryCached(url));
    }
    EXPECT_TRUE(HeadImageDownload::Instance().fileCache().index().empty());
}

TEST_F(HeadImageDownloadTest, TheFileCacheServesForADayThenDownloadsAgain) {
    const std::string url = HeadUrl("2002");
    const std::string hash = Utils::StringToMD5(url);
    HeadImageDownload::Instance().GetImageFromUrl(url, false, nullptr, nullptr);
    RunUntilIdle(url);
    ASSERT_EQ(HeadImageDownload::Instance().fileCache().index().size(), 1u);
    // The file is written in the background, so looking for it earlier could miss it. Its name is
    // the MD5 of the whole address.
    engine::SavedFile::WaitForBackgroundWrites();
    EXPECT_TRUE(fs::exists(temp_.path() / "img_cache" / (hash + ".bytes")));

    // A new run reads the index and the file (the downloader's own copy is gone).
    HeadImageDownload::Clear();
    // With the memory state and the DownloadHelper folder gone, img_cache is the only local source
    // left. Otherwise the unchanged request count below would not prove that the file cache
    // answered.
    DownloadHelper::Clear();
    fs::remove_all(temp_.path() / DownloadHelper::FolderName);
    engine().RunFrame();
    int loaded = 0;
    HeadImageDownload::Instance().GetImageFromUrl(url, false, nullptr, [&](HeadImageDownload::Texture t) {
        ++loaded;
        EXPECT_EQ(t->width(), 120);
    });
    engine().RunFrame();
    engine().RunFrame();
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(HeadRequests(), 1u);

    // Two days on the copy is stale: downloaded again, still one index line.
    HeadImageDownload::Clear();
    engine().RunFrame();
    // Two days are 2 * 86400 * 1,000,000 = 172,800,000,000 microseconds. The LL makes the product
    // 64 bits wide, as it would overflow a 32-bit int.
    engine().virtualClock()->SetUtcNowMicros(engine().clock().UtcNowMicros() + 2LL * 86400 * 1'000'000);
    fs::remove_all(temp_.path() / DownloadHelper::FolderName);
    HeadImageDownload::Instance().GetImageFromUrl(url, false, nullptr, nullptr);
    EXPECT_TRUE(HeadImageDownload::Instance().IsDownloading(url));
    RunUntilIdle(url);
    EXPECT_EQ(HeadRequests(), 2u);
    EXPECT_EQ(HeadImageDownload::Instance().fileCache().index().size(), 1u);
}

TEST_F(HeadImageDownloadTest, DoNotCacheWritesNoFileButKeepsThePictureInMemory) {
    const std::string url = HeadUrl("3003");
    HeadImage* head = MakeHead();
    head->doNotCache = true;
    head->SetHead(url);
    RunUntilIdle(url);
    EXPECT_TRUE(head->HasLoadSuccess());
    EXPECT_TRUE(HeadImageDownload::Instance().fileCache().index().empty());
    // Looked for on disk as well as in the index, since a file could be written without an index
    // line.
    EXPECT_FALSE(fs::exists(temp_.path() / "img_cache" / (Utils::StringToMD5(url) + ".bytes")));
    EXPECT_TRUE(HeadImageDownload::Instance().MemoryCached(url));
}

TEST_F(HeadImageDownloadTest, MaskScaleOfSkeletonHeads) {
    struct Case {
        int width;
        float scale;
    };
    // Widths from 98 to 110 keep scale 1, both ends included; the others get 103 / width. So 97 is
    // scaled up to about 1.06 and 120 down to about 0.86.
    for (const Case& c : std::vector<Case>{{97, 103.0f / 97}, {98, 1}, {110, 1}, {111, 103.0f / 111}, {120, 103.0f / 120}}) {
        EXPECT_FLOAT_EQ(RoundHeadAttacher::MaskScale(c.width), c.scale) << c.width;
    }
}

}  // namespace
}  // namespace game::test
