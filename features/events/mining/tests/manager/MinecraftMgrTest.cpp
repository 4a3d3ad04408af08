// The mining manager against the devserver: the info reply, the preload of rows, when
// digs are reported and how a failed or refused report is merged into the next, the
// finished map's countdown and new map, the exchange, the trade messages' order, the
// trade hub's hand-ons and the newcomer reward.

#include <gtest/gtest.h>

#include "features/activity/ActivityCenterMgr.h"
#include "features/events/mining/ActDataMinecraft.h"
#include "features/events/mining/MinecraftTradeSource.h"
#include "features/hud/JumpInfoHelper.h"
#include "features/events/mining/tests/MiningFixture.h"
#include "features/reward/RewardDataStageEventHandler.h"
#include "tools/devserver/LostReplies.h"
#include "interface.pb.h"
#include "table.pb.h"

namespace game::test {
namespace {

using mining::MinecraftData;
using mining::Position;

std::vector<std::string> Rows(int count, const std::string& row, const std::string& bottom = "#0 #0 #0") {
    std::vector<std::string> rows(static_cast<std::size_t>(count - 1), row);
    rows.push_back(bottom);
    return rows;
}

// A row of `n` cells of the same text.
std::string Cells(int n, const std::string& cell) {
    std::string out;
    for (int i = 0; i < n; ++i) out += (i ? " " : "") + cell;
    return out;
}

class MinecraftMgrTest : public MiningTest {};

TEST_F(MinecraftMgrTest, TheInfoReplySetsCountsBoardAndCounters) {
    StartMine(MineEvent(Rows(9, "n1 n1 n1")));
    EXPECT_EQ(mgr_->GetPropNum(MinecraftData::Shovel), 30);
    EXPECT_EQ(mgr_->GetPropNum(MinecraftData::Bomb), 2);
    EXPECT_EQ(mgr_->GetPropNum(MinecraftData::Firework), 2);
    EXPECT_EQ(mgr_->GetPropNum("unknown"), 0);
    EXPECT_EQ(mgr_->GetPieceNum(0), 1);
    EXPECT_EQ(mgr_->GetPieceNum(2), 0);
    EXPECT_EQ(mgr_->PieceKindCount(), 3);
    // The raw line is 1; the board never works above row 7.
    EXPECT_EQ(mgr_->Board().CalculateCurLine(), 1);
    EXPECT_EQ(mgr_->CurLine(), 7);
    EXPECT_EQ(mgr_->GetShowingData().size(), 21u);
    EXPECT_EQ(mgr_->MaxLine, 9);
    EXPECT_EQ(mgr_->FinalReward.RewardCount(), 2);
    EXPECT_TRUE(mgr_->HasNewbieReward);
    EXPECT_FALSE(mgr_->IsFinish);
    EXPECT_EQ(mgr_->RemainTime(), 0);
    EXPECT_EQ(mgr_->exchangeData.MaxExchangeGiftCount, 3);
    // Beyond the board: open ground above, rock below and beside.
    EXPECT_TRUE(mgr_->GetBlockData({0, 1})->IsOpen());
    EXPECT_EQ(mgr_->GetBlockData({5, 3})->Type, mining::MinecraftBlockType::Rock);
}

TEST_F(MinecraftMgrTest, ASuccessfulInfoWithoutItsStateIsAFailure) {
    api_->HandleRpc(Mgr::InfoCommand, [](const devserver::GameCall&) {
        pb::MineInfoRsp rsp;
        rsp.mutable_head()->set_code(0);
        return rsp.SerializeAsString();
    });
    bool called = false;
    Run(mgr_->Init([&called] { called = true; }));
    EXPECT_TRUE(called);
    EXPECT_FALSE(mgr_->IsDataBack);
}

TEST_F(MinecraftMgrTest, FetchingARowAsksForMoreWhenAnyOfTheNextSixIsMissing) {
    StartMine(MineEvent(Rows(24, "n1 n1 n1")));
    struct Step {
        int row;
        int asks;       // 306002 calls after the fetch
        int dealtTo;    // rows the board holds after
    };
    // Rows 1 to 8 come with the info; each answer deals six more.
    for (const Step& s : {Step{1, 0, 8}, Step{2, 0, 8}, Step{3, 1, 14}, Step{8, 1, 14}, Step{9, 2, 20}}) {
        EXPECT_FALSE(mgr_->GetBlockDataRow(s.row).empty()) << s.row;
        RunUntil([&] { return Calls(Mgr::RandMapCommand) == s.asks; });
        engine().RunFrames(5);
        EXPECT_TRUE(mgr_->Board().HasRow(s.dealtTo)) << s.row;
        EXPECT_FALSE(mgr_->Board().HasRow(s.dealtTo + 1)) << s.row;
    }
    // An unknown row comes back empty.
    EXPECT_TRUE(mgr_->GetBlockDataRow(40).empty());
}

TEST_F(MinecraftMgrTest, AUseThatHitsNothingOrLacksPropsCostsNothing) {
    StartMine(MineEvent(Rows(9, "n1 n1 n1")));
    struct Case {
        const char* name;
        const char* prop;
        Position pos;
    };
    for (const Case& c : {Case{"out of reach", MinecraftData::Shovel, {3, 0}},
                          Case{"a bomb on a closed cell", MinecraftData::Bomb, {1, 0}},
                          Case{"no such prop", "mineHammer", {1, 0}}}) {
        const auto result = Dig(c.prop, c.pos.row, c.pos.col);
        ASSERT_NE(result, nullptr) << c.name;
        EXPECT_TRUE(result->dictDig.empty()) << c.name;
        EXPECT_FALSE(result->needRefreshMap) << c.name;
    }
    EXPECT_EQ(mgr_->GetPropNum(MinecraftData::Shovel), 30);
    EXPECT_EQ(mgr_->GetPropNum(MinecraftData::Bomb), 2);
    EXPECT_TRUE(mgr_->ConsumeCache().empty());
    EXPECT_EQ(mgr_->CacheDigCount(), 0);
    // Empty caches: an empty reply at once, nothing sent.
    std::shared_ptr<const pb::MineRewardRsp> got;
    bool called = false;
    std::function<void(Mgr::RspPtr)> onReply = [&](Mgr::RspPtr rsp) {
        called = true;
        got = std::move(rsp);
    };
    Run(mgr_->RequestCacheOperation(false, onReply));
    EXPECT_TRUE(called);
    ASSERT_NE(got, nullptr);
    EXPECT_FALSE(got->has_head());
    EXPECT_EQ(Calls(Mgr::RewardCommand), 0);
}

TEST_F(MinecraftMgrTest, TheTenthDistinctCellReportsAndARepeatedCellDoesNotCount) {
    StartMine(MineEvent(Rows(9, Cells(12, "n3"), Cells(12, "#0"))));
    EXPECT_EQ(Dig(MinecraftData::Shovel, 1, 0)->dictDig.size(), 1u);
    EXPECT_EQ(Dig(MinecraftData::Shovel, 1, 0)->dictDig.size(), 1u);
    EXPECT_EQ(mgr_->CacheDigCount(), 1);
    for (int col = 1; col <= 8; ++col) Dig(MinecraftData::Shovel, 1, col);
    EXPECT_EQ(mgr_->CacheDigCount(), 9);
    EXPECT_EQ(mgr_->GetPropNum(MinecraftData::Shovel), 20);
    EXPECT_EQ(Calls(Mgr::RewardCommand), 0);
    const auto tenth = Dig(MinecraftData::Shovel, 1, 9);
    ASSERT_NE(tenth->rsp, nullptr);
    EXPECT_FALSE(tenth->needRefreshMap);
    const auto reports = DevCalls(Mgr::RewardCommand);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0]["consume"]["mineShovel"], 11);
    EXPECT_EQ(reports[0]["grid"].size(), 10u);
    EXPECT_EQ(reports[0]["grid"][0], nlohmann::json({1, 0, 2}));
    EXPECT_EQ(mgr_->CacheDigCount(), 0);
    EXPECT_TRUE(mgr_->ConsumeCache().empty());
    // The reply's counts apply once the dig's animation hands it on.
    Run(mgr_->ParseRewardRsp(tenth->rsp));
    EXPECT_EQ(mgr_->GetPropNum(MinecraftData::Shovel), 19);
    EXPECT_EQ(DevState()["props"]["mineShovel"], 19);
}

