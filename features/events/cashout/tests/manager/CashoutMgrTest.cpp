// The cash-out manager against the devserver: the waiting start, withdrawals and their
// refusals, the audit push, the wheel, the reward call, the new day and the red point.
// Account numbers, names and the top-up card never reach a log line (the fixture checks).

#include <gtest/gtest.h>

#include "assets/tests/ShownTips.h"
#include "features/events/cashout/tests/CashoutFixture.h"
#include "interface.pb.h"
#include "tools/devserver/LostReplies.h"
#include "net/PushDispatch.h"
#include "state/NewDays.h"

namespace game::test {
namespace {

using cashout::EarningOnlineApplyClientReq;
using cashout::EarningOnlineApplyPtr;
using cashout::EarningOnlineAuditStatus;
using cashout::EarningOnlineChannelType;
using cashout::EarningOnlineMgr;

// Drives the manager through real requests against the devserver and records the two application
// events it raises. Requests end in a callback, so a test stores the answer in an optional or a
// flag and lets RunUntil pump until it is set; only then are balance, stage counts and lists
// compared. A test sets the server's state first, then starts the event, since the manager reads
// that state while starting.
class CashoutMgrTest : public CashoutTest {
protected:
    void SetUp() override {
        CashoutTest::SetUp();
        // Both listeners are added after the fixture's own set-up, so nothing raised during that
        // ends up in the two lists.
        EventCenter::AddListener(EventNames::EarningOnlineRefreshUI, {this, &CashoutMgrTest::OnRefresh}, this);
        EventCenter::AddListener(EventNames::EarningOnlineApplySucc, {this, &CashoutMgrTest::OnApply}, this);
    }
    // A refresh raised without a record is kept as -1, which stays distinct from the 0 of a blank
    // application; the tests rely on telling the two apart.
    void OnRefresh(const EarningOnlineApplyPtr& record) { refreshes_.push_back(record ? record->applyID : -1); }
    void OnApply(const EarningOnlineApplyPtr& record) { applied_.push_back(record); }

    // Submits the withdrawal and waits for its callback.
    bool Withdraw(EarningOnlineApplyClientReq req) {
        // The optional separates "not answered yet" from an answer of false. If the wait ends
        // without an answer, the helper returns false, the same as a refusal.
        std::optional<bool> answer;
        cashout_->RequestWithdraw(std::move(req), [&](bool ok) { answer = ok; });
        RunUntil([&] { return answer.has_value(); });
        return answer.value_or(false);
    }
    // Builds a stage withdrawal: the first constructor argument is what ApplyType() returns, 0
    // here and 2 for the wheel's prize. The caller passes the amount that belongs to the stage, 5
    // for stage 1 and 10 for stage 2 in these tests.
    EarningOnlineApplyClientReq Bank(int stage, std::int64_t amount) {
        EarningOnlineApplyClientReq req(0, amount, stage, 0);
        req.SetChannel("A", EarningOnlineChannelType::Bank);
        req.SetAccount(kAccountNumber, kAccountName);
        return req;
    }
    std::vector<EarningOnlineApplyPtr> ApplyList() {
        std::optional<std::vector<EarningOnlineApplyPtr>> got;
        // A null list is stored as an empty vector, so the wait ends in either case; callers of
        // this helper can't tell the two apart. The copied entries are shared pointers, so a later
        // change to an application shows through them.
        cashout_->GetApplyList([&](const std::vector<EarningOnlineApplyPtr>* list) { got = list ? *list : std::vector<EarningOnlineApplyPtr>{}; });
        RunUntil([&] { return got.has_value(); });
        return *got;
    }

