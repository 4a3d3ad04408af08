/*
 * Runs the platform helpers of Utils against headless native services that record their calls, as
 * Android, as iPhone or in the editor. The fixture binds the services and keeps its own pointers
 * to them, so a test can script an answer and then read what reached the bridge. Tips and notices
 * land in lists through the core fakes. Platform and editor mode are process-wide settings that a
 * test switches midway and TearDown puts back.
 */
#include <gtest/gtest.h>

#include "core/PrefsKeys.h"
#include "core/UserId.h"
#include "core/Utils.Platform.h"
#include "core/tests/TestTexts.h"
#include "core/tests/helpers/HelpersFixture.h"
#include "engine/PlayerPrefs.h"
#include "platform/DeviceServicesHeadless.h"

namespace game::test {
namespace {

using platform::DeviceCall;
using Calls = std::vector<DeviceCall>;

class PlatformTest : public HelpersTest {
protected:
    // The base set-up resets both the native services and the core fakes, so binding and
    // installing must come after it. Each listed key is made its own text, which lets the tests
    // compare messages by key.
    void SetUp() override {
        HelpersTest::SetUp();
        test::SetKeysAsTexts({"UI.UserCardShow.Toptip.CopySucc", "UI.Tips.NotReachable"});
        Utils::BindNativeServices({clipboard_, share_, apps_, push_, store_});
        test::InstallCoreFakes({
            .ShowTopTip = [this](const std::string& message, float seconds) { tips_.emplace_back(message, seconds); },
            .UpdateUrl = [] { return std::string("https://ios-store.example/island"); },
            .CommentUrl = [] { return std::string("https://rate.example/island"); },
            .ShowConfirmNotice = [this](const std::string& message) { notices_.push_back(message); },
        });
    }
    // Platform and editor flag outlive the fixture object, so they are restored here for whichever
    // test runs next.
    void TearDown() override {
        engine::Application::set_platform(engine::RuntimePlatform::Android);
        engine::Application::set_isEditor(false);
        HelpersTest::TearDown();
    }
    // Changes the platform alone. The editor flag is separate, so both can be on at once, and the
    // tests call InEditor while the platform is still iPhone.
    static void OnIPhone() { engine::Application::set_platform(engine::RuntimePlatform::IPhonePlayer); }
    static void InEditor() { engine::Application::set_isEditor(true); }

