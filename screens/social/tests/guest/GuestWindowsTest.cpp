// The guest windows over a recording login: which window the login screen's guest
// choice opens, where each button leads, the tips by login type, and the in-game prompt
// with its second confirmation.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

#include "core/CoroutineProxy.h"
#include "core/LanguageController.h"
#include "core/tests/TextPacks.h"
#include "core/Services.h"
#include "core/Utils.Platform.h"
#include "engine/Application.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Press.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/ShownText.h"
#include "engine/ui/Text.h"
#include "engine/Transform.h"
#include "features/social/IGuestLogin.h"
#include "platform/DeviceServicesHeadless.h"
#include "screens/social/SocialPrefabs.h"
#include "screens/social/UIGuest2Confirm.h"
#include "screens/social/UIGuestAccountBinding.h"
#include "screens/social/UIGuestLoginConfirm_ValidAccount.h"
#include "screens/social/UIJoinFbGroup.h"
#include "screens/social/UIPlatformBonus.h"
#include "state/Global.h"
#include "ui/tests/windows/WindowsFixture.h"

namespace game::test {
namespace {

using json = nlohmann::json;

// Takes the place of the real login so that nothing signs in. Each sign-in request becomes one
// line of text holding the method, the login type and, for LoginByType, a " local" tail when
// readLocal is true: LoginByType(Guest, true) gives "LoginByType Guest local". Comparing the whole
// list checks the order and the number of requests along with their arguments.
class RecordingLogin final : public IGuestLogin {
public:
    void LoginByType(GuestLoginType type, bool readLocal) override {
        calls.push_back("LoginByType " + GuestLoginTypeName(type) + (readLocal ? " local" : ""));
    }
    void ReloginWithGuestDataBind(GuestLoginType type) override {
        calls.push_back("ReloginWithGuestDataBind " + GuestLoginTypeName(type));
    }
    GuestLoginType GetSavedPlatform() override { return saved; }
    // Long on purpose: at 21 characters it does not fit the remembered account's nick label, which
    // the test of that window expects to see cut and ended with "..".
    std::string GetSavedUserNick() override { return "Alexandra Maximiliana"; }
    std::int64_t GetSavedUserStar() override { return 321; }

    // Decides which window ShowGuestLoginChoice opens: with None the tests get UIGuest2Confirm,
    // with a remembered type UIGuestLoginConfirm_ValidAccount. Set it before the choice is shown.
    GuestLoginType saved = GuestLoginType::None;
    std::vector<std::string> calls;
};

// Gives each test the guest prefabs, packed bundles for the windows it opens and a fresh
// RecordingLogin. The windows reach the login through Services, while the test reads the same
// object through login_.
class GuestWindowsTest : public WindowsTest {
protected:
    // The bundles are described and packed before LoadManifest, which has to find them. A new
    // window in these tests needs both its prefab registered and an entry in one of these bundles.
    void SetUp() override {
        WindowsTest::SetUp();
        RegisterSocialPrefabs();
        json bundle = Bundle("assets/guestaccount", json::array());
        for (const char* name : {"UIGuestAccountBinding", "UIGuest2Confirm", "UIGuestLoginConfirm_ValidAccount"})
            bundle["assets"].push_back({{"name", name}, {"kind", "Prefab"}, {"prefab", std::string("GuestAccount/") + name}});
        bundle["assets"].push_back({{"name", "UIPlatformBonus"}, {"kind", "Prefab"}, {"prefab", "GuestAccount/UIPlatformBonus"}});
        Pack({bundle, Bundle("assets/login", {WindowEntry("Login")}),
              Bundle("assets/joinfbgroup",
                     {{{"name", "UIJoinFbGroup"}, {"kind", "Prefab"}, {"prefab", "JoinFbGroup/UIJoinFbGroup"}}}),
              Bundle("assets/common", {WindowEntry("UIMainEntrance", {{"type", 0}})})});
        LoadManifest();
        login_ = std::make_shared<RecordingLogin>();
        // Registered with the fixture as its owner, which is what lets TearDown take it out again
        // with RemoveAllFor(this). Without that, the service would outlast the test that made it.
        Services::Provide<IGuestLogin>(std::static_pointer_cast<IGuestLogin>(login_), this);
        Global::IsAppVerify = false;
        // Globals outlive a test, so the reward starts from 0 here and is put back in TearDown;
        // the Apple test raises it to 30.
        Global::FbRewardTipsOnLoginButton = 0;
    }
    void TearDown() override {
        Services::RemoveAllFor(this);
        Global::FbRewardTipsOnLoginButton = 0;
        WindowsTest::TearDown();
    }
    // Null means either that the window is not showing or that it is of another type than W, so
    // callers check the result before reading fields. The pointer belongs to the window manager:
    // fetch it anew after a window has closed and opened again.
    template <class W>
    W* Showing(WinID id) {
        return manager_->IsWinShowing(id) ? dynamic_cast<W*>(manager_->GetWinInstance(id)) : nullptr;
    }
    void Run(engine::Routine routine) { Finish(CoroutineProxy::Start(std::move(routine))); }
    // Writes straight into the shared language dictionary and replaces a text already under the
    // key. Call it before the window opens if its labels are filled on opening.
    void Texts(std::initializer_list<std::pair<const char*, const char*>> texts) {
        for (const auto& [key, text] : texts) LanguageController::Instance()->LanguageDict()[key] = text;
    }

