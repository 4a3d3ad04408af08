// The message centre's manager against the devserver on the virtual clock: the fetch
// state machine, the automatic window task, the push, claims, the answer and invitation
// forms, claim-all, reading mails and their report, and server addresses.

#include "assets/TopTip.h"
#include "cmd.pb.h"
#include "core/CoroutineProxy.h"
#include "engine/Application.h"
#include "features/chat/message/tests/MessageFixture.h"
#include "features/settings/ISubmitEmail.h"
#include "features/settings/SettingsWinParams.h"
#include "features/hud/IMenuNotices.h"
#include "net/PushDispatch.h"
#include "net/ReadBacks.h"
#include "tools/devserver/GameApi.h"
#include "tools/devserver/LostReplies.h"
#include "tools/devserver/Server.h"
#include "ui/UIInform.h"
#include "ui/WindowManager.h"

namespace game::test {
namespace {

// Drives the message manager through its public routines and then checks four things: the requests
// the devserver recorded, the lists and counters the manager holds, the events it raised, and the
// window tasks it queued. A test first decides what the server will answer, then runs a routine to
// its end or runs frames until a condition holds, and looks at the results last. Failures are
// armed just before the call that is to meet them. The listeners and the e-mail prompt live in the
// fixture, so their records build up across the steps of one test.
constexpr int List = pb::CMD_MESSAGE_CENTER_LIST_REQ;
constexpr int Reward = pb::CMD_MESSAGE_CENTER_REWARD_REQ;
constexpr int Status = pb::CMD_MESSAGE_CENTER_MAIL_CHANGE_STATUS_REQ;

// The general logic's e-mail prompt: records each ask.
class EmailPrompt final : public ISubmitEmail {
public:
    // Answers yes at once, so whoever waits on the callback can go on within the same call. A null
    // callback is tolerated.
    void ShowSubmitEmailPanel(int openType, std::function<void(bool)> callback) override {
        asked.push_back(openType);
        if (callback) callback(true);
    }
    // The co_return makes this body a coroutine, which it must be to hand back a Routine although
    // it waits for nothing.
    engine::Routine OnSubmitEmailHandler(std::string, int, std::function<void(bool)> callback) override {
        if (callback) callback(false);
        co_return;
    }
    std::vector<int> asked;
};

class MessageCenterMgrTest : public MessageTest {
protected:
    // The base set-up has to come first, because the window manager is added to managers_, which
    // is used here without being created.
    void SetUp() override {
        MessageTest::SetUp();
        Services::Provide<ISubmitEmail>(prompt_, this);
        // No window assets: an open shows as a window on its way.
        windows_ = managers_->AddComponent<UIManager>();
        EventCenter::AddListener(EventNames::OnHandleMessageData, {this, &MessageCenterMgrTest::OnHandled}, this);
        EventCenter::AddListener(EventNames::UpdateMailRewardStatus, {this, &MessageCenterMgrTest::OnStatus}, this);
    }
    // The listeners are removed with the same object and method pairs that registered them, before
    // the base takes down the rest, so no event can reach a fixture that is going away.
    void TearDown() override {
        EventCenter::RemoveListener(EventNames::OnHandleMessageData, {this, &MessageCenterMgrTest::OnHandled});
        EventCenter::RemoveListener(EventNames::UpdateMailRewardStatus, {this, &MessageCenterMgrTest::OnStatus});
        MessageTest::TearDown();
    }
    void OnHandled() { ++handled_; }
    void OnStatus(const std::vector<std::int32_t>& ids) { statusIds_ = ids; }