    std::vector<int> refreshes_;
    // Holds the records themselves and not their ids, so that a test can check that the event
    // carried the very object from the list.
    std::vector<EarningOnlineApplyPtr> applied_;
};

TEST_F(CashoutMgrTest, AWaitingEventStartsASecondAfterItsStartTime) {
    PublishTables(CashoutTables());
    ASSERT_EQ(PostDev("/dev/cashout/state", CashoutState().dump()), 200);
    ServeRows({{.id = "earningOnline", .location = "1", .status = 5, .startTime = 10}});
    // The row's startTime of 10 counts seconds from now, so the same moment is worked out here on
    // the local clock, before loading begins.
    const std::int64_t start = NewDays::LocalTimeStamp() + 10;
    Load();
    for (int i = 0; i < 30; ++i) engine().RunFrame();
    EXPECT_EQ(Calls(EarningOnlineMgr::ApplyListCommand), 0) << "nothing but the countdown while waiting";
    EXPECT_FALSE(cashout_->HasEntranceNotice()) << "no red point while waiting";
    // Loading may already have raised status events; clearing them means that the one found below
    // belongs to the start.
    statusEvents_.clear();
    RunUntil([&] { return Calls(EarningOnlineMgr::ApplyListCommand) > 0; }, 30 * 60);
    const std::int64_t now = NewDays::LocalTimeStamp();
    // The start is strictly after the start time and at most two seconds late. With start at 1000,
    // a reading of 1001 or 1002 passes, while 1000 and 1003 fail.
    EXPECT_GT(now, start);
    EXPECT_LE(now, start + 2) << "tested once a second";
    EXPECT_NE(std::find(statusEvents_.begin(), statusEvents_.end(), "earningOnline"), statusEvents_.end());
    // The apply list call goes out before the configuration is known to be back, so the quota
    // count is read only after this flag.
    RunUntil([&] { return cashout_->IsEarningCfgBack; });
    EXPECT_EQ(cashout_->QuotaCount(), 2);
}

TEST_F(CashoutMgrTest, TheInfoReplyFillsBalanceCountsInvitationsAndTheWaitingPrize) {
    nlohmann::json state = CashoutState(1234);
    state["lotteryReward"] = {{"type", "thb"}, {"num", 5}};
    state["rewardedInfo"]["Invites"] = Rows::array({{{"Stage", 1}, {"IsReward", false}}});
    // With none of the player's own applications used, stage 1 can be refused only for its price,
    // its island or the all-players count.
    state["stages"][0]["num"] = 0;
    StartEvent(state);
    EXPECT_TRUE(cashout_->IsEarningDataBack);
    EXPECT_EQ(EarningOnlineMgr::THBNum(), 1234);
    EXPECT_TRUE(cashout_->IsInviteDataBack());
    // The one invitation in the state has IsReward false: a friend's reward not yet collected is
    // what turns this flag on.
    EXPECT_TRUE(cashout_->EarningOnlineInviteInfo.HasSuccessReward);
    EXPECT_TRUE(cashout_->EarningOnlineLotteryInfo.CanWithdrawCache);
    EXPECT_EQ(cashout_->GetQuotaDataByStage(1)->Claim(), 0);
    EXPECT_TRUE(cashout_->GetQuotaDataByStage(1)->CanExchange()) << "1234 coins, island 5";
    EXPECT_EQ(cashout_->GetQuotaDataByStage(2)->ClaimAllPlayers(), 3);
    EXPECT_FALSE(cashout_->GetQuotaDataByStage(2)->CanExchange()) << "all players' limit reached";

    // A failed info call still answers and keeps what came before.
    ASSERT_EQ(PostDev("/dev/cashout/state", "{}"), 200);
    server_->Inject("POST", api_->Root() + "gateway/rpc", devserver::Fault::Status(500), 2);
    bool answered = false;
    // This callback has no argument: it tells that the request is over, not that it worked. The
    // unchanged balance below is what shows that the failure overwrote nothing.
    cashout_->RequestEarningData([&] { answered = true; });
    RunUntil([&] { return answered; });
    EXPECT_EQ(EarningOnlineMgr::THBNum(), 1234);
}

TEST_F(CashoutMgrTest, ABankWithdrawalCountsTipsAndOpensTheShareWindow) {
    StartEvent();
    ASSERT_EQ(ApplyList().size(), 0u);
    EXPECT_TRUE(Withdraw(Bank(1, 5)));
    EXPECT_EQ(EarningOnlineMgr::THBNum(), 500);
    EXPECT_EQ(cashout_->GetQuotaDataByStage(1)->Claim(), 1);
    EXPECT_TRUE(TipShown("EarningOnline.Recharge.applySucc"));
    // The window opens on its own time after the withdrawal's callback, so it is waited for. The
    // phone window is checked afterwards, when it would have had its chance to open.
    RunUntil([&] { return OpenAttempts("UIEarningOnlineShare") == 1; });
    EXPECT_EQ(OpenAttempts("UIEarningOnlineWithdrawPhoneConfirm"), 0);
    EXPECT_EQ(std::count(refreshes_.begin(), refreshes_.end(), 0), 1) << "the application the request named (a blank one)";
    EXPECT_TRUE(cashout_->CachedApplies().empty()) << "the next list asks the server";
    // Two asks while the cache is empty: both get the one list, once.
    std::vector<std::size_t> sizes;
    // No frame runs between the two asks, so the second one arrives while the first still waits
    // for the server. Each callback must be kept and answered with the same single application.
    for (int i = 0; i < 2; ++i)
        cashout_->GetApplyList([&](const std::vector<EarningOnlineApplyPtr>* got) { sizes.push_back(got ? got->size() : 0); });
    RunUntil([&] { return sizes.size() == 2; });
    EXPECT_EQ(sizes, (std::vector<std::size_t>{1, 1}));
    // This list is kept to the end of the test: the push and the share reward below must change
    // these same objects.
    const auto list = ApplyList();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0]->auditStatus, EarningOnlineAuditStatus::Init);