    std::shared_ptr<RecordingLogin> login_;
};

TEST_F(GuestWindowsTest, AFreshDeviceAsksForTheSecondConfirmationAndTheGuestButtonSignsIn) {
    OpenNow(WinID::UILogin);
    // The first tip's key ends in the name of the login type, the second tip's key is the same for
    // all types. Only the Guest variant is supplied, so a wrong type would leave the first label
    // without this text.
    Texts({{"UIGuest2Confirm.Tips1.Guest", "guest tip 1"}, {"UIGuest2Confirm.Tips2", "tip 2"}});
    Run(ShowGuestLoginChoice(GuestLoginType::Guest));
    Frames(2);
    auto* window = Showing<UIGuest2Confirm>(WinID::UIGuest2Confirm);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->_tips1Text->text(), "guest tip 1");
    EXPECT_EQ(window->_tips2Text->text(), "tip 2");
    EXPECT_TRUE(window->_guestBtn->gameObject().activeSelf());
    EXPECT_FALSE(window->_platformButton->gameObject().activeSelf());
    // With the close button hidden, the back area tested below is the way out of the dialog
    // without signing in.
    EXPECT_FALSE(window->_closeBtn->gameObject().activeSelf());
    EXPECT_FALSE(window->_rewardText->transform().parent()->gameObject().activeSelf());  // a reward of 0
    window->_guestBtn->Press();
    Frames(2);
    EXPECT_EQ(login_->calls, (std::vector<std::string>{"LoginByType Guest local"}));
    EXPECT_FALSE(manager_->IsWinShowing(WinID::UIGuest2Confirm));

