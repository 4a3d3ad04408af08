// The customer-support facade against the recording SDKs: one initialisation per
// process, the language codes, the profile with the device token's digest, the FAQ and
// conversation screens, the push messages marked for support and the unread count that
// comes from another thread and raises the notice events on the engine thread.

#include <gtest/gtest.h>

#include <any>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/LanguageController.h"
#include "core/PlayerBaseData.h"
#include "features/ads/AIHelpFacade.h"
#include "features/ads/tests/AdsFixture.h"
#include "net/ISupportDesk.h"
#include "net/PivotraNetworkReporter.h"
#include "platform/PushMessagingHeadless.h"
#include "table.pb.h"

namespace game::test {
namespace {

using Strings = std::vector<std::string>;

// Records the notice events in one list, so their order can be checked along with their number.
// The push messaging is installed before any facade exists, because the facade subscribes to it
// when it is made.
class AIHelpFacadeTest : public AdsTest {
protected:
    void SetUp() override {
        AdsTest::SetUp();
        platform::IPushMessaging::Install(messaging_);
        EventCenter::AddListener(EventNames::UpdateNoticeNum, {this, &AIHelpFacadeTest::OnNotice}, this);
        EventCenter::AddListener(EventNames::RefreshActivityNotice, {this, &AIHelpFacadeTest::OnActivityNotice}, this);
    }
    AIHelpFacade* Make() { return MakeObject("GameController")->AddComponent<AIHelpFacade>(); }
    void OnNotice() {
        // Notes the thread at the moment of the call, since the rule under test is where the event
        // is raised and not only that it is.
        notices_.push_back(std::string("UpdateNoticeNum@") + (std::this_thread::get_id() == engineThread_ ? "engine" : "other"));
    }
    void OnActivityNotice(const std::string& name) { notices_.push_back("RefreshActivityNotice:" + name); }

