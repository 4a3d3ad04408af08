// The order missions' manager against the devserver: the batch and order statuses, the
// claims and the final reward, the paid skip, the trade hand-ons and pushes, and the
// message order, also with a repeated id.

#include <gtest/gtest.h>

#include "features/events/ordermission/tests/OrderFixture.h"
#include "features/reward/RewardDetailData.h"
#include "net/ReadBacks.h"
#include "tools/devserver/LostReplies.h"

namespace game::test {
namespace {

using ordermission::IndentMissionBatchData;
using ordermission::IndentMissionData;
using ordermission::IndentMissionMsgData;
using BS = IndentMissionBatchData::Status;
using MS = IndentMissionData::Status;

class IndentMissionMgrTest : public OrderTest {};

// Carries a test's nlohmann value over to the Json that the data classes take, by printing and
// parsing it again.
Json Batch(nlohmann::json data) { return Json::parse(data.dump()); }

// The stock is 0 for every kind, so an unclaimed order stays short. The "no batch left" row also
// has a countdown and an open order, which pins Done as stronger than both Waiting and Collecting.
TEST(IndentMissionBatch, StatusByBatchesLeftCountdownAndOrders) {
    auto none = [](std::int32_t) { return 0; };
    nlohmann::json claimed = Order(1, 1, 1);
    claimed["status"] = 2;
    struct Case {
        const char* name;
        nlohmann::json data;
        BS expected;
    } cases[] = {
        {"no orders, batches left, no countdown", {{"remainNum", 2}, {"cdTime", 0}}, BS::Reach},
        {"no batch left", {{"remainNum", 0}, {"cdTime", 600}, {"reward", {{"simple", {Order(1, 1, 1)}}}}}, BS::Done},
        {"counting down", {{"remainNum", 1}, {"cdTime", 600}}, BS::Waiting},
        {"an order short", {{"remainNum", 1}, {"reward", {{"simple", {Order(1, 1, 1)}}}}}, BS::Collecting},
        {"every order claimed", {{"remainNum", 1}, {"reward", {{"simple", {claimed}}}}}, BS::Reach},
    };
    for (const Case& c : cases) {
        const IndentMissionBatchData batch(Batch(c.data), none, 1000);
        EXPECT_EQ(batch.BatchStatus, c.expected) << c.name;
    }
    // With no orders the progress would be 0 divided by 0; the expected values are a plain 0 and
    // "0/0", while the batch itself counts as claimable.
    const IndentMissionBatchData empty(Batch({{"remainNum", 2}}), none, 1000);
    EXPECT_TRUE(empty.HasAnyReward()) << "claimable at once";
    EXPECT_EQ(empty.FloatMissionSchedule(), 0.0f);
    EXPECT_EQ(empty.StringMissionSchedule(), "0/0");
    EXPECT_EQ(empty.FloatCountdownSchedule(1000), 1.0f) << "no countdown: nothing left to wait";
    // A countdown of 600 taken at 1000 ends at 1600. At 1200 that leaves 400, so 2400 - 400 = 2000
    // of the 2400 have passed.
    const IndentMissionBatchData waiting(Batch({{"remainNum", 1}, {"cdTime", 600}, {"totalTime", 2400}}), none, 1000);
    EXPECT_FALSE(waiting.HasAnyReward());
    EXPECT_EQ(waiting.Countdown(1200), 400);
    EXPECT_FLOAT_EQ(waiting.FloatCountdownSchedule(1200), 2000.0f / 2400.0f);
}

// Only kind 2 is in stock, with 3. An order of 7 lacks 4, which at 15 each costs 60; an order of 2
// is covered, and the surplus must not make the price negative.
TEST(IndentMissionOrder, ThePayPriceIsTheUnitPriceTimesTheFruitMissing) {
    auto stock = [](std::int32_t kind) { return kind == 2 ? 3 : 0; };
    const IndentMissionData order(Batch(Order(5, 2, 7)), stock);
    EXPECT_EQ(order.MissionStatus, MS::Collecting);
    EXPECT_EQ(order.StringSchedule(stock), "3/7");
    EXPECT_EQ(order.PayPrice(15, stock), 15 * (7 - 3));
    const IndentMissionData enough(Batch(Order(6, 2, 2)), stock);
    EXPECT_EQ(enough.MissionStatus, MS::Reach);
    EXPECT_EQ(enough.PayPrice(15, stock), 0);
}

// The same id compares equal pairwise; a list holding it twice still comes out newest
// first, which a sort by that pairwise order would not promise.
TEST(IndentMissionMsgOrder, ARepeatedIdStillSortsTheListByTime) {
    // All three are gifts, so creation time alone decides. The message made at 7 has another id
    // and falls between the two that share id 1, at 9 and 5.
    const Json reply = Json::parse(R"({"ret": 0, "data": [
        {"msgID": 1, "msgType": 1, "createTime": 5}, {"msgID": 1, "msgType": 1, "createTime": 9},
        {"msgID": 2, "msgType": 1, "createTime": 7}]})");
    std::vector<IndentMissionMsgData> list;
    ASSERT_TRUE(IndentMissionMsgData::ParseList(reply, list));
    std::vector<std::int64_t> times;
    for (const auto& msg : list) times.push_back(msg._createTimestamp);
    EXPECT_EQ(times, (std::vector<std::int64_t>{9, 7, 5}));
    // These are the two messages with id 1: Sort puts neither first although their times differ.
    EXPECT_FALSE(IndentMissionMsgData::Sort(list[0], list[2]));
    EXPECT_FALSE(IndentMissionMsgData::Sort(list[2], list[0]));
}