    // Tapping outside the dialog only closes it.
    Run(ShowGuestLoginChoice(GuestLoginType::Guest));
    Frames(2);
    window = Showing<UIGuest2Confirm>(WinID::UIGuest2Confirm);
    ASSERT_NE(window, nullptr);
    window->_backAreaButton->Press();
    Frames(2);
    // Still the one call from the guest button above; the tap on the back area added none.
    EXPECT_EQ(login_->calls.size(), 1u);
    EXPECT_FALSE(manager_->IsWinShowing(WinID::UIGuest2Confirm));
}

// The login screen has no game canvas: the dialog lies on the scene's window canvas, so a
// finger reaches its buttons where they show, and all the screen around it is its back
// area, over the login window's buttons.
TEST_F(GuestWindowsTest, OnTheLoginScreenAFingerSignsInThroughTheDialog) {
    OpenNow(WinID::UILogin);
    Run(ShowGuestLoginChoice(GuestLoginType::Guest));
    engine().RunFor(1.0);  // scaled in
    auto* window = Showing<UIGuest2Confirm>(WinID::UIGuest2Confirm);
    ASSERT_NE(window, nullptr);
    // Two points close to opposite corners of the screen, far from the dialog itself. Both must
    // hit the back area, which shows that it covers the login window from edge to edge.
    for (engine::Vector2 corner : {engine::Vector2{2, 2}, engine::Vector2{1078, 1918}})
        EXPECT_TRUE(engine::ui::ReachAt(corner).Reaches(window->_backAreaButton->gameObject())) << corner.x;
    // Goes by screen position instead of calling Press() on the button, so anything lying over the
    // button would take the click and the login would not be called.
    EXPECT_TRUE(engine::ui::ClickAt(engine::ui::ScreenCenterOf(window->_guestBtn->gameObject())));
    Frames(2);
    EXPECT_EQ(login_->calls, (std::vector<std::string>{"LoginByType Guest local"}));
}

TEST_F(GuestWindowsTest, AppleOnAFreshDeviceOffersThePlatformButton) {
    OpenNow(WinID::UILogin);
    // Has to be set before the dialog opens. A value above 0 shows up as the reward text, here
    // "30", where the 0 of the first test hides the row that holds it.
    Global::FbRewardTipsOnLoginButton = 30;
    Run(ShowGuestLoginChoice(GuestLoginType::Apple));
    Frames(2);
    auto* window = Showing<UIGuest2Confirm>(WinID::UIGuest2Confirm);
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->_guestBtn->gameObject().activeSelf());
    EXPECT_TRUE(window->_platformButton->gameObject().activeSelf());
    EXPECT_EQ(window->_rewardText->text(), "30");
    EXPECT_EQ(window->_tips1Text->text(), "");  // neither tip key is in the table
    window->_platformButton->Press();
    Frames(2);
    EXPECT_EQ(login_->calls, (std::vector<std::string>{"LoginByType Apple local"}));
}

// In the served English pack's words: the remembered account's title names its platform
// once and its button says to keep it; no button there is a blank a player cannot tell
// the use of.
TEST_F(GuestWindowsTest, EachButtonOfTheRememberedAccountSaysWhatItDoes) {
    // Loaded before any window opens, so that the labels are filled from the served words and not
    // from bare keys.
    for (const auto& [key, text] : ServedEnglishTexts()) LanguageController::Instance()->LanguageDict()[key] = text;
    OpenNow(WinID::UILogin);
    // The choice passed below is RovIdo both times while the saved type changes, so the title is
    // shown to follow the remembered account: once it differs from the choice, once it is the
    // same.
    for (const GuestLoginType saved : {GuestLoginType::Facebook, GuestLoginType::RovIdo}) {
        SCOPED_TRACE(GuestLoginTypeName(saved));
        login_->saved = saved;
        Run(ShowGuestLoginChoice(GuestLoginType::RovIdo));
        Frames(2);
        auto* window = Showing<UIGuestLoginConfirm_ValidAccount>(WinID::UIGuestLoginConfirm_ValidAccount);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->_textTitle->text(), saved == GuestLoginType::Facebook ? "Your Facebook account" : "Your RovIdo account");
        engine::Transform* keep = window->_buttonUseLastAccount->transform().Find("Text");
        ASSERT_NE(keep, nullptr);
        EXPECT_EQ(keep->gameObject().GetComponent<engine::ui::Text>()->text(), "Keep this account");
        // ShownFaults may report other kinds of label faults too; only those about buttons count
        // here. ADD_FAILURE does not stop the loop, so one run lists every such button with its
        // path.
        for (const engine::ui::LabelFault& fault : engine::ui::ShownFaults(&window->gameObject(), {}))
            if (fault.what.starts_with("is a button")) ADD_FAILURE() << fault.path << " " << fault.what;
        // Closes the window so that the next round opens it again with the other saved type.
        window->_buttonClose->Press();
        Frames(2);
    }
}