    std::shared_ptr<platform::PushMessagingHeadless> messaging_ = std::make_shared<platform::PushMessagingHeadless>();
    // Taken when the fixture is constructed, which happens on the thread that runs the test body
    // and the engine frames.
    std::thread::id engineThread_ = std::this_thread::get_id();
    Strings notices_;
};

// Case does not matter ("EN", "zh_cn"), and a region falls away where the code has none ("en_US"
// gives "en"). "zh" alone becomes "zh_TW", whereas "zh_HK" becomes "zh_CN". A third part, an
// unknown code or a language's full name gives no result.
TEST_F(AIHelpFacadeTest, TheLanguageCodeTable) {
    const struct {
        const char* language;
        std::optional<std::string> code;
    } cases[] = {
        {"zh", "zh_TW"},       {"zh_TW", "zh_TW"},   {"zh_HK", "zh_CN"},     {"zh_cn", "zh_CN"},
        {"en_US", "en"},       {"EN", "en"},         {"PT_br", "pt"},        {"pt", "pt"},
        {"tl", "tl_PH"},       {"tl_PH", "tl_PH"},   {"en_US_x", std::nullopt}, {"xx", std::nullopt},
        {"English", std::nullopt}, {"", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(AIHelpFacade::ValidateLanguageCode(c.language), c.code) << c.language;
    EXPECT_EQ(AIHelpFacade::AI_HELP_VALID_LANGUAGE_CODES().size(), 32u);
}

TEST_F(AIHelpFacadeTest, InitialisesOncePerProcessWithTheAccountAndSetsTheLanguageEachTime) {
    Make();
    // The listener is registered before Initialize, so the end of the initialisation cannot be
    // missed.
    EXPECT_EQ(support_->Calls(), (Strings{"RegisterInitializationListener", "Initialize"}))
        << "English has no support code of its own: the SDK keeps its language";
    const auto init = support_->Initializations().at(0);
    EXPECT_EQ(init.appKey, "support-key");
    EXPECT_EQ(init.domain, "support.example.test");
    EXPECT_EQ(init.appId, "support-app");
    EXPECT_EQ(Logged("UpdateSDKLanguage->English"), 1);
    EXPECT_TRUE(Services::Has<ISupportDesk>());

    // The game's language through the language controller's server key.
    pb::I18NLocalV2SwitchConfigAry switches;
    auto* row = switches.add_ary();
    row->set_supportlan("ChineseTraditional");
    row->set_serverkey("zh-TW");
    row->set_switch_(1);
    LanguageController::Instance()->ParseConfig(switches.ary());
    LanguageController::Instance()->set_CurrentLanguage("ChineseTraditional");
    // The facade has to be fully gone before the second Make, and the frame completes its removal.
    engine::Destroy(&AIHelpFacade::Instance()->gameObject());
    engine().RunFrame();
    EXPECT_FALSE(Services::Has<ISupportDesk>()) << "the desk goes with the facade";
    Make();
    // The list spans both facades. The second one adds only the language update, so registration
    // and initialisation were not repeated.
    EXPECT_EQ(support_->Calls(), (Strings{"RegisterInitializationListener", "Initialize", "UpdateSDKLanguage:zh_TW"}));
    AIHelpFacade::Instance()->UpdateSDKLanguage("Klingon");
    EXPECT_EQ(support_->language(), "zh_TW") << "an unknown name leaves the SDK language as it is";
    // The language controller is shared by the whole process, so the language is put back for the
    // tests that follow.
    LanguageController::Instance()->set_CurrentLanguage("English");
}

// Fills the fields the profile is built from, then checks the user record and the JSON text inside
// it. The raw device token may appear in neither that text nor the logs.
TEST_F(AIHelpFacadeTest, TheProfileCarriesTheDigestInPlaceOfTheDeviceToken) {
    AIHelpFacade* facade = Make();
    user_->uid = 321;
    user_->set_Nick("Ann");
    user_->IsNewer = true;
    user_->SetCountry("VN");
    user_->deviceToken = "device-token-secret";
    auto base = user_->BaseData();
    base->RefreshGender(PlayerBaseData::Man);
    base->UnionName = "";
    base->PlanetID = 12;
    user_->Star()->set_Value(40);
    facade->OnGamePlayerLogin(user_);
    ASSERT_EQ(support_->Users().size(), 1u);
    const platform::SupportUserConfig user = support_->Users()[0];
    EXPECT_EQ(user.userId, "321");
    EXPECT_EQ(user.userName, "Ann");
    EXPECT_EQ(user.serverId, "321");
    EXPECT_EQ(user.userTags, "newer");
    EXPECT_TRUE(user.syncCrmInfo);
    // The expected value comes from the facade's own function. What is checked is its form, 64
    // lowercase hexadecimal digits, and that it takes the token's place in the profile.
    const std::string digest = AIHelpFacade::DeviceTokenDigest("device-token-secret");
    EXPECT_EQ(digest.size(), 64u);
    EXPECT_EQ(digest.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_EQ(user.customData.find("device-token-secret"), std::string::npos);
    // ordered_json keeps the keys in the order of the text. The plain json type sorts them by
    // name, so the order check below would not work with it.
    const auto custom = nlohmann::ordered_json::parse(user.customData);
    Strings keys;
    for (auto it = custom.begin(); it != custom.end(); ++it) keys.push_back(it.key());
    EXPECT_EQ(keys, (Strings{"user_country", "register_days", "device_token", "gender", "union_name", "planet_id", "star"}));
    EXPECT_EQ(custom["user_country"], "VN");
    EXPECT_EQ(custom["device_token"], digest);
    EXPECT_EQ(custom["gender"], "Man");
    EXPECT_EQ(custom["union_name"], "");
    EXPECT_EQ(custom["planet_id"], 12);
    EXPECT_EQ(custom["star"], 40);
    for (const std::string& line : logs_) EXPECT_EQ(line.find("device-token-secret"), std::string::npos) << line;

    facade->OnGamePlayerLogin(nullptr);
    EXPECT_EQ(support_->Users().size(), 1u) << "no record, no profile";
    user_->IsNewer = false;
    // The gender set earlier is still there; clearing this flag alone is enough to make the
    // profile say "unknown".
    base->HasGender = false;
    facade->OnGamePlayerLogin(user_);
    EXPECT_EQ(support_->Users().at(1).userTags, "");
    EXPECT_EQ(nlohmann::json::parse(support_->Users().at(1).customData)["gender"], "unknown");
}

// Partial days are cut off: 86399 seconds give "0", 86400 give "1", and 3 * 86400 + 5 = 259205
// give "3". The value is a string in the JSON, not a number.
TEST_F(AIHelpFacadeTest, RegisterDaysAreWholeDaysSinceRegistration) {
    const struct {
        std::int64_t secondsAgo;
        const char* days;
    } cases[] = {{0, "0"}, {86399, "0"}, {86400, "1"}, {86400 * 3 + 5, "3"}};
    for (const auto& c : cases) {
        user_->RegisterTimestamp = 1700000000;
        // The current time is passed in, so the result does not depend on the clock of the
        // machine.
        const auto custom = nlohmann::json::parse(AIHelpFacade::CustomData(*user_, 1700000000 + c.secondsAgo));
        EXPECT_EQ(custom["register_days"], c.days) << c.secondsAgo;
    }
}

// The reporter reaches the support desk through the services, where the facade places itself when
// it is made; hence the Make before the first report.
TEST_F(AIHelpFacadeTest, TheNetworkReporterTellsTheDeskOfLoginAndLogout) {
    Make();
    user_->uid = 88;
    PivotraNetworkReporter::Instance().ReportLogin();
    PivotraNetworkReporter::Instance().ReportLogout();
    const Strings calls = support_->Calls();
    // Takes the last two calls only, since the ones before belong to the facade's start. Both
    // iterators must come from one container, which is why the calls are held in a local.
    EXPECT_EQ(Strings(calls.end() - 2, calls.end()), (Strings{"UpdateUserInfo", "ResetUserInfo"}));
    EXPECT_EQ(support_->Users().at(0).userId, "88");
}

TEST_F(AIHelpFacadeTest, TheUnreadCountFromAnotherThreadRaisesTheNoticesOnTheEngineThread) {
    Make();
    ASSERT_TRUE(support_->FinishInitialization());
    EXPECT_EQ(Logged("AIHelp initialized."), 1);
    // The join comes before any engine frame. The count is therefore already changed by the SDK's
    // thread, while the two events still wait for the engine.
    std::thread([this] { EXPECT_TRUE(support_->DeliverUnreadCount(3)); }).join();
    EXPECT_EQ(AIHelpFacade::newMessageCount(), 3);
    EXPECT_TRUE(AIHelpFacade::hasNewMessage());
    EXPECT_TRUE(notices_.empty()) << "never on the SDK's thread";
    // Waits for both events, as stopping at the first could leave the second one out of the
    // comparison.
    RunUntil([this] { return notices_.size() >= 2; });
    EXPECT_EQ(notices_, (Strings{"UpdateNoticeNum@engine", "RefreshActivityNotice:earningOnline"}));
    // Lines written on other threads reach standard error only; this one comes here.
    AIHelpFacade::OnMessageCountArrivedCallback(2);
    EXPECT_EQ(Logged("AIHelp message count received: 2"), 1);
}

// A message counts only when its data holds the "elva" mark. Other data and a message with no data
// leave the count at 0.
TEST_F(AIHelpFacadeTest, PushMessagesMarkedForSupportCountAsOneUnreadMessage) {
    Make();
    messaging_->DeliverMessage({"sender", "m1", R"({"other": 1})"});
    messaging_->DeliverMessage({"sender", "m2", ""});
    EXPECT_EQ(AIHelpFacade::newMessageCount(), 0);
    std::thread([this] { support_->StartUnreadMessageCountPolling({}); }).join();
    // Starts from five so that the result tells setting from adding: a marked message leaves 1,
    // where adding would leave 6.
    AIHelpFacade::OnMessageCountArrivedCallback(5);
    messaging_->DeliverMessage({"sender", "m3", R"({"elva": "1"})"});
    EXPECT_EQ(AIHelpFacade::newMessageCount(), 1) << "set to one, not added to";
    // The token is handed on to the support SDK and must not show up in the log on its way there.
    messaging_->DeliverToken("push-token-1");
    EXPECT_EQ(support_->PushTokens(), Strings{"push-token-1"});
    EXPECT_EQ(Logged("push-token-1"), 0);
}

// While a support screen is showing, both calls do nothing and the unread count stays at 4. Once
// none is showing they open, and the count ends at 0.
TEST_F(AIHelpFacadeTest, TheScreensOpenOnlyWhenNoneIsShowing) {
    AIHelpFacade* facade = Make();
    AIHelpFacade::OnMessageCountArrivedCallback(4);
    support_->SetShowing(true);
    facade->ShowFAQ();
    facade->ShowConversation("node-1");
    EXPECT_TRUE(support_->FaqShows().empty());
    EXPECT_TRUE(support_->ConversationShows().empty());
    EXPECT_EQ(AIHelpFacade::newMessageCount(), 4) << "nothing opened, nothing reset";

    support_->SetShowing(false);
    facade->ShowFAQ();
    const platform::SupportFaqConfig faq = support_->FaqShows().at(0);
    EXPECT_EQ(faq.showConversationMoment, platform::SupportConversationMoment::Always);
    EXPECT_EQ(faq.conversationConfig.conversationIntent, platform::SupportConversationIntent::HumanSupport);
    EXPECT_TRUE(faq.conversationConfig.alwaysShowHumanSupportButtonInBotPage);
    facade->ShowConversation("node-1");
    // A missing story node reaches the SDK as an empty string, so callers without a particular
    // node can pass nullopt.
    facade->ShowConversation(std::nullopt);
    EXPECT_EQ(support_->ConversationShows().at(0).storyNode, "node-1");
    EXPECT_EQ(support_->ConversationShows().at(1).storyNode, "");
    EXPECT_EQ(AIHelpFacade::newMessageCount(), 0);
}

// The initialisation is remembered for the process and not per facade. The push subscription
// belongs to it, so after the first facade has gone a new token is no longer handed to the support
// SDK.
TEST_F(AIHelpFacadeTest, ASecondFacadeDoesNotInitialiseOrSubscribeAgain) {
    Make();
    engine::Destroy(&AIHelpFacade::Instance()->gameObject());
    engine().RunFrame();
    Make();
    EXPECT_EQ(support_->Initializations().size(), 1u);
    messaging_->DeliverToken("push-token-2");
    EXPECT_TRUE(support_->PushTokens().empty()) << "the first facade unsubscribed when it went";
}

}  // namespace
}  // namespace game::test
