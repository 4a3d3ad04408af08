// The social SDK's start-up retry schedule, the login platforms, the Android and iOS
// bridges' messages, the quit window's logout and the device id.

#include <map>
#include <optional>
#include <set>

#include "assets/tests/ShownTips.h"
#include "client/AndroidNative.h"
#include "client/DeviceQuality.h"
#include "client/IOSNative.h"
#include "client/PlatformInfoBase.h"
#include "client/UIQuit.h"
#include "platform/StoreBillingHeadless.h"
#include "state/Global.h"
#include "core/Language.h"
#include "client/tests/login/LoginFixture.h"
#include "engine/PlayerPrefs.h"
#include "engine/Random.h"
#include "engine/SystemInfo.h"
#include "engine/Time.h"
#include "enum.pb.h"
#include "interface.pb.h"

namespace game::test {
namespace {

// ---- social SDK ----

TEST_F(LoginTest, TheSdkIsAskedAgainWithAGrowingDelayUntilItIsReady) {
    // A session that refuses to initialize keeps the retries going, so their times can be
    // measured.
    platform::FacebookSdkHeadless::Session session;
    session.initializesAtRequest = 0;  // never
    auto sdk = std::make_shared<platform::FacebookSdkHeadless>(session);
    platform::FacebookSdkHeadless::SetCurrent(sdk);
    std::vector<double> asked;
    int calls = 0;
    // Three requests share one retry schedule: the times measured below show a single series. The
    // null callback must be accepted and is not counted later.
    FacebookUtil::InitSdk([&] { ++calls; });
    FacebookUtil::InitSdk([&] { ++calls; });
    FacebookUtil::InitSdk(nullptr);
    std::size_t seen = 0;
    const double start = engine::Time::realtimeSinceStartupAsDouble();
    for (int frame = 0; frame < 60 * 50; ++frame) {
        // A new entry in the call list marks an attempt. It is looked for before the frame runs,
        // so the attempt made inside InitSdk itself is noted at time 0.
        if (sdk->Calls().size() != seen) {
            seen = sdk->Calls().size();
            asked.push_back(engine::Time::realtimeSinceStartupAsDouble() - start);
        }
        engine().RunFrame();
    }
    // The gaps start at 1 second and grow by half: 1, 1.5, 2.25, 3.375 and so on up to 11.39. The
    // next would be 17.09 but is held at 15, which gives 32.17 + 15 = 47.17.
    const std::vector<double> expected{0, 1, 2.5, 4.75, 8.125, 13.1875, 20.78, 32.17, 47.17};
    // An assertion rather than an expectation, because the loop below indexes asked by the
    // positions of expected.
    ASSERT_GE(asked.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(asked[i], expected[i], 0.05) << i;
    EXPECT_EQ(calls, 0);
    sdk->session().initializesAtRequest = 1;
    // The SDK can answer now, but the next attempt may be up to 15 seconds away, hence the
    // generous frame limit.
    RunUntil([&] { return FacebookUtil::IsSdkInited(); }, 60 * 20);
    // Both waiting callbacks run once the SDK is ready; until then neither had run.
    EXPECT_EQ(calls, 2);
    // A later callback runs at once and waits no more.
    FacebookUtil::InitSdk([&] { ++calls; });
    EXPECT_EQ(calls, 3);
}

// Leaving the social platform through SwitchPlatform signs out of the network, while the Logout
// event drops the platform and leaves the network session alone.
TEST_F(LoginTest, SwitchingPlatformsSignsOutOfTheSocialNetworkUnlessKept) {
    StartScene::RegisterStartup();
    auto sdk = std::make_shared<platform::FacebookSdkHeadless>();
    platform::FacebookSdkHeadless::SetCurrent(sdk);
    auto& manager = LoginPlatformManager::Instance();
    LoginPlatformBase* facebook = manager.SwitchPlatform(pb::LoginTypeFacebook, false);
    // Switching to the type already in use returns the same object and does not sign out, so
    // pointers to it stay valid.
    EXPECT_EQ(manager.SwitchPlatform(pb::LoginTypeFacebook, false), facebook);
    manager.SwitchPlatform(pb::LoginTypeGuest, false);
    EXPECT_EQ(std::count(sdk->Calls().begin(), sdk->Calls().end(), "LogOut()"), 1);
    manager.SwitchPlatform(pb::LoginTypeFacebook, false);
    // The manager has to listen before the event is raised, or the platform would stay the social
    // one.
    manager.AddEventListeners();
    EventCenter::Invoke(EventNames::Logout, pb::LoginTypeFacebook);
    // Still the one sign-out from the switch to guest: the event added none.
    EXPECT_EQ(std::count(sdk->Calls().begin(), sdk->Calls().end(), "LogOut()"), 1);
    EXPECT_EQ(manager.CurrentLoginPlatform()->LoginPlatformType(), pb::LoginTypeNone);
}

// A login request can be built without a token. Guests have none by nature, and a social login
// without a session leaves the field empty instead of failing.
TEST_F(LoginTest, RequestsCarryTheTokenOnlyForSocialLogins) {
    StartScene::RegisterStartup();
    auto& manager = LoginPlatformManager::Instance();
    auto guest = manager.CreatePlatform(pb::LoginTypeGuest)->CreateBaseLoginReq();
    EXPECT_EQ(guest->logintype(), pb::LoginTypeGuest);
    EXPECT_TRUE(guest->accesstoken().empty());
    auto facebook = manager.CreatePlatform(pb::LoginTypeFacebook);
    EXPECT_TRUE(facebook->CreateBaseLoginReq()->accesstoken().empty());  // no session yet
    // A type that has no platform here yields an object of type None rather than null, so callers
    // can use the result without a check.
    EXPECT_EQ(manager.CreatePlatform(pb::LoginTypeVOZU)->LoginPlatformType(), pb::LoginTypeNone);
}

TEST_F(LoginTest, InvitesAskForAtMostAHundredAndDeletesSplitTheIds) {
    StartScene::RegisterStartup();
    auto sdk = std::make_shared<platform::FacebookSdkHeadless>();
    platform::FacebookSdkHeadless::SetCurrent(sdk);
    LoginPlatformFacebook facebook;
    // The null callback is allowed; the request still goes out with its limit of 100 recipients.
    facebook.InviteRequest("come", {"app_non_users"}, "title", nullptr);
    ASSERT_EQ(sdk->AppRequests().size(), 1u);
    EXPECT_EQ(sdk->AppRequests()[0].maxRecipients, 100);
    facebook.CleanRequestData("11,22");
    facebook.CleanRequestData("33");
    // Ids from outside name graph paths: anything but decimal digits is dropped.
    facebook.CleanRequestData("1/../x,me/friends,,44 ,0055");
    // Other SDK calls may share the list, so the deletes are filtered out and compared in order.
    std::vector<std::string> deletes;
    for (const auto& call : sdk->Calls())
        if (call.starts_with("GraphDelete(")) deletes.push_back(call);
    // Of the last list just 0055 survives, with its leading zeros kept. The empty entry is
    // skipped, and "44 " is dropped whole for its trailing space rather than trimmed to 44.
    EXPECT_EQ(deletes, (std::vector<std::string>{"GraphDelete(/11)", "GraphDelete(/22)", "GraphDelete(/33)",
                                                  "GraphDelete(/0055)"}));
}

TEST_F(LoginTest, EveryHeadPictureRequestGetsItsOwnAnswer) {
    StartScene::RegisterStartup();
    auto sdk = std::make_shared<platform::FacebookSdkHeadless>();
    platform::FacebookSdkHeadless::SetCurrent(sdk);
    // With the answers held back, two requests are open at the same time, which is the situation
    // where callbacks could be mixed up.
    sdk->session().deferAnswers = true;
    LoginPlatformFacebook facebook;
    std::map<std::string, std::optional<std::string>> answers;
    int calls = 0;
    for (const char* id : {"111", "222", "1/../x"}) {
        // The id is captured by value, since the loop variable has moved on by the time an answer
        // arrives. The map and the counter are captured by reference and outlive the answers.
        facebook.GetHeadImg(id, [&answers, &calls, id](std::optional<std::string> picture) {
            ++calls;
            answers[id] = std::move(picture);
        }, 64);
    }
    EXPECT_EQ(calls, 1);  // the bad id is answered at once, without a picture or a graph call
    EXPECT_FALSE(answers["1/../x"].has_value());
    // The two valid ids reached the SDK; the malformed one was turned away before it.
    EXPECT_EQ(sdk->Waiting(), 2u);
    // The second request must not take the first one's callback.
    EXPECT_TRUE(sdk->AnswerNext());
    EXPECT_TRUE(sdk->AnswerNext());
    EXPECT_EQ(calls, 3);
    // The size argument 64 is used for both height and width, and each id gets the picture of its
    // own path.
    EXPECT_EQ(answers["111"], "picture:/111/picture?height=64&width=64");
    EXPECT_EQ(answers["222"], "picture:/222/picture?height=64&width=64");

    sdk->session().deferAnswers = false;
    sdk->session().requestError = "no network";
    // Starting from a set value tells a callback that reported no picture from one that did not
    // run at all.
    std::optional<std::string> failed = "unset";
    facebook.GetHeadImg("333", [&](std::optional<std::string> picture) { failed = std::move(picture); }, 64);
    EXPECT_FALSE(failed.has_value());
}

// ---- Android bridge ----

class AndroidNativeTest : public LoginTest {
protected:
    // Builds the Java side's two ends: the activity that records outgoing calls, and a node
    // carrying AndroidNative under NodeName, the name by which incoming messages find it. The
    // platform is set to Android first, since the bridge behaves differently elsewhere.
    void SetUp() override {
        LoginTest::SetUp();
        engine::Application::set_platform(engine::RuntimePlatform::Android);
        activity_ = std::make_shared<platform::AndroidActivityHeadless>();
        platform::AndroidActivityHeadless::SetCurrent(activity_);
        engine::GameObject::Create(AndroidNative::NodeName)->AddComponent<AndroidNative>();
    }
    void TearDown() override {
        LoginTest::TearDown();
    }
    // Delivers a message as the Java side would, by node and method name. The result is false when
    // the node has no such method, as OnUnknown shows below.
    bool Send(const char* method, const char* argument) {
        return platform::AndroidActivityHeadless::SendMessage(AndroidNative::NodeName, method, argument);
    }
    // Shared with the headless platform layer; the tests keep it to script answers and read the
    // recorded calls.
    std::shared_ptr<platform::AndroidActivityHeadless> activity_;
};

// Code 0 alone means billing is available. Another number is kept as the reason it is not, and a
// text that is no number leaves the last code as it was.
TEST_F(AndroidNativeTest, TheBillingSetupCodeIsTakenWhenItIsANumber) {
    EXPECT_FALSE(AndroidNative::IsSupported());
    ASSERT_TRUE(Send("OnSetupComplete", "3"));
    EXPECT_EQ(AndroidNative::SupportCode, 3);
    Send("OnSetupComplete", "ok");
    EXPECT_EQ(AndroidNative::SupportCode, 3);
    Send("OnSetupComplete", "0");
    EXPECT_TRUE(AndroidNative::IsSupported());
}

// There is one slot for a waiting share. Launching b ends a with an empty failure, "0" completes
// b, and the repeated "0" finds the slot empty. For c and d the texts "x" and "1" both mean
// failure, but just the unreadable "x" is logged as an error.
TEST_F(AndroidNativeTest, ShareResultsCompleteTheWaitingShareOnce) {
    std::vector<std::string> results;
    auto record = [&](bool ok, const std::string& text) { results.push_back((ok ? "ok:" : "fail:") + text); };
    AndroidNative::LaunchNativeShare("https://a", record);
    AndroidNative::LaunchNativeShare("https://b", record);  // the first ends as a failure
    Send("OnLaunchNativeShareComplete", "0");
    Send("OnLaunchNativeShareComplete", "0");  // nothing waits any more
    AndroidNative::LaunchNativeShare("https://c", record);
    Send("OnLaunchNativeShareComplete", "x");
    AndroidNative::LaunchNativeShare("https://d", record);
    Send("OnLaunchNativeShareComplete", "1");
    EXPECT_EQ(results, (std::vector<std::string>{"fail:", "ok:0", "fail:x", "fail:1"}));
    EXPECT_EQ(Lines("OnLaunchNativeShareComplete Error result:x"), 1);
    // All four launches reached the activity, also the one that pushed out a waiting share.
    ASSERT_EQ(activity_->Calls().size(), 4u);
    EXPECT_EQ(activity_->Calls()[0].method, "LaunchNativeShare");
}

// The image share reports back through the link share's message; the other calls are
// plain calls of the activity, the payment plug-in's start once per run.
TEST_F(AndroidNativeTest, ImageAndTextSharesPermissionPromptAndPaymentPlugIn) {
    std::vector<bool> shared;
    // The explicit length keeps the zero byte inside the image data; a plain C string would end
    // after four bytes.
    AndroidNative::ShareImg(std::string("\x89PNG\0\x01", 6), [&](bool ok) { shared.push_back(ok); });
    EXPECT_EQ(shared, std::vector<bool>{true}) << "the stand-in shares at once";
    // From here on the activity answers ShareImg with a message of its own. The code "2" is not 0,
    // so the second share reports a failure.
    activity_->SetMessageAnswer("ShareImg", AndroidNative::NodeName, "OnLaunchNativeShareComplete", "2");
    AndroidNative::ShareImg("img", [&](bool ok) { shared.push_back(ok); });
    EXPECT_EQ(shared, (std::vector<bool>{true, false}));
    AndroidNative::ShareText("subject", "body");
    AndroidNative::OpenPushAuthUI();
    AndroidNative::BluePayInit();
    // The second start must not reach the plug-in, so the list below holds a single init.
    AndroidNative::BluePayInit();
    EXPECT_TRUE(AndroidNative::IsBluePayInited());
    std::vector<std::string> methods;
    for (const auto& call : activity_->Calls()) methods.push_back(call.method);
    EXPECT_EQ(methods, (std::vector<std::string>{"ShareImg", "ShareImg", "shareText", "requestPermission",
                                                 AndroidNative::BluePayClassName + ".init"}));
    // The image bytes must arrive whole, zero byte included.
    EXPECT_EQ(activity_->Calls()[0].args, std::vector<std::string>{std::string("\x89PNG\0\x01", 6)});
    EXPECT_EQ(activity_->Calls()[2].args, (std::vector<std::string>{"subject", "body"}));

    // Off Android the bridge must not touch the activity: the callback gets its failure and the
    // call count stays at 5.
    engine::Application::set_platform(engine::RuntimePlatform::IPhonePlayer);
    AndroidNative::ShareImg("img", [&](bool ok) { shared.push_back(ok); });
    EXPECT_EQ(shared, (std::vector<bool>{true, false, false})) << "off Android: a failure at once";
    EXPECT_EQ(activity_->Calls().size(), 5u);
    // The platform goes back to Android so that the fixture's teardown runs under the setting it
    // was built with.
    engine::Application::set_platform(engine::RuntimePlatform::Android);
}

// Store messages arrive as JSON text and leave as events with parsed JSON. Text that does not
// parse raises no event and leaves one log line, without throwing into the caller.
TEST_F(AndroidNativeTest, ProductListsAndPurchasesBecomeEventsAndBadJsonIsLogged) {
    std::vector<std::string> events;
    auto onProducts = [&](const nlohmann::json& list) { events.push_back("products:" + list.dump()); };
    auto onPayment = [&](const nlohmann::json& delivery) { events.push_back("payment:" + delivery.dump()); };
    EventCenter::AddListener(EventNames::ProductInfoBack, onProducts, this);
    EventCenter::AddListener(EventNames::PlatformDelivery, onPayment, this);
    Send("OnProductInfoBack", R"([{"sku":"gem1","price":"1 EUR"}])");
    Send("OnTransactionComplete", R"({"ret":0,"sku":"gem1","token":"tok-123"})");
    Send("OnTransactionComplete", "{broken");
    // The two good messages alone became events. The keys come out as price before sku, because
    // the JSON library keeps object keys sorted.
    EXPECT_EQ(events, (std::vector<std::string>{R"(products:[{"price":"1 EUR","sku":"gem1"}])",
                                                R"(payment:{"ret":0,"sku":"gem1","token":"tok-123"})"}));
    EXPECT_EQ(Lines("the JSON does not parse"), 1);
    // The purchase token never reaches a log line.
    EXPECT_EQ(Lines("tok-123"), 0);
    // A product id that is not a text is logged as it came (it threw before).
    events.clear();
    // The sku is a number here. The delivery must still reach the listeners unchanged, and the log
    // line must cope with a value that is no string.
    Send("OnTransactionComplete", R"({"ret":0,"sku":5})");
    EXPECT_EQ(events, std::vector<std::string>{R"(payment:{"ret":0,"sku":5})"});
    EXPECT_EQ(Lines("OnTransactionComplete: ret=0, sku=5"), 1);
}

// Walks one purchase through the store: setup, price query, payment, delivery and consumption,
// with the headless billing answering some frames after each call.
TEST_F(AndroidNativeTest, TheStoreCallsReachTheBillingAndItsAnswersComeBack) {
    auto billing = std::make_shared<platform::StoreBillingHeadless>();
    // Only gem1 has a price, so gem2 is asked for but missing from the product list that comes
    // back.
    billing->SetPrice("gem1", "1,99 €");
    platform::StoreBillingHeadless::Install(billing);
    std::vector<std::string> events;
    auto onProducts = [&](const nlohmann::json& list) { events.push_back("products:" + list.dump()); };
    auto onPayment = [&](const nlohmann::json& delivery) {
        // The delivery also holds a token that differs from run to run, so the return code alone
        // is recorded. A delivery without one would show as null.
        events.push_back("payment:" + delivery.value("ret", nlohmann::json()).dump());
    };
    EventCenter::AddListener(EventNames::ProductInfoBack, onProducts, this);
    EventCenter::AddListener(EventNames::PlatformDelivery, onPayment, this);

    AndroidNative::PaymentInit();
    // A price query before the setup has answered waits for it.
    AndroidNative::QueryProductInfo({"gem1", "gem2"});
    // The query is held back, not lost: it goes out once the setup has answered, within the three
    // frames below.
    EXPECT_EQ(billing->CallCount("loadProductList"), 0);
    engine().RunFrames(3);
    EXPECT_TRUE(AndroidNative::IsSupported());
    ASSERT_EQ(billing->CallCount("loadProductList"), 1);
    EXPECT_EQ(billing->Calls()[0].method, "init");
    // The ids travel as one comma-separated argument, in the order they were asked for.
    EXPECT_EQ(billing->Calls()[2].args, std::vector<std::string>{"gem1,gem2"});
    engine().RunFrames(2);
    // The same list again is answered from the last reply.
    AndroidNative::QueryProductInfo({"gem1", "gem2"});
    EXPECT_EQ(billing->CallCount("loadProductList"), 1);
    // Two events from one store call: the second query raised the same event from the remembered
    // reply.
    EXPECT_EQ(events, (std::vector<std::string>{R"(products:[{"price":"1,99 €","sku":"gem1"}])",
                                                R"(products:[{"price":"1,99 €","sku":"gem1"}])"}));

    events.clear();
    AndroidNative::PayGoogle({{"sku", "gem1"}, {"productType", "inapp"}});
    // The local failure carries the text "-1", so its dump shows quotes, while the store's own
    // success below is the number 0.
    EXPECT_EQ(events, std::vector<std::string>{R"(payment:"-1")"}) << "no order id: never started";
    EXPECT_EQ(Lines("GooglePay prepare failed"), 1);
    // An empty order id is enough to start the payment; what counts is that the key is present.
    AndroidNative::PayGoogle({{"sku", "gem1"}, {"productType", "inapp"}, {"orderId", ""}});
    engine().RunFrames(2);
    ASSERT_EQ(billing->CallCount("makePurchase"), 1);
    // The argument order is fixed by the receiving side: order id, product id, user id, channel,
    // product type.
    EXPECT_EQ(billing->Calls().back().args,
              (std::vector<std::string>{"", "gem1", std::to_string(Global::userData->uid), Global::userData->Channel(),
                                        "inapp"}));
    EXPECT_EQ(events.back(), "payment:0");
    ASSERT_EQ(billing->Unconsumed().size(), 1u);
    // Copied before the purchase is finished, because consuming it may change the list it is read
    // from.
    const std::string token = billing->Unconsumed()[0].token;
    AndroidNative::FinishTransaction(token, false);
    EXPECT_EQ(billing->Consumed(), std::vector<std::string>{token});
    EXPECT_EQ(billing->Calls().back().args, (std::vector<std::string>{token, "true"}));
    EXPECT_EQ(Lines(token), 0) << "the purchase token never reaches a log line";
    EXPECT_EQ(Lines("sig:GPA"), 0);
}

// An exception from the Java side becomes the default value, false here, even though an answer of
// "true" was set before.
TEST_F(AndroidNativeTest, ANativeExceptionGivesTheDefault) {
    activity_->SetAnswer("isAppInstalled", "true");
    EXPECT_TRUE(AndroidNative::IsAppInstalled("com.x"));
    activity_->SetThrows("isAppInstalled");
    EXPECT_FALSE(AndroidNative::IsAppInstalled("com.x"));
    AndroidNative::SendMsg("", "text");
    // Both isAppInstalled calls are recorded, the throwing one too. SendMsg with an empty first
    // argument made no call.
    EXPECT_EQ(activity_->Calls().size(), 2u);
    EXPECT_FALSE(Send("OnUnknown", "x"));
}

// Before a setup answer the support code is -1, and the check shows it to the player. After the
// code 0 the same check stays silent, so exactly one tip is recorded.
TEST_F(AndroidNativeTest, PaymentsBeforeABillingSetupShowTheSupportCode) {
    // Has to exist before the first check, as it collects the tips shown from then on.
    test::ShownTips tips;
    PlatformInfoMarrowby main;
    main.CheckPaySupported();
    Send("OnSetupComplete", "0");
    main.CheckPaySupported();
    EXPECT_EQ(tips.messages(),
              (std::vector<std::string>{Language::GetText("Common.payUnavailable") + "(errorCode = -1)"}));
}

// The window does both halves of a logout itself. The sign-out cannot be left to the event, which
// by the manager's own rule drops the platform without signing out.
TEST_F(LoginTest, TheQuitWindowsLogoutSignsOutAndRaisesLogout) {
    StartScene::RegisterStartup();
    auto sdk = std::make_shared<platform::FacebookSdkHeadless>();
    platform::FacebookSdkHeadless::SetCurrent(sdk);
    // A social platform must be current, or there would be no network to sign out of.
    LoginPlatformManager::Instance().SwitchPlatform(pb::LoginTypeFacebook, false);
    int logouts = 0;
    EventCenter::AddListener(EventNames::Logout, [&](pb::LoginType) { ++logouts; }, this);
    engine::GameObject* window = engine::assets::PrefabRegistry::BuildTemplate(UIQuit::PrefabPath, "UIQuit", nullptr);
    ASSERT_NE(window, nullptr);
    engine::GameObject* live = engine::Instantiate(*window);
    // Calls the button's handler directly on a live copy of the prefab, without going through a
    // tap.
    live->GetComponent<UIQuit>()->OnLogout();
    EXPECT_EQ(logouts, 1);
    // One sign-out in total: raising the event afterwards must not add a second.
    EXPECT_EQ(std::count(sdk->Calls().begin(), sdk->Calls().end(), "LogOut()"), 1);
}

// The owner is what remains when the model and its linking word are cut off, before or after the
// name, along with surrounding quotes. When nothing matches, or the owner would be empty as in "'s
// iPhone", the whole device name is returned. A model with brackets in it also gives the whole
// name back.
TEST(IOSNativeTest, TheOwnersNameComesFromTheDeviceName) {
    struct Case {
        const char* name;
        // The model as the system reports it; the name has to contain it for an owner to be cut
        // out.
        const char* model;
        const char* owner;
    } cases[] = {
        {"Anna's iPhone", "iPhone", "Anna"},
        {"\"Bob\"'s iPhone", "iPhone", "Bob"},
        {"iPhone de Carla", "iPhone", "Carla"},
        {"\u5c0f\u660e\u7684 iPad", "iPad", "\u5c0f\u660e"},
        {"\u201cLi\u201d\u7684iPad", "iPad", "Li"},
        {"Kitchen", "iPad", "Kitchen"},
        {"'s iPhone", "iPhone", "'s iPhone"},
        {"Dan's iPhone (2)", "iPhone (2)", "Dan's iPhone (2)"},
    };
    for (const Case& c : cases) EXPECT_EQ(IOSNative::IOSDeviceName(c.name, c.model), c.owner) << c.name;
}

// The parser turns any reply into a result and does not throw. UserData is filled on success, so
// callers must look at IsSuccess before using it.
TEST_F(LoginTest, AppleSignInResultsParse) {
    auto ok = IOSNative::SignInResult::Parse(
        R"({"success":true,"code":"auth","user":"u1","email":"a@b.c","givenName":"Ann","familyName":""})");
    EXPECT_TRUE(ok.IsSuccess);
    ASSERT_TRUE(ok.UserData.has_value());
    // The empty family name leaves no trailing space behind the given name.
    EXPECT_EQ(ok.UserData->Name, "Ann");
    // The reply's code field serves as the access token, and so it must stay out of the log.
    EXPECT_EQ(ok.UserData->AccessToken, "auth");
    EXPECT_EQ(Lines("auth"), 0);
    // The error code comes as a text, not a number. "-1" is the player's own cancel, which is kept
    // apart from other failures.
    auto cancel = IOSNative::SignInResult::Parse(R"({"errorCode":"-1"})");
    EXPECT_FALSE(cancel.IsSuccess);
    EXPECT_TRUE(cancel.IsCancel);
    EXPECT_FALSE(IOSNative::SignInResult::Parse("not json").IsSuccess);
    // A success that is not a boolean is a failure (found by fuzzing: it threw).
    for (const char* odd : {R"({"success":"yes","code":"auth"})", R"({"success":1})", R"({"success":null})"}) {
        auto result = IOSNative::SignInResult::Parse(odd);
        EXPECT_FALSE(result.IsSuccess) << odd;
        EXPECT_FALSE(result.UserData.has_value()) << odd;
    }
}

// The id lives in the preferences: Reset alone brings back the same one, while Reset after
// deleting the key makes a new one. A guest whose preference is gone therefore appears as a new
// device.
TEST_F(LoginTest, TheDeviceIdIsKeptAndRenewedWhenItsPreferenceGoes) {
    const std::string id = NativeInterface::DeviceUniqueIdentifier();
    EXPECT_FALSE(id.empty());
    EXPECT_LE(id.size(), 22u);
    // These characters would need escaping where the id is put into a URL.
    EXPECT_EQ(id.find_first_of("=+"), std::string::npos);
    NativeInterface::Reset();
    EXPECT_EQ(NativeInterface::DeviceUniqueIdentifier(), id);
    engine::PlayerPrefs::DeleteKey(NativeInterface::DeviceIdKey);
    NativeInterface::Reset();
    EXPECT_NE(NativeInterface::DeviceUniqueIdentifier(), id);
    // The full id must not be logged; the login log shows it masked after its first four
    // characters.
    EXPECT_EQ(Lines(id), 0);
}

TEST_F(LoginTest, FreshInstallsGetDifferentDeviceIdsWhateverTheGameSeed) {
    // Every new install starts the game's generator from the same seed: the id must
    // not come from it, or two new players would share one guest account.
    std::set<std::string> ids;
    for (int install = 0; install < 3; ++install) {
        // Each round puts the game's generator back to its start, then removes the stored id and
        // resets the interface, so the next request has to make a fresh id as a new install would.
        engine::Random::Reset();
        engine::PlayerPrefs::DeleteKey(NativeInterface::DeviceIdKey);
        NativeInterface::Reset();
        ids.insert(NativeInterface::DeviceUniqueIdentifier());
    }
    // A set drops duplicates, so a size of 3 proves that no two installs got the same id.
    EXPECT_EQ(ids.size(), 3u);
}

}  // namespace
}  // namespace game::test