TEST_F(GuestWindowsTest, ARememberedAccountIsOfferedFirst) {
    OpenNow(WinID::UILogin);
    login_->saved = GuestLoginType::Facebook;
    // The title is built in two steps: the saved type picks the text under
    // "Common.Platform.Abbreviation.Facebook", and that replaces the bracketed mark. "Continue
    // with [Custom.Platform.Abbreviation]?" thus becomes "Continue with FB?".
    Texts({{"iOSGuestTencent.ValidAccountPanel.Title", "Continue with [Custom.Platform.Abbreviation]?"},
           {"Common.Platform.Abbreviation.Facebook", "FB"}});
    Run(ShowGuestLoginChoice(GuestLoginType::RovIdo));
    Frames(2);
    auto* window = Showing<UIGuestLoginConfirm_ValidAccount>(WinID::UIGuestLoginConfirm_ValidAccount);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->_textTitle->text(), "Continue with FB?");
    EXPECT_EQ(window->_textUserStar->text(), "321");
    // rfind with position 0 can match only at the very start, so this is a prefix test.
    EXPECT_EQ(window->_textUserNick->text().rfind("Alexandra", 0), 0u);
    EXPECT_TRUE(window->_textUserNick->text().ends_with(".."));  // shortened
    // The platform button waits for its picture, which this test has none of.
    EXPECT_FALSE(window->_buttonUseGuest->gameObject().activeSelf());
    EXPECT_TRUE(window->_buttonUseLastAccount->gameObject().activeSelf());
    window->_buttonUseLastAccount->Press();
    Frames(2);
    // The remembered Facebook account signs in, although the choice that opened the window was
    // RovIdo.
    EXPECT_EQ(login_->calls, (std::vector<std::string>{"LoginByType Facebook local"}));

    Run(ShowGuestLoginChoice(GuestLoginType::RovIdo));
    Frames(2);
    window = Showing<UIGuestLoginConfirm_ValidAccount>(WinID::UIGuestLoginConfirm_ValidAccount);
    ASSERT_NE(window, nullptr);
    // Called directly because the button is hidden without its picture. It signs in with the type
    // the player chose, RovIdo, and not with the saved one.
    window->OnButtonGuestLoginClick();  // the platform button's action
    Frames(2);
    Run(ShowGuestLoginChoice(GuestLoginType::RovIdo));
    Frames(2);
    Showing<UIGuestLoginConfirm_ValidAccount>(WinID::UIGuestLoginConfirm_ValidAccount)->_buttonClose->Press();
    Frames(2);
    // Two calls after three openings: closing the third window asked for no login.
    EXPECT_EQ(login_->calls, (std::vector<std::string>{"LoginByType Facebook local", "LoginByType RovIdo local"}));
}

TEST_F(GuestWindowsTest, InGameTheDefaultPromptLeadsToTheSecondConfirmationAndBinding) {
    // Without a parameter the prompt takes its defaults, under which closing it opens the second
    // confirmation. The longer wait after the press covers one window closing and the next one
    // opening.
    Run(UIGuestAccountBinding::Show());
    Frames(2);
    auto* prompt = Showing<UIGuestAccountBinding>(WinID::UIGuestAccountBinding);
    ASSERT_NE(prompt, nullptr);
    prompt->_buttonClose->Press();
    Frames(4);
    EXPECT_FALSE(manager_->IsWinShowing(WinID::UIGuestAccountBinding));
    auto* confirm = Showing<UIGuest2Confirm>(WinID::UIGuest2Confirm);
    ASSERT_NE(confirm, nullptr);
    confirm->_fbBindBtn->Press();
    Frames(2);
    // Binding goes through ReloginWithGuestDataBind and not LoginByType.
    EXPECT_EQ(login_->calls, (std::vector<std::string>{"ReloginWithGuestDataBind Facebook"}));

    // The prompt's Facebook button binds at once and tells the opener.
    std::vector<bool> choices;
    // The callback writes into a local vector by reference, so the vector must outlive the prompt
    // that holds the callback.
    Run(UIGuestAccountBinding::Show(std::make_shared<const UIGuestAccountBinding::OpenParam>(
        false, false, [&](bool facebook) { choices.push_back(facebook); }, GuestLoginType::Guest)));
    Frames(2);
    Showing<UIGuestAccountBinding>(WinID::UIGuestAccountBinding)->_buttonFacebookLogin->Press();
    Frames(2);
    EXPECT_EQ(choices, (std::vector<bool>{true}));
    // Looks at the last entry only, since the list still holds the binding made from the second
    // confirmation above.
    EXPECT_EQ(login_->calls.back(), "ReloginWithGuestDataBind Facebook");
}