// Order 11 needs 2 of kind 1 and has them; order 12 needs 3 of kind 2 and has 1. One claimable
// order is enough for the notice, while the batch is still collecting.
TEST_F(IndentMissionMgrTest, TheListBuildsTheBatchStockAndTradeRecord) {
    StartOrders(FruitState({{Order(11, 1, 2), Order(12, 2, 3)}}, {2, 1, 0}));
    EXPECT_EQ(mgr_->Status(), BS::Collecting);
    EXPECT_EQ(mgr_->PropKindCount(), 3);
    EXPECT_EQ(mgr_->GetPropNum(1), 2);
    EXPECT_EQ(mgr_->GetPropNum(9), 0);
    EXPECT_EQ(StatusOf(11), MS::Reach);
    EXPECT_EQ(StatusOf(12), MS::Collecting);
    EXPECT_EQ(mgr_->GetDataByIndex(5).MissionId, 0) << "the empty order";
    EXPECT_EQ(mgr_->tradeData.tradeCountDict.at(1002), 1);
    EXPECT_TRUE(mgr_->IsShowNotice());
    // The hub is asked by source and must give the manager's own count.
    EXPECT_EQ(TradeSystemMgr::GetPropNum(TradeSource::IndentMission, 1, false), 2);
    // Cached until forced.
    Run(mgr_->RequestData(false));
    EXPECT_EQ(Calls("fruit/list"), 1);
    EventCenter::Invoke(EventNames::NewIsland);
    EXPECT_FALSE(mgr_->IsDataBack);
}

// With 2 of the 5 fruit held, the claim ends on the client: the callback still hears false, and no
// request is logged.
TEST_F(IndentMissionMgrTest, AClaimNotInReachSendsNothing) {
    StartOrders(FruitState({{Order(11, 1, 5)}}, {2}));
    EXPECT_EQ(Claim(11), 0);
    EXPECT_EQ(Calls("fruit/simpleReward"), 0);
}

