// The "pic" subsidy offer at the day's piece thresholds: offered when the pieces won
// from rewards today reach or pass a threshold, never between thresholds, and once
// while the offer waits.

#include <gtest/gtest.h>

#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "features/adverts/SceneSubsidyMgr.h"
#include "features/events/puzzle/tests/PuzzleFixture.h"
#include "features/reward/RewardDetailData.h"

namespace game::test {
namespace {

using puzzle::PuzzleMgr;

class PuzzleSubsidyTest : public PuzzleTest {
protected:
    void SetUp() override {
        PuzzleTest::SetUp();
        // The "pic" scene offered as a share at 3 and 5 pieces a day.
        const nlohmann::json scene = {
            {"popCount", 0}, {"rewardCount", 0}, {"ad", 0}, {"share", 1},
            {"cfg", {{"id", 9}, {"name", "pic"}, {"param", "3|5"}, {"adValue", 0}, {"shareValue", 1}, {"popLimit", 5},
                     {"rewardLimit", 5}, {"rewardList", nlohmann::json::array({{{"type", "powPic"}, {"num", 1}}})}}}};
        ASSERT_EQ(PostDev("/dev/ads/scenes", nlohmann::json{{"auth", 0}, {"list", {scene}}}.dump()), 200);
        subsidies_ = managers_->AddComponent<SceneSubsidyMgr>();
        EventCenter::Invoke(EventNames::PreGameStartLoadingPhase3);
        RunUntil([&] { return !subsidies_->IsRequestingData(); });
        ASSERT_TRUE(subsidies_->IsTriggerAble("pic"));
    }
    SceneSubsidyMgr* subsidies_ = nullptr;
};

TEST_F(PuzzleSubsidyTest, OnlyAGainThatReachesOrPassesAThresholdOffersIt) {
    struct Case {
        int today, gain;
    };
    // 1-2, 4, 6-8: between the thresholds.
    for (Case c : {Case{0, 2}, Case{3, 1}, Case{5, 3}}) {
        mgr_->TryTriggerSceneSubsidyTask(c.today, c.gain);
        EXPECT_FALSE(mgr_->HasSceneSubsidyTask()) << c.today << "+" << c.gain;
    }
    // 4-6 passes 5.
    mgr_->TryTriggerSceneSubsidyTask(3, 3);
    EXPECT_TRUE(mgr_->HasSceneSubsidyTask());
}

TEST_F(PuzzleSubsidyTest, TheDaysCountOfPiecesWonReachesTheThreshold) {
    StartPuzzle(PuzzleState(std::vector<int>(9, 1)));
    mgr_->OnGainPuzzleByReward(RewardDetailData("piece", 2, 2, 4));
    EXPECT_EQ(PuzzleMgr::TodayGainPuzzleNumByReward(), 2);
    EXPECT_FALSE(mgr_->HasSceneSubsidyTask());
    mgr_->OnGainPuzzleByReward(RewardDetailData("piece", 1, 1, 4));
    EXPECT_EQ(PuzzleMgr::TodayGainPuzzleNumByReward(), 3);
    EXPECT_TRUE(mgr_->HasSceneSubsidyTask());
}

}  // namespace
}  // namespace game::test