TEST_F(MinecraftMgrTest, AnUncoveredRewardDefersTheReport) {
    StartMine(MineEvent(Rows(9, Cells(9, "n3") + " n1p2 n3 n3", Cells(12, "#0"))));
    for (int col = 0; col <= 8; ++col) Dig(MinecraftData::Shovel, 1, col);
    // The tenth cell opens and gives a piece: no report, however many cells wait.
    const auto rewarded = Dig(MinecraftData::Shovel, 1, 9);
    EXPECT_EQ(rewarded->rsp, nullptr);
    EXPECT_EQ(mgr_->CacheDigCount(), 10);
    EXPECT_EQ(Calls(Mgr::RewardCommand), 0);
    // The next use without a reward reports everything.
    Dig(MinecraftData::Shovel, 1, 10);
    const auto reports = DevCalls(Mgr::RewardCommand);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0]["grid"].size(), 11u);
    EXPECT_EQ(DevState()["pieces"][2], 1);
}

TEST_F(MinecraftMgrTest, AFailedOrRefusedReportIsSummedIntoTheNext) {
    nlohmann::json event = MineEvent(Rows(9, Cells(14, "n3"), Cells(14, "#0")));
    StartMine(event);
    for (int col = 0; col <= 8; ++col) Dig(MinecraftData::Shovel, 1, col);
    // Refused by the server's front: the batch goes back, the view is told to redraw.
    api_->Inject("gateway/rpc", devserver::Fault::Status(500), 2);
    const auto dropped = Dig(MinecraftData::Shovel, 1, 9);
    EXPECT_TRUE(dropped->needRefreshMap);
    EXPECT_EQ(mgr_->CacheDigCount(), 10);
    EXPECT_EQ(mgr_->ConsumeCache().at(MinecraftData::Shovel), 10);
    // The server refuses a batch naming more shovels than it counts: back again.
    event["shovel"] = 5;
    ASSERT_EQ(PostDev("/dev/mining/state", event.dump()), 200);
    const auto refused = Dig(MinecraftData::Shovel, 1, 10);
    EXPECT_TRUE(refused->needRefreshMap);
    ASSERT_NE(refused->rsp, nullptr);
    EXPECT_EQ(refused->rsp->head().code(), 162001);
    EXPECT_EQ(mgr_->CacheDigCount(), 11);
    EXPECT_EQ(mgr_->ConsumeCache().at(MinecraftData::Shovel), 11);
    // The board keeps what was dug on the device.
    EXPECT_TRUE(mgr_->Board().Find({1, 10})->IsExcavate);
    // With enough shovels the next report carries all three batches.
    event["shovel"] = 30;
    ASSERT_EQ(PostDev("/dev/mining/state", event.dump()), 200);
    const auto accepted = Dig(MinecraftData::Shovel, 1, 11);
    EXPECT_FALSE(accepted->needRefreshMap);
    const auto reports = DevCalls(Mgr::RewardCommand);
    ASSERT_FALSE(reports.empty());
    EXPECT_FALSE(reports.back().contains("refused"));
    EXPECT_EQ(reports.back()["consume"]["mineShovel"], 12);
    EXPECT_EQ(reports.back()["grid"].size(), 12u);
    EXPECT_EQ(mgr_->CacheDigCount(), 0);
}

