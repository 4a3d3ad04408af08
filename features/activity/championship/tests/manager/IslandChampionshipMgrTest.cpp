// The island championship's manager on the virtual clock against the devserver: the
// status trace of a join (points during it flown at once, the join's own after its
// reply), points worth nothing, the end with and without a reward, the rank rise and
// when it does not start, the stage groups and claims, the final-reward rule, the late
// rule, and the rank polling with its one timer.

#include <gtest/gtest.h>

#include <google/protobuf/util/json_util.h>

#include "features/activity/championship/tests/ChampionshipFixture.h"
#include "interface.pb.h"

namespace game::test {
namespace {

using activity::IslandChampionshipData;
using activity::IslandChampionshipMgr;
using Status = activity::IslandChampionshipStatus;

TEST_F(ChampionshipTest, FirstPointsJoinAndPointsDuringTheJoinFlyAtOnce) {
    Post("check", nlohmann::json::array({Check(0, 0), Check(1, 7)}));
    Post("rank", Ranking({90, 80, 70, 60, 50, 40, 30, 20}, 7));
    LoadChampionship();
    EXPECT_EQ(champ_->ChampionshipStatus(), Status::None);
    EXPECT_EQ(ChampCalls(), std::vector<int>({306200}));
    EXPECT_TRUE(champ_->IsCfgBack());

    // Nothing the rules know, and a rule that is off: no points, no join.
    Raise("AttackNoPet");
    Raise("StealSimple");
    NetQuiet();
    EXPECT_EQ(ChampCalls(), std::vector<int>({306200}));

    Raise("SimpleFire");  // 3 points: the join starts
    EXPECT_TRUE(champ_->IsEnteringNewChampion());
    Raise("SimpleFire");  // during the join: onto the own row at once
    EXPECT_EQ(ChampData().SelfScore(), 3);
    EXPECT_EQ(ChampData().ChampionshipStatus, Status::None);
    RunUntil([&] { return !champ_->IsEnteringNewChampion() && CallsOfChamp(306206) == 1; });
    NetQuiet();
    EXPECT_EQ(champ_->ChampionshipStatus(), Status::Championing);
    EXPECT_EQ(ChampCalls(), std::vector<int>({306200, 306200, 306206}));
    // The join's own points are the server's: the row is the ranking's (rank 7, 30).
    EXPECT_EQ(ChampData().Rank, 7);
    EXPECT_EQ(ChampData().SelfScore(), 30);
    ASSERT_GE(champEvents_.size(), 2u);
    EXPECT_EQ(champEvents_[0], "1");  // status Championing
    EXPECT_EQ(champEvents_[1], "7");  // rank
    EXPECT_TRUE(champ_->IsCountDownRunning());
}

TEST_F(ChampionshipTest, BetMultipleZeroGainsNothing) {
    Post("check", Check(0, 0));
    LoadChampionship();
    SetBet(0);
    Raise("SimpleFire");
    NetQuiet();
    EXPECT_FALSE(champ_->IsEnteringNewChampion());
    EXPECT_EQ(ChampCalls(), std::vector<int>({306200}));
}

TEST_F(ChampionshipTest, TheEndWithoutARewardIsAcknowledgedByReCheckData) {
    Post("check", nlohmann::json::array({Check(1, 20), Check(2, 20)}));
    Post("rank", Ranking({90, 80}, 0));
    LoadChampionship(1, 30);
    EXPECT_EQ(champ_->ChampionshipStatus(), Status::Championing);
    champEvents_.clear();
    engine().RunFor(32);
    NetQuiet();
    EXPECT_EQ(champ_->ChampionshipStatus(), Status::FinishReward);
    EXPECT_EQ(champEvents_, std::vector<std::string>({"2"}));  // the countdown's; the check writes it silently
    EXPECT_FALSE(champ_->HasReward());  // rank 20 beyond 10
    Post("reward", {{"Head", {{"Code", 0}}}});
    champ_->ReCheckData();
    EXPECT_EQ(champ_->ChampionshipStatus(), Status::None);
    RunUntil([&] { return CallsOfChamp(306202) == 1; });
}

TEST_F(ChampionshipTest, RankRiseOnlyPastAPlayerAbove) {
    struct Case {
        const char* name;
        std::vector<int> scores;
        int self;
        int checkRank;
        bool rises;
    } cases[] = {
        {"third passes second", {100, 90, 80}, 3, 3, true},
        {"rank 1 never rises", {80, 70}, 1, 1, false},
        {"the row above is missing", {100}, 0, 3, false},
        {"not enough to pass", {100, 96, 80}, 3, 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Post("check", Check(1, c.checkRank));
        Post("rank", Ranking(c.scores, c.self));
        LoadChampionship();
        const int ranks = CallsOfChamp(306206);
        Raise("SlotScore");  // 15 points
        NetQuiet();
        EXPECT_EQ(CallsOfChamp(306206) - ranks, c.rises ? 1 : 0);
        RunUntil([&] { return !champ_->IsWaitOrPlayingRankRise; });
    }
}

TEST_F(ChampionshipTest, SixStagesMakeTwoGroupsAndASeventhStandsAlone) {
    IslandChampionshipData data;
    pb::StarCompCheckRsp rsp;
    ASSERT_TRUE(google::protobuf::util::JsonStringToMessage(Check(1, 1, 10, 0, 0, Stages(7, 2)).dump(), &rsp).ok());
    data.ParseBaseData(rsp);
    ASSERT_EQ(data.StageRewardGroupDataDict.size(), 3u);
    auto ids = [&](int group) {
        std::vector<int> out;
        for (const auto& stage : data.StageRewardGroupDataDict.at(group).StageRewardItemList) out.push_back(stage->StageId);
        return out;
    };
    EXPECT_EQ(ids(0), std::vector<int>({1, 2, 3}));
    EXPECT_EQ(ids(1), std::vector<int>({4, 5, 6}));
    EXPECT_EQ(ids(2), std::vector<int>({7}));
    EXPECT_EQ(data.StageRewardGroupDataDict.at(2).MaxGroupStageLevel, 7);
    EXPECT_EQ(data.ToatalStageLevel, 7);
    EXPECT_EQ(data.CurrentStageLevel, 2);
    ASSERT_EQ(data.FinalStageRewards.size(), 1u);

    // The shown score below the first stage has no progress; from stage 1 to stage 3.
    EXPECT_FALSE(data.GetEntranceProgressStages().has_value());
    data.LastDispayScoreNum = 10;
    data.SelfRankData->actScore = 35;
    ASSERT_TRUE(data.GetEntranceProgressStages().has_value());
    EXPECT_EQ(data.GetEntranceProgressStages()->size(), 3u);
    EXPECT_EQ(data.GetTargetStageIndex(9), -1);
    EXPECT_EQ(data.GetTargetStageIndex(1000), 6);

    // An empty stage list keeps what was held.
    ASSERT_TRUE(google::protobuf::util::JsonStringToMessage(Check(1, 1).dump(), &rsp).ok());
    data.ParseBaseData(rsp);
    EXPECT_EQ(data.StageRewardList.size(), 7u);
}

TEST_F(ChampionshipTest, ClaimingTheStagesOfSixInOrder) {
    Post("check", Check(1, 1, 10, 3600, 0, Stages(6)));
    Post("rank", Ranking({100}, 1));
    Post("stage", {{"Head", {{"Code", 0}}}});
    LoadChampionship(2);
    EXPECT_TRUE(champ_->StageRewardOpend);
    EXPECT_TRUE(champ_->HasStageReward());  // 100 points reach every stage
    std::vector<std::string> claims;
    for (int stage = 1; stage <= 6; ++stage) {
        champEvents_.clear();
        bool answered = false;
        champ_->StartRoutine(champ_->GetStageReward(stage, [&](bool ok) { answered = ok; }));
        RunUntil([&] { return !champEvents_.empty(); });
        EXPECT_TRUE(answered);
        claims.push_back(champEvents_.back());
    }
    EXPECT_EQ(claims, std::vector<std::string>({"false", "false", "true", "false", "false", "false"}));
    EXPECT_EQ(ChampData().CurrentStageLevel, 6);
    EXPECT_FALSE(champ_->HasStageReward());
}

TEST_F(ChampionshipTest, AFinalRewardWaitsFromRankZeroToTheLimit) {
    struct Case {
        Status status;
        int rank;
        bool reward;
    } cases[] = {{Status::FinishReward, 0, true},   {Status::FinishReward, 10, true},
                 {Status::FinishReward, 11, false}, {Status::FinishReward, -1, false},
                 {Status::Championing, 3, false}};
    for (const Case& c : cases) {
        ChampData().ChampionshipStatus = c.status;
        ChampData().Rank = c.rank;
        ChampData().HaveRewardRank = 10;
        EXPECT_EQ(champ_->HasReward(), c.reward) << c.rank;
    }
}

TEST_F(ChampionshipTest, TheLateRuleHidesAChampionshipNotJoined) {
    Post("check", Check(0, 0, 10, 600, 4000));
    LoadChampionship(1, 3600);
    auto record = champ_->ActData();
    ASSERT_NE(record, nullptr);
    EXPECT_FALSE(record->IsShowAble());  // 3600 s left, none may join within 4000
    ChampData().NoChampionshipTime = 3000;
    EXPECT_TRUE(record->IsShowAble());
    ChampData().NoChampionshipTime = 0;
    EXPECT_TRUE(record->IsShowAble());
    // After the end: a participant sees it through the reward time, others do not.
    record->SetEndTimestamp(NewDays::LocalTimeStamp() - 100);
    EXPECT_FALSE(record->IsShowAble());
    ChampData().ChampionshipStatus = Status::FinishReward;
    EXPECT_TRUE(record->IsShowAble());
    record->SetEndTimestamp(NewDays::LocalTimeStamp() - 700);
    EXPECT_FALSE(record->IsShowAble());
}

TEST_F(ChampionshipTest, RankPollingEvery900SecondsAnd300AfterAFailure) {
    Post("check", Check(1, 2));
    Post("rank", nlohmann::json::array({Ranking({90, 80}, 2), Ranking({90, 80}, 2), Failed(), Ranking({90, 80}, 2)}));
    LoadChampionship(1, 86400);
    EXPECT_EQ(CallsOfChamp(306206), 1);
    EXPECT_TRUE(champ_->IsRankTimerRunning());
    // A second list read makes a new record; the manager keeps its one timer.
    Load();
    RunUntil([&] { return CallsOfChamp(306206) == 2; });  // the new record's immediate list
    NetQuiet();
    engine().RunFor(890);
    EXPECT_EQ(CallsOfChamp(306206), 2);
    engine().RunFor(15);
    NetQuiet();
    EXPECT_EQ(CallsOfChamp(306206), 3);  // one timer, one call: it failed
    engine().RunFor(290);
    EXPECT_EQ(CallsOfChamp(306206), 3);
    engine().RunFor(15);
    NetQuiet();
    EXPECT_EQ(CallsOfChamp(306206), 4);  // 300 s after the failure
}

TEST_F(ChampionshipTest, TheSlotsScoreSymbolsCountWhileTheScoreRuleIsOnAndNoRewardWaits) {
    Post("check", Check(1, 3));
    Post("rank", Ranking({90, 80, 70}, 3));
    LoadChampionship();
    EXPECT_TRUE(champ_->IsSocialTypeActive("score"));
    EXPECT_TRUE(champ_->IsSocialTypeActive("fire"));
    EXPECT_FALSE(champ_->IsSocialTypeActive("steal"));  // its only rule is off
    ChampData().ChampionshipStatus = Status::FinishReward;
    EXPECT_FALSE(champ_->IsSocialTypeActive("score"));
}

}  // namespace
}  // namespace game::test