    // The audit push changes the cached application; one for an unknown id changes nothing.
    ASSERT_EQ(PostDev("/dev/cashout/audit", R"({"id": 1, "AuditStatus": 1})"), 200);
    // The push is handed to the dispatcher directly and the checks follow without a wait, so its
    // handler has to be done when Dispatch returns. The unknown id goes first, while applied_ is
    // still empty.
    PushDispatch::Dispatch(Json::parse(R"({"msgType": "earningOnlineChange", "id": 99, "AuditStatus": 2})"));
    EXPECT_TRUE(applied_.empty());
    EXPECT_EQ(list[0]->auditStatus, EarningOnlineAuditStatus::Init);
    // Emptied so that the notice found below can come only from the push for id 1.
    log_.clear();
    PushDispatch::Dispatch(Json::parse(R"({"msgType": "earningOnlineChange", "id": 1, "AuditStatus": 1})"));
    ASSERT_EQ(applied_.size(), 1u);
    // Compares pointers, not contents: the push updates the cached object in place, and whoever
    // already holds the list sees the new status.
    EXPECT_EQ(applied_[0], list[0]);
    EXPECT_EQ(list[0]->auditStatus, EarningOnlineAuditStatus::Success);
    EXPECT_TRUE(cashout_->HasShareNotice());
    EXPECT_NE(std::find(log_.begin(), log_.end(), "notice:earningOnline"), log_.end());
    EXPECT_EQ(DevState()["applies"][0]["AuditStatus"], 1);

    // Sharing the paid application pays once and clears the share mark.
    std::optional<bool> shared;
    // RequestInviteReward returns a coroutine, which runs only once started. Sharing a paid
    // application names the application (1) and leaves the stage 0; an invitation reward does the
    // reverse, as in 7 and 0 further down.
    CoroutineProxy::Start(cashout_->RequestInviteReward(cashout::EarningOnlineRewardType::WithdrawSuccess, 0, 1,
                                                        [&](bool ok, const pb::EarningOnlineRewardRpcRsp*) { shared = ok; }));
    RunUntil([&] { return shared.has_value(); });
    EXPECT_TRUE(*shared);
    EXPECT_FALSE(list[0]->CanShare());
    EXPECT_FALSE(cashout_->HasShareNotice());
}