// Three fruit cover either order of 2 but not both: claiming the first leaves 1, so the second
// must lose its claimable status without a new list.
TEST_F(IndentMissionMgrTest, TwoOrdersOfOneFruitAClaimTurnsTheOtherBackToCollecting) {
    StartOrders(FruitState({{Order(11, 1, 2), Order(12, 1, 2)}}, {3}));
    EXPECT_EQ(StatusOf(11), MS::Reach);
    EXPECT_EQ(StatusOf(12), MS::Reach);
    EXPECT_EQ(Claim(11), 1);
    EXPECT_EQ(StatusOf(11), MS::Done);
    EXPECT_EQ(mgr_->GetPropNum(1), 1);
    EXPECT_EQ(StatusOf(12), MS::Collecting);
    // A claim the server refuses (it holds less than the client) reports false, changes nothing.
    nlohmann::json state = nlohmann::json::parse(GetDev("/dev/fruit/state"));
    // Only the server's stock drops to 0; the client still counts 1.
    state["stock"][0]["num"] = 0;
    ASSERT_EQ(PostDev("/dev/fruit/state", state.dump()), 200);
    // The displayed reward raises the client's count from 1 to 2 with no request. Order 12 thus
    // passes the client's own check, and the claim gets as far as the server's refusal.
    mgr_->OnIndentPropRewardDisplay(std::make_shared<RewardDetailData>("fruit", 1, 1, 1).get());
    ASSERT_EQ(StatusOf(12), MS::Reach);
    EXPECT_EQ(Claim(12), 0);
    // One call is the first claim and one the refused claim, which did reach the server.
    EXPECT_EQ(Calls("fruit/simpleReward"), 2);
    EXPECT_EQ(StatusOf(12), MS::Reach);
    EXPECT_EQ(mgr_->GetPropNum(1), 2);
}

// The server may have made the claim: the callback lets the claim's window close rather
// than offer it again, and the orders and fruit are the server's, read back.
TEST_F(IndentMissionMgrTest, AClaimWhoseReplyIsLostIsNotOfferedAgainAndTheOrdersAreReadBack) {
    // Each round uses up one order and one fruit, so the five here must cover every kind of lost
    // reply the loop goes through.
    StartOrders(FruitState({{Order(11, 1, 1), Order(12, 1, 1), Order(13, 1, 1), Order(14, 1, 1), Order(15, 1, 1)}},
                           {5}));
    int id = 10;
    for (devserver::LostReply fault : devserver::kLostReplies) {
        SCOPED_TRACE(devserver::Name(fault));
        ++id;
        ASSERT_EQ(StatusOf(id), MS::Reach);
        // Counts are taken anew in each round because the devserver's log keeps growing.
        const int claims = Calls("fruit/simpleReward");
        const int lists = Calls("fruit/list");
        devserver::LoseNextReply(*api_, "fruit/simpleReward", fault);
        EXPECT_EQ(Claim(id), 1);
        // Claim returns once the callback has answered, and the read-back may still be running
        // then.
        RunUntil([] { return !ReadBacks::Running(); });
        EXPECT_EQ(Calls("fruit/simpleReward"), claims + 1);
        EXPECT_EQ(Calls("fruit/list"), lists + 1);
        EXPECT_EQ(StatusOf(id), MS::Done) << "the server's claim, read back";
        // Ids start at 11 with 5 fruit: after order 11 there are 4 left, after order 12 there are
        // 3.
        EXPECT_EQ(mgr_->GetPropNum(1), 15 - id);
        // Puts deduplication on again before the next round claims.
        api_->SetDeduplication(true);
    }
}

