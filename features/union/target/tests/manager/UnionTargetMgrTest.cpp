// The union tree's manager against the devserver: loading, the info reply, own gains and
// their tip, pushes, claims with the task dot, the final-ranking mark and the logout.

#include "features/union/target/tests/UnionTargetFixture.h"

#include "features/activity/ActivityData.h"
#include "features/union/IUnionTargetScores.h"
#include "state/GameTask.h"
#include "tools/devserver/LostReplies.h"

namespace game::test {

namespace {

// "SlotTili" 5 points, "SimpleFire" 2 points, "StealSimple" offline.
nlohmann::json Rules() {
    return nlohmann::json::array({{{"event", {{"id", 8}, {"score", 5}, {"online", 1}, {"group", "tili"}}}},
                                  {{"event", {{"id", 6}, {"score", 9}, {"online", 1}, {"group", "fire"}}}},
                                  {{"event", {{"id", 6}, {"score", 2}, {"online", 2}, {"group", "fire"}}}},
                                  {{"event", {{"id", 7}, {"score", 4}, {"online", 0}, {"group", "steal"}}}}});
}

}  // namespace

TEST_F(UnionTargetTest, LoadsTheLevelsThenAppliesTheInfoReply) {
    PublishTree(TreeRows({100, 200, 300}, {1, 1, 3}, {1, 9, 1}), Rules());
    SetServer({{"score", 1000}, {"stages", ServerStages({100, 300, 600}, {{1, 0}, {0, 2}})}});
    UserPrefs::SetInt(PrefsKeys::UnionTargetScore, 250);
    LoadTree();
    auto mgr = Mgr();
    ASSERT_TRUE(mgr->HasConfig);
    ASSERT_TRUE(mgr->IsDataBack);
    EXPECT_EQ(mgr->LevelCount(), 3);
    EXPECT_EQ(mgr->ScoreMax(), 600);
    EXPECT_EQ(mgr->GetData(2).Score, 300);
    // Capped at the last threshold; the rise over the stored score is kept for the page.
    EXPECT_EQ(mgr->Score(), 600);
    EXPECT_EQ(mgr->animCacheScore, 350);
    EXPECT_EQ(UserPrefs::GetInt(PrefsKeys::UnionTargetScore), 600);
    EXPECT_EQ(mgr->BulkRewardCount, 5);
    // The server's statuses, then promotion: union level, island, score reward first.
    EXPECT_EQ(mgr->GetData(1).ScoreRewardState(), State::Claimed);
    EXPECT_EQ(mgr->GetData(1).IslandRewardState(), State::CanClaim);
    EXPECT_EQ(mgr->GetData(2).ScoreRewardState(), State::CanClaim);
    EXPECT_EQ(mgr->GetData(2).IslandRewardState(), State::Missed);
    EXPECT_EQ(mgr->GetData(3).ScoreRewardState(), State::Locked) << "the union is below level 3";
    EXPECT_EQ(mgr->GetData(3).IslandRewardState(), State::Locked);
    // The server's rewards replace the table's.
    EXPECT_EQ(mgr->GetData(2).ScoreReward->RewardCount(), 1);
    EXPECT_EQ(mgr->CanClaimNum(), 2);
    EXPECT_TRUE(mgr->CanClaim());
    EXPECT_TRUE(TaskDot());
    // The rules: online ones only, the later row of a name.
    ASSERT_EQ(mgr->ScoreTypeDict.size(), 2u);
    EXPECT_EQ(mgr->ScoreTypeDict.at("SimpleFire").Score(), 2);
    EXPECT_EQ(mgr->ScoreTypeDict.count("StealSimple"), 0u);
    // The union help window reads them in the table's order.
    const auto rows = Services::Get<IUnionTargetScores>().ScoreTypeDict();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].WheelType, "tili");
    EXPECT_EQ(rows[0].Id, 8);
    EXPECT_EQ(rows[0].Score, 5);
    EXPECT_EQ(rows[1].Id, 6);
    EXPECT_EQ(rows[1].Score, 2);

    // The union reaches level 3: the next read promotes level 3.
    UnionData::Instance()->MyData->Level = 3;
    EXPECT_EQ(mgr->GetData(3).ScoreRewardState(), State::CanClaim);
    // A level not in the map reads as an empty record.
    EXPECT_EQ(mgr->GetData(9).Score, 0);
    EXPECT_EQ(mgr->GetData(9).ScoreRewardState(), State::CanClaim);
    EXPECT_EQ(mgr->LevelCount(), 3);
}

