// Deep links: parsing and the checks an address from outside passes before it acts,
// the once-per-run bonus claim, the web-payment return and the invitation report.

#include <gtest/gtest.h>

#include "state/GameStateMgr.h"
#include "state/TaskManager.h"
#include "cmd.pb.h"
#include "client/DeepLinkMgr.h"
#include "client/Features.h"
#include "features/ads/TrackerReportHandlerAdjust.h"
#include "client/tests/game/GameFixture.h"
#include "engine/GameObject.h"
#include "platform/AndroidActivity.h"
#include "assets/tests/ShownTips.h"
#include "core/UserData.h"
#include "state/Global.h"
#include "tools/devserver/Features.h"
#include "tools/devserver/PushServer.h"

#include <nlohmann/json.hpp>

namespace game::test {
namespace {

// Feeds link addresses to the deep link manager and observes what comes out: parsed actions and
// pairs, counted bonus requests, ended wallet payments and invitation reports. The parse and
// invite query tests call static functions and need no client. The others sign in, add the state
// and task managers, hand over a link and run frames, since a link's effect arrives through the
// task queue and not within the call. The last fixture swaps the counting handlers for the
// devserver's feature handlers and looks at the player's coins.
struct ParseCase {
    const char* address;
    bool accepted;
    const char* action;
    std::map<std::string, std::string> params;
};

class DeepLinkParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(DeepLinkParse, SplitsActionAndPairs) {
    const ParseCase& c = GetParam();
    auto link = DeepLinkMgr::Parse(c.address);
    // Acceptance is compared first, and a rejected address ends here, because there is no link to
    // read an action or params from.
    ASSERT_EQ(link.has_value(), c.accepted) << c.address;
    if (!link) return;
    EXPECT_EQ(link->action, c.action);
    EXPECT_EQ(link->params, c.params);
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, DeepLinkParse,
    ::testing::Values(
        ParseCase{"marrowby://takebonus?code=A1&sign=s9", true, "takebonus", {{"code", "A1"}, {"sign", "s9"}}},
        ParseCase{"MARROWBY://takebonus?code=A1", true, "takebonus", {{"code", "A1"}}},
        ParseCase{"marrowby://invite", true, "invite", {}},
        // A piece without "=" or with two is skipped; the others count; a later duplicate wins.
        ParseCase{"marrowby://x?a=1&flag&b=2=3&a=4&&c=5", true, "x", {{"a", "4"}, {"c", "5"}}},
        ParseCase{"takebonus?code=A1&sign=s", false, "", {}},
        ParseCase{"https://evil.example/takebonus?code=A1&sign=s", false, "", {}},
        ParseCase{"othergame://localpay?vdtype=MOL&status=0", false, "", {}}));

TEST(DeepLinkInvite, PassesOnOnlyWellFormedPairs) {
    EXPECT_EQ(DeepLinkMgr::InviteQuery("uid=12&ch=fb"), "uid=12&ch=fb");
    // Out of five pieces two survive. "x=<script>" goes for its characters, "bad" has no "=", and
    // "a=b=c" has two. "ok=%41" is passed on as written, without decoding the escape.
    EXPECT_EQ(DeepLinkMgr::InviteQuery("uid=12&x=<script>&bad&a=b=c&ok=%41"), "uid=12&ok=%41");
    // Pieces that are all empty give an empty query, without a stray separator.
    EXPECT_EQ(DeepLinkMgr::InviteQuery("&&"), "");
}

// Replaces two server endpoints with recorders, so a test can tell how many bonus claims went out
// and which invitation queries were sent. Both handlers answer success.
class DeepLinkTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // Handlers are in place before SignIn, so a request made from then on is already counted.
        api_->HandleForm("code/check/", [this](const devserver::GameCall&) {
            ++bonusRequests_;
            return nlohmann::ordered_json{{"ret", 0}, {"data", nlohmann::ordered_json::object()}};
        });
        api_->HandleRpc(pb::CMD_USER_INVITE_REQ, [this](const devserver::GameCall& call) {
            pb::UserInviteReq req;
            req.ParseFromString(call.body);
            invites_.push_back(req.deeplink());
            pb::UserInviteRsp rsp;
            rsp.mutable_head()->set_code(0);
            return rsp.SerializeAsString();
        });
        SignIn();
        auto* go = engine::GameObject::Create("Managers");
        go->AddComponent<GameStateMgr>();  // the queue runs only while input is on
        go->AddComponent<TaskManager>();
        managers_ = go;
    }
    void TearDown() override {
        // The managers are destroyed and one frame is run while the engine and the game fixture
        // still exist; the base tear-down comes last for that reason.
        engine::Destroy(managers_);
        engine().RunFrame();
        GameTest::TearDown();
    }
    // The 30 frames give the queued task and its request time to finish. They matter equally for
    // the tests that expect nothing: a count read straight after the call would be zero for a
    // valid link too.
    void Run(const std::string& address) {
        DeepLinkMgr::Instance().OnDeepLink(address);
        for (int i = 0; i < 30; ++i) engine().RunFrame();
    }