// Every call refused while the player digs (the network down): the digs stay on the board
// and in the counts, to go with the next report; the player who dug is told, once for the
// report that did not go, and once calls go through the server takes them all.
TEST_F(MinecraftMgrTest, AReportNoServerReadTellsThePlayerAndGoesWithTheNext) {
    texts_["Common.badNetworks0"] = texts_["Common.badNetworks1"] = texts_["Common.badNetworks2"] = "Bad network";
    StartMine(MineEvent(Rows(9, Cells(14, "n3"), Cells(14, "#0"))));
    for (int col = 0; col <= 8; ++col) Dig(MinecraftData::Shovel, 1, col);
    tips_.clear();
    api_->Inject("gateway/rpc", devserver::Fault::Status(500), -1);
    const auto dropped = Dig(MinecraftData::Shovel, 1, 9);
    EXPECT_TRUE(dropped->needRefreshMap);
    EXPECT_EQ(mgr_->GetPropNum(MinecraftData::Shovel), 20) << "the digs stay";
    EXPECT_EQ(mgr_->CacheDigCount(), 10);
    EXPECT_EQ(tips_.Count("Bad network"), 1) << "the mine is not saved yet: the player is told";
    EXPECT_TRUE(OneReadableTip(tips_.messages()));
    EXPECT_EQ(DevState()["props"]["mineShovel"], 30);
    // A report of its own (the window closing) says nothing.
    tips_.clear();
    Run(mgr_->RequestCacheOperation(false, {}));
    EXPECT_TRUE(tips_.messages().empty());
    EXPECT_EQ(mgr_->CacheDigCount(), 10);
    server_->ClearFaults();
    const auto accepted = Dig(MinecraftData::Shovel, 1, 10);
    EXPECT_FALSE(accepted->needRefreshMap);
    EXPECT_EQ(DevState()["props"]["mineShovel"], 19);
    EXPECT_EQ(mgr_->GetPropNum(MinecraftData::Shovel), 19);
    EXPECT_EQ(mgr_->CacheDigCount(), 0);
}