TEST_F(GuestWindowsTest, APromptWithoutSecondConfirmationClosesQuietly) {
    std::vector<bool> choices;
    Run(UIGuestAccountBinding::Show(std::make_shared<const UIGuestAccountBinding::OpenParam>(
        false, false, [&](bool facebook) { choices.push_back(facebook); }, GuestLoginType::Guest)));
    Frames(2);
    Showing<UIGuestAccountBinding>(WinID::UIGuestAccountBinding)->_buttonClose->Press();
    // The same four frames in which the default prompt does bring up the second confirmation, so
    // its absence here is not just a matter of looking too early.
    Frames(4);
    EXPECT_FALSE(manager_->IsWinShowing(WinID::UIGuest2Confirm));
    // Closing is no choice: the opener's callback runs for the Facebook button but not for the
    // close button.
    EXPECT_TRUE(choices.empty());

    // The second confirmation in game: its guest button only closes it without a callback.
    Run(UIGuest2Confirm::Show(std::make_shared<const UIGuestAccountBinding::OpenParam>(false, true, nullptr,
                                                                                      GuestLoginType::Guest)));
    Frames(2);
    Showing<UIGuest2Confirm>(WinID::UIGuest2Confirm)->_guestBtn->Press();
    Frames(2);
    // The same guest button signs in when the dialog is opened from the login screen. Here the
    // player is already in the game, so no login may be asked for.
    EXPECT_TRUE(login_->calls.empty());

    // A wrong parameter closes the window at once.
    Run(UIGuest2Confirm::Show(nullptr));
    Frames(2);
    EXPECT_FALSE(manager_->IsWinShowing(WinID::UIGuest2Confirm));
}

TEST_F(GuestWindowsTest, TheGroupWindowOpensTheAddressForTheDeviceAndStaysOpen) {
    Texts({{"JoinFbGroup.FbGroupPage.WebUrl", "https://group.example/web"},
           {"JoinFbGroup.FbGroupPage.Android", "fb://group/android"}});
    // The platform and the native services are shared by the whole process, which is why both are
    // put back at the end of the test.
    engine::Application::set_platform(engine::RuntimePlatform::Android);
    // Kept in a local pointer as well, so that the test can still install an app after the
    // services have been moved into Utils.
    auto apps = std::make_shared<platform::InstalledAppsHeadless>();
    Utils::NativeServices services;
    services.installedApps = apps;
    Utils::BindNativeServices(std::move(services));
    auto* window = dynamic_cast<UIJoinFbGroup*>(OpenNow(WinID::UIJoinFbGroup));
    ASSERT_NE(window, nullptr);
    // The list of opened addresses may already hold entries, so the test counts from here and
    // reads its own two at before and before + 1.
    const std::size_t before = engine::Application::OpenedURLs().size();
    window->_buttonJoin->Press();
    // Between the two presses the only change is the installed app: the first press opens the web
    // address, the second the one for Android.
    apps->Install("com.facebook.katana");  // asked anew on every tap
    window->_buttonJoin->Press();
    const auto opened = engine::Application::OpenedURLs();
    ASSERT_EQ(opened.size(), before + 2);
    EXPECT_EQ(opened[before], "https://group.example/web");
    EXPECT_EQ(opened[before + 1], "fb://group/android");
    EXPECT_TRUE(manager_->IsWinShowing(WinID::UIJoinFbGroup));
    window->_buttonClose->Press();
    Frames(2);
    EXPECT_FALSE(manager_->IsWinShowing(WinID::UIJoinFbGroup));
    Utils::ResetNativeServices();
    engine::Application::set_platform(engine::RuntimePlatform::LinuxPlayer);
}

TEST_F(GuestWindowsTest, ThePlatformBonusHidesItsCloseButtonUntilAClaimFails) {
    auto* window = dynamic_cast<UIPlatformBonus*>(OpenNow(WinID::UIPlatformBonus));
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->_closeButtonGO);
    EXPECT_FALSE(window->_closeButtonGO->activeSelf());
    window->OnClickClaim();  // no server here: the claim fails
    // Stops as soon as the button appears. The bound of 600 frames turns a claim that never ends
    // into a failed check instead of an endless loop.
    for (int i = 0; i < 600 && !window->_closeButtonGO->activeSelf(); ++i) engine().RunFrame();
    EXPECT_TRUE(window->_closeButtonGO->activeSelf());
    // A failed claim must leave the window up, now with a button to leave it by.
    EXPECT_TRUE(manager_->IsWinShowing(WinID::UIPlatformBonus));
}

}  // namespace
}  // namespace game::test
