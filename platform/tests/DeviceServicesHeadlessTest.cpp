/*
 * Checks the recording device services: a test makes a call, plays the device's answer where one
 * is due, then compares the outcome with the recorded list of calls. The share sheet answers later
 * and holds one waiting request of a kind, while the clipboard, installed-app and permission
 * services answer at once. The store-page and activity tests also look at engine::Application,
 * whose state is shared between tests.
 */
#include "platform/DeviceServicesHeadless.h"
#include "platform/AndroidActivity.h"

#include <gtest/gtest.h>

#include "engine/Application.h"
#include "engine/tests/EngineFixture.h"

namespace platform {
namespace {

using Calls = std::vector<DeviceCall>;

TEST(DeviceServicesHeadless, ClipboardKeepsTheLastTextAndRecordsEachCopy) {
    ClipboardHeadless clipboard;
    clipboard.CopyTextToClipboard("code-1");
    clipboard.CopyTextToClipboard("");
    // An empty copy is a real one: it replaces "code-1" and is still recorded.
    EXPECT_EQ(clipboard.Text(), "");
    EXPECT_EQ(clipboard.Calls(), (Calls{{"CopyTextToClipboard", "code-1"}, {"CopyTextToClipboard", ""}}));
}

TEST(DeviceServicesHeadless, ANewShareFailsTheOneStillWaiting) {
    ShareSheetHeadless share;
    std::vector<std::pair<bool, std::string>> first, second;
    share.LaunchNativeShare("https://a.example", [&](bool ok, const std::string& m) { first.emplace_back(ok, m); });
    EXPECT_TRUE(share.IsWaiting());
    EXPECT_TRUE(first.empty());  // answered later, not at once
    // Launching again answers the first callback inside this call, with false and an empty
    // message, so no caller is left waiting when its place is taken.
    share.LaunchNativeShare("https://b.example", [&](bool ok, const std::string& m) { second.emplace_back(ok, m); });
    EXPECT_EQ(first, (std::vector<std::pair<bool, std::string>>{{false, ""}}));
    EXPECT_TRUE(share.Answer(true, "posted"));
    EXPECT_EQ(second, (std::vector<std::pair<bool, std::string>>{{true, "posted"}}));
    // An answer uses up the waiting request, so a second one finds nothing and returns false
    // instead of calling the callback twice.
    EXPECT_FALSE(share.Answer(true));  // nothing waits any more
    EXPECT_EQ(share.Calls(), (Calls{{"LaunchNativeShare", "https://a.example"}, {"LaunchNativeShare", "https://b.example"}}));
}

TEST(DeviceServicesHeadless, AnImageShareKeepsThePictureAndFailsTheOneStillWaiting) {
    ShareSheetHeadless share;
    std::vector<bool> first, second;
    // The pictures differ in length because the call list records the byte count, not the bytes: a
    // is logged as "3" and b as "4".
    const std::vector<std::uint8_t> a{0xFF, 0xD8, 1}, b{0xFF, 0xD8, 2, 3};
    share.ShareImage(a, [&](bool ok) { first.push_back(ok); });
    EXPECT_TRUE(share.IsImageWaiting());
    // Link and image shares wait separately, so a pending image must not make IsWaiting true.
    EXPECT_FALSE(share.IsWaiting());  // a link share is not the image's
    share.ShareImage(b, [&](bool ok) { second.push_back(ok); });
    EXPECT_EQ(first, std::vector<bool>{false});
    EXPECT_EQ(share.LastImage(), b);
    EXPECT_TRUE(share.AnswerImage(true));
    EXPECT_EQ(second, std::vector<bool>{true});
    EXPECT_FALSE(share.AnswerImage(true));
    EXPECT_EQ(share.Calls(), (Calls{{"ShareImage", "3"}, {"ShareImage", "4"}}));
}

TEST(DeviceServicesHeadless, InstalledAppsAnswerFromTheirListAndFailAsFalse) {
    InstalledAppsHeadless apps({"com.example.social"});
    EXPECT_TRUE(apps.IsAppInstalled("com.example.social"));
    EXPECT_FALSE(apps.IsAppInstalled("com.example.other"));
    apps.Remove("com.example.social");
    EXPECT_FALSE(apps.IsAppInstalled("com.example.social"));
    apps.Install("com.example.social");
    // The app has just been installed again, so the false below can come only from the simulated
    // failure.
    apps.failing = true;
    EXPECT_FALSE(apps.IsAppInstalled("com.example.social"));
    // Four checks were made; Install and Remove change the list without being recorded, and the
    // failing check still counts.
    EXPECT_EQ(apps.Calls().size(), 4u);
}

TEST(DeviceServicesHeadless, PushPermissionFollowsTheSetting) {
    PushPermissionHeadless push;
    EXPECT_FALSE(push.IsPushPermissionOn());
    push.on = true;
    EXPECT_TRUE(push.IsPushPermissionOn());
    EXPECT_EQ(push.Calls(), (Calls{{"IsPushPermissionOn", ""}, {"IsPushPermissionOn", ""}}));
}

// Uses the engine fixture because OpenPage also reaches engine::Application, whose opened
// addresses are compared below.
class StorePagesTest : public engine::test::EngineTest {};

TEST_F(StorePagesTest, PagesAreBuiltFromTheConfiguredHostsAndOpenedThroughTheEngine) {
    StorePagesHeadless store({.packageName = "com.example.game",
                              .androidStoreHost = "https://store.example/",
                              .iosStoreHost = "apps://ios.example/"});
    EXPECT_EQ(store.PackageName(), "com.example.game");
    EXPECT_EQ(store.AndroidStorePage("com.example.game"), "https://store.example/store/apps/details?id=com.example.game");
    EXPECT_EQ(store.IOSStorePage("12345"), "apps://ios.example/app/id12345");
    store.OpenPage("https://rate.example/");
    EXPECT_EQ(store.OpenedPages(), std::vector<std::string>{"https://rate.example/"});
    EXPECT_EQ(engine::Application::OpenedURLs(), std::vector<std::string>{"https://rate.example/"});
}

}  // namespace
}  // namespace platform

namespace platform::test {
namespace {

// The game's exit finishes the activity: the app quits as by the engine's quit (its
// components hear the quit and its prefs are saved), and the call is recorded.
TEST(AndroidActivityHeadless, TheGamesExitEndsTheApp) {
    // The quit request is static state: it is cleared first so that an earlier test cannot fail
    // the check after "vibrate", and again at the end so that this quit does not reach later
    // tests.
    engine::Application::Reset();
    AndroidActivityHeadless activity;
    activity.Call("vibrate", {"1"});
    EXPECT_FALSE(engine::Application::IsQuitRequested()) << "any other call leaves the app running";
    activity.Call("OnExitGame", {});
    EXPECT_TRUE(engine::Application::IsQuitRequested());
    EXPECT_EQ(engine::Application::quitExitCode(), 0);
    ASSERT_EQ(activity.Calls().size(), 2u);
    EXPECT_EQ(activity.Calls().back().method, "OnExitGame");
    engine::Application::Reset();
}

}  // namespace
}  // namespace platform::test