// The second batch asks for kind 2, of which there is none, so once the wait is skipped it must
// show Collecting and not Reach.
TEST_F(IndentMissionMgrTest, FillAllClaimTheFinalRewardThenSkipTheWait) {
    StartOrders(FruitState({{Order(11, 1, 1)}, {Order(21, 2, 1)}}, {1, 0}));
    mgr_->RequestBatchReward();
    // Thirty frames give an unwanted request time to appear before the count is checked.
    for (int i = 0; i < 30; ++i) engine().RunFrame();
    EXPECT_EQ(Calls("fruit/finalReward"), 0) << "not claimable yet";
    EXPECT_EQ(Claim(11), 1);
    // The status is worked out for the time passed in, so the check does not depend on when that
    // was last done.
    mgr_->Data.CalculateStatus(mgr_->Now());
    ASSERT_EQ(mgr_->Status(), BS::Reach);
    mgr_->RequestBatchReward();
    // Order 21 arriving shows that the second batch has replaced the first.
    RunUntil([&] { return mgr_->Data.ListMission.size() == 1 && mgr_->Data.ListMission[0].MissionId == 21; });
    // The new batch has an unfilled order, yet its countdown comes first and makes it Waiting.
    EXPECT_EQ(mgr_->Status(), BS::Waiting);
    EXPECT_EQ(mgr_->Data.RemainNum, 1);
    mgr_->RefreshBatch();
    RunUntil([&] { return Calls("fruit/refresh") == 1 && mgr_->Data.Countdown(mgr_->Now()) < 1; });
    mgr_->Data.CalculateStatus(mgr_->Now());
    EXPECT_EQ(mgr_->Status(), BS::Collecting);
    // FruitState allows one skip by default, and this one used it.
    EXPECT_EQ(mgr_->Data.RemainNumRefreshLimit, 0);
}

// Calls the registered handler directly, in the hub's place, so the fruit moves on the client
// alone and no friend is needed.
TEST_F(IndentMissionMgrTest, TradeHandOnsMoveTheFruit) {
    StartOrders(FruitState({{Order(11, 1, 2), Order(12, 2, 1)}}, {2, 0}));
    ITradeSourceHandler* hub = TradeSystemMgr::Handler(TradeSource::IndentMission);
    ASSERT_NE(hub, nullptr);
    int changes = 0;
    EventCenter::AddListener(EventNames::OnIndentMissionNumChange, [&changes] { ++changes; }, this);
    // An exchange asked: the fruit is held by the trade, the order falls back.
    hub->OnExchangeRequested(nullptr, 1);
    EXPECT_EQ(mgr_->GetPropNum(1), 1);
    EXPECT_EQ(StatusOf(11), MS::Collecting);
    EXPECT_EQ(changes, 1);
    // Refused by the friend (pushed): the fruit returns and the order is claimable again.
    hub->OnReceiveTradeStateChange(2, nullptr, 2, 1);
    // State 2 is Refuse. Only the player's own kind 1 comes back, 1 + 1 = 2; the friend's kind 2
    // was never received and is not added.
    EXPECT_EQ(mgr_->GetPropNum(1), 2);
    EXPECT_EQ(StatusOf(11), MS::Reach);
    EXPECT_TRUE(mgr_->HasNewMsg());
    // Withdrawn by the player: it returns too.
    hub->OnExchangeRequested(nullptr, 1);
    // TradeSend marks the player's own request, so false here means withdrawing it, and the held
    // fruit goes from 1 back to 2.
    hub->OnExchangeAnswered(TradeInfo(1, nullptr, FriendTradeType::TradeSend, 2, TradeSource::IndentMission, 0), false);
    EXPECT_EQ(mgr_->GetPropNum(1), 2);
    // A friend's request accepted: one of mine for one of his.
    hub->OnExchangeAnswered(TradeInfo(1, nullptr, FriendTradeType::TradeRecv, 2, TradeSource::IndentMission, 0), true);
    // Accepting a TradeRecv request pays one of kind 1, 2 - 1 = 1, and brings one of kind 2, 0 + 1
    // = 1, which fills order 12.
    EXPECT_EQ(mgr_->GetPropNum(1), 1);
    EXPECT_EQ(mgr_->GetPropNum(2), 1);
    EXPECT_EQ(StatusOf(12), MS::Reach);
    // Kind 2 started at 0, so the one now held can only have come from the friend.
    EXPECT_TRUE(mgr_->IsAllFriendSendProp(2));
    // The stock never goes below 0.
    for (int i = 0; i < 3; ++i) hub->OnGiftSent(nullptr, 1);
    // One fruit was left for three gifts: the first takes it to 0 and the other two must leave it
    // there.
    EXPECT_EQ(mgr_->GetPropNum(1), 0);
}

