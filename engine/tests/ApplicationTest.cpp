/*
 * Checks the process-wide application settings: their defaults, what two kinds of reset put back,
 * and the record of opened URLs. The settings are static, so a test that expects defaults relies
 * on its fixture to clear what an earlier one set. Reset() puts back everything changed here,
 * while ResetGameChanges() leaves the device's description alone. The last test runs on the engine
 * fixture instead, to check the folders it hands out.
 */
#include "engine/Application.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <thread>
#include <vector>

#include "engine/tests/EngineFixture.h"
#include "engine/tests/ResetFixture.h"

namespace engine {
namespace {

using ApplicationTest = test::ResetTest<Application>;

TEST_F(ApplicationTest, DefaultsAreAPhoneBuild) {
    EXPECT_EQ(RuntimePlatform::Android, Application::platform());
    EXPECT_FALSE(Application::isEditor());
    EXPECT_EQ("1.0.0", Application::version());
    EXPECT_EQ(60, Application::targetFrameRate());
    EXPECT_EQ(SystemLanguage::English, Application::systemLanguage());
    EXPECT_FALSE(Application::IsQuitRequested());
    EXPECT_TRUE(Application::OpenedURLs().empty());
    EXPECT_FALSE(Application::persistentDataPath().empty());
    // The two folders are compared with each other and not with fixed text: what counts is that
    // clearing the cache folder cannot hit the saved data.
    EXPECT_NE(Application::persistentDataPath(), Application::temporaryCachePath());
    EXPECT_THAT(Application::streamingAssetsPath(), testing::EndsWith("StreamingAssets"));
}

TEST_F(ApplicationTest, LanguageCodesAreTheEnginesNumbers) {
    // Servers map these codes to languages, so the numbering is part of the protocol.
    EXPECT_EQ(10, static_cast<int>(SystemLanguage::English));
    EXPECT_EQ(15, static_cast<int>(SystemLanguage::German));
    EXPECT_EQ(20, static_cast<int>(SystemLanguage::Indonesian));
    EXPECT_EQ(40, static_cast<int>(SystemLanguage::ChineseSimplified));
    EXPECT_EQ(42, static_cast<int>(SystemLanguage::Unknown));
}

TEST_F(ApplicationTest, ResetUndoesEveryChange) {
    // Every value set here differs from its default, so a field that Reset() left out would show
    // up below.
    Application::set_platform(RuntimePlatform::IPhonePlayer);
    Application::set_isEditor(true);
    Application::set_version("2.3.4");
    Application::set_persistentDataPath("data");
    Application::set_temporaryCachePath("cache");
    Application::set_streamingAssetsPath("package");
    Application::set_targetFrameRate(30);
    Application::set_systemLanguage(SystemLanguage::Thai);
    Application::set_internetReachability(NetworkReachability::NotReachable);
    Application::OpenURL("https://example.com/");
    Application::Quit(3);
    // Read before the reset to prove that the setters took effect; with setters that did nothing,
    // the checks after Reset() would pass as well.
    EXPECT_EQ("data", Application::persistentDataPath());
    EXPECT_EQ(3, Application::quitExitCode());

    Application::Reset();
    EXPECT_EQ(RuntimePlatform::Android, Application::platform());
    EXPECT_FALSE(Application::isEditor());
    EXPECT_EQ("1.0.0", Application::version());
    // The default paths are not spelled out in this test, so it can just ask that the set ones are
    // gone.
    EXPECT_NE("data", Application::persistentDataPath());
    EXPECT_NE("cache", Application::temporaryCachePath());
    EXPECT_NE("package", Application::streamingAssetsPath());
    EXPECT_EQ(60, Application::targetFrameRate());
    EXPECT_EQ(SystemLanguage::English, Application::systemLanguage());
    EXPECT_EQ(NetworkReachability::ReachableViaLocalAreaNetwork, Application::internetReachability());
    EXPECT_TRUE(Application::OpenedURLs().empty());
    EXPECT_FALSE(Application::IsQuitRequested());
    EXPECT_EQ(0, Application::quitExitCode());
}

// The process reset undoes what the game did and keeps the device its host described.
TEST_F(ApplicationTest, TheGamesChangesGoAndTheDeviceStays) {
    Application::set_platform(RuntimePlatform::IPhonePlayer);
    Application::set_version("2.3.4");
    Application::set_persistentDataPath("own-data");
    Application::set_temporaryCachePath("own-cache");
    Application::set_streamingAssetsPath("own-package");
    Application::set_systemLanguage(SystemLanguage::Thai);
    Application::set_internetReachability(NetworkReachability::NotReachable);
    Application::set_targetFrameRate(30);
    Application::OpenURL("https://example.com/");
    Application::Quit(2);

    Application::ResetGameChanges();
    // The frame rate, the opened URLs, the quit request and its exit code are the game's doing and
    // go back to their defaults.
    EXPECT_EQ(60, Application::targetFrameRate());
    EXPECT_TRUE(Application::OpenedURLs().empty());
    EXPECT_FALSE(Application::IsQuitRequested());
    EXPECT_EQ(0, Application::quitExitCode());
    // From here on the values must be the ones set above, none of which is a default: a reset that
    // cleared too much would bring back Android, "1.0.0" or English.
    EXPECT_EQ(RuntimePlatform::IPhonePlayer, Application::platform());
    EXPECT_EQ("2.3.4", Application::version());
    EXPECT_EQ("own-data", Application::persistentDataPath());
    EXPECT_EQ("own-cache", Application::temporaryCachePath());
    EXPECT_EQ("own-package", Application::streamingAssetsPath());
    EXPECT_EQ(SystemLanguage::Thai, Application::systemLanguage());
    EXPECT_EQ(NetworkReachability::NotReachable, Application::internetReachability());
}

TEST_F(ApplicationTest, OpenUrlRecordsEveryCallFromAnyThread) {
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([] {
            for (int i = 0; i < 50; ++i) Application::OpenURL("market://details");
        });
    // Runs while the four threads may still be adding, so its place in the list is not fixed; the
    // test counts the entry instead of looking at an index.
    Application::OpenURL("https://first");
    for (std::thread& t : threads) t.join();
    const std::vector<std::string> urls = Application::OpenedURLs();
    // 4 threads with 50 calls each, plus the one above. Equal URLs are kept as separate entries,
    // and an entry lost between threads would make the sum fall short.
    EXPECT_EQ(201u, urls.size());
    EXPECT_EQ(1, std::count(urls.begin(), urls.end(), "https://first"));
}

// Test binaries run side by side: a data folder shared with them, or with an earlier run,
// would hand this test their cached downloads and saved values.
class EngineFixtureFolders : public test::EngineTest {};

TEST_F(EngineFixtureFolders, EachTestWritesInEmptyFoldersOfItsOwn) {
    namespace fs = std::filesystem;
    // Copied before the reset, which replaces both paths with the defaults. That they then differ
    // shows that the fixture had set folders of its own.
    const std::string data = Application::persistentDataPath();
    const std::string cache = Application::temporaryCachePath();
    Application::Reset();
    EXPECT_NE(data, Application::persistentDataPath());
    EXPECT_NE(cache, Application::temporaryCachePath());
    for (const std::string& folder : {data, cache}) {
        EXPECT_EQ(fs::path(folder).parent_path(), folders_.path()) << folder;
        // A folder that nobody has made yet counts as empty; exists() is asked first, so
        // is_empty() is given a path that is there.
        EXPECT_TRUE(!fs::exists(folder) || fs::is_empty(folder)) << folder;
    }
}

}  // namespace
}  // namespace engine