TEST_F(MinecraftMgrTest, AReportWhoseReplyIsLostIsCountedOnceAndTheMineIsReadBack) {
    texts_["Common.badNetworks0"] = texts_["Common.badNetworks1"] = texts_["Common.badNetworks2"] = "Bad network";
    for (devserver::LostReply fault : devserver::kLostReplies) {
        SCOPED_TRACE(devserver::Name(fault));
        StartMine(MineEvent(Rows(9, Cells(12, "n3"), Cells(12, "#0"))));
        for (int col = 0; col <= 8; ++col) Dig(MinecraftData::Shovel, 1, col);
        tips_.clear();
        // What an open map hears: it refreshes its counts on each.
        std::vector<int> shownShovels;
        EventCenter::AddListener(
            EventNames::MinecraftRefreshPropNum,
            [this, &shownShovels](const std::shared_ptr<RewardDetailData>&) {
                shownShovels.push_back(mgr_->GetPropNum(MinecraftData::Shovel));
            },
            &shownShovels);
        devserver::LoseNextReply(*api_, "gateway/rpc", fault);
        const auto tenth = Dig(MinecraftData::Shovel, 1, 9);
        ASSERT_NE(tenth, nullptr);
        EXPECT_TRUE(tenth->needRefreshMap);
        // Applied once: one report, ten shovels off.
        EXPECT_EQ(DevCalls(Mgr::RewardCommand).size(), 1u);
        EXPECT_EQ(DevState()["props"]["mineShovel"], 20);
        // The client holds the server's counts and board, and nothing to report again.
        EXPECT_EQ(mgr_->GetPropNum(MinecraftData::Shovel), 20);
        EXPECT_EQ(mgr_->CacheDigCount(), 0);
        EXPECT_TRUE(mgr_->ConsumeCache().empty());
        for (int col = 0; col <= 9; ++col) {
            const auto* cell = mgr_->Board().Find({1, col});
            ASSERT_NE(cell, nullptr) << col;
            EXPECT_EQ(cell->Remaining2Dig, 2) << col;
        }
        EXPECT_TRUE(OneReadableTip(tips_.messages()));
        EXPECT_EQ(tips_.Count("Bad network"), 0) << "the lost reply's tip is the request layer's";
        ASSERT_FALSE(shownShovels.empty()) << "the map is told of the counts read back";
        EXPECT_EQ(shownShovels.back(), 20);
        EventCenter::RemoveListenersOf(&shownShovels);
        api_->SetDeduplication(true);
    }
}

// A lost report whose read-back cannot read the mine either: its failed read shows no tip
// of its own, and the mine is read before the next report, so the counts come to be the
// server's once a read gets through.
TEST_F(MinecraftMgrTest, ALostReportsFailedReadBackShowsNoTipAndIsReadBeforeTheNextReport) {
    texts_["Common.badNetworks0"] = texts_["Common.badNetworks1"] = texts_["Common.badNetworks2"] = "Bad network";
    nlohmann::json event = MineEvent(Rows(9, Cells(12, "n3"), Cells(12, "#0")));
    StartMine(event);
    for (int col = 0; col <= 8; ++col) Dig(MinecraftData::Shovel, 1, col);
    tips_.clear();
    // The report is taken and its reply held past the time-out; the reads after it are
    // refused while it waits.
    devserver::LoseNextReply(*api_, "gateway/rpc", devserver::LostReply::HeldPastTimeout);
    bool reported = false;
    CoroutineProxy::Start(
        mgr_->Dig({MinecraftData::Shovel, {1, 9}, 1}, [&](const std::shared_ptr<Mgr::DigResult>&) { reported = true; }));
    RunUntil([&] { return DevCalls(Mgr::RewardCommand).size() == 1; });
    api_->Inject("gateway/rpc", devserver::Fault::Status(500), -1);
    RunUntil([&] { return reported; }, 60 * 40);
    server_->ClearFaults();
    api_->SetDeduplication(true);
    EXPECT_EQ(tips_.Count("Bad network"), 0) << "a read-back's failed read has no tip of its own";
    EXPECT_TRUE(OneReadableTip(tips_.messages()));
    EXPECT_EQ(mgr_->CacheDigCount(), 0) << "a batch the server may hold is not reported again";
    // The server's counts move on (another device, a reward): the next report reads the
    // mine first.
    event["shovel"] = 25;
    ASSERT_EQ(PostDev("/dev/mining/state", event.dump()), 200);
    Run(mgr_->RequestCacheOperation(false, {}));
    EXPECT_EQ(mgr_->GetPropNum(MinecraftData::Shovel), 25);
}