    engine::GameObject* managers_ = nullptr;
    int bonusRequests_ = 0;
    std::vector<std::string> invites_;
};

TEST_F(DeepLinkTest, BonusCodeIsClaimedOncePerRunAndOnlyWhenPlaying) {
    Global::gameStatus = GameStatus::Loading;
    // Calls the manager directly and not through Run, so the frames spent loading and those spent
    // playing can be counted apart. The link is kept, and changing the status is enough to release
    // it.
    DeepLinkMgr::Instance().OnDeepLink("marrowby://takebonus?code=C1&sign=S1");
    for (int i = 0; i < 10; ++i) engine().RunFrame();
    EXPECT_EQ(bonusRequests_, 0) << "waits for play";
    Global::gameStatus = GameStatus::Playing;
    for (int i = 0; i < 30; ++i) engine().RunFrame();
    EXPECT_EQ(bonusRequests_, 1);
    // The count stays at 1 through the rest of the test, so each of these links shows by itself
    // that it sent nothing: a repeated code, a missing sign and a foreign scheme.
    Run("marrowby://takebonus?code=C1&sign=S1");
    EXPECT_EQ(bonusRequests_, 1) << "the same code is not claimed twice";
    Run("marrowby://takebonus?code=C2");
    EXPECT_EQ(bonusRequests_, 1) << "no sign, no request";
    Run("otherapp://takebonus?code=C3&sign=S3");
    EXPECT_EQ(bonusRequests_, 1) << "a foreign scheme does nothing";
}

// The state of the payment at the moment the link arrives, and what the link may do to it. The
// field notSufficient is read just in the rows where ends is 1.
struct PayCase {
    const char* address;
    bool paying;
    int channel;
    int ends;             // EndPayment calls
    bool notSufficient;   // the result of the one call
};

class LocalPayReturn : public DeepLinkTest, public ::testing::WithParamInterface<PayCase> {};

TEST_P(LocalPayReturn, EndsOnlyThisClientsWalletPaymentAndNeverAsSuccess) {
    const PayCase& c = GetParam();
    Global::gameStatus = GameStatus::Playing;
    std::vector<LocalPayState::Result> results;
    auto& mgr = DeepLinkMgr::Instance();
    // The payment side is reached through these three callbacks, so the test can play any payment
    // state without a shop. EndPayment collects its results, which shows both how often it ran and
    // with what.
    mgr.localPay.IsPaying = [&] { return c.paying; };
    mgr.localPay.CurrentChannel = [&] { return c.channel; };
    mgr.localPay.EndPayment = [&](LocalPayState::Result r) { results.push_back(r); };
    Run(c.address);
    // Asserted, not expected, because results[0] below needs the one entry to exist.
    ASSERT_EQ(static_cast<int>(results.size()), c.ends);
    if (c.ends == 1) {
        EXPECT_EQ(results[0], c.notSufficient ? LocalPayState::Result::NotSufficient : LocalPayState::Result::Fail);
    }
}

