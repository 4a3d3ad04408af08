/*
 * Checks that CDN fetches use the downloader already installed when the test starts, and how its
 * file cache affects repeated requests. One address is fetched four times while the devserver
 * counts what reaches it. The steps build on each other: each relies on the cached file left or
 * dropped by the one before, and the downloader is removed last.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "client/tests/game/GameFixture.h"
#include "core/CdnFetch.h"
#include "core/CoroutineProxy.h"
#include "net/DownloadHelper.h"

namespace game::test {
namespace {

class StartupWiringTest : public GameTest {};

TEST_F(StartupWiringTest, CdnFetchesGoThroughTheInstalledDownloader) {
    ASSERT_TRUE(CdnFetch::HasDownloader());
    int served = 0;
    server_->Handle("GET", "/cdn/notes.txt", [&](const devserver::Request&) {
        ++served;
        return devserver::Response::Bytes("hello");
    });
    const std::string url = server_->BaseUrl() + "/cdn/notes.txt";
    auto fetch = [&] {
        // The outer optional tells that the callback ran, the inner one whether it brought a body,
        // so a failed fetch also ends the wait.
        std::optional<std::optional<std::string>> result;
        CoroutineProxy::Start(CdnFetch::DownloadData(url, [&](std::optional<std::string> body) { result = body; }, 5));
        RunUntil([&] { return result.has_value(); });
        return result.value_or(std::nullopt);
    };
    EXPECT_EQ(fetch(), "hello");
    // The downloader keeps a copy: a repeated address is not asked for again, until a
    // caller drops that copy.
    DownloadHelper::WaitForCacheWrites();
    EXPECT_TRUE(std::filesystem::exists(DownloadHelper::CachePath(url)));
    EXPECT_EQ(fetch(), "hello");
    EXPECT_EQ(served, 1);
    CdnFetch::DropCachedCopy(url);
    EXPECT_FALSE(std::filesystem::exists(DownloadHelper::CachePath(url)));
    EXPECT_EQ(fetch(), "hello");
    EXPECT_EQ(served, 2);

    // Without a downloader the direct fetch answers, and keeps nothing.
    CdnFetch::Reset();
    EXPECT_FALSE(CdnFetch::HasDownloader());
    CdnFetch::DropCachedCopy(url);
    // The third fetch may still be writing its copy. The file is then found despite the drop
    // above, which has no effect without a downloader.
    DownloadHelper::WaitForCacheWrites();
    EXPECT_TRUE(std::filesystem::exists(DownloadHelper::CachePath(url)));
    EXPECT_EQ(fetch(), "hello");
    EXPECT_EQ(served, 3);
}

}  // namespace
}  // namespace game::test