TEST_F(UnionTargetTest, RiseFromOthersKeepsTheLargestAndNeverGoesBelowZero) {
    PublishTree(TreeRows({1000}));
    SetServer({{"score", 300}, {"stages", ServerStages({1000})}});
    UserPrefs::SetInt(PrefsKeys::UnionTargetScore, 100);
    LoadTree();
    auto mgr = Mgr();
    EXPECT_EQ(mgr->animCacheScore, 200);
    // A smaller rise keeps the larger one; a fall keeps it too.
    struct Step {
        int stored, score, cache;
    };
    for (const Step& step : {Step{250, 300, 200}, Step{900, 400, 200}, Step{0, 700, 700}}) {
        UserPrefs::SetInt(PrefsKeys::UnionTargetScore, step.stored);
        SetServer({{"score", step.score}});
        bool good = false;
        mgr->RequestData([&](bool ok) { good = ok; });
        RunUntil([&] { return good; });
        EXPECT_EQ(mgr->animCacheScore, step.cache) << step.stored << " " << step.score;
        EXPECT_EQ(UserPrefs::GetInt(PrefsKeys::UnionTargetScore), step.score);
    }
    // A reply with a non-zero code changes nothing and says so.
    SetServer({{"score", 1}, {"code", {{"301000", 5}}}});
    std::optional<bool> answer;
    mgr->RequestData([&](bool ok) { answer = ok; });
    RunUntil([&] { return answer.has_value(); });
    EXPECT_FALSE(*answer);
    EXPECT_EQ(mgr->Score(), 700);
}

TEST_F(UnionTargetTest, RefusedTableLoadsNoLevelsAndStillCallsBack) {
    PublishTree(nlohmann::json::array({TreeRows({100, 100, 100})[0], TreeRows({100, 100, 100})[2]}));
    auto mgr = Mgr();
    bool called = false;
    mgr->Init([&] { called = true; });
    RunUntil([&] { return called; });
    EXPECT_FALSE(mgr->HasConfig);
    EXPECT_EQ(mgr->LevelCount(), 0);
    EXPECT_EQ(CallsOf(301000), 0);
}

TEST_F(UnionTargetTest, PushIsAppliedTwoSecondsLaterAndCapped) {
    auto mgr = Mgr();
    // Before the levels: stored as at most 0.
    PushDispatch::Dispatch(nlohmann::json{{"msgType", "familyTreeScore"}, {"message", 1000}});
    engine().RunFor(2.5);
    EXPECT_EQ(mgr->Score(), 0);

    PublishTree(TreeRows({100, 200, 300}));
    SetServer({{"score", 50}, {"stages", ServerStages({100, 300, 600})}});
    LoadTree();
    ASSERT_EQ(mgr->Score(), 50);
    PushDispatch::Dispatch(nlohmann::json{{"msgType", "familyTreeScore"}, {"message", 450}});
    engine().RunFor(1.5);
    EXPECT_EQ(mgr->Score(), 50) << "not before 2 seconds";
    engine().RunFor(1.0);
    EXPECT_EQ(mgr->Score(), 450);
    EXPECT_EQ(UserPrefs::GetInt(PrefsKeys::UnionTargetScore), 50) << "a push does not move the baseline";
    // A number no score can be (beyond a 64-bit integer) leaves the score as it was; a
    // fraction is cut.
    for (double beyond : {4.4e76, -1e300}) {
        PushDispatch::Dispatch(nlohmann::json{{"msgType", "familyTreeScore"}, {"message", beyond}});
        engine().RunFor(2.5);
        EXPECT_EQ(mgr->Score(), 450) << beyond;
    }
    PushDispatch::Dispatch(nlohmann::json{{"msgType", "familyTreeScore"}, {"message", 460.75}});
    engine().RunFor(2.5);
    EXPECT_EQ(mgr->Score(), 460);
    PushDispatch::Dispatch(nlohmann::json{{"msgType", "familyTreeScore"}, {"message", 1000}});
    engine().RunFor(2.5);
    EXPECT_EQ(mgr->Score(), 600);
    // Without "message" the current score stays.
    PushDispatch::Dispatch(nlohmann::json{{"msgType", "familyTreeScore"}});
    engine().RunFor(2.5);
    EXPECT_EQ(mgr->Score(), 600);
}