// The first three rows differ in status: 600 ends the payment as NotSufficient, while 0 and
// "success" both end it as Fail. The second row also shows that the case of vdtype does not
// matter. The other four each break one condition, with no payment running, channel 3 in place of
// 6, no vdtype, or another scheme, and leave the payment alone.
INSTANTIATE_TEST_SUITE_P(
    Returns, LocalPayReturn,
    ::testing::Values(PayCase{"marrowby://localpay?vdtype=MOL&status=600", true, 6, 1, true},
                      PayCase{"marrowby://localpay?vdtype=mol&status=0", true, 6, 1, false},
                      PayCase{"marrowby://localpay?vdtype=MOL&status=success", true, 6, 1, false},
                      PayCase{"marrowby://localpay?vdtype=MOL&status=600", false, 6, 0, false},
                      PayCase{"marrowby://localpay?vdtype=MOL&status=600", true, 3, 0, false},
                      PayCase{"marrowby://localpay?status=600", true, 6, 0, false},
                      PayCase{"evil://localpay?vdtype=MOL&status=600", true, 6, 0, false}));

// An empty component whose sole use is to have an object on which CheckDeepLink can be started as
// a routine.
struct LinkHost : engine::Component {};

// The address the app was opened with comes from the activity at game start; an
// activity that fails gives no link and the start goes on.
TEST_F(DeepLinkTest, TheLaunchLinkOfTheActivityReachesTheGame) {
    Global::gameStatus = GameStatus::Playing;
    auto activity = std::make_shared<platform::AndroidActivityHeadless>();
    // The answer is registered under the manager's own method constant, and the recorded call is
    // later compared with the literal name, so a changed constant is noticed as well.
    activity->SetAnswer(DeepLinkMgr::LaunchDataMethod, "marrowby://takebonus?code=L1&sign=S1");
    platform::AndroidActivityHeadless::SetCurrent(activity);
    auto* host = managers_->AddComponent<LinkHost>();
    auto check = host->StartRoutine(DeepLinkMgr::Instance().CheckDeepLink());
    RunUntil([&] { return !check.IsRunning(); });
    for (int i = 0; i < 30; ++i) engine().RunFrame();
    EXPECT_EQ(bonusRequests_, 1);
    // front() on an empty list would be undefined, hence the assertion before it.
    ASSERT_FALSE(activity->Calls().empty());
    EXPECT_EQ(activity->Calls().front().method, "getLaunchUrlData");

    auto failing = std::make_shared<platform::AndroidActivityHeadless>();
    failing->SetThrows(DeepLinkMgr::LaunchDataMethod);
    platform::AndroidActivityHeadless::SetCurrent(failing);
    // The activity's exception has to be turned into an empty string inside GetLaunchData; if it
    // escaped, the test would fail here.
    EXPECT_EQ(DeepLinkMgr::Instance().GetLaunchData(), "");
    // The current activity is shared by the whole process, so it is cleared before the next test
    // runs.
    platform::AndroidActivityHeadless::SetCurrent(nullptr);
}