// A report the server answers with an internal failure may have been taken: it is not
// reported again, the mine is read back, and the player has one tip.
TEST_F(MinecraftMgrTest, AReportAnsweredWithAnInternalFailureIsReadBackNotReportedAgain) {
    StartMine(MineEvent(Rows(9, Cells(12, "n3"), Cells(12, "#0"))));
    for (int col = 0; col <= 8; ++col) Dig(MinecraftData::Shovel, 1, col);
    tips_.clear();
    int reports = 0;
    api_->HandleRpc(Mgr::RewardCommand, [&reports](const devserver::GameCall&) {
        ++reports;
        pb::MineRewardRsp rsp;
        rsp.mutable_head()->set_code(10003);  // E_INTERNAL
        return rsp.SerializeAsString();
    });
    const auto tenth = Dig(MinecraftData::Shovel, 1, 9);
    ASSERT_NE(tenth, nullptr);
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(mgr_->CacheDigCount(), 0) << "not queued for a second count";
    EXPECT_TRUE(mgr_->ConsumeCache().empty());
    // The server's: this stand-in took nothing.
    EXPECT_EQ(mgr_->GetPropNum(MinecraftData::Shovel), DevState()["props"]["mineShovel"].get<int>());
    EXPECT_TRUE(OneReadableTip(tips_.messages()));
}

TEST_F(MinecraftMgrTest, AReplyArrivingAfterLaterDigsKeepsThemForTheNextReport) {
    StartMine(MineEvent(Rows(9, Cells(5, "n3"), Cells(5, "#0"))));
    Dig(MinecraftData::Shovel, 1, 0);
    engine::RoutineHandle report = CoroutineProxy::Start(mgr_->RequestCacheOperation(false, {}));
    // A dig while the report is on its way.
    Dig(MinecraftData::Shovel, 1, 1);
    RunUntil([&] { return !report.IsRunning(); });
    engine().RunFrames(10);
    EXPECT_EQ(mgr_->CacheDigCount(), 1);
    EXPECT_EQ(mgr_->DigCache().count(Position{1, 1}), 1u);
}

TEST_F(MinecraftMgrTest, AFinishingUseReportsAtOnceThenTheCountdownDealsANewMap) {
    // One column: a rewarded cell over five empty ones and the cement bottom.
    StartMine(MineEvent({"n1*", "e0", "e0", "e0", "e0", "e0", "#0", "#0"}));
    const auto finishing = Dig(MinecraftData::Shovel, 1, 0);
    EXPECT_EQ(finishing->dictTriggerOpen.size(), 5u);
    EXPECT_TRUE(mgr_->IsFinish);
    ASSERT_NE(finishing->rsp, nullptr);
    EXPECT_EQ(finishing->rsp->remaintime(), 30);
    Run(mgr_->ParseRewardRsp(finishing->rsp));
    EXPECT_EQ(mgr_->RemainTime(), 30);
    EXPECT_TRUE(DevState()["finished"]);

    // Too early: refused, the finished board stays.
    engine().RunFor(10);
    bool answer = true;
    std::function<void(bool)> onRound = [&answer](bool ok) { answer = ok; };
    Run(mgr_->Refresh2NewRound(onRound));
    EXPECT_FALSE(answer);
    EXPECT_TRUE(mgr_->IsFinish);
    engine().RunFor(20);
    EXPECT_LE(mgr_->RemainTime(), 0);
    Run(mgr_->Refresh2NewRound(onRound));
    EXPECT_TRUE(answer);
    EXPECT_FALSE(mgr_->IsFinish);
    EXPECT_EQ(mgr_->RemainTime(), 0);
    EXPECT_FALSE(mgr_->Board().Find({1, 0})->IsExcavate);
    EXPECT_TRUE(mgr_->Board().Find({1, 0})->HasReward());
}

TEST_F(MinecraftMgrTest, AnInfoWithAWaitMarksTheMapFinished) {
    StartMine(MineEvent({"n1", "e0", "e0", "e0", "e0", "e0", "#0", "#0"}));
    Dig(MinecraftData::Shovel, 1, 0);
    engine().RunFor(12);
    Run(mgr_->Init());
    EXPECT_TRUE(mgr_->IsFinish);
    EXPECT_EQ(mgr_->RemainTime(), 18);
    EXPECT_EQ(mgr_->RemainTimeTotal, 30);
}