    // One entry per list request, in the order sent: 1 for the automatic fetch, 0 for a tap.
    // Comparing the whole vector therefore checks the number of requests as well as their kinds.
    std::vector<int> MessageTypes() {
        std::vector<int> types;
        for (const auto& call : CallsOf(List)) types.push_back(call["MessageType"].get<int>());
        return types;
    }
    // Gives the first record of that type, or null. A test that expects a claimed record to be
    // gone relies on the null.
    std::shared_ptr<MessageData> Find(MessageDataType type) const {
        for (const auto& record : mgr_->messageDataList)
            if (record->Type == type) return record;
        return nullptr;
    }
    std::shared_ptr<MailData> Mail(std::int32_t id) const {
        for (const auto& mail : mgr_->mailDataList)
            if (mail->id == id) return mail;
        return nullptr;
    }
    // A claim to its end; the callback's argument.
    bool Claim(std::int32_t id, int type) {
        // Starts at -1 so that a callback that was not called can be told from a refusal. The bool
        // turns it into 0 or 1, and a claim that ends without telling its caller fails the check
        // below.
        int result = -1;
        Run(mgr_->GetReward(id, [&result](bool ok) { result = ok; }, type));
        EXPECT_GE(result, 0);
        return result == 1;
    }
    std::vector<std::string> Tips() const {
        std::vector<std::string> tips;
        for (const auto& tip : TopTip::Queue()) tips.push_back(tip->message);
        return tips;
    }

    // Whether the e-mail prompt was asked, for system rewards, since the last look.
    bool EmailPromptOpened() {
        // The comparison is with a list of exactly one ask, so two asks, or one of another kind,
        // also give false. Clearing the record afterwards makes the next look cover only later
        // claims.
        const bool asked = prompt_.asked == std::vector<int>{SubmitEmailWinParams::SystemReward};
        prompt_.asked.clear();
        return asked;
    }

    EmailPrompt prompt_;

