// The puzzle's manager: the picture bundle and its retry after the next successful
// request, the pieces won per day and the subsidy thresholds, the getPiece red point.

#include <gtest/gtest.h>

#include "assets/tests/ShownTips.h"
#include "core/UserData.h"
#include "core/UserPropertyData.h"
#include "engine/assets/Asset.h"
#include "features/events/puzzle/tests/PuzzleFixture.h"
#include "features/social/trade/TradeSystemMgr.h"
#include "features/reward/RewardDetailData.h"
#include "tools/devserver/LostReplies.h"

namespace game::test {
namespace {

using puzzle::PuzzleData;
using puzzle::PuzzleMgr;

// Adds nothing to PuzzleTest; it gives these tests their own suite name and PuzzleMgrRetryTest a
// base to build on.
class PuzzleMgrTest : public PuzzleTest {};

TEST_F(PuzzleMgrTest, ThePictureOfTheFirstListLoadsItsNineSprites) {
    StartPuzzle(PuzzleState(std::vector<int>(9, 1)));
    RunUntil([&] { return mgr_->IsAssetLoaded(); });
    ASSERT_TRUE(mgr_->IsAssetLoaded());
    // Sprite ids run from 1 to 9 and each sprite carries its id as its name. The null check is an
    // ASSERT because the next line dereferences the sprite. Ids 0 and 10 lie just outside the
    // range and must give null.
    for (int id = 1; id <= 9; ++id) {
        ASSERT_NE(mgr_->GetSprite(id), nullptr) << id;
        EXPECT_EQ(mgr_->GetSprite(id)->name(), std::to_string(id));
    }
    EXPECT_EQ(mgr_->GetSprite(0), nullptr);
    EXPECT_EQ(mgr_->GetSprite(10), nullptr);
}

TEST_F(PuzzleMgrTest, AFailedPictureIsRetriedOnceAfterTheNextSuccessfulRequest) {
    // The bundle gets an address here, but its content is only put there by WritePicture further
    // down, so loads until then fail.
    AssetBundleManager::SetUrl("pic_gone", cdn_->Url("pic_gone-v1"));
    StartPuzzle(PuzzleState(std::vector<int>(9, 1), std::vector<int>(9, 0), "pic_gone"));
    RunUntil([&] { return cdn_->Hits("pic_gone-v1") >= 3; }, 60 * 60);
    // The extra frames give a late attempt time to show up, so that `first` is a settled count to
    // compare with.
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
    // An equal count shows that the request before it used up the pending retry, and that a loaded
    // picture is not fetched again.
    EXPECT_EQ(cdn_->Hits("pic_gone-v1"), second) << "no third round";
}

// However many failed loads of the picture asked for the retry meanwhile, the next
// successful request retries it once, and the one after it not at all.
class PuzzleMgrRetryTest : public PuzzleMgrTest, public ::testing::WithParamInterface<int> {};

// The parameter is the number of load rounds that fail before the picture becomes available.
TEST_P(PuzzleMgrRetryTest, FailedPicturesAreRetriedOnceAfterTheNextSuccessfulRequest) {
    const int failures = GetParam();
    AssetBundleManager::SetUrl("pic_gone", cdn_->Url("pic_gone-v1"));
    StartPuzzle(PuzzleState(std::vector<int>(9, 1), std::vector<int>(9, 0), "pic_gone"));
    RunUntil([&] { return cdn_->Hits("pic_gone-v1") >= 3; }, 60 * 60);
    for (int i = 0; i < 120; ++i) engine().RunFrame();
    // Starts at 1 because StartPuzzle has already caused the first failed round: with 1 failure
    // the loop is skipped, with 2 it runs once.
    for (int i = 1; i < failures; ++i) {
        // The hit counter is never reset, so each round waits relative to its own start: if 3 hits
        // were counted before, it waits for at least 6.
        const std::size_t before = cdn_->Hits("pic_gone-v1");
        mgr_->StartLoadPuzzleAssets("pic_gone");
        RunUntil([&] { return cdn_->Hits("pic_gone-v1") >= before + 3; }, 60 * 60);
        for (int k = 0; k < 120; ++k) engine().RunFrame();
    }
    const std::size_t failed = cdn_->Hits("pic_gone-v1");
    // Were the picture loaded already, the retry checked below would prove nothing.
    ASSERT_FALSE(mgr_->IsAssetLoaded());
    WritePicture("pic_gone");
    Run(Data()->Request());
    RunUntil([&] { return mgr_->IsAssetLoaded(); }, 60 * 60);
    EXPECT_TRUE(mgr_->IsAssetLoaded());
    const std::size_t retried = cdn_->Hits("pic_gone-v1");
    EXPECT_GT(retried, failed);
    Run(Data()->Request());
    for (int i = 0; i < 120; ++i) engine().RunFrame();
    EXPECT_EQ(cdn_->Hits("pic_gone-v1"), retried) << "heard once";
}

// One failure is the plain case; two ask for the retry twice and must still lead to a single
// round.
INSTANTIATE_TEST_SUITE_P(Failures, PuzzleMgrRetryTest, ::testing::Values(1, 2));

TEST_F(PuzzleMgrTest, APieceRewardBeforeTheDataCountsNothing) {
    // A fresh data object that has received no reply takes the place of the shared one, so the
    // reward arrives while there is no piece list to add to.
    auto early = std::make_shared<PuzzleData>();
    puzzle::PuzzleBoard::Data = early;
    mgr_->OnGainPuzzleByReward(RewardDetailData("piece", 2, 2, 3));
    EXPECT_EQ(PuzzleMgr::TodayGainPuzzleNumByReward(), 0);
    EXPECT_TRUE(early->TotalPuzzleList().empty());

    StartPuzzle(PuzzleState(std::vector<int>(9, 1)));
    // The same reward now counts: piece 3 goes from 1 to 3 and the day's count from 0 to 2.
    mgr_->OnGainPuzzleByReward(RewardDetailData("piece", 2, 2, 3));
    EXPECT_EQ(Data()->OwnedCount(3), 3);
    EXPECT_EQ(PuzzleMgr::TodayGainPuzzleNumByReward(), 2);
    // Yesterday's count is none today.
    UserPrefs::SetString(UserPrefsKeys::PuzzleNumByReward, "20000101|7");
    EXPECT_EQ(PuzzleMgr::TodayGainPuzzleNumByReward(), 0);
    // Text that is not a day and a count joined by a bar reads as no pieces won.
    UserPrefs::SetString(UserPrefsKeys::PuzzleNumByReward, "garbage");
    EXPECT_EQ(PuzzleMgr::TodayGainPuzzleNumByReward(), 0);
}

TEST_F(PuzzleMgrTest, GrowingPiecesMarkGetPieceAndFallingOnesDoNot) {
    StartPuzzle(PuzzleState(std::vector<int>(9, 1)));
    // The mark is cleared first, so that one seen later can only come from the property changes
    // below.
    Data()->MarkRedPoint(PuzzleData::RedPointType::getPiece, false);
    mgr_->OnPropertyNumChange({"powPic", 3, 1});
    EXPECT_FALSE(Data()->IsMarked(PuzzleData::RedPointType::getPiece));
    // This number grows, but it belongs to another property, so the puzzle must ignore it.
    mgr_->OnPropertyNumChange({"money", 1, 3});
    EXPECT_FALSE(Data()->IsMarked(PuzzleData::RedPointType::getPiece));
    mgr_->OnPropertyNumChange({"powPic", 1, 3});
    EXPECT_TRUE(Data()->IsMarked(PuzzleData::RedPointType::getPiece));
}

// An answer to a trade whose reply is lost may have moved pieces on the server: the hub
// hands the read-back to the puzzle, which lists its pieces again and counts them as the
// server holds them.
TEST_F(PuzzleMgrTest, ATradeWhoseReplyIsLostReadsThePiecesBack) {
    managers_->AddComponent<TradeSystemMgr>();
    StartPuzzle(PuzzleState({2, 1, 0, 0, 0, 0, 0, 0, 0}));
    ASSERT_EQ(Data()->OwnedCount(1), 2);
    // Pieces 1 and 2 add up to 3 throughout, so the second count is 3 - pieces: 1 and 2 in the
    // first round, 0 and 3 in the second.
    int pieces = 2;
    for (devserver::LostReply fault : {devserver::LostReply::HeldPastTimeout, devserver::LostReply::Garbage}) {
        SCOPED_TRACE(devserver::Name(fault));
        tips_.clear();
        // The server made the trade: one piece 1 for one piece 2.
        --pieces;
        ASSERT_EQ(PostDev("/dev/pic/state", PuzzleState({pieces, 3 - pieces, 0, 0, 0, 0, 0, 0, 0}).dump()), 200);
        // Both counters are read before the trade is answered, so the checks below measure this
        // round alone.
        const int lists = Calls("pic/List/");
        const std::size_t answers = api_->Calls("pic/changeState/").size();
        devserver::LoseNextReply(*api_, "pic/changeState/", fault);
        TradeSystemMgr::Instance()->ChangTradeStatus(TradeInfo(1, nullptr, FriendTradeType::TradeRecv, 2, TradeSource::Puzzle, 0),
                                                     true, "piece");
        // Runs beyond the time a reply is held, which leaves room for the timeout and for the list
        // request that follows it.
        engine().RunFor(devserver::kHeldSeconds + 5);
        // Exactly one more call means the answer was not sent again after its reply was lost.
        EXPECT_EQ(api_->Calls("pic/changeState/").size(), answers + 1);
        EXPECT_EQ(Calls("pic/List/"), lists + 1);
        EXPECT_EQ(Data()->OwnedCount(1), pieces);
        EXPECT_EQ(Data()->OwnedCount(2), 3 - pieces);
        EXPECT_TRUE(OneReadableTip(tips_.messages()));
        api_->SetDeduplication(true);
    }
}

}  // namespace
}  // namespace game::test
