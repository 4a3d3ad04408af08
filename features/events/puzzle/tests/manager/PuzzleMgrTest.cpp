// The puzzle's manager: the picture bundle and its retry after the next successful
// request, the pieces won per day and the subsidy thresholds, the getPiece red point.

#include <gtest/gtest.h>

#include "core/UserData.h"
#include "core/UserPropertyData.h"
#include "engine/assets/Asset.h"
#include "features/events/puzzle/tests/PuzzleFixture.h"
#include "features/reward/RewardDetailData.h"

namespace game::test {
namespace {

using puzzle::PuzzleData;
using puzzle::PuzzleMgr;

class PuzzleMgrTest : public PuzzleTest {};

TEST_F(PuzzleMgrTest, ThePictureOfTheFirstListLoadsItsNineSprites) {
    StartPuzzle(PuzzleState(std::vector<int>(9, 1)));
    RunUntil([&] { return mgr_->IsAssetLoaded(); });
    ASSERT_TRUE(mgr_->IsAssetLoaded());
    for (int id = 1; id <= 9; ++id) {
        ASSERT_NE(mgr_->GetSprite(id), nullptr) << id;
        EXPECT_EQ(mgr_->GetSprite(id)->name(), std::to_string(id));
    }
    EXPECT_EQ(mgr_->GetSprite(0), nullptr);
    EXPECT_EQ(mgr_->GetSprite(10), nullptr);
}

TEST_F(PuzzleMgrTest, AFailedPictureIsRetriedOnceAfterTheNextSuccessfulRequest) {
    AssetBundleManager::SetUrl("pic_gone", cdn_->Url("pic_gone-v1"));
    StartPuzzle(PuzzleState(std::vector<int>(9, 1), std::vector<int>(9, 0), "pic_gone"));
    RunUntil([&] { return cdn_->Hits("pic_gone-v1") >= 3; }, 60 * 60);
    for (int i = 0; i < 120; ++i) engine().RunFrame();
    const std::size_t first = cdn_->Hits("pic_gone-v1");
    EXPECT_GE(first, 3u);
    EXPECT_FALSE(mgr_->IsAssetLoaded());
    // The next successful request retries it, once.
    WritePicture("pic_gone");
    Run(Data()->Request());
    RunUntil([&] { return mgr_->IsAssetLoaded(); }, 60 * 60);
    EXPECT_TRUE(mgr_->IsAssetLoaded());
    const std::size_t second = cdn_->Hits("pic_gone-v1");
    EXPECT_GT(second, first);
    Run(Data()->Request());
    for (int i = 0; i < 120; ++i) engine().RunFrame();
    EXPECT_EQ(cdn_->Hits("pic_gone-v1"), second) << "no third round";
}

TEST_F(PuzzleMgrTest, APieceRewardBeforeTheDataCountsNothing) {
    auto early = std::make_shared<PuzzleData>();
    puzzle::PuzzleBoard::Data = early;
    mgr_->OnGainPuzzleByReward(RewardDetailData("piece", 2, 2, 3));
    EXPECT_EQ(PuzzleMgr::TodayGainPuzzleNumByReward(), 0);
    EXPECT_TRUE(early->TotalPuzzleList().empty());

    StartPuzzle(PuzzleState(std::vector<int>(9, 1)));
    mgr_->OnGainPuzzleByReward(RewardDetailData("piece", 2, 2, 3));
    EXPECT_EQ(Data()->OwnedCount(3), 3);
    EXPECT_EQ(PuzzleMgr::TodayGainPuzzleNumByReward(), 2);
    // Yesterday's count is none today.
    UserPrefs::SetString(UserPrefsKeys::PuzzleNumByReward, "20000101|7");
    EXPECT_EQ(PuzzleMgr::TodayGainPuzzleNumByReward(), 0);
    UserPrefs::SetString(UserPrefsKeys::PuzzleNumByReward, "garbage");
    EXPECT_EQ(PuzzleMgr::TodayGainPuzzleNumByReward(), 0);
}

TEST_F(PuzzleMgrTest, GrowingPiecesMarkGetPieceAndFallingOnesDoNot) {
    StartPuzzle(PuzzleState(std::vector<int>(9, 1)));
    Data()->MarkRedPoint(PuzzleData::RedPointType::getPiece, false);
    mgr_->OnPropertyNumChange({"powPic", 3, 1});
    EXPECT_FALSE(Data()->IsMarked(PuzzleData::RedPointType::getPiece));
    mgr_->OnPropertyNumChange({"money", 1, 3});
    EXPECT_FALSE(Data()->IsMarked(PuzzleData::RedPointType::getPiece));
    mgr_->OnPropertyNumChange({"powPic", 1, 3});
    EXPECT_TRUE(Data()->IsMarked(PuzzleData::RedPointType::getPiece));
}

}  // namespace
}  // namespace game::test