TEST_F(CashoutMgrTest, TheDayLimitRefusalMarksTheStageFullAndStillAnswersTrue) {
    nlohmann::json state = CashoutState(5000);
    // One application today against a limit of 3 leaves the stage open on the client, so the
    // withdrawal is really sent.
    state["stages"][1]["todayTotal"] = 1;
    StartEvent(state);
    auto stage = cashout_->GetQuotaDataByStage(2);
    EXPECT_EQ(stage->ClaimAllPlayers(), 1);
    // The server's count now moves to the limit without the client being told. The client still
    // believes in 1 of 3, and the refusal has to come from the server.
    state["stages"][1]["todayTotal"] = 3;
    ASSERT_EQ(PostDev("/dev/cashout/state", state.dump()), 200);
    ApplyList();
    // True here means that the form may close, not that an application was filed; the unchanged
    // balance and the absent success tip below show the difference.
    EXPECT_TRUE(Withdraw(Bank(2, 10)));
    EXPECT_EQ(stage->ClaimAllPlayers(), stage->LimitAllPlayers);
    EXPECT_FALSE(stage->CanExchange());
    EXPECT_EQ(refreshes_, (std::vector<int>{-1})) << "raised without a record; the balance did not change";
    EXPECT_TRUE(cashout_->CachedApplies().empty());
    EXPECT_EQ(EarningOnlineMgr::THBNum(), 5000);
    EXPECT_FALSE(TipShown("EarningOnline.Recharge.applySucc"));

    // A new day forgets all players' count while the event is active.
    refreshes_.clear();
    // A full day ahead crosses midnight whatever the hour at which the test runs.
    Advance(24 * 3600);
    EXPECT_EQ(stage->ClaimAllPlayers(), 0);
    EXPECT_FALSE(refreshes_.empty());
}

TEST_F(CashoutMgrTest, APhoneWithdrawalOpensTheCardWindowWithoutATipAndLogsNoSecret) {
    nlohmann::json state = CashoutState(5000);
    // Stage 2 comes from the fixture with its all-players count at the limit, as the info test
    // shows; with 0 it can be taken.
    state["stages"][1]["todayTotal"] = 0;
    StartEvent(state);
    // A phone withdrawal is sent without SetAccount: only the channel is filled in.
    EarningOnlineApplyClientReq req(0, 10, 2, 0);
    req.SetChannel("X", EarningOnlineChannelType::Phone);
    EXPECT_TRUE(Withdraw(req));
    RunUntil([&] { return OpenAttempts("UIEarningOnlineWithdrawPhoneConfirm") == 1; });
    EXPECT_FALSE(TipShown("EarningOnline.Recharge.applySucc"));
    EXPECT_EQ(OpenAttempts("UIEarningOnlineShare"), 0);

    // A bank withdrawal follows so that the account number and the name also pass through the code
    // before the tear-down searches the log.
    EXPECT_TRUE(Withdraw(Bank(1, 5)));
    const auto list = ApplyList();
    ASSERT_EQ(list.size(), 2u);
    // The fixture's tear-down checks that the card, the account and the name stay out
    // of every log line; the messages themselves are logged.
    EXPECT_GT(LoggedAnywhere("EarningOnlineApply"), 0);
}