// The attribution SDK's deferred links take the same road as every other link.
TEST_F(DeepLinkTest, ADeferredAttributionLinkGoesThroughTheSameChecks) {
    // Runs the one startup entry that this test depends on, found by name among the registered
    // features, and leaves the others unstarted.
    for (const FeatureEntry& entry : Features::Startup())
        if (std::string_view(entry.name) == "AdsStartup") entry.start(nullptr);
    Global::gameStatus = GameStatus::Playing;
    std::vector<LocalPayState::Result> results;
    auto& mgr = DeepLinkMgr::Instance();
    mgr.localPay.IsPaying = [] { return true; };
    mgr.localPay.CurrentChannel = [] { return 6; };
    mgr.localPay.EndPayment = [&](LocalPayState::Result r) { results.push_back(r); };
    // Three links go in before any frame runs. The first claims success and ends the payment as
    // Fail, the second has a foreign scheme and does nothing, and the third makes the single bonus
    // request counted below.
    TrackerReportHandlerAdjust::DeeplinkCallback("marrowby://localpay?vdtype=MOL&status=success");
    TrackerReportHandlerAdjust::DeeplinkCallback("evil://takebonus?code=D0&sign=S0");
    TrackerReportHandlerAdjust::DeeplinkCallback("marrowby://takebonus?code=D1&sign=S1");
    for (int i = 0; i < 30; ++i) engine().RunFrame();
    EXPECT_EQ(results, std::vector<LocalPayState::Result>{LocalPayState::Result::Fail}) << "never a success";
    EXPECT_EQ(bonusRequests_, 1);
}

TEST_F(DeepLinkTest, InviteIsReportedForANewPlayerWithTheCleanQuery) {
    Global::gameStatus = GameStatus::Playing;
    Global::userData->IsNewer = true;
    // Of the three pairs "x=<b>" is dropped, and the other two are reported in their original
    // order.
    Run("marrowby://invite?uid=77&src=fb&x=<b>");
    ASSERT_EQ(invites_.size(), 1u);
    EXPECT_EQ(invites_[0], "uid=77&src=fb");
}

TEST_F(DeepLinkTest, InviteForAReturningPlayerSendsNothing) {
    Global::gameStatus = GameStatus::Playing;
    // The link and the status are as good as in the test before; the IsNewer flag is the
    // difference that stops the report.
    Global::userData->IsNewer = false;
    Run("marrowby://invite?uid=77");
    EXPECT_TRUE(invites_.empty());
}

// A bonus link as the devserver's own handlers answer it (scripts/run's server): the claim
// is answered, its coins reach the player and no failure tip shows; a second claim of the
// same code in a later run is refused as a repeat.
class DeepLinkServedTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        SignIn();
        // Needs the server and api that the base set-up has created. Registering the features puts
        // the devserver's own answers behind the requests, in place of the counters of
        // DeepLinkTest.
        features_ = std::make_unique<devserver::FeatureServers>(devserver::FeatureServers{*server_, *api_, push_, {}});
        devserver::RegisterFeatures(*features_);
        auto* go = engine::GameObject::Create("Managers");
        go->AddComponent<GameStateMgr>();
        go->AddComponent<TaskManager>();
        managers_ = go;
        Global::gameStatus = GameStatus::Playing;
    }
    void TearDown() override {
        engine::Destroy(managers_);
        engine().RunFrame();
        GameTest::TearDown();
    }
    void Run(const std::string& address) {
        DeepLinkMgr::Instance().OnDeepLink(address);
        for (int i = 0; i < 60; ++i) engine().RunFrame();
    }

    devserver::PushServer push_;
    std::unique_ptr<devserver::FeatureServers> features_;
    engine::GameObject* managers_ = nullptr;
    ShownTips tips_;
};

TEST_F(DeepLinkServedTest, TheServedBonusLinkGivesItsCoinsWithoutAFailureTip) {
    const std::int64_t before = Global::userData->Money()->Value();
    // Tips shown during sign-in are dropped, so the empty list expected below speaks of the link
    // alone.
    tips_.clear();
    Run("marrowby://takebonus?code=FAN7&sign=S7");
    EXPECT_EQ(tips_.messages(), std::vector<std::string>{});
    // Compared with the balance read before the link, so the test does not depend on how many
    // coins the player starts with.
    EXPECT_EQ(Global::userData->Money()->Value(), before + 300);
}

}  // namespace
}  // namespace game::test