// The event is listed but its orders are never requested, so there is no stock to change. A pushed
// gift is ignored altogether, while a pushed trade answer sets the message mark.
TEST_F(IndentMissionMgrTest, PushesBeforeTheFirstListOnlyMarkANewMessage) {
    ListEvent("fruit", 82);
    ITradeSourceHandler* hub = TradeSystemMgr::Handler(TradeSource::IndentMission);
    ASSERT_NE(hub, nullptr);
    hub->OnReceiveFriendSend(1002, 1);
    EXPECT_EQ(mgr_->GetPropNum(1), 0);
    EXPECT_FALSE(mgr_->HasNewMsg());
    hub->OnReceiveTradeStateChange(1, nullptr, 1, 2);
    EXPECT_TRUE(mgr_->HasNewMsg());
    // The pushes must not create stock entries either, not even for the kinds they name.
    EXPECT_EQ(mgr_->PropKindCount(), 0);
}

// One fruit of 5 is held, so nothing is claimable when the reward arrives. Its 4 set the gain flag
// and also fill the order, 1 + 4 = 5, which gives the notice two separate causes.
TEST_F(IndentMissionMgrTest, FruitFromARewardWithNothingClaimableLightsTheNotice) {
    StartOrders(FruitState({{Order(11, 1, 5)}}, {1}));
    EXPECT_FALSE(mgr_->IsShowNotice());
    mgr_->OnIndentPropRewardDisplay(std::make_shared<RewardDetailData>("fruit", 4, 4, 1).get());
    EXPECT_TRUE(mgr_->GainNotice());
    EXPECT_EQ(StatusOf(11), MS::Reach);
    EXPECT_TRUE(mgr_->IsShowNotice());
    mgr_->CleanGainNotice();
    EXPECT_TRUE(mgr_->IsShowNotice()) << "the order itself is claimable now";
}

TEST_F(IndentMissionMgrTest, MessagesOpenExchangesFirstEvenExpired) {
    // Times are set relative to now. Message 2 was created 7200 ago and valid for 3600, so it ran
    // out 3600 ago, yet it is unanswered and still counts as open.
    const std::int64_t now = NewDays::LocalTimeStamp();
    nlohmann::json state = FruitState({{Order(11, 1, 1)}}, {1});
    state["messages"] = nlohmann::json::array({
        {{"msgID", 1}, {"msgType", 1}, {"createTime", now - 100}, {"validTime", 600}, {"params", {1002, 501, 2}}},
        {{"msgID", 2}, {"msgType", 2}, {"createTime", now - 7200}, {"validTime", 3600}, {"params", {501, 1002, 1, 2, 0}}},
        {{"msgID", 3}, {"msgType", 2}, {"createTime", now - 50}, {"validTime", 3600}, {"params", {1003, 501, 3, 1, 1}}},
        {{"msgID", 4}, {"msgType", 2}, {"createTime", now - 60}, {"validTime", 7200}, {"params", {1003, 501, 3, 1, 0}}},
        {{"msgID", 5}, {"msgType", 1}, {"createTime", now - 10}, {"validTime", 600}, {"params", {1002}}},
    });
    StartOrders(state);
    std::vector<IndentMissionMsgData> list;
    bool called = false;
    Run(mgr_->RequestMessageList(false, [&](std::vector<IndentMissionMsgData> got) {
        list = std::move(got);
        called = true;
    }));
    ASSERT_TRUE(called);
    std::vector<int> ids;
    for (const auto& msg : list) ids.push_back(msg.MsgId);
    // Open exchanges by the later expiry (4 before the expired 2), then the rest newest first.
    EXPECT_EQ(ids, (std::vector<int>{4, 2, 5, 3, 1}));
    // Message 2 comes from 501, the player here, and message 4 from 1003; both are open, so only
    // the side differs in their keys.
    EXPECT_TRUE(list[1].IsSourceByMe());
    EXPECT_EQ(list[1].ContentKey(), "UI.IndentMission.MsgList.ExchangeFriending");
    EXPECT_EQ(list[0].ContentKey(), "UI.IndentMission.MsgList.ExchangeMeing");
    // Too short "params": kind 0, uid 0.
    EXPECT_EQ(list[2].SourcerPropId, 0);
    EXPECT_EQ(list[2].SourcerUid, 0);
    // A message never comes before itself, as a strict order demands.
    EXPECT_FALSE(IndentMissionMsgData::Sort(list[0], list[0]));
    const auto calls = nlohmann::json::parse(GetDev("/dev/fruit/calls"));
    EXPECT_EQ(calls.back()["form"]["modName"], "fruit");
}