TEST_F(UnionTargetTest, OwnGainsScoreTheRuleTimesTheBetMultipleWithOneTip) {
    PublishTree(TreeRows({100, 200, 300}), Rules());
    SetServer({{"score", 10}, {"stages", ServerStages({100, 300, 600})}});
    LoadTree();
    auto mgr = Mgr();
    SetBet(3);
    // The tip waits while the content is off.
    GameStateMgr::Instance()->ContentEnabled().SetValue(false, GameStateChannel::WheelEvent);
    EventCenter::Invoke(EventNames::ActivityStatistic, std::string("SlotTili"));
    EXPECT_EQ(mgr->Score(), 25);
    EXPECT_EQ(UserPrefs::GetInt(PrefsKeys::UnionTargetScore), 25);
    auto task = mgr->LastScoreTipTask();
    ASSERT_TRUE(task);
    EXPECT_EQ(task->Priority, 25);
    EXPECT_TRUE(TaskManager::Instance()->IsTaskInvoke(UnionTargetMgr::ScoreTipTaskName));
    EXPECT_EQ(TaskManager::Instance()->QueuedCount(), 1u);

    // Names without a rule, offline rules: nothing.
    for (const char* name : {"StealSimple", "Nothing", ""})
        EventCenter::Invoke(EventNames::ActivityStatistic, std::string(name));
    EXPECT_EQ(mgr->Score(), 25);
    EXPECT_EQ(TaskManager::Instance()->QueuedCount(), 1u);

    // A gain the cap swallows shows no tip.
    mgr->SetScore(600);
    EventCenter::Invoke(EventNames::ActivityStatistic, std::string("SimpleFire"));
    EXPECT_EQ(mgr->Score(), 600);
    EXPECT_EQ(TaskManager::Instance()->QueuedCount(), 1u);
    GameStateMgr::Instance()->ContentEnabled().SetValue(true, GameStateChannel::WheelEvent);
}

TEST_F(UnionTargetTest, GainsCountOnlyWhileRunningAndAfterTheFirstReply) {
    PublishTree(TreeRows({100}), Rules());
    auto mgr = Mgr();
    EventCenter::Invoke(EventNames::ActivityStatistic, std::string("SlotTili"));
    EXPECT_EQ(mgr->Score(), 0) << "before the first good info reply";
    SetServer({{"score", 10}, {"stages", ServerStages({100})}});
    LoadTree();
    auto ended = std::make_shared<activity::ActivityData>("familyTree", true);
    mgr->SetActivityData(ended);
    EventCenter::Invoke(EventNames::ActivityStatistic, std::string("SlotTili"));
    EXPECT_EQ(mgr->Score(), 10) << "the activity does not run";
    EXPECT_FALSE(mgr->CanClaim());
}

// A claim whose reply is lost is made once; its caller hears of it once the tree was read
// back, and finds the level claimed as the server holds it.
TEST_F(UnionTargetTest, AClaimWhoseReplyIsLostAnswersOnceTheTreeIsReadBack) {
    PublishTree(TreeRows({100, 100, 100, 100}));
    SetServer({{"score", 250}, {"stages", ServerStages({100, 200, 300, 400})}});
    LoadTree();
    auto mgr = Mgr();
    ASSERT_EQ(mgr->GetData(2).ScoreRewardState(), State::CanClaim);
    const auto claims = [&] {
        int n = 0;
        for (const auto& call : TreeCalls()) n += call.value("cmd", 0) == 301002 ? 1 : 0;
        return n;
    };
    std::optional<State> seen;
    devserver::LoseNextReply(*api_, "gateway/rpc", devserver::LostReply::HeldPastTimeout);
    mgr->ClaimScoreReward(2, [&](bool ok) {
        EXPECT_FALSE(ok);
        seen = mgr->GetData(2).ScoreRewardState();
    });
    RunUntil([&] { return seen.has_value(); }, 6000);
    EXPECT_EQ(*seen, State::Claimed);
    EXPECT_EQ(claims(), 1);
    api_->SetDeduplication(true);
}