TEST_F(MinecraftMgrTest, ExchangeRowsNeedTheirPiecesAndTheLimitStopsTheClaim) {
    StartMine(MineEvent(Rows(9, "n1 n1 n1")));
    struct Parse {
        const char* text;
        std::vector<std::int32_t> numbers;
    };
    for (const Parse& p : {Parse{"1_2_3", {1, 2, 3}}, Parse{"2_2", {2, 2}}, Parse{"", {0}}, Parse{"1_x_3", {1, 0, 3}},
                           Parse{"12", {12}}})
        EXPECT_EQ(mining::MinecraftExchangeData::ParseStrategy(p.text), p.numbers) << p.text;

    pb::MinecraftExchangeConfigAry table;
    for (const char* combine : {"1_2_3", "2_2", "1_2", ""}) {
        pb::MinecraftExchangeConfig* row = table.add_ary();
        row->set_piececombine(combine);
        pb::CommonRewardItem* reward = row->add_reward();
        reward->set_type("money");
        reward->set_num(100);
    }
    EXPECT_FALSE(mgr_->exchangeData.LoadConfig(pb::MinecraftExchangeConfigAry()));
    ASSERT_TRUE(mgr_->exchangeData.LoadConfig(table));
    // Pieces 0 and 1 owned, 2 not.
    const bool can[] = {false, true, true, false};
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(mgr_->exchangeData.IsCanExchange(i), can[i]) << i;
    EXPECT_TRUE(mgr_->HasRedPoint());

    bool granted = false;
    std::function<void(bool)> onClaim = [&granted](bool ok) { granted = ok; };
    Run(mgr_->ExchangeBox(2, onClaim));
    EXPECT_TRUE(granted);
    EXPECT_EQ(DevCalls(Mgr::ExchangeCommand).back()["exchangeID"], "1_2");
    EXPECT_EQ(mgr_->GetPieceNum(0), 0);
    EXPECT_EQ(mgr_->GetPieceNum(1), 0);
    EXPECT_EQ(mgr_->exchangeData.HasExchangeGiftCount, 1);
    // Nothing left to exchange; a claim the server refuses changes nothing.
    EXPECT_FALSE(mgr_->exchangeData.IsHaveExchange());
    Run(mgr_->ExchangeBox(1, onClaim));
    EXPECT_FALSE(granted);
    EXPECT_EQ(mgr_->exchangeData.HasExchangeGiftCount, 1);

    // At the limit: the over-limit tip, no request.
    mgr_->exchangeData.HasExchangeGiftCount = 3;
    const std::size_t before = TopTip::ShownLog().size();
    const int sent = Calls(Mgr::ExchangeCommand);
    Run(mgr_->ExchangeBox(1, onClaim));
    EXPECT_EQ(Calls(Mgr::ExchangeCommand), sent);
    EXPECT_EQ(TopTip::ShownLog().size(), before + 1);
}

TEST_F(MinecraftMgrTest, PieceCountsNeverFallBelowZeroAndTradesMoveThem) {
    StartMine(MineEvent(Rows(9, "n1 n1 n1")));
    mining::MinecraftTradeSource source(*mgr_);
    EXPECT_TRUE(source.IsDataBack());
    EXPECT_EQ(source.OwnedCount(0), 1);
    mgr_->ChangePropNum(1, -5);
    EXPECT_EQ(mgr_->GetPieceNum(1), 0);
    mgr_->UpdatePiece({7});  // a kind never seen: created at 0
    EXPECT_EQ(mgr_->GetPieceNum(6), 0);
    EXPECT_EQ(source.PropKindCount(), 4);

    struct Case {
        const char* name;
        std::function<void()> act;
        std::vector<std::int32_t> pieces;  // kinds 0 to 2 after
    };
    auto info = [](FriendTradeType type, std::int32_t self, std::int32_t other) {
        return TradeInfo(self, nullptr, type, other, TradeSource::Minecraft, 0);
    };
    const Case cases[] = {
        {"an offer made", [&] { source.OnExchangeRequested(nullptr, 0); }, {0, 0, 0}},
        {"own offer withdrawn", [&] { source.OnExchangeAnswered(info(FriendTradeType::TradeSend, 0, 2), false); }, {1, 0, 0}},
        {"a friend's offer taken", [&] { source.OnExchangeAnswered(info(FriendTradeType::TradeRecv, 0, 2), true); }, {0, 0, 1}},
        {"a friend's offer declined", [&] { source.OnExchangeAnswered(info(FriendTradeType::TradeRecv, 0, 2), false); }, {0, 0, 1}},
        {"the friend accepted", [&] { source.OnReceiveTradeStateChange(1, nullptr, 1, 0); }, {0, 1, 1}},
        {"the friend refused", [&] { source.OnReceiveTradeStateChange(2, nullptr, 1, 0); }, {1, 1, 1}},
        {"a gift received", [&] { source.OnReceiveFriendSend(9, 2); }, {1, 1, 2}},
        {"a gift sent", [&] { source.OnGiftSent(nullptr, 2); }, {1, 1, 1}},
    };
    for (const Case& c : cases) {
        c.act();
        for (std::int32_t k = 0; k < 3; ++k) EXPECT_EQ(mgr_->GetPieceNum(k), c.pieces[k]) << c.name << " kind " << k;
    }
    EXPECT_EQ(mgr_->MsgState(), mining::NewMsgState::NewMsg);
    EXPECT_TRUE(mgr_->isShowNotice);
    EXPECT_TRUE(mgr_->HasRedPoint());
}