// The server files the application (and spends its price or the waiting prize) but its
// reply is lost, with no repeat told apart: the form is not left inviting a second one,
// and the balance, the stage counts, the prize and the applications are the server's.
TEST_F(CashoutMgrTest, AWithdrawalWhoseReplyIsLostIsFiledOnceAndTheEventShowsTheServersState) {
    SetTexts({"Common.badNetworks0", "Common.badNetworks1", "Common.badNetworks2"});
    nlohmann::json state = CashoutState(1000);
    StartEvent(state);
    ShownTips tips;
    for (const bool prize : {false, true}) {
        for (devserver::LostReply fault : devserver::kLostReplies) {
            SCOPED_TRACE(std::string(devserver::Name(fault)) + (prize ? ", the wheel prize" : ", a stage"));
            // Each pass posts the whole state again, because a prize pass uses up the waiting
            // prize. It also restores the 1000 coins and leaves no earlier application, which is
            // why exactly one is expected every time.
            state["lotteryReward"] = {{"type", "thb"}, {"num", 5}};
            ASSERT_EQ(PostDev("/dev/cashout/state", state.dump()), 200);
            bool in = false;
            cashout_->RequestEarningData([&] { in = true; });
            RunUntil([&] { return in; });
            ASSERT_TRUE(cashout_->EarningOnlineLotteryInfo.CanWithdrawCache);
            // The call counter runs on across the passes, so only its growth within this pass is
            // compared.
            const int before = Calls(EarningOnlineMgr::ApplyCommand);
            tips.clear();
            // Armed only after the info request above has been answered: both travel through
            // gateway/rpc, and that one would otherwise lose its reply instead of the withdrawal.
            devserver::LoseNextReply(*api_, "gateway/rpc", fault);
            // The prize belongs to no stage, so its stage is 0 and its type 2; a stage withdrawal
            // has type 0 and its stage number.
            EarningOnlineApplyClientReq req = prize ? EarningOnlineApplyClientReq(2, 5, 0, 0) : Bank(1, 5);
            if (prize) {
                req.SetChannel("A", EarningOnlineChannelType::Bank);
                req.SetAccount(kAccountNumber, kAccountName);
            }
            EXPECT_TRUE(Withdraw(req)) << "the windows close: their Confirm would file a second application";
            EXPECT_EQ(Calls(EarningOnlineMgr::ApplyCommand), before + 1) << "one tap, one application";
            const nlohmann::json server = DevState();
            ASSERT_EQ(server["applies"].size(), 1u);
            EXPECT_EQ(EarningOnlineMgr::THBNum(), server["coin"].get<std::int64_t>());
            EXPECT_EQ(cashout_->GetQuotaDataByStage(1)->Claim(), server["stages"][0].value("num", 0));
            EXPECT_EQ(cashout_->EarningOnlineLotteryInfo.CanWithdrawCache, server.contains("lotteryReward"))
                << "the prize waits until it is cashed out";
            // Pins the value itself: a stage withdrawal leaves the prize waiting and a prize
            // withdrawal clears it. The comparison above would also hold if client and server were
            // wrong together.
            EXPECT_EQ(cashout_->EarningOnlineLotteryInfo.CanWithdrawCache, !prize);
            EXPECT_EQ(cashout_->CachedApplies().size(), 1u) << "the application is read back";
            EXPECT_TRUE(OneReadableTip(tips.messages()));
            // Back on before the next pass, whose info request comes before its own fault is
            // armed.
            api_->SetDeduplication(true);
        }
    }
}

TEST_F(CashoutMgrTest, WheelSpinsPrizesAndTheWaitingPrize) {
    nlohmann::json state = CashoutState(1000);
    // The spins below land on these rows in order: first slot 1, then slot 4.
    state["wheel"] = Rows::array({{{"case", 1}, {"reward", Rows::array({{{"type", "redCoin"}, {"num", 50}}})}},
                                  {{"case", 4}, {"reward", Rows::array({{{"type", "thb"}, {"num", 1}}})}}});
    StartEvent(state);
    EXPECT_TRUE(cashout_->HasEnoughCoinForWheel());
    // Returns the slot with its prize. A refused spin also calls back, with slot -1 and a null
    // prize, so the wait ends in that case too.
    auto spin = [&] {
        std::optional<std::pair<int, std::shared_ptr<const pb::CommonRewardData>>> got;
        cashout_->RequestWheel([&](int slot, std::shared_ptr<const pb::CommonRewardData> prize) { got.emplace(slot, prize); });
        RunUntil([&] { return got.has_value(); });
        return *got;
    };
    auto first = spin();
    EXPECT_EQ(first.first, 1);
    // 1000 less the cost of 100 is 900; the 50 red coins won are not in this balance yet.
    EXPECT_EQ(EarningOnlineMgr::THBNum(), 900) << "red coins come with the presentation; the cost shows now";
    auto second = spin();
    EXPECT_EQ(second.first, 4);
    ASSERT_NE(second.second, nullptr);
    EXPECT_EQ(EarningOnlineMgr::THBNum(), DevState()["coin"].get<std::int64_t>()) << "any other prize: the reply's balance";

    // The money prize waits: the next spin is refused and sends the player to cash it out.
    auto third = spin();
    EXPECT_EQ(third.first, -1);
    EXPECT_EQ(third.second, nullptr);
    RunUntil([&] { return OpenAttempts("UIEarningOnlineWithdrawCash") == 1; });
    EXPECT_EQ(OpenAttempts("UIEarningOnlineWithdrawPhone"), 0);
    // The flag goes off once the player has been sent to the cash window, although nothing has
    // been withdrawn yet.
    EXPECT_FALSE(cashout_->EarningOnlineLotteryInfo.CanWithdrawCache);

    // One coin short of the 100 that a spin costs.
    cashout::EarningOnlineMgr::SetTHBNum(99);
    EXPECT_FALSE(cashout_->HasEnoughCoinForWheel());
}