// An answer to a fruit trade whose reply is lost may have moved fruit on the server: the
// hub hands the read-back to the order missions, which list again and count the fruit,
// and the orders, as the server holds them.
TEST_F(IndentMissionMgrTest, ATradeWhoseReplyIsLostReadsTheFruitBack) {
    // Order 11 needs both fruit of kind 1, and order 12 needs one of kind 2, so a single traded
    // fruit swaps their statuses.
    StartOrders(FruitState({{Order(11, 1, 2), Order(12, 2, 1)}}, {2, 0}));
    ASSERT_EQ(StatusOf(11), MS::Reach);
    ASSERT_EQ(StatusOf(12), MS::Collecting);
    // The server's stock goes from 2 and 0 to 1 and 1 in the first round, then to 0 and 2 in the
    // second; the expected statuses are the same after both.
    for (devserver::LostReply fault : {devserver::LostReply::HeldPastTimeout, devserver::LostReply::Garbage}) {
        SCOPED_TRACE(devserver::Name(fault));
        tips_.clear();
        // The server made the trade: a fruit 1 for a fruit 2.
        nlohmann::json state = nlohmann::json::parse(GetDev("/dev/fruit/state"));
        // The change is made on the server alone, so the client can learn of it only by listing
        // again.
        state["stock"][0]["num"] = state["stock"][0]["num"].get<int>() - 1;
        state["stock"][1]["num"] = state["stock"][1]["num"].get<int>() + 1;
        ASSERT_EQ(PostDev("/dev/fruit/state", state.dump()), 200);
        const int lists = Calls("fruit/list");
        const std::size_t answers = api_->Calls("tradeSystem/operate").size();
        devserver::LoseNextReply(*api_, "tradeSystem/operate", fault);
        // The trade names kinds 3 and 8, which are not in the stock, so the counts checked below
        // cannot come from applying this trade on the client.
        hub_->ChangTradeStatus(TradeInfo(3, nullptr, FriendTradeType::TradeRecv, 8, TradeSource::IndentMission, 41), true,
                               "fruit");
        // Runs beyond the time a held reply is kept back, so the request has failed and the
        // read-back has finished before the checks.
        engine().RunFor(devserver::kHeldSeconds + 5);
        // Exactly one more call: the answer is not sent again after its reply is lost, as that
        // could trade twice.
        EXPECT_EQ(api_->Calls("tradeSystem/operate").size(), answers + 1);
        EXPECT_EQ(Calls("fruit/list"), lists + 1);
        EXPECT_EQ(mgr_->GetPropNum(1), state["stock"][0]["num"].get<int>());
        EXPECT_EQ(mgr_->GetPropNum(2), state["stock"][1]["num"].get<int>());
        EXPECT_EQ(StatusOf(11), MS::Collecting) << "the order follows the fruit read back";
        EXPECT_EQ(StatusOf(12), MS::Reach);
        EXPECT_TRUE(OneReadableTip(tips_.messages()));
        api_->SetDeduplication(true);
    }
}

}  // namespace
}  // namespace game::test
