// The recording stand-ins of the attribution, analytics, crash, support and social-network
// SDKs: what they record, and the answers and callbacks that come only when a test says.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/FacebookSdk.h"
#include "platform/IAnalytics.h"
#include "platform/IAttribution.h"
#include "platform/ICrashReporter.h"
#include "platform/ISupportSdk.h"

namespace platform {
namespace {

using Strings = std::vector<std::string>;

TEST(AttributionHeadlessTest, RecordsStartsAndEventsAndAnswersItsIds) {
    // The three values are the advertising id, the tracker name and the IDFA that the getters give
    // back below.
    AttributionHeadless sdk({"adid-1", std::string("organic"), "idfa-1"});
    std::vector<std::string> links;
    AttributionConfig config;
    config.appToken = "apptoken";
    config.deferredDeeplinkDelegate = [&](const std::string& link) { links.push_back(link); };
    // The delegate arrives with the configuration, so before Start there is nobody to take a link
    // and the delivery returns false.
    EXPECT_FALSE(sdk.DeliverDeferredDeeplink("marrowby://early")) << "no link before the start";
    sdk.Start(config);
    AttributionEvent event("tok123");
    event.AddCallbackParameter("userid", "7");
    sdk.TrackEvent(event);
    EXPECT_EQ(sdk.GetAdid(), "adid-1");
    EXPECT_EQ(sdk.GetAttribution()->trackerName, "organic");
    EXPECT_EQ(sdk.GetIdfa(), "idfa-1");
    EXPECT_TRUE(sdk.DeliverDeferredDeeplink("marrowby://takebonus?code=1"));
    EXPECT_EQ(links, Strings{"marrowby://takebonus?code=1"});
    // The list holds what the app called, in order, with the event token after TrackEvent.
    // Deliveries played by the test are absent from it.
    EXPECT_EQ(sdk.Calls(), (Strings{"Start", "TrackEvent:tok123", "GetAdid", "GetAttribution", "GetIdfa"}));
    ASSERT_EQ(sdk.Events().size(), 1u);
    EXPECT_EQ(sdk.Events()[0].callbackParameters.at(0), (std::pair<std::string, std::string>{"userid", "7"}));
    EXPECT_EQ(sdk.Starts().at(0).appToken, "apptoken");
}

TEST(AttributionHeadlessTest, TheAdvertisingIdAndTheDeviceIdComeLater) {
    AttributionHeadless sdk;
    EXPECT_EQ(sdk.GetAdid(), "");
    // Without a scripted attribution the result is empty, so callers must test it before reading
    // the tracker name.
    EXPECT_FALSE(sdk.GetAttribution().has_value());
    std::optional<std::string> answer;
    sdk.GetGoogleAdId([&](const std::string& id) { answer = id; });
    EXPECT_FALSE(answer.has_value());
    // The answer comes from another thread, as a vendor's callback may. Joining before answer is
    // read orders the write before the read, so the plain optional needs no lock.
    std::thread vendor([&] { EXPECT_TRUE(sdk.AnswerGoogleAdId("gaid")); });
    vendor.join();
    EXPECT_EQ(answer, "gaid");
    // The first answer used up the waiting request, so this one returns false and does not call
    // the callback again.
    EXPECT_FALSE(sdk.AnswerGoogleAdId("again")) << "each request is answered once";
    sdk.SetAdid("adid-late");
    EXPECT_EQ(sdk.GetAdid(), "adid-late");
}

TEST(AnalyticsHeadlessTest, RecordsCollectionUserIdsAndEventsWithTheirParameters) {
    AnalyticsHeadless analytics;
    analytics.SetAnalyticsCollectionEnabled(true);
    analytics.SetUserId("12");
    analytics.LogEvent(AnalyticsNames::EventLevelUp,
                       {{AnalyticsNames::ParameterCharacter, std::int64_t{12}}, {AnalyticsNames::ParameterLevel, std::int64_t{5}}});
    analytics.LogEvent("PayFailed", {{"ErrorCode", std::string("E1")}});
    EXPECT_TRUE(analytics.collectionEnabled());
    // An event is written as its name followed by key=value pairs in the order given, with numbers
    // and text alike unquoted: "character=12 level=5".
    EXPECT_EQ(analytics.Calls(), (Strings{"SetAnalyticsCollectionEnabled:true", "SetUserId:12",
                                          "LogEvent:level_up character=12 level=5", "LogEvent:PayFailed ErrorCode=E1"}));
    EXPECT_EQ(analytics.Events().size(), 2u);
}

TEST(CrashReporterHeadlessTest, AnswersTheDependencyCheckAtOnceOrWhenSettled) {
    // Covers both timings: with atOnce the callback runs inside the check, otherwise the answer
    // stays unset until Settle.
    const struct {
        DependencyStatus status;
        bool atOnce;
    } cases[] = {{DependencyStatus::Available, true}, {DependencyStatus::UnavailableOther, false}};
    for (const auto& c : cases) {
        CrashReporterHeadless reporter({c.status, c.atOnce});
        std::optional<DependencyStatus> answer;
        reporter.CheckAndFixDependenciesAsync([&](DependencyStatus s) { answer = s; });
        EXPECT_EQ(answer.has_value(), c.atOnce);
        // Settle runs on a joined thread, so the answer can be read right after it. When the check
        // was already answered, the status must still be the same.
        std::thread([&] { reporter.Settle(); }).join();
        EXPECT_EQ(answer, c.status);
        reporter.SetUserId("9");
        EXPECT_EQ(reporter.Calls(), (Strings{"CheckAndFixDependenciesAsync", "SetUserId:9"}));
    }
}

TEST(SupportSdkHeadlessTest, RecordsTheCallsAndDeliversCallbacksWhenTold) {
    SupportSdkHeadless sdk;
    int initialised = 0;
    std::vector<int> counts;
    EXPECT_FALSE(sdk.FinishInitialization());
    // The count callback is handed over by StartUnreadMessageCountPolling, so an earlier delivery
    // finds no receiver and returns false.
    EXPECT_FALSE(sdk.DeliverUnreadCount(1)) << "no count before polling";
    sdk.RegisterInitializationListener([&] { ++initialised; });
    sdk.Initialize("key", "example.test", "app");
    sdk.UpdateSDKLanguage("en");
    sdk.SetPushTokenAndPlatform("push-token", SupportPushPlatform::Firebase);
    // Succeeds now that a listener is registered and Initialize has been called; before either,
    // the same call returned false.
    EXPECT_TRUE(sdk.FinishInitialization());
    sdk.StartUnreadMessageCountPolling([&](int count) { counts.push_back(count); });
    // Delivered from another thread and joined, so counts is not read while the callback may still
    // be writing to it.
    std::thread([&] { EXPECT_TRUE(sdk.DeliverUnreadCount(3)); }).join();
    sdk.UpdateUserInfo({"1", "Nick", "1", "newer", "{}", true});
    sdk.ResetUserInfo();
    EXPECT_FALSE(sdk.IsAIHelpShowing());
    sdk.SetShowing(true);
    EXPECT_TRUE(sdk.IsAIHelpShowing());
    sdk.ShowAllFAQSections({});
    sdk.ShowConversation({SupportConversationIntent::HumanSupport, true, "node"});
    EXPECT_EQ(initialised, 1);
    EXPECT_EQ(counts, std::vector<int>{3});
    EXPECT_EQ(sdk.language(), "en");
    EXPECT_EQ(sdk.PushTokens(), Strings{"push-token"});
    EXPECT_EQ(sdk.Initializations().at(0).domain, "example.test");
    EXPECT_EQ(sdk.Users().at(0).userTags, "newer");
    EXPECT_EQ(sdk.ConversationShows().at(0).storyNode, "node");
    const Strings calls = sdk.Calls();
    // State queries such as IsAIHelpShowing leave no entry, and neither do the steps played by the
    // test, such as FinishInitialization and SetShowing.
    EXPECT_EQ(calls, (Strings{"RegisterInitializationListener", "Initialize", "UpdateSDKLanguage:en",
                              "SetPushTokenAndPlatform:Firebase", "StartUnreadMessageCountPolling", "UpdateUserInfo",
                              "ResetUserInfo", "ShowAllFAQSections", "ShowConversation"}));
    // The push token must not leak into the call list: the entry names the platform, and the token
    // itself is available from PushTokens.
    for (const std::string& call : calls) EXPECT_EQ(call.find("push-token"), std::string::npos) << call;
}

TEST(FacebookSdkHeadlessTest, AnswersTheScriptFirstThenTheSessionAndNamesRecipients) {
    FacebookSdkHeadless sdk;
    // Scripted answers are used up one per call: the first cancels, the second fails with
    // "denied". From the third call on, the session's own settings decide the answer.
    sdk.session().nextAnswers = {{true, ""}, {false, "denied"}};
    // These are the recipients reported for a request that names a filter instead of ids.
    sdk.session().filterRecipients = Strings{"7", "8"};
    std::vector<FacebookResult> answers;
    auto record = [&](const FacebookResult& result) { answers.push_back(result); };
    FacebookAppRequest toIds;
    toIds.to = {"1", "2"};
    sdk.AppRequest(toIds, record);   // cancelled
    sdk.ShareLink("l", "", "", "", record);  // denied
    sdk.AppRequest(toIds, record);   // the ids asked for
    FacebookAppRequest byFilter;
    byFilter.filters = {"app_non_users"};
    sdk.AppRequest(byFilter, record);  // the session's list
    // Makes a successful answer carry no recipient list, even though toIds names two; callers must
    // therefore accept a missing list.
    sdk.session().appRequestsWithoutRecipients = true;
    sdk.AppRequest(toIds, record);
    // Five answers for five calls, already here without any AnswerNext, because deferAnswers was
    // not set.
    ASSERT_EQ(answers.size(), 5u);
    EXPECT_TRUE(answers[0].cancelled);
    EXPECT_FALSE(answers[0].to.has_value());
    EXPECT_EQ(answers[1].error, "denied");
    EXPECT_EQ(answers[2].to, (Strings{"1", "2"}));
    EXPECT_EQ(answers[3].to, (Strings{"7", "8"}));
    EXPECT_FALSE(answers[4].to.has_value());
    EXPECT_EQ(sdk.Calls()[0], "AppRequest(,1,2,)");
    // Four, not five: the link share is answered through the same script but is not an app
    // request.
    EXPECT_EQ(sdk.AppRequests().size(), 4u);
}

TEST(FacebookSdkHeadlessTest, DeferredAnswersComeInCallOrder) {
    FacebookSdkHeadless sdk;
    // Must be set before the calls, so that their answers queue up instead of running inside each
    // call.
    sdk.session().deferAnswers = true;
    Strings got;
    sdk.GraphGet("/1/picture", [&](const FacebookResult& r) { got.push_back(r.rawResult); });
    sdk.GraphGet("/2/picture", [&](const FacebookResult& r) { got.push_back(r.rawResult); });
    // A call without a callback still takes a place in the queue, which makes three waiting;
    // SetShareDialogMode has no answer and adds none.
    sdk.GraphDelete("/3", {});
    sdk.SetShareDialogMode("native");
    EXPECT_TRUE(got.empty());
    EXPECT_EQ(sdk.Waiting(), 3u);
    // AnswerNext returns false once nothing waits, which ends the loop. It also has to pass over
    // the delete's empty callback, so three turns leave two entries in got.
    while (sdk.AnswerNext()) {
    }
    EXPECT_EQ(got, (Strings{"picture:/1/picture", "picture:/2/picture"}));
    EXPECT_EQ(sdk.Calls(), (Strings{"GraphGet(/1/picture)", "GraphGet(/2/picture)", "GraphDelete(/3)",
                                    "SetShareDialogMode(native)"}));
}

}  // namespace
}  // namespace platform