TEST_F(MinecraftMgrTest, PushesBeforeTheStateOnlyMarkTheMessages) {
    mining::MinecraftTradeSource source(*mgr_);
    source.OnReceiveTradeStateChange(1, nullptr, 0, 1);
    source.OnReceiveFriendSend(9, 0);
    EXPECT_EQ(mgr_->PieceKindCount(), 0);
    EXPECT_EQ(mgr_->MsgState(), mining::NewMsgState::NewMsg);
}

TEST_F(MinecraftMgrTest, ShownRewardsOfPropsAndPiecesJoinTheCounts) {
    StartMine(MineEvent(Rows(9, "n1 n1 n1")));
    int heard = 0;
    EventCenter::AddListener(
        EventNames::MinecraftRefreshPropNum, [&heard](const std::shared_ptr<RewardDetailData>&) { ++heard; }, this);
    RewardDataStageEventHandler& hooks = RewardDataStageEventHandler::Instance();
    hooks.OnRewardDisplay(RewardDetailData("mineBomb", 3, 3, 0));
    hooks.OnRewardDisplay(RewardDetailData("minePiece", 2, 2, 2));
    EXPECT_EQ(mgr_->GetPropNum(MinecraftData::Bomb), 5);
    EXPECT_EQ(mgr_->GetPieceNum(2), 2);
    EXPECT_EQ(heard, 1);
}

TEST_F(MinecraftMgrTest, TradeMessagesComeInTheirOrder) {
    nlohmann::json event = MineEvent(Rows(9, "n1 n1 n1"));
    auto msg = [](int id, int type, std::int64_t created, std::int64_t valid, nlohmann::json params) {
        return nlohmann::json{{"msgID", id}, {"msgType", type}, {"createTime", created}, {"validTime", valid},
                              {"params", std::move(params)}};
    };
    event["messages"] = {msg(1, 1, 1000, 0, {501, 2002, 2}),           // a piece sent a while ago
                         msg(2, 2, 3000, 86400, {2002, 501, 0, 4, 1}),  // an accepted offer, newest
                         msg(3, 2, 100, 86400, {2002, 501, 1, 2, 0}),   // waiting, expires at 86500
                         msg(4, 2, 50, 100000, {501, 2002, 0, 1, 0}),   // waiting, expires at 100050
                         msg(5, 1, 2000, 0, {2002, 501})};              // too few params: zeros
    StartMine(event);
    std::vector<mining::MinecraftMsgData> list;
    bool called = false;
    std::function<void(std::vector<mining::MinecraftMsgData>)> onList = [&](auto got) {
        called = true;
        list = std::move(got);
    };
    Run(mgr_->RequestMessageList(false, onList));
    ASSERT_TRUE(called);
    std::vector<std::int32_t> order;
    for (const auto& m : list) order.push_back(m.MsgId);
    EXPECT_EQ(order, (std::vector<std::int32_t>{4, 3, 2, 5, 1}));
    EXPECT_EQ(list[0].GetContent(), "UI.Minecraft.MsgList.ExchangeFriending 1||2");
    EXPECT_EQ(list[2].GetContent(), "UI.Minecraft.MsgList.ExchangeMeAccept 1||5");
    EXPECT_EQ(list[3].SourcerUid, 0);
    EXPECT_EQ(list[4].SourcerPropId, 3);
    EXPECT_EQ(list[4].GetContent(), "UI.Minecraft.MsgList.SendFriend |3");
    EXPECT_EQ(list[2].ExpireTimestamp, 89400);
    // Equal keys compare equal: the order is strict and weak.
    EXPECT_FALSE(mining::MinecraftMsgData::Sort(list[0], list[0]));
    // No list: no callback.
    called = false;
    api_->Inject("gateway/rpc", devserver::Fault::Status(500), 2);
    api_->Inject("userMsg/get", devserver::Fault::Status(500), 2);
    Run(mgr_->RequestMessageList(false, onList));
    EXPECT_FALSE(called);
}

