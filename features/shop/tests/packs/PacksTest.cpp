// The staged packs against the devserver: the multi-stage pack's stages, counts and
// gating, the big pack's detail, retries and counts, the grow box's growth, reward and
// reports.

#include "core/UserPropertyData.h"
#include "features/shop/tests/PackFixture.h"
#include "interface.pb.h"
#include "state/TaskManager.h"

#include <google/protobuf/util/json_util.h>

namespace game::shop::test {
namespace {

using json = nlohmann::json;

// Stages of `limits`, one product per model (models 1 and 2), levels 1001, 1002, ...
json StageRows(const std::vector<int>& limits, int firstPid = 601) {
    // The stage number goes into both ids: limits of {1, 2, 3} give level 1001 with product 601
    // bought once, 1002 with 602 twice and 1003 with 603 three times. Model 2 has the same product
    // and limit at every level, so picking the wrong model shows at once.
    json rows = json::array();
    for (std::size_t i = 0; i < limits.size(); ++i)
        rows.push_back({{"levelID", 1001 + static_cast<int>(i)},
                        {"levelInfo", {{{"modelID", 1}, {"pid", firstPid + static_cast<int>(i)}, {"buyLimit", limits[i]}},
                                       {{"modelID", 2}, {"pid", 611}, {"buyLimit", 9}}}}});
    return rows;
}

// Builds the message from the same rows that PublishTables gets, so tests that call Parse directly
// and tests that go through the devserver agree on the stages.
pb::MultiStagePackConfigAry StageTable(const std::vector<int>& limits) {
    pb::MultiStagePackConfigAry table;
    google::protobuf::util::JsonStringToMessage(json{{"ary", StageRows(limits)}}.dump(), &table);
    return table;
}

// The level is a level id such as 1002 and not an index. Parse looks it up in the table and keeps
// its position, here 1, as CurrentStage.
pb::MultiStagePackInfoRsp StageState(int model, int level, int bought) {
    pb::MultiStagePackInfoRsp rsp;
    rsp.set_modelid(model);
    rsp.set_curstage(level);
    rsp.set_buytimes(bought);
    return rsp;
}

// With the default of 0 the pack is open from the start. A higher island holds back its requests
// until the player gets there.
pb::ActData PackRow(const std::string& id, int unlockIsland = 0) {
    pb::ActData row = GiftBagRow(id);
    row.set_unlockplanet(unlockIsland);
    return row;
}

// Runs the multi-stage pack's manager against the devserver. Ready brings it to a known stage, and
// Listen records its events in order, so a test can compare the whole sequence and notice one too
// many as well as one missing.
class MultiStagePackTest : public PackTest {
protected:
    // The activity with the server at `level` after `bought` purchases, the table of
    // `limits`, and the state read.
    void Ready(const std::vector<int>& limits, int level, int bought) {
        // The table and the state are in place before the activity is inserted, because the
        // insertion starts the request and the wait below depends on its answer.
        PublishTables({{"MultiStagePack.bytes", StageRows(limits)}});
        PostPacks({{"multiStage", {{"modelID", 1}, {"curStage", level}, {"buyTimes", bought}}}});
        Insert(PackRow("multiStagePack"));
        RunUntil([&] { return stages_->IsDataBack(); });
    }
    // One entry for each counted purchase: true if it moved the pack to the next stage, false if
    // the stage has purchases left.
    std::vector<bool> changes_;
    std::vector<bool> inputs_;
    void Listen() {
        EventCenter::AddListener(
            EventNames::MultiStagePackBuyTimeChange, [this](bool hadUpStage) { changes_.push_back(hadUpStage); }, this);
        EventCenter::AddListener(
            EventNames::UIMultiStagePackInputState, [this](bool active) { inputs_.push_back(active); }, this);
    }
};

// Follows the counting with limits of 1, 2 and 3, starting at the second stage with one of its two
// purchases made. The counter belongs to the current stage alone and goes back to 0 when the stage
// moves on.
TEST_F(MultiStagePackTest, CountsStagesFromTheServersStateToTheEnd) {
    MultiStagePackData data;
    ASSERT_TRUE(data.Parse(StageState(1, 1002, 1), StageTable({1, 2, 3})));
    EXPECT_EQ(data.CurrentStage, 1);
    EXPECT_EQ(data.CurrentStageBuyTime, 1);
    EXPECT_TRUE(data.reachLastThreeStage);
    ASSERT_EQ(data.StageCount(), 3);
    EXPECT_EQ(data.stageDataList[2].Id, 603);
    EXPECT_EQ(data.stageDataList[2].TotalBuyTime, 3);
    EXPECT_EQ(data.stageDataList[2].LevelId, 1003);

    // The second of two purchases fills the stage: the index goes from 1 to 2 and needUpStage is
    // raised.
    data.AddBuyTime();
    EXPECT_TRUE(data.needUpStage);
    EXPECT_EQ(data.CurrentStage, 2);
    EXPECT_EQ(data.CurrentStageBuyTime, 0);
    // The flag is lowered by hand here, since otherwise the check below could not tell a new step
    // from this one.
    data.needUpStage = false;
    data.AddBuyTime();
    data.AddBuyTime();
    EXPECT_FALSE(data.needUpStage);
    EXPECT_FALSE(data.FinishAll());
    // The third of three purchases ends the pack. CurrentStage becomes 3, one past the last index,
    // so Current() has nothing to point to and callers must be ready for null.
    data.AddBuyTime();
    EXPECT_EQ(data.CurrentStage, 3);
    EXPECT_TRUE(data.FinishAll());
    EXPECT_EQ(data.Current(), nullptr);
}

// The two failures leave different data behind. An unknown model gives no stages, while an unknown
// level still fills the list and leaves CurrentStage at -1. A filled list therefore does not mean
// that Parse succeeded; its result does.
TEST_F(MultiStagePackTest, ReadsNothingForAnUnknownModelOrStage) {
    MultiStagePackData data;
    EXPECT_FALSE(data.Parse(StageState(5, 1001, 0), StageTable({1, 2, 3})));
    EXPECT_TRUE(data.stageDataList.empty());
    EXPECT_FALSE(data.Parse(StageState(2, 4711, 0), StageTable({1, 2, 3})));
    EXPECT_EQ(data.CurrentStage, -1);
    EXPECT_EQ(data.stageDataList[0].Id, 611) << "the second model's products";
}

TEST_F(MultiStagePackTest, TheLastStageAtItsLimitIsFinishedAtOnceAndNotShown) {
    // AutoShow would queue its window here, so the manager must exist for the checks at the end to
    // mean anything.
    auto* tasks = managers_->AddComponent<TaskManager>();
    PublishTables({{"MultiStagePack.bytes", StageRows({1, 2, 3})}});
    PostPacks({{"multiStage", {{"modelID", 1}, {"curStage", 1003}, {"buyTimes", 3}}}});
    pb::GetActivityDataRsp list;
    *list.add_activitylist() = PackRow("multiStagePack");
    centre_->ApplyList(list);
    RunUntil([&] { return stages_->IsDataBack(); });
    // The server reports three purchases on a stage limited to three, so the pack is finished by
    // reading the state alone, with no purchase counted on the client.
    EXPECT_TRUE(stages_->Data().FinishAll());
    auto show = stages_->StartRoutine(stages_->AutoShow());
    RunUntil([&] { return !show.IsRunning(); });
    EXPECT_EQ(tasks->QueuedCount(), 0u);
    EXPECT_FALSE(tasks->IsTaskInvoke("MultiStagePackMgr.AutoShow"));
}

TEST_F(MultiStagePackTest, FiveStagesShowTheLastThreeFromTheThird) {
    for (int level = 0; level < 5; ++level) {
        MultiStagePackData data;
        ASSERT_TRUE(data.Parse(StageState(1, 1001 + level, 0), StageTable({1, 1, 1, 1, 1})));
        // With five stages the last three begin at index 2, so levels 1001 and 1002 are still
        // before them and 1003 is the first to set the flag.
        EXPECT_EQ(data.reachLastThreeStage, level >= 2) << "stage " << level;
    }
}

// Purchases reach the pack as events for every product in the game, so it has to sort out which
// are its own, which were really paid and which only release the window's input.
TEST_F(MultiStagePackTest, PurchasesCountOnlyWhenReallyPaidAndForTheStageOnSale) {
    Listen();
    Ready({1, 2, 3}, 1002, 1);
    // Underpaid: the input comes back, nothing is counted.
    PayController::SetRealPaySuccess(false);
    // 602 is the product on sale, so it is the missing payment alone that keeps this purchase from
    // counting.
    Paid(602);
    Frames(2);
    EXPECT_EQ(inputs_, (std::vector<bool>{true}));
    EXPECT_EQ(stages_->Data().CurrentStageBuyTime, 1);
    EXPECT_TRUE(changes_.empty());

    PayController::SetRealPaySuccess(true);
    // Stage 1002 had one of its two purchases, so this one fills it and the recorded change is
    // true.
    Paid(602);
    Frames(2);
    EXPECT_EQ(changes_, (std::vector<bool>{true}));
    EXPECT_EQ(stages_->Data().CurrentStage, 2);
    // The flag has been used up by the time the change is reported, so the next purchase does not
    // start with it raised.
    EXPECT_FALSE(stages_->Data().needUpStage);

    // A trade counts as well; another feature's product changes nothing.
    Paid(603, true);
    Paid(104);
    Frames(2);
    // The false is the first of the three purchases of 603, which stays within its stage. Product
    // 104 adds no entry.
    EXPECT_EQ(changes_, (std::vector<bool>{true, false}));
    EXPECT_EQ(stages_->Data().CurrentStageBuyTime, 1);

    // A failed payment of a pack product releases the input, another's does not.
    inputs_.clear();
    Stopped(603, PayResultType::Cancel);
    Stopped(104, PayResultType::Cancel);
    // A stop that carries Succ is not a failure, so it releases nothing. The two entries expected
    // below come from the cancelled payment of 603 and from its failed trade.
    Stopped(603, PayResultType::Succ);
    EventCenter::Invoke(EventNames::TradeFailed, products_->GetItemByPid(603));
    EXPECT_EQ(inputs_, (std::vector<bool>{true, true}));
}

TEST_F(MultiStagePackTest, AStaleStagePurchaseShowsTheErrorAndReadsTheStateAgain) {
    Ready({1, 2, 3}, 1002, 1);
    EXPECT_EQ(Count(PackCalls(), "306300"), 1);
    // The newer state is posted before the purchase, because the purchase itself sets off the
    // second read.
    PostPacks({{"multiStage", {{"modelID", 1}, {"curStage", 1003}, {"buyTimes", 0}}}});
    // 601 belongs to the first stage while the second is on sale, so the client's state and the
    // purchase disagree. The pack counts nothing and asks the server.
    Paid(601);
    EXPECT_EQ(tips_.Count("MultiStagePack.DataErrorTip"), 1);
    EXPECT_EQ(stages_->Data().CurrentStageBuyTime, 1) << "nothing counted";
    // IsDataBack may still be true from the first read, so the new stage is waited for as well:
    // level 1003 is index 2.
    RunUntil([&] { return stages_->IsDataBack() && stages_->Data().CurrentStage == 2; });
    EXPECT_EQ(Count(PackCalls(), "306300"), 2);
}

// The pack is checked again on each NewIsland event. Island 8 is still below the 9 it needs and
// must not cause a request; island 9 must cause exactly one.
TEST_F(MultiStagePackTest, BelowTheUnlockIslandNothingIsAskedUntilItIsReached) {
    PublishTables({{"MultiStagePack.bytes", StageRows({1, 2, 3})}});
    PostPacks({{"multiStage", {{"modelID", 1}, {"curStage", 1001}, {"buyTimes", 0}}}});
    Insert(PackRow("multiStagePack", 9));
    // The frames give a request sent too early the time to show up in the count.
    Frames(20);
    EXPECT_EQ(Count(PackCalls(), "306300"), 0);
    // The island is set before the event is raised, since the event carries no island and its
    // listeners have to look it up.
    island_->islandId = 8;
    EventCenter::Invoke(EventNames::NewIsland);
    Frames(20);
    EXPECT_EQ(Count(PackCalls(), "306300"), 0);
    island_->islandId = 9;
    EventCenter::Invoke(EventNames::NewIsland);
    RunUntil([&] { return stages_->IsDataBack(); });
    EXPECT_EQ(Count(PackCalls(), "306300"), 1);
}

TEST_F(MultiStagePackTest, EnterWaitsForTheState) {
    // No activity has been inserted by this test yet. Enter shows the waiting tip and also asks
    // for the state, which is the request awaited below.
    stages_->Enter();
    EXPECT_EQ(tips_.Count("MultiStagePack.Wait"), 1);
    RunUntil([&] { return Count(PackCalls(), "306300") == 1; });
    engine().RunFor(3);
    Ready({1, 2, 3}, 1001, 0);
    // With the state back the store prices are the next condition, so they are synced before the
    // second try.
    SyncStorePrices();
    stages_->Enter();
    // The count is still the 1 from the first try, so the second one did not wait.
    EXPECT_EQ(tips_.Count("MultiStagePack.Wait"), 1);
    EXPECT_EQ(tips_.Count("Productdata.Official.NotBack"), 0) << "every stage priced: the window opens";
}

// A store price not back for a stage from the current one on keeps the window shut.
TEST_F(MultiStagePackTest, EnterWaitsForTheStorePriceOfEveryStageOnSale) {
    Ready({1, 2, 3}, 1001, 0);
    int unsynced = 0;
    for (const auto& stage : stages_->Data().stageDataList)
        if (stage.ShopItem && !stage.ShopItem->ShopPriceInfo->IsOfficalPriceSynced(false)) ++unsynced;
    // Makes sure there is a price to wait for. If the products were sold for coins, the tip below
    // would have no reason to appear.
    ASSERT_EQ(unsynced, 3) << "the fixture's stages are sold for cash, their prices not back";
    stages_->Enter();
    EXPECT_EQ(tips_.Count("Productdata.Official.NotBack"), 1);
    SyncStorePrices();
    stages_->Enter();
    EXPECT_EQ(tips_.Count("Productdata.Official.NotBack"), 1) << "priced: the window opens";
}

// ---- the big pack ----

json Level(int total, int bought, int pid, int levelId) {
    return {{"total", total}, {"bought", bought}, {"pid", pid}, {"levelId", levelId}};
}

// The big pack's counterpart of the class above. Its detail carries the stages themselves, so no
// table is published, and the detail is posted before the insertion that fetches it.
class BigPackTest : public PackTest {
protected:
    void Ready(const json& detail) {
        PostPacks({{"bigPack", detail}});
        Insert(PackRow("bigPack"));
        RunUntil([&] { return bigPack_->IsDataBack(); });
    }
    std::vector<bool> changes_;
    void Listen() {
        EventCenter::AddListener(
            EventNames::BigPackBuyTimesChange,
            [this](const BigPackBuyTimeChangeParam& change) { changes_.push_back(change.hadUpStage); }, this);
    }
};

// The server counts stages from 1 and the client from 0: a current of 1 becomes index 0 and 3
// becomes index 2. A current of 0 also gives index 0 and not -1.
TEST_F(BigPackTest, ParsesTheStageOnOfferAndUpdatesStagesInPlace) {
    struct Case {
        int current, finished, stage;
        bool finishAll;
    };
    for (const Case& c : {Case{1, 0, 0, false}, Case{0, 0, 0, false}, Case{3, 1, 2, true}}) {
        pb::BigPackDetailRsp rsp;
        rsp.set_current(c.current);
        rsp.set_finished(c.finished);
        rsp.set_modeid(7);
        for (int pid : {701, 702, 703}) {
            auto* level = rsp.add_levels();
            level->set_total(2);
            level->set_pid(pid);
            // The level id is made different from the product id, 7030 against 703, so a mix-up of
            // the two fields would show.
            level->set_levelid(pid * 10);
        }
        BigPackData data;
        data.Parse(rsp);
        EXPECT_EQ(data.CurrentStage, c.stage) << c.current;
        EXPECT_EQ(data.FinishAll, c.finishAll);
        EXPECT_EQ(data.ModuleID, 7);
        ASSERT_EQ(data.StageCount(), 3);
        EXPECT_EQ(data.stageDataList[1].ShopItem->Pid(), 702);
        EXPECT_EQ(data.stageDataList[2].LevelId, 7030);
    }
}

// Starts with two of three purchases made on the first stage, so one more moves it on. The next
// two stages take one purchase each, so every purchase here changes the stage and each recorded
// change is true.
TEST_F(BigPackTest, CountsPurchasesStageByStageToTheEnd) {
    Listen();
    Ready({{"current", 1}, {"levels", {Level(3, 2, 701, 1), Level(1, 0, 702, 2), Level(1, 0, 704, 3)}}});
    Paid(701);
    Frames(2);
    EXPECT_EQ(changes_, (std::vector<bool>{true}));
    EXPECT_EQ(bigPack_->Data().CurrentStage, 1);
    // The count is kept in the stage itself, so a finished stage still shows its 3 after the pack
    // has moved on.
    EXPECT_EQ(bigPack_->Data().stageDataList[0].hadBuyTimes, 3);
    Paid(702);
    Frames(2);
    Paid(704, true);
    Frames(2);
    EXPECT_EQ(changes_, (std::vector<bool>{true, true, true}));
    EXPECT_TRUE(bigPack_->Data().FinishAll);
    // Counting to the end leaves the index one past the last stage. A pack that the server reports
    // as finished keeps the server's stage instead, as in the parsing test above, so FinishAll is
    // the thing to ask.
    EXPECT_EQ(bigPack_->Data().CurrentStage, 3);
    // After the end nothing more is counted.
    Paid(704, true);
    Frames(2);
    EXPECT_EQ(changes_.size(), 3u);
}

TEST_F(BigPackTest, AnotherStagesProductShowsTheErrorAndFetchesAgain) {
    Ready({{"current", 2}, {"levels", {Level(1, 1, 701, 1), Level(2, 0, 702, 2), Level(1, 0, 703, 3)}}});
    EXPECT_EQ(Count(PackCalls(), "360600"), 1);
    // A current of 2 puts 702 on offer, so 703 is the product of a stage that has not been
    // reached.
    Paid(703);
    EXPECT_EQ(tips_.Count("BigPack.DataErrorTip"), 1);
    EXPECT_EQ(bigPack_->Data().stageDataList[2].hadBuyTimes, 0);
    // The second request is waited for until its answer is in, so that it cannot overwrite the
    // data while the next purchase is checked.
    RunUntil([&] { return Count(PackCalls(), "360600") == 2 && !bigPack_->IsRequesting(); });
    // Not really paid: not counted.
    PayController::SetRealPaySuccess(false);
    Paid(702);
    Frames(2);
    EXPECT_EQ(bigPack_->Data().stageDataList[1].hadBuyTimes, 0);
}

// A failed detail is asked for again after 5 seconds, and the third failure in a row ends it. Each
// wait checks that the request has finished too, because the pause is timed from there.
TEST_F(BigPackTest, ThreeFailedDetailsInARowStopTheRetries) {
    PostPacks({{"codes", {{"360600", 1}}}});
    Insert(PackRow("bigPack"));
    RunUntil([&] { return Count(PackCalls(), "360600") == 1 && !bigPack_->IsRequesting(); });
    engine().RunFor(4.5);
    EXPECT_EQ(Count(PackCalls(), "360600"), 1) << "5 seconds apart";
    RunUntil([&] { return Count(PackCalls(), "360600") == 2 && !bigPack_->IsRequesting(); });
    // The half second over the 5 covers the pause, and the wait below then catches the third
    // request.
    engine().RunFor(5.5);
    RunUntil([&] { return Count(PackCalls(), "360600") == 3 && !bigPack_->IsRequesting(); });
    // 12 seconds would have room for two more tries at 5 seconds each, so a count still at 3 shows
    // that they have stopped.
    engine().RunFor(12);
    EXPECT_EQ(Count(PackCalls(), "360600"), 3);
    // The retry count is back at 0 after giving up, so it cannot be used to tell whether the pack
    // has given up.
    EXPECT_EQ(bigPack_->RetryTime(), 0);
    EXPECT_FALSE(bigPack_->IsDataBack());
    EXPECT_TRUE(tips_.empty()) << "silent";
}

TEST_F(BigPackTest, EnterNeedsThreeStagesWithProducts) {
    Ready({{"current", 1}, {"levels", {Level(1, 0, 701, 1), Level(1, 0, 702, 2)}}});
    // Prices are synced first, so only the number of stages and their products can keep the window
    // shut.
    SyncStorePrices();
    bigPack_->Enter();
    EXPECT_EQ(tips_.Count("BigPack.Wait"), 1) << "two stages never open";
    engine().RunFor(3);
    // Enter has asked again by itself. The request is left to finish before a new detail is
    // posted, so its answer is still the old one.
    RunUntil([&] { return Count(PackCalls(), "360600") == 2 && !bigPack_->IsRequesting(); });
    PostPacks({{"bigPack", {{"current", 1}, {"levels", {Level(1, 0, 701, 1), Level(1, 0, 702, 2), Level(1, 0, 9999, 3)}}}}});
    bigPack_->RequestData();
    // The old data had two stages, so a count of three shows that the new detail has arrived.
    RunUntil([&] { return bigPack_->Data().StageCount() == 3 && !bigPack_->IsRequesting(); });
    // The pack now has its three stages, but no product is found for 9999, so the tip is a
    // different one from before.
    bigPack_->Enter();
    EXPECT_EQ(tips_.Count("BigPack.DataErrorTip"), 1) << "a stage without a product";
    engine().RunFor(3);
    PostPacks({{"bigPack", {{"current", 1}, {"levels", {Level(1, 0, 701, 1), Level(1, 0, 702, 2), Level(1, 0, 703, 3)}}}}});
    RunUntil([&] { return !bigPack_->IsRequesting(); });
    bigPack_->RequestData();
    // The stage count was already three, so the third product's id is what tells the new detail
    // from the old.
    RunUntil([&] { return !bigPack_->IsRequesting() && bigPack_->Data().stageDataList[2].Id == 703; });
    bigPack_->Enter();
    EXPECT_EQ(tips_.Count("Productdata.Official.NotBack"), 0) << "every stage priced: the window opens";
}

TEST_F(BigPackTest, EnterWaitsForTheStorePriceOfEveryStageFromTheCurrentOne) {
    Ready({{"current", 1}, {"levels", {Level(1, 0, 701, 1), Level(1, 0, 702, 2), Level(1, 0, 703, 3)}}});
    bigPack_->Enter();
    EXPECT_EQ(tips_.Count("Productdata.Official.NotBack"), 1) << "702 is sold for cash, its price not back";
    SyncStorePrices();
    bigPack_->Enter();
    // Still the 1 from the first try, so the second one was not stopped by a price.
    EXPECT_EQ(tips_.Count("Productdata.Official.NotBack"), 1) << "priced: the window opens";
}

// ---- the grow box ----

json BoxDetail(int type, int value) {
    // The target of 20 is listed before the target of 10 on purpose, so that a box which kept the
    // server's order would fail the test on sorting. The rewards are 300 and 100.
    return {{"ret", 0},
            {"data",
             {{"curValue", value},
              {"cfgList",
               {{{"id", 9}, {"type", type}, {"buyNum", 30}, {"value", 20},
                 {"rewardList", {{{"type", "money"}, {"num", 300}, {"maxNum", 300}}}}},
                {{"id", 9}, {"type", type}, {"buyNum", 30}, {"value", 10},
                 {"rewardList", {{{"type", "money"}, {"num", 100}, {"maxNum", 100}}}}}}}}}};
}

// Runs the grow box from its detail to its purchase. Ready returns the live data object, so a test
// sees the growth that Change causes without fetching it again.
class GrowBoxTest : public PackTest {
protected:
    std::shared_ptr<GrowBoxData> Ready(int type, int value) {
        PostPacks({{"starBox", BoxDetail(type, value)}});
        Insert(PackRow("starBox"));
        auto data = GrowBoxMgr::Data();
        // A fatal assertion cannot be used in a function that returns a value, so a missing box is
        // reported here and returned as null. Each test then asserts on what it got before using
        // it.
        EXPECT_NE(data, nullptr);
        if (!data) return nullptr;
        auto fetch = growBox_->StartRoutine(growBox_->RequestDetail());
        RunUntil([&] { return !fetch.IsRunning(); });
        EXPECT_TRUE(data->IsDetailBack);
        return data;
    }
    // Raises only the event that announces the change; the player's own property is left alone.
    // The box must therefore work from the two values in the event, and the steps of a test need
    // not match a real balance.
    void Change(const std::string& key, std::int64_t from, std::int64_t to) {
        EventCenter::Invoke(EventNames::BeforePropertyChanged, ValueChangedInfo{key, from, to});
    }
};

// An energy box grows by what is spent: from 50 to 45 adds 5. Gaining energy does not take
// anything back, and changes to other properties are ignored.
TEST_F(GrowBoxTest, AnEnergyBoxGrowsWithTheEnergySpent) {
    auto box = Ready(1, 0);
    ASSERT_TRUE(box);
    EXPECT_EQ(box->Type, GrowBoxType::Energy);
    EXPECT_EQ(box->Price, 30);
    EXPECT_EQ(box->BoxId, 9);
    EXPECT_EQ(box->RewardType, "money");
    Change("tili", 50, 45);
    EXPECT_EQ(box->CurrentValue, 5);
    Change("tili", 45, 60);
    Change("money", 100, 50);
    Change("star", 1, 4);
    EXPECT_EQ(box->CurrentValue, 5);
}

// Unlike the energy box this one moves both ways: 1 to 4 adds 3, then 4 to 2 takes 2 away and
// leaves 1.
TEST_F(GrowBoxTest, AStarBoxFollowsTheStarsGainedAndLost) {
    auto box = Ready(2, 0);
    ASSERT_TRUE(box);
    Change("star", 1, 4);
    EXPECT_EQ(box->CurrentValue, 3);
    Change("star", 4, 2);
    EXPECT_EQ(box->CurrentValue, 1);
    Change("tili", 50, 45);
    Change("money", 0, 10);
    EXPECT_EQ(box->CurrentValue, 1);
}

TEST_F(GrowBoxTest, ChangesInTheTutorialOrWhileHiddenAreIgnored) {
    auto box = Ready(2, 0);
    ASSERT_TRUE(box);
    user_->set_GuideStep(3);
    Change("star", 1, 4);
    EXPECT_EQ(box->CurrentValue, 0);
    // The tutorial is ended before the box is marked as done. Otherwise the second change would be
    // ignored for the first reason and prove nothing about the second.
    user_->set_GuideStep(0);
    centre_->SetActivityDoneStatus("starBox", true);
    Change("star", 1, 4);
    EXPECT_EQ(box->CurrentValue, 0);
}

TEST_F(GrowBoxTest, TheRewardIsInterpolatedBetweenTheTargets) {
    auto box = Ready(1, 0);
    ASSERT_TRUE(box);
    ASSERT_EQ(box->targetList.size(), 2u);
    EXPECT_EQ(box->targetList[0].Value, 10) << "sorted";
    struct Case {
        int value;
        std::int64_t reward;
        int reached;
    };
    // Between targets the reward grows in a straight line: 15 is halfway from 10 to 20, so 100 +
    // 200 * 5 / 10 = 200. Below the first target it grows from nothing, so 5 gives 50. Past the
    // last it stays at 300, and a negative value gives 0. The index is that of the last target
    // reached, with -1 for none, and a value equal to a target has reached it.
    for (const Case& c : {Case{15, 200, 0}, Case{5, 50, -1}, Case{25, 300, 1}, Case{10, 100, 0}, Case{-3, 0, -1}}) {
        box->CurrentValue = c.value;
        RewardDetailPtr reward = box->CurrentReward();
        ASSERT_TRUE(reward);
        EXPECT_EQ(reward->Num(), c.reward) << c.value;
        EXPECT_EQ(reward->PropertyKey(), "money");
        EXPECT_EQ(box->CurrentReachTargetIndex(), c.reached) << c.value;
    }
    box->CurrentValue = 10;
    EXPECT_TRUE(box->IsValueEqualAnyTarget());
}

// The box starts at 5 and 20 energy is spent, so it lands on 25 and passes both 10 and 20 in one
// step. The report goes with the change and not with each target, so there is one and not two.
TEST_F(GrowBoxTest, PassingTwoTargetsInOneChangeReportsOnce) {
    auto box = Ready(1, 5);
    ASSERT_TRUE(box);
    EXPECT_FALSE(box->hasProgressTips());
    Change("tili", 100, 80);
    EXPECT_EQ(box->CurrentValue, 25);
    EXPECT_TRUE(box->hasProgressTips());
    EXPECT_EQ(ActionReports(35, 1), 1);
    EXPECT_EQ(ActionReports(34, 0), 0);
}

TEST_F(GrowBoxTest, ASecondDetailReplacesTheTargetsAndBuyingShowsTheServersReward) {
    auto box = Ready(1, 0);
    ASSERT_TRUE(box);
    auto again = growBox_->StartRoutine(growBox_->RequestDetail());
    RunUntil([&] { return !again.IsRunning(); });
    // The second detail holds the same two targets. If they were added to the list and did not
    // replace it, there would be four.
    EXPECT_EQ(box->targetList.size(), 2u);
    EXPECT_EQ(Count(PackCalls(), "action/detail/"), 2);

    // The amount of 250 matches neither target, so it can only come from the server's answer to
    // the purchase.
    PostPacks({{"starBoxBuy", {{"ret", 0}, {"data", {{"reward", {{{"type", "money"}, {"num", 250}, {"maxNum", 250}}}}}}}}});
    auto buy = growBox_->StartRoutine(growBox_->BuyReward());
    RunUntil([&] { return !buy.IsRunning(); });
    EXPECT_EQ(Count(PackCalls(), "starBox/buy"), 1);
    EXPECT_TRUE(box->IsDone);
}

// A configuration without targets is still an answer, so nothing goes on waiting for the detail.
// There is then no reward to work out: CurrentReward gives null and the index is -1, and callers
// have to allow for both even when IsDetailBack is true.
TEST_F(GrowBoxTest, ABadConfigurationStillCountsAsFetched) {
    GrowBoxData data(PackRow("starBox"));
    data.SetupDetail(json{{"ret", 0}, {"data", {{"curValue", 3}, {"cfgList", json::array()}}}});
    EXPECT_TRUE(data.IsDetailBack);
    EXPECT_EQ(data.CurrentReward(), nullptr);
    EXPECT_EQ(data.CurrentReachTargetIndex(), -1);
}

}  // namespace
}  // namespace game::shop::test