TEST_F(CashoutMgrTest, APhoneCardPrizeGoesToThePhoneWindow) {
    StartEvent();
    // The prize is handed over without a spin. Its type alone picks the window: phoneCard leads to
    // the phone window, where the thb prize of the wheel test led to the cash window.
    cashout_->RequestForLotteryCache(std::make_shared<RewardDetailData>("phoneCard", 10, 10, 0));
    RunUntil([&] { return OpenAttempts("UIEarningOnlineWithdrawPhone") == 1; });
    EXPECT_EQ(OpenAttempts("UIEarningOnlineWithdrawCash"), 0);
}

TEST_F(CashoutMgrTest, AnInvitationRewardShowsAndTellsWhetherEveryStageIsClaimed) {
    nlohmann::json state = CashoutState();
    Rows invites = Rows::array();
    // Stages 1 to 6 are already claimed and 7 is not, so claiming 7 completes the ladder and the
    // event must carry true.
    for (int stage = 1; stage <= 7; ++stage) invites.push_back({{"Stage", stage}, {"IsReward", stage != 7}});
    state["rewardedInfo"]["Invites"] = invites;
    state["rewards"] = {{"2", Rows::array({{{"type", "money"}, {"num", 5}}})}};
    StartEvent(state);
    std::vector<bool> fresh;
    // Added before the request starts, as the event is raised in the course of it.
    EventCenter::AddListener(EventNames::FreshEarningOnlineInviteItems, [&](const bool& all) { fresh.push_back(all); }, this);
    std::optional<bool> ok;
    CoroutineProxy::Start(cashout_->RequestInviteReward(cashout::EarningOnlineRewardType::InviteSuccess, 7, 0,
                                                        [&](bool good, const pb::EarningOnlineRewardRpcRsp*) { ok = good; }));
    RunUntil([&] { return ok.has_value(); });
    EXPECT_TRUE(*ok);
    // The event is waited for separately: the request's callback alone does not show that it has
    // been raised.
    RunUntil([&] { return !fresh.empty(); });
    EXPECT_EQ(fresh, std::vector<bool>{true});
    EXPECT_EQ(cashout_->EarningOnlineInviteInfo.InviteSuccTimes, 1);
}

TEST_F(CashoutMgrTest, TheEntrancesRedPointFollowsTheDaysLooks) {
    StartEvent();
    EXPECT_TRUE(cashout_->HasEntranceNotice()) << "neither page looked at today";
    // Both pages are recorded as looked at before the red point is checked again.
    mgr_->RecordCheckDetailTimestamp(EarningOnlineMgr::WithdrawPageId);
    mgr_->RecordCheckDetailTimestamp(EarningOnlineMgr::LotteryPageId);
    EXPECT_FALSE(cashout_->HasEntranceNotice());
    EXPECT_EQ(cashout_->GetCurEffectTarget(), nullptr) << "no cash-out window open";
}

}  // namespace
}  // namespace game::test