    std::shared_ptr<platform::ClipboardHeadless> clipboard_ = std::make_shared<platform::ClipboardHeadless>();
    std::shared_ptr<platform::ShareSheetHeadless> share_ = std::make_shared<platform::ShareSheetHeadless>();
    std::shared_ptr<platform::InstalledAppsHeadless> apps_ = std::make_shared<platform::InstalledAppsHeadless>();
    std::shared_ptr<platform::PushPermissionHeadless> push_ = std::make_shared<platform::PushPermissionHeadless>(true);
    std::shared_ptr<platform::StorePagesHeadless> store_ = std::make_shared<platform::StorePagesHeadless>(
        platform::StorePagesHeadless::Settings{.packageName = "com.example.island",
                                               .androidStoreHost = "https://play.example/",
                                               .iosStoreHost = "apps://ios.example/"});
    std::vector<std::pair<std::string, float>> tips_;
    std::vector<std::string> notices_;
};

TEST_F(PlatformTest, PlatformNames) {
    EXPECT_TRUE(Utils::IsAndroid());
    EXPECT_FALSE(Utils::IsIPhone());
    EXPECT_EQ(Utils::GetPlatformText(), "Android");
    EXPECT_EQ(Utils::GetPlatformFolder(), "Android");
    EXPECT_EQ(Utils::FBAppName(), "com.facebook.katana");
    EXPECT_EQ(Utils::MessengerAppName(), "com.facebook.orca");
    OnIPhone();
    EXPECT_EQ(Utils::FBAppName(), "fb://");
    EXPECT_EQ(Utils::MessengerAppName(), "fb-messenger-api://");
    // The platform is still iPhone here, yet IsIPhone turns false: editor mode wins over the
    // platform, and no app name is given.
    InEditor();
    EXPECT_FALSE(Utils::IsIPhone());
    EXPECT_TRUE(Utils::IsEditor());
    EXPECT_EQ(Utils::FBAppName(), "");
}

TEST_F(PlatformTest, StorePagesByPlatform) {
    Utils::ToAppStore();
    Utils::ToAppStoreWithAnotherApp("com.example.other");
    Utils::ToThumbUp();
    // On Android the game's own page is built from the package name, while on iPhone it is the
    // address from UpdateUrl. Another app's page is built from the given id on both.
    OnIPhone();
    Utils::ToAppStore();
    Utils::ToAppStoreWithAnotherApp("987654");
    // In the editor neither call opens a page, so seven calls leave five addresses. Only one of
    // the two logs the message counted at the end.
    InEditor();
    Utils::ToAppStore();
    Utils::ToFansPage();
    EXPECT_EQ(store_->OpenedPages(),
              (std::vector<std::string>{"https://play.example/store/apps/details?id=com.example.island",
                                        "https://play.example/store/apps/details?id=com.example.other",
                                        "https://rate.example/island", "https://ios-store.example/island",
                                        "apps://ios.example/app/id987654"}));
    EXPECT_EQ(Logged("Cannot view app in Editor."), 1);
}

TEST_F(PlatformTest, ClipboardCopiesAndOnlyANonEmptyTextShowsTheTip) {
    Utils::CopyStrToClipboard("INVITE-42");
    Utils::CopyStrToClipboard("");
    // The empty text still goes to the clipboard; just the tip is held back.
    EXPECT_EQ(clipboard_->Calls(), (Calls{{"CopyTextToClipboard", "INVITE-42"}, {"CopyTextToClipboard", ""}}));
    ASSERT_EQ(tips_.size(), 1u);
    EXPECT_EQ(tips_[0].first, "UI.UserCardShow.Toptip.CopySucc");  // the texts are their keys
    EXPECT_EQ(tips_[0].second, 2.0f);
}

TEST_F(PlatformTest, ShareGoesToTheSheetButNeverCallsBackInTheEditor) {
    std::vector<bool> answers;
    Utils::LaunchNativeShare("https://share.example/1", [&](bool ok, const std::string&) { answers.push_back(ok); });
    // Plays the user's answer to the open sheet, which is what calls the callback.
    EXPECT_TRUE(share_->Answer(true));
    EXPECT_EQ(answers, std::vector<bool>{true});

    // The editor share never reaches the sheet, so the recorded calls stay at 1 and its callback
    // is dropped without an answer.
    InEditor();
    Utils::LaunchNativeShare("https://share.example/2", [&](bool ok, const std::string&) { answers.push_back(ok); });
    EXPECT_FALSE(share_->IsWaiting());
    EXPECT_EQ(share_->Calls().size(), 1u);
    EXPECT_EQ(answers.size(), 1u);

    engine::Application::set_isEditor(false);
    OnIPhone();  // no sheet: the callback waits until a later share fails it
    Utils::LaunchNativeShare("https://share.example/3", [&](bool ok, const std::string&) { answers.push_back(ok); });
    EXPECT_EQ(answers.size(), 1u);
    // The fourth share makes the third one's waiting callback answer false, and its own callback
    // now waits in turn. That is why two shares add just one answer, and neither adds a call to
    // the sheet.
    Utils::LaunchNativeShare("https://share.example/4", [&](bool ok, const std::string&) { answers.push_back(ok); });
    EXPECT_EQ(answers, (std::vector<bool>{true, false}));
    EXPECT_EQ(share_->Calls().size(), 1u);
}

TEST_F(PlatformTest, InstalledAppsAreAskedOncePerRun) {
    EXPECT_FALSE(Utils::IsAppInstalled(""));
    EXPECT_TRUE(apps_->Calls().empty());  // the empty name never reaches the bridge

    // Both answers are remembered per name: a yes survives the removal and a no survives a later
    // install. The bridge therefore sees two questions for the four checks.
    apps_->Install("com.facebook.katana");
    EXPECT_TRUE(Utils::IsFBAppInstalled());
    apps_->Remove("com.facebook.katana");
    EXPECT_TRUE(Utils::IsFBAppInstalled());  // until the game restarts
    EXPECT_FALSE(Utils::IsMessengerAppInstalled());
    apps_->Install("com.facebook.orca");
    EXPECT_FALSE(Utils::IsMessengerAppInstalled());
    EXPECT_EQ(apps_->Calls(), (Calls{{"IsAppInstalled", "com.facebook.katana"}, {"IsAppInstalled", "com.facebook.orca"}}));

    OnIPhone();
    EXPECT_FALSE(Utils::IsAppInstalled("com.facebook.orca"));  // the iOS side answers false here
}

TEST_F(PlatformTest, PushPermission) {
    EXPECT_TRUE(Utils::IsPushPermissionOn());
    // Unlike installed apps, the permission is asked anew each time, so a change shows in the very
    // next call.
    push_->on = false;
    EXPECT_FALSE(Utils::IsPushPermissionOn());
    OnIPhone();
    EXPECT_FALSE(Utils::IsPushPermissionOn());
    EXPECT_EQ(Logged("IOSNative.IsPushPermissionOn()=False"), 1);
    // Both recorded calls come from the Android checks; the iPhone path answers false and logs it
    // without reaching this service.
    EXPECT_EQ(push_->Calls().size(), 2u);
}

TEST_F(PlatformTest, NoNetworkShowsTheNotice) {
    // The reachable case comes first, so the empty list proves that no notice was shown before the
    // connection is taken away.
    engine::Application::set_internetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    Utils::CheckInternet();
    EXPECT_TRUE(notices_.empty());
    engine::Application::set_internetReachability(engine::NetworkReachability::NotReachable);
    Utils::CheckInternet();
    EXPECT_EQ(notices_, std::vector<std::string>{"UI.Tips.NotReachable"});
}

TEST_F(PlatformTest, LastLoginUid) {
    // Nothing has been stored yet, and a missing entry reads as 0.
    EXPECT_EQ(Utils::GetLastLoginUIDFromCache(), 0);
    // The whole text must be a number: "12a" gives 0, not 12. Ids may pass the 32-bit limit of
    // 2147483647, as 3000000000 does, so a narrower type would break them. The twenty-digit text
    // overflows 64 bits and gives 0 instead of a clipped value. A negative number is returned as
    // it is.
    for (auto [stored, uid] : std::vector<std::pair<const char*, UserId>>{{"12345", 12345},
                                                                         {"abc", 0},
                                                                         {"12a", 0},
                                                                         {"", 0},
                                                                         {"3000000000", 3000000000},
                                                                         {"99999999999", 99999999999},
                                                                         {"99999999999999999999", 0},
                                                                         {"-5", -5}}) {
        engine::PlayerPrefs::SetString(PrefsKeys::UID, stored);
        EXPECT_EQ(Utils::GetLastLoginUIDFromCache(), uid) << stored;
    }
}

}  // namespace
}  // namespace game::test