TEST_F(MinecraftMgrTest, TheListedEventLoadsItsIconsAndAFailedLoadStillLetsItOpen) {
    EXPECT_TRUE(EventDispatch::HasJump(JumpType::Minecraft));
    ListEvent("minecraft", 104);
    const activity::ActivityDataPtr record = activity::ActivityCenterMgr::Instance()->GetActDataByID("minecraft");
    ASSERT_NE(std::dynamic_pointer_cast<mining::ActDataMinecraft>(record), nullptr);
    // No bundle holds the icon set here: the load fails, and the event opens with the
    // windows' own icons instead of waiting for ever.
    RunUntil([&] { return mgr_->IsIconLoaded; }, 60 * 30);
    EXPECT_EQ(mgr_->GetPropIcon(MinecraftData::Shovel), nullptr);
    EXPECT_EQ(mgr_->GetPieceIcon(0), nullptr);
    // A new trade message marks the entrance.
    EXPECT_FALSE(record->IsShowNotice());
    mgr_->SetMsgState(mining::NewMsgState::NewMsg);
    EXPECT_TRUE(record->IsShowNotice());
}

TEST_F(MinecraftMgrTest, TheNewcomerRewardIsClaimedOnce) {
    StartMine(MineEvent(Rows(9, "n1 n1 n1")));
    for (int i = 0; i < 2; ++i) Run(mgr_->RequestNewbieReward({}));
    EXPECT_EQ(Calls(Mgr::NewcomerCommand), 1);
    EXPECT_FALSE(mgr_->HasNewbieReward);
    EXPECT_TRUE(DevState()["isReward"]);
}

// A gift of a piece whose reply is lost may have gone: the hub hands the read-back to the
// mine, which reads its pieces as the server holds them and tells the map.
TEST_F(MinecraftMgrTest, AGiftWhoseReplyIsLostReadsThePiecesBack) {
    managers_->AddComponent<TradeSystemMgr>();
    TradeSystemMgr::RegisterSource(TradeSource::Minecraft, std::make_shared<mining::MinecraftTradeSource>(*mgr_), mgr_);
    nlohmann::json event = MineEvent(Rows(9, Cells(12, "n3"), Cells(12, "#0")));
    event["pieces"] = {3, 1, 0};
    StartMine(event);
    ASSERT_EQ(mgr_->GetPieceNum(1), 1);
    int told = 0;
    EventCenter::AddListener(EventNames::MinecraftUpdateProp, [&told] { ++told; }, &told);
    int pieces = 3;
    for (devserver::LostReply fault : {devserver::LostReply::HeldPastTimeout, devserver::LostReply::Garbage}) {
        SCOPED_TRACE(devserver::Name(fault));
        tips_.clear();
        // The server made the gift.
        event["pieces"][0] = --pieces;
        ASSERT_EQ(PostDev("/dev/mining/state", event.dump()), 200);
        const std::size_t gifts = api_->Calls("tradeSystem/send").size();
        const int infos = Calls(Mgr::InfoCommand);
        const int toldBefore = told;
        devserver::LoseNextReply(*api_, "tradeSystem/send", fault);
        TradeSystemMgr::Instance()->SendProp(TradeSource::Minecraft, 1001, "minePiece", 0, "", {}, "", "");
        engine().RunFor(devserver::kHeldSeconds + 5);
        EXPECT_EQ(api_->Calls("tradeSystem/send").size(), gifts + 1);
        EXPECT_EQ(Calls(Mgr::InfoCommand), infos + 1) << "the mine is read back";
        EXPECT_EQ(mgr_->GetPieceNum(0), pieces);
        EXPECT_GT(told, toldBefore) << "the map is told";
        EXPECT_TRUE(OneReadableTip(tips_.messages()));
        api_->SetDeduplication(true);
    }
    EventCenter::RemoveListenersOf(&told);
}

}  // namespace
}  // namespace game::test