TEST_F(UnionTargetTest, SingleAndBulkClaimsMoveTheStatesAndTheDot) {
    PublishTree(TreeRows({100, 100, 100, 100}));
    SetServer({{"score", 250}, {"stages", ServerStages({100, 200, 300, 400})}});
    LoadTree();
    auto mgr = Mgr();
    ASSERT_EQ(mgr->CanClaimNum(), 4);
    ASSERT_TRUE(TaskDot());

    std::optional<bool> answer;
    mgr->ClaimScoreReward(1, [&](bool ok) { answer = ok; });
    RunUntil([&] { return answer.has_value(); });
    EXPECT_TRUE(*answer);
    EXPECT_EQ(mgr->GetData(1).ScoreRewardState(), State::Claimed);
    EXPECT_EQ(mgr->GetData(1).IslandRewardState(), State::CanClaim);

    answer.reset();
    mgr->ClaimIslandReward(1, [&](bool ok) { answer = ok; });
    RunUntil([&] { return answer.has_value(); });
    EXPECT_TRUE(*answer);
    EXPECT_EQ(mgr->GetData(1).IslandRewardState(), State::Claimed);
    // The same claim again: the server refuses it and nothing moves.
    answer.reset();
    mgr->ClaimIslandReward(1, [&](bool ok) { answer = ok; });
    RunUntil([&] { return answer.has_value(); });
    EXPECT_FALSE(*answer);

    // The bulk claim answers a new score: what it makes reachable is claimed as well.
    SetServer({{"score", 400}});
    answer.reset();
    mgr->ClaimAll([&](bool ok) { answer = ok; });
    RunUntil([&] { return answer.has_value(); });
    EXPECT_TRUE(*answer);
    EXPECT_EQ(mgr->Score(), 400);
    for (int level = 1; level <= 4; ++level) {
        EXPECT_EQ(mgr->GetData(level).ScoreRewardState(), State::Claimed) << level;
        EXPECT_EQ(mgr->GetData(level).IslandRewardState(), State::Claimed) << level;
    }
    EXPECT_TRUE(mgr->FinishAll());
    EXPECT_EQ(mgr->CanClaimNum(), 0);
    EXPECT_FALSE(TaskDot());

    std::vector<nlohmann::json> claims;
    for (const auto& call : TreeCalls())
        if (call.value("cmd", 0) == 301002) claims.push_back(call);
    ASSERT_EQ(claims.size(), 4u);
    EXPECT_EQ(claims[0], (nlohmann::json{{"cmd", 301002}, {"stage", 1}, {"isLock", false}, {"isBulk", false}}));
    EXPECT_EQ(claims[1], (nlohmann::json{{"cmd", 301002}, {"stage", 1}, {"isLock", true}, {"isBulk", false}}));
    EXPECT_EQ(claims[3], (nlohmann::json{{"cmd", 301002}, {"stage", 0}, {"isLock", false}, {"isBulk", true}}));
}

TEST_F(UnionTargetTest, OverStateTipOnceAfterTheEndOnALoginThatSawItRunning) {
    PublishTree(TreeRows({100}));
    SetServer({{"score", 0}, {"stages", ServerStages({100})}});
    LoadTree();
    auto mgr = Mgr();
    EXPECT_EQ(UserPrefs::GetInt(PrefsKeys::UnionTargetOverRank), 1) << "the running record marks it";
    EXPECT_FALSE(mgr->CheckOverStateTip()) << "still running";
    mgr->SetActivityData(std::make_shared<activity::ActivityData>("familyTree", true));
    EXPECT_TRUE(mgr->CheckOverStateTip());
    EXPECT_FALSE(mgr->CheckOverStateTip());
    // Kept per player: another player on the device has no mark.
    mgr->MarkOverState();
    user_->uid = 777;
    EXPECT_FALSE(mgr->CheckOverStateTip());
}

TEST_F(UnionTargetTest, LogoutResetsThePlayersStateAndKeepsTheTables) {
    PublishTree(TreeRows({100, 100}), Rules());
    SetServer({{"score", 150}, {"stages", ServerStages({100, 200}, {{1, 1}})}});
    UserPrefs::SetInt(PrefsKeys::UnionTargetScore, 50);
    LoadTree();
    auto mgr = Mgr();
    ASSERT_EQ(mgr->GetData(1).ScoreRewardState(), State::Claimed);
    ASSERT_GT(mgr->animCacheScore, 0);
    ASSERT_TRUE(PushDispatch::HasHandler("familyTreeScore"));
    engine::Destroy(session_);
    session_ = nullptr;
    engine().RunFrame();
    EXPECT_FALSE(mgr->IsDataBack);
    EXPECT_EQ(mgr->animCacheScore, 0);
    EXPECT_EQ(mgr->GetData(1)._scoreRewardState, State::Locked);
    EXPECT_TRUE(mgr->HasConfig);
    EXPECT_EQ(mgr->LevelCount(), 2);
    EXPECT_FALSE(mgr->ScoreTypeDict.empty());
    EXPECT_FALSE(PushDispatch::HasHandler("familyTreeScore"));
}

}  // namespace game::test