    UIManager* windows_ = nullptr;
    int handled_ = 0;
    // Holds the ids of the latest event alone, since each event overwrites it. Empty means that no
    // claim has been announced yet, which the claim-all test uses as its wait condition.
    std::vector<std::int32_t> statusIds_;
};

TEST_F(MessageCenterMgrTest, TheAutomaticFetchQueuesOneWindowTaskOnlyBeforeTheWindowWasShown) {
    Fixture("all");
    EXPECT_TRUE(mgr_->needFreshData);
    Run(mgr_->ShowAuto());
    EXPECT_EQ(MessageTypes(), std::vector<int>({1}));
    EXPECT_TRUE(mgr_->IsDataBack);
    EXPECT_FALSE(mgr_->IsRequestingData);
    EXPECT_EQ(mgr_->messageDataList.size(), 21u);
    EXPECT_EQ(mgr_->mailDataList.size(), 4u);
    EXPECT_EQ(mgr_->systemRewardCount, 9);
    EXPECT_EQ(mgr_->canHandleMailCount, 3);
    EXPECT_GE(notices_, 1);
    // After an automatic fetch the next tap asks again.
    EXPECT_TRUE(mgr_->needFreshData);
    ASSERT_EQ(TaskManager::Instance()->QueuedCount(), 1u);  // waits for the main screen
    // The badge adds both counters: 9 system rewards and 3 mails make 12.
    EXPECT_EQ(Services::Get<IMenuNotices>().SystemRewardCount() + Services::Get<IMenuNotices>().CanHandleMailCount(), 12);

    // Once the window was shown, an automatic fetch takes no list and queues nothing.
    mgr_->hasEverShow = true;
    Run(mgr_->ShowAuto());
    EXPECT_EQ(MessageTypes(), std::vector<int>({1, 1}));
    EXPECT_TRUE(mgr_->messageDataList.empty());
    EXPECT_TRUE(mgr_->mailDataList.empty());
    // The counters still come through although the lists are dropped, so the badge can stay right
    // while the window has nothing loaded. Do not derive the counts from the list sizes.
    EXPECT_EQ(mgr_->systemRewardCount, 9);
    EXPECT_EQ(mgr_->canHandleMailCount, 3);
    EXPECT_EQ(TaskManager::Instance()->QueuedCount(), 1u);
    // The next tap fetches again and takes the lists.
    Run(mgr_->RequestData(false));
    EXPECT_EQ(MessageTypes(), std::vector<int>({1, 1, 0}));
    EXPECT_EQ(mgr_->messageDataList.size(), 21u);
    EXPECT_FALSE(mgr_->needFreshData);
}

TEST_F(MessageCenterMgrTest, MailsAloneQueueNoWindow) {
    struct Case {
        const char* fixture;
        std::size_t tasks;
    };
    // "mails" brings mails without messages and "none" is expected to queue nothing either. "all"
    // is the counter-check, showing that a task would have been queued had there been messages.
    for (const Case& c : std::vector<Case>{{"mails", 0}, {"none", 0}, {"all", 1}}) {
        SCOPED_TRACE(c.fixture);
        // Each case needs a new manager and task queue. The calls stay balanced: the first pass
        // takes down what the framework set up, and the framework takes down what the last pass
        // set up.
        TearDown();
        SetUp();
        Fixture(c.fixture);
        Run(mgr_->ShowAuto());
        EXPECT_TRUE(mgr_->IsDataBack);
        EXPECT_EQ(TaskManager::Instance()->QueuedCount(), c.tasks);
    }
}

TEST_F(MessageCenterMgrTest, ATapWhileAnAutomaticFetchIsInFlightSendsNothingMore) {
    Fixture("all");
    // Both routines start before a frame is run, so the tap finds the automatic request still in
    // flight. The tap then shares that result: one request of type 1, and the 21 messages are
    // there when both have ended.
    auto automatic = mgr_->StartRoutine(mgr_->ShowAuto());
    auto tap = mgr_->StartRoutine(mgr_->RequestData(false));
    EXPECT_TRUE(mgr_->IsRequestingData);
    RunUntil([&] { return !automatic.IsRunning() && !tap.IsRunning(); });
    EXPECT_EQ(MessageTypes(), std::vector<int>({1}));
    EXPECT_EQ(mgr_->messageDataList.size(), 21u);
}

TEST_F(MessageCenterMgrTest, ATapWithFreshDataSendsNothingUntilANewMessagePush) {
    Fixture("all");
    Run(mgr_->RequestData(false));
    EXPECT_FALSE(mgr_->needFreshData);
    Run(mgr_->RequestData(false));
    EXPECT_EQ(MessageTypes(), std::vector<int>({0}));
    EXPECT_EQ(mgr_->messageDataList.size(), 21u);
    // The push marks the lists stale.
    PushDispatch::Dispatch(Json::parse(R"({"msgType":"NewMessage","userMsgType":1})"));
    EXPECT_TRUE(mgr_->needFreshData);
    Run(mgr_->RequestData(false));
    EXPECT_EQ(MessageTypes(), std::vector<int>({0, 0}));
}

// Each push marks the lists stale and redraws the badges; the kind picks the counter.
TEST_F(MessageCenterMgrTest, ANewMessagePushRaisesTheCounterOfItsKind) {
    struct Case {
        const char* frame;
        int mails;
        int systemRewards;
    };
    const Case cases[] = {
        {R"({"msgType":"NewMessage","userMsgType":800})", 1, 0},
        {R"({"msgType":"NewMessage","userMsgType":104})", 0, 0},  // the recall is not running
        {R"({"msgType":"NewMessage","userMsgType":1})", 0, 1},
        {R"({"msgType":"NewMessage","userMsgType":15,"type":"dungeon_invite"})", 0, 1},
        {R"({"msgType":"NewMessage"})", 0, 1},
    };
    // The counters start at different values, 2 and 3, so a swapped or reset counter shows up.
    // Kind 800 gives 3 and 3, kind 1 gives 2 and 4, and a frame without a kind counts as a system
    // reward. Kind 104 leaves 2 and 3, yet still marks the lists stale and raises one notice.
    for (const Case& c : cases) {
        mgr_->canHandleMailCount = 2;
        mgr_->systemRewardCount = 3;
        mgr_->needFreshData = false;
        notices_ = 0;
        PushDispatch::Dispatch(Json::parse(c.frame));
        EXPECT_TRUE(mgr_->needFreshData) << c.frame;
        EXPECT_EQ(mgr_->canHandleMailCount, 2 + c.mails) << c.frame;
        EXPECT_EQ(mgr_->systemRewardCount, 3 + c.systemRewards) << c.frame;
        EXPECT_EQ(notices_, 1) << c.frame;
        EXPECT_EQ(Services::Get<IMenuNotices>().CanHandleMailCount(), 2 + c.mails) << c.frame;
    }
}

TEST_F(MessageCenterMgrTest, ARegistrationRewardPushShowsTheEnergyGiftBanner) {
    // The game status is global and would leak into later tests, so it is put back at the end,
    // after the frames that follow the banner's request.
    const GameStatus saved = Global::gameStatus;
    Global::gameStatus = GameStatus::Playing;
    // Has the same userMsgType as the push below but another type, which shows that the type text
    // picks the banner and not the number.
    PushDispatch::Dispatch(Json::parse(R"({"msgType":"NewMessage","userMsgType":1,"type":"dungeon_invite"})"));
    EXPECT_EQ(UIInform::request, nullptr);
    PushDispatch::Dispatch(Json::parse(R"({"msgType":"NewMessage","userMsgType":1,"type":"regReward"})"));
    EXPECT_NE(UIInform::request, nullptr);
    engine().RunFrames(3);
    Global::gameStatus = saved;
}

TEST_F(MessageCenterMgrTest, AFailedFetchLeavesNoRequestInFlight) {
    Fixture("all");
    // A good fetch comes first so that the failures have something to lose. Without it, the check
    // that the lists are kept could not tell kept from emptied.
    Run(mgr_->RequestData(false));
    ASSERT_EQ(mgr_->messageDataList.size(), 21u);
    struct Case {
        const char* name;
        std::function<void()> fault;
    };
    // The faults are stored as functions and armed one per pass, so each fetch meets only its own.
    // The scripted text names the list command by its number and has to stay in step with List.
    const std::vector<Case> cases = {
        {"code", [&] { Script(R"("cmd":3700501)", 5); }},
        {"no head", [&] { Script(R"("cmd":3700501)", -1); }},
        {"no reply", [&] { server_->Inject("POST", api_->Root() + "gateway/rpc", devserver::Fault::Status(500), 2); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.fault();
        Run(mgr_->ShowAuto());
        EXPECT_FALSE(mgr_->IsRequestingData);
        EXPECT_FALSE(mgr_->IsDataBack);
        EXPECT_EQ(mgr_->messageDataList.size(), 21u);  // kept
        EXPECT_EQ(TaskManager::Instance()->QueuedCount(), 0u);
    }
    // The earlier fetches are already in the server's record, so the check is for growth by one
    // rather than for a fixed total.
    const std::size_t sent = CallsOf(List).size();
    Run(mgr_->ShowAuto());
    EXPECT_EQ(CallsOf(List).size(), sent + 1);
    EXPECT_TRUE(mgr_->IsDataBack);
}

// The list routine runs on the manager: refused a start, or stopped with its object, it
// never clears the in-flight flag, and the asker must not wait for it for ever.
TEST_F(MessageCenterMgrTest, AFetchWhoseRoutineCannotRunEndsAsFailed) {
    Fixture("all");
    struct Case {
        const char* name;
        bool stopOnItsWay;
    };
    for (const Case& c : {Case{"refused", false}, Case{"stopped", true}}) {
        SCOPED_TRACE(c.name);
        // In the first case the object is inactive before the fetch begins, so the list routine is
        // refused. In the second it is active at the start and switched off below, with the
        // routine already under way.
        managers_->SetActive(c.stopOnItsWay);
        // The asker runs on the proxy and not on the manager, because switching the manager's
        // object off would stop the asker too and leave its way out of the wait untested.
        auto asker = CoroutineProxy::Start(mgr_->RequestData(true));
        if (c.stopOnItsWay) managers_->SetActive(false);
        RunUntil([&] { return !asker.IsRunning(); });
        EXPECT_FALSE(mgr_->IsRequestingData);
        EXPECT_FALSE(mgr_->IsDataBack);
        EXPECT_TRUE(mgr_->messageDataList.empty());
    }
    managers_->SetActive(true);
    // Shows that neither failure left the manager stuck: a flag still set would make this fetch
    // send nothing.
    Run(mgr_->RequestData(true));
    EXPECT_TRUE(mgr_->IsDataBack);
    EXPECT_EQ(mgr_->messageDataList.size(), 21u);
}

// A game refresh starts the automatic fetch while the window may be open; once the window
// was shown that fetch empties the lists, and the window hears of it.
TEST_F(MessageCenterMgrTest, AnAutomaticFetchThatEmptiesTheListsTellsTheWindow) {
    Fixture("all");
    Run(mgr_->RequestData(false));
    ASSERT_EQ(mgr_->messageDataList.size(), 21u);
    ASSERT_EQ(mgr_->mailDataList.size(), 4u);
    mgr_->hasEverShow = true;
    int mailsHandled = 0;
    EventCenter::AddListener(EventNames::OnHandleMailData, [&mailsHandled] { ++mailsHandled; }, this);
    // Counting begins after the tap's fetch, so the one notice expected below can come only from
    // the automatic fetch. Each list gives a single notice, however many records it drops.
    handled_ = 0;
    Run(mgr_->ShowAuto());
    EXPECT_TRUE(mgr_->messageDataList.empty());
    EXPECT_TRUE(mgr_->mailDataList.empty());
    EXPECT_EQ(handled_, 1);
    EXPECT_EQ(mailsHandled, 1);
    // Nothing left to drop: no further notice.
    Run(mgr_->ShowAuto());
    EXPECT_EQ(handled_, 1);
    EXPECT_EQ(mailsHandled, 1);
}

TEST_F(MessageCenterMgrTest, TheServerTimeIsCutTo32Bits) {
    pb::MsgCenterListRsp rsp;
    // 2^32 + 7200 keeps only its low 32 bits, which are 7200. With a message time of 0 the age is
    // 7200 seconds, shown as 2 hours.
    rsp.set_servertime((std::int64_t{1} << 32) + 7200);
    AddMessage(rsp, 2, 1).set_time(0);
    AddMail(rsp, 1, 0).set_time(0);
    Lists(rsp);
    Run(mgr_->RequestData(false));
    EXPECT_EQ(MessageData::ServerTime, 7200u);
    EXPECT_EQ(MailData::ServerTime, 7200u);
    EXPECT_EQ(mgr_->messageDataList[0]->TimeString, "UI.msg.hour:2");
}

TEST_F(MessageCenterMgrTest, AMessageClaimRemovesItAndTheLastCountedOneEndsTheWindow) {
    Fixture("all");
    Run(mgr_->RequestData(false));
    ASSERT_EQ(mgr_->systemRewardCount, 9);
    const auto record = Find(MessageDataType::InviteFollowUpReward);
    bool ok = false;
    record->OnClickHandleButton([&ok](bool success) { ok = success; });
    RunUntil([&] { return CallsOf(Reward).size() == 1; });
    // The callback writes to a local by reference, so the test must not go on before it has run.
    // Seeing the request at the server is not enough, as the reply comes later.
    RunUntil([&] { return ok; });
    EXPECT_EQ(CallsOf(Reward)[0]["ids"], nlohmann::json::array({record->Id}));
    // The click sends the claim, while this call takes the record off the list and lowers the
    // count, from 9 to 8 here.
    mgr_->OnGetMessageReward(record);
    EXPECT_EQ(Find(MessageDataType::InviteFollowUpReward), nullptr);
    EXPECT_EQ(mgr_->systemRewardCount, 8);
    EXPECT_EQ(handled_, 1);
    // The claim that brings the count to 0 closes instead of refreshing.
    mgr_->systemRewardCount = 1;
    mgr_->OnGetMessageReward(Find(MessageDataType::SystemReward1));
    EXPECT_EQ(mgr_->systemRewardCount, 0);
    EXPECT_EQ(handled_, 1);
    EXPECT_EQ(mgr_->messageDataList.size(), 19u);
}

TEST_F(MessageCenterMgrTest, SystemRewardClaimsEndWithTheEmailPrompt) {
    struct Case {
        int type;
        bool prompt;
    };
    // Only 102 and 103 bring up the prompt. No lists are loaded here, so a claim succeeds on the
    // server's answer alone, and each one raises exactly one badge notice with or without the
    // prompt.
    for (const Case& c : std::vector<Case>{{102, true}, {103, true}, {109, false}, {104, false}, {800, false}}) {
        SCOPED_TRACE(c.type);
        const int before = notices_;
        EXPECT_TRUE(Claim(7, c.type));
        EXPECT_EQ(EmailPromptOpened(), c.prompt);
        EXPECT_EQ(notices_, before + 1);
        engine().RunFrames(5);
    }
}

TEST_F(MessageCenterMgrTest, AFailedClaimTellsTheCallerAndChangesNothing) {
    Fixture("all");
    Run(mgr_->RequestData(false));
    for (int ret : {3, -1}) {
        SCOPED_TRACE(ret);
        Script(R"("cmd":3700503)", ret);
        // Type 102 would prompt after a success, so a missing prompt shows that the failure
        // stopped the claim before that step.
        EXPECT_FALSE(Claim(10, 102));
        EXPECT_EQ(mgr_->messageDataList.size(), 21u);
        EXPECT_EQ(mgr_->systemRewardCount, 9);
        EXPECT_FALSE(EmailPromptOpened());
    }
}

// The server took the claim but its reply was lost: the read-back takes the lists the
// server holds now and tells the open window, whose lists would otherwise still offer it.
TEST_F(MessageCenterMgrTest, AClaimWhoseReplyWasLostReadsTheListsBackIntoTheOpenWindow) {
    Fixture("all");
    Run(mgr_->RequestData(false));
    ASSERT_EQ(mgr_->messageDataList.size(), 21u);
    int mailsHandled = 0;
    EventCenter::AddListener(EventNames::OnHandleMailData, [&mailsHandled] { ++mailsHandled; }, this);
    // The server's lists are swapped after the first fetch. Empty messages with 4 mails can
    // therefore only come from a second list request, not from the manager editing what it held.
    Fixture("mails");
    devserver::LoseNextReply(*api_, "gateway/rpc", devserver::LostReply::Garbage);
    EXPECT_FALSE(Claim(10, 102));
    RunUntil([] { return !ReadBacks::Running(); });
    if (CallsOf(List).size() == 1) {  // the request layer did not start it
        ASSERT_TRUE(ReadBacks::OnOutcomeUnknown("cmd 3700503"));
        RunUntil([] { return !ReadBacks::Running(); });
    }
    // The claim itself is not sent again. Only the lists are asked for, with type 0 as for a tap,
    // which is the kind that takes the lists.
    EXPECT_EQ(CallsOf(Reward).size(), 1u);
    EXPECT_EQ(MessageTypes(), std::vector<int>({0, 0}));
    EXPECT_TRUE(mgr_->messageDataList.empty());
    EXPECT_EQ(mgr_->mailDataList.size(), 4u);
    EXPECT_EQ(handled_, 1);
    EXPECT_EQ(mailsHandled, 1);
    api_->SetDeduplication(true);
}

TEST_F(MessageCenterMgrTest, ClaimAllWithNothingToClaimOnlyTips) {
    pb::MsgCenterListRsp rsp;
    // Neither mail can be claimed: the first has no reward and the second has had its reward
    // taken.
    AddMail(rsp, 1, 0);
    AddMail(rsp, 2, 1, 1, 1);
    Lists(rsp);
    Run(mgr_->RequestData(false));
    mgr_->GetAllMailReward();
    engine().RunFrames(5);
    EXPECT_EQ(Tips(), std::vector<std::string>({"UI.msg.Tips.NoMailCanGet"}));
    EXPECT_TRUE(CallsOf(Reward).empty());
}

TEST_F(MessageCenterMgrTest, ClaimAllSendsTheClaimableMailsInListOrder) {
    pb::MsgCenterListRsp rsp;
    // Ids run out of order on purpose: sorting would send 5 before 30. Mail 10 has no reward and
    // mail 20 is already claimed, which leaves 30 and 5. The count of 3 takes in 30, 5 and the
    // unread mail 10.
    AddMail(rsp, 30, 2);
    AddMail(rsp, 10, 0);
    AddMail(rsp, 20, 1, 1, 1);
    AddMail(rsp, 5, 1, 1, 0);
    Lists(rsp);
    Run(mgr_->RequestData(false));
    ASSERT_EQ(mgr_->canHandleMailCount, 3);
    // Reading puts the mail in the set waiting to be reported at close. The claim below must take
    // it out again, so a claimed mail is not reported a second time as read.
    mgr_->ReadMail(*Mail(30));
    ASSERT_EQ(mgr_->readMailIdSet.count(30), 1u);
    mgr_->GetAllMailReward();
    // The claim-all call returns before the server has answered, so the test waits for the event
    // that carries the claimed ids.
    RunUntil([&] { return !statusIds_.empty(); });
    EXPECT_EQ(CallsOf(Reward).at(0)["ids"], nlohmann::json::array({30, 5}));
    EXPECT_EQ(statusIds_, std::vector<std::int32_t>({30, 5}));
    EXPECT_EQ(mgr_->canHandleMailCount, 1);  // the unread mail without a reward
    EXPECT_TRUE(Mail(30)->hasGetReward);
    EXPECT_TRUE(Mail(5)->hasGetReward);
    EXPECT_EQ(mgr_->readMailIdSet.count(30), 0u);
    // Claimed mails are no longer claimable.
    mgr_->GetAllMailReward();
    engine().RunFrames(5);
    EXPECT_EQ(CallsOf(Reward).size(), 1u);
}

TEST_F(MessageCenterMgrTest, TheInvitationRewardTipsAtItsLimit) {
    struct Case {
        int times;
        int limit;
        int ret;
        bool tip;
    };
    // The tip needs a successful claim and a count at or above the limit: 1 of 3 gives none, 3 of
    // 3 and 4 of 3 give one, and 3 of 3 with code 9 gives none because the claim failed.
    for (const Case& c : std::vector<Case>{{1, 3, 0, false}, {3, 3, 0, true}, {4, 3, 0, true}, {3, 3, 9, false}}) {
        SCOPED_TRACE(std::to_string(c.times) + " of " + std::to_string(c.limit) + ", ret " + std::to_string(c.ret));
        TopTip::Reset();
        ASSERT_EQ(PostDev("/dev/message/invite", R"({"rewardTimes":)" + std::to_string(c.times) +
                                                     R"(,"rewardLimit":)" + std::to_string(c.limit) + "}"),
                  200);
        if (c.ret) Script(R"("path":"userinvite/eachReward/")", c.ret);
        int result = -1;
        Run(mgr_->GetInviteReward("5009", [&result](bool ok) { result = ok; }));
        EXPECT_EQ(result, c.ret == 0 ? 1 : 0);
        EXPECT_EQ(FormCalls("userinvite/eachReward/").back()["fuid"], "5009");
        const std::vector<std::string> tips = Tips();
        // Counts this one tip by its key, so other tips in the queue do not matter.
        EXPECT_EQ(std::count(tips.begin(), tips.end(), "GameLimit.Tips.InviteRewardLimit"), c.tip ? 1 : 0);
    }
}

TEST_F(MessageCenterMgrTest, TheAnswerRequestLowersTheCountOnlyOnSuccess) {
    mgr_->systemRewardCount = 2;
    int called = 0;
    Run(mgr_->Ask(42, [&called] { ++called; }));
    EXPECT_EQ(FormCalls("msgcenter/report").at(0)["id"], "42");
    EXPECT_EQ(called, 1);
    EXPECT_EQ(mgr_->systemRewardCount, 1);
    Script(R"("path":"msgcenter/report")", 4);
    // On failure the callback is not called at all, unlike a reward claim, which calls back with
    // false. A caller cannot rely on it to learn that the request has ended.
    Run(mgr_->Ask(42, [&called] { ++called; }));
    EXPECT_EQ(called, 1);
    EXPECT_EQ(mgr_->systemRewardCount, 1);
}

TEST_F(MessageCenterMgrTest, ReadMailsAreReportedOnceAtCloseAndResentAfterAFailure) {
    pb::MsgCenterListRsp rsp;
    AddMail(rsp, 1, 0);
    AddMail(rsp, 2, 1);
    AddMail(rsp, 3, 0, 1);
    Lists(rsp);
    Run(mgr_->RequestData(false));
    ASSERT_EQ(mgr_->canHandleMailCount, 2);
    // Closing without a newly opened mail sends nothing.
    mgr_->OnWinClose();
    // Mail 3 arrives already read, so opening it adds nothing to report. The count of 2 above is
    // the unread mail 1 and the unclaimed reward of mail 2.
    mgr_->ReadMail(*Mail(3));
    engine().RunFrames(5);
    EXPECT_TRUE(CallsOf(Status).empty());

    mgr_->ReadMail(*Mail(1));
    mgr_->ReadMail(*Mail(2));
    // Opening mail 1 again changes nothing: the ids are kept in a set, and the count falls just
    // once, from 2 to 1.
    mgr_->ReadMail(*Mail(1));
    EXPECT_EQ(mgr_->canHandleMailCount, 1);  // the mail with a reward keeps counting
    Script(R"("cmd":3700507)", 7);
    mgr_->OnWinClose();
    RunUntil([&] { return Logged("Set mail status errer:7") == 1; });
    EXPECT_EQ(mgr_->readMailIdSet, std::set<std::int32_t>({1, 2}));
    Script(R"("cmd":3700507)", -1);
    mgr_->OnWinClose();
    // Waits on the server's record of the request, then runs a few frames so that the failed reply
    // can be handled before the set is checked.
    RunUntil([&] { return CallsOf(Status).size() == 2; });
    engine().RunFrames(5);
    EXPECT_EQ(mgr_->readMailIdSet.size(), 2u);
    mgr_->OnWinClose();
    RunUntil([&] { return mgr_->readMailIdSet.empty(); });
    const auto calls = CallsOf(Status);
    ASSERT_EQ(calls.size(), 3u);
    // All three reports, two failed and one accepted, carry the same ids in ascending order,
    // because the set is ordered and is emptied only after a success.
    for (const auto& call : calls) EXPECT_EQ(call["ids"], nlohmann::json::array({1, 2}));
    mgr_->OnWinClose();
    engine().RunFrames(5);
    EXPECT_EQ(CallsOf(Status).size(), 3u);
}

TEST_F(MessageCenterMgrTest, OnlyWebAddressesOpen) {
    struct Case {
        const char* url;
        bool opened;
    };
    // An address needs http or https in either letter case, followed by the two slashes. Other
    // schemes, a missing pair of slashes and an empty address are refused.
    const std::vector<Case> cases = {
        {"https://survey.example/q", true}, {"HTTP://survey.example/q", true}, {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},      {"intent://x", false},            {"https:no-slashes", false},
        {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        // The opened addresses pile up over the cases, so each case compares with the size before
        // its own call. This also proves that a refusal opened nothing, whatever the return value
        // says.
        const std::size_t before = engine::Application::OpenedURLs().size();
        EXPECT_EQ(MessageCenterMgr::OpenWebAddress(c.url), c.opened);
        EXPECT_EQ(engine::Application::OpenedURLs().size(), before + (c.opened ? 1 : 0));
    }
}

}  // namespace
}  // namespace game::test
