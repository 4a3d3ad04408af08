// The board's gift box and its reward-limit tag: the bubble previews the set reward and
// goes at the next piece tapped, a tap during the placing effect does nothing even on a
// complete set, a complete set without a paid extra claims at once; the tag drops while
// the "picRewardLimit" offer can be had and goes up when it cannot, and only that offer's
// reward pulses the limit text red.

#include <gtest/gtest.h>

#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "engine/anim/Animator.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "core/Language.h"
#include "features/adverts/SceneSubsidyData.h"
#include "features/adverts/SceneSubsidyMgr.h"
#include "screens/events/puzzle/UIPuzzleGifiDetaile.h"
#include "screens/events/puzzle/tests/board/PuzzleBoardFixture.h"
#include "screens/reward/RewardPreviewItem.h"
#include "ui/HangTagAnchor.h"
#include "ui/TapShowItem.h"

namespace game::test {
namespace {

using namespace puzzle;

TEST_F(PuzzleBoardTest, TheBubblePreviewsTheSetRewardAndGoesAtTheNextPiece) {
    nlohmann::json state = PuzzleState(std::vector<int>(9, 1));
    // Two rewards against one template item force the bubble to make a copy. The loop below checks
    // that the order follows the state and that the copy shares the template's parent.
    state["reward"] = {{{"type", "money"}, {"num", 500}}, {{"type", "tili"}, {"num", 3}}};
    UIPuzzle* board = OpenBoard(state);
    UIPuzzleGifiDetaile* gift = board->giftDetail.get();
    ASSERT_NE(gift, nullptr);
    ASSERT_EQ(gift->_rewardItemList.size(), 2u) << "the template and one copy";
    for (int i = 0; i < 2; ++i) {
        ASSERT_NE(gift->_rewardItemList[i]->Data(), nullptr);
        EXPECT_EQ(gift->_rewardItemList[i]->Data()->PropertyKey(), i == 0 ? "money" : "tili");
        EXPECT_EQ(gift->_rewardItemList[i]->transform().parent(), gift->_rewardItemTemplate->transform().parent());
    }
    EXPECT_FALSE(gift->_detailedRewardItem->IsShowing());

    // On an incomplete set this tap opens the bubble and claims nothing, which the zero call count
    // confirms.
    board->HideGiftDetail_OnClickEmpty();
    EXPECT_TRUE(gift->_anim->enabled());
    Wait(1);
    EXPECT_TRUE(gift->_detailedRewardItem->IsShowing());
    EXPECT_EQ(Calls("pic/reward/"), 0);
    // Placing a piece closes the bubble as a side effect; the waits around it let the animation
    // reach its end.
    board->UsePuzzle(1);
    Wait(1);
    EXPECT_FALSE(gift->_detailedRewardItem->IsShowing());
}

// The board can open before the list reply that brings the reward: each reply refills
// the bubble.
TEST_F(PuzzleBoardTest, TheBubbleTakesTheSetRewardOfALaterListReply) {
    nlohmann::json state = PuzzleState(std::vector<int>(9, 1));
    state["reward"] = {{{"type", "money"}, {"num", 500}}};
    UIPuzzle* board = OpenBoard(state);
    UIPuzzleGifiDetaile* gift = board->giftDetail.get();
    ASSERT_NE(gift, nullptr);
    ASSERT_EQ(gift->_rewardItemList.size(), 1u);

    // Starts from the server's present state, so that only the reward differs in the second reply.
    state = DevState();
    state["reward"] = {{{"type", "tili"}, {"num", 3}}, {{"type", "money"}, {"num", 800}}};
    ASSERT_EQ(PostDev("/dev/pic/state", state.dump()), 200);
    Run(Data()->Request());
    // The list grows from 1 to 2, and the first item changes from money to tili: a refill must
    // rewrite the items already there as well as add new ones.
    ASSERT_EQ(gift->_rewardItemList.size(), 2u);
    for (int i = 0; i < 2; ++i) {
        ASSERT_NE(gift->_rewardItemList[i]->Data(), nullptr);
        EXPECT_EQ(gift->_rewardItemList[i]->Data()->PropertyKey(), i == 0 ? "tili" : "money");
    }
}

TEST_F(PuzzleBoardTest, ACompleteSetIsClaimedAtOnceOnlyOutsideThePlacingEffect) {
    nlohmann::json state = PuzzleState(std::vector<int>(9, 1));
    state["isComplete"] = 1;
    // Without a paid extra the claim goes out directly, so one tap is enough to see the request.
    state["payExtra"]["limit"] = 0;
    UIPuzzle* board = OpenBoard(state);
    UIPuzzleGifiDetaile* gift = board->giftDetail.get();
    ASSERT_NE(gift, nullptr);
    // Raised by hand, so that finding it false after the second tap proves the tap cleared it.
    gift->_anim->SetBool("claim", true);
    board->IsPlayUseEffect = true;
    board->HideGiftDetail_OnClickEmpty();
    // Leaves time for a wrongly sent claim or a bubble to appear before both are ruled out.
    Wait(1);
    EXPECT_EQ(Calls("pic/reward/"), 0);
    EXPECT_FALSE(gift->_detailedRewardItem->IsShowing());
    board->IsPlayUseEffect = false;
    board->HideGiftDetail_OnClickEmpty();
    EXPECT_FALSE(gift->_anim->GetBool("claim"));
    RunUntil([&] { return Data()->rewardCount == 1; });
    EXPECT_EQ(Calls("pic/reward/"), 1);
    EXPECT_FALSE(gift->_detailedRewardItem->IsShowing()) << "a complete set shows no bubble";
}

// Adds the reward-limit offer to the board fixture. Tests that want the offer call Offer before
// OpenBoard; the others leave it out and get a board with no offer to show.
class PuzzleLimitOfferTest : public PuzzleBoardTest {
protected:
    // The reward-limit scene offered as a share.
    void Offer() {
        // Both counts start at 0 against limits of 5 and sharing is on, so the scene can be
        // triggered. An ASSERT failing in here ends only this helper, not the test that called it.
        const nlohmann::json scene = {
            {"popCount", 0}, {"rewardCount", 0}, {"ad", 0}, {"share", 1},
            {"cfg", {{"id", 11}, {"name", "picRewardLimit"}, {"param", ""}, {"adValue", 0}, {"shareValue", 1},
                     {"popLimit", 5}, {"rewardLimit", 5}, {"rewardList", nlohmann::json::array()}}}};
        ASSERT_EQ(PostDev("/dev/ads/scenes", nlohmann::json{{"auth", 0}, {"list", {scene}}}.dump()), 200);
        // The scene is already on the devserver when the manager is added and the loading event
        // fires, so the request awaited here brings it.
        subsidies_ = managers_->AddComponent<SceneSubsidyMgr>();
        EventCenter::Invoke(EventNames::PreGameStartLoadingPhase3);
        RunUntil([&] { return !subsidies_->IsRequestingData(); });
        ASSERT_TRUE(subsidies_->IsTriggerAble("picRewardLimit"));
    }
    // Reads the tag's position from the height of its item: zero or more means dropped in, below
    // zero means pulled up.
    static float TagDrop(UIPuzzle& board) { return board._sceneSubsidyHangTag->itemRect()->sizeDelta().y; }
    // Null until Offer has run; the object belongs to the managers, so it is not deleted here.
    SceneSubsidyMgr* subsidies_ = nullptr;
};

TEST_F(PuzzleLimitOfferTest, TheTagDropsWhileTheOfferCanBeHadAndGoesUpWhenItCannot) {
    Offer();
    UIPuzzle* board = OpenBoard(PuzzleState(std::vector<int>(9, 1)));
    ASSERT_NE(board->_sceneSubsidyHangTag, nullptr);
    ASSERT_NE(board->_sceneSubsidyHangTag->itemRect(), nullptr);
    // The drop begins only after its own delay and then takes the move time, so both are waited
    // out, with 0.1 s of slack.
    Wait(UIPuzzle::SceneSubsidyDelay + HangTagAnchor::MoveSeconds + 0.1f);
    EXPECT_GE(TagDrop(*board), 0) << "dropped in";

    const std::shared_ptr<SceneSubsidyData> scene = subsidies_->GetSceneData("picRewardLimit");
    // Using up both counts makes the offer unavailable. That changes data alone, so the tag moves
    // only when the refresh event tells the board to look again.
    scene->HasTriggerTimes = scene->TriggerLimit;
    scene->HasRewardTimes = scene->RewardLimit;
    ASSERT_FALSE(subsidies_->IsTriggerAble("picRewardLimit"));
    EventCenter::Invoke(EventNames::RefreshSceneSubsidyStatus);
    Wait(HangTagAnchor::MoveSeconds + 0.1f);
    EXPECT_LT(TagDrop(*board), 0) << "pulled up";
}

TEST_F(PuzzleLimitOfferTest, WithoutTheOfferTheTagStaysUp) {
    UIPuzzle* board = OpenBoard(PuzzleState(std::vector<int>(9, 1)));
    Wait(1);
    EXPECT_LT(TagDrop(*board), 0);
}

TEST_F(PuzzleLimitOfferTest, OnlyTheLimitOffersRewardPulsesTheLimitTextRed) {
    UIPuzzle* board = OpenBoard(PuzzleState(std::vector<int>(9, 1)));
    engine::ui::Text& limit = *board->limitText;
    // Copied before the events, to compare with the colour during and after the pulse.
    const engine::Color colour = limit.color();
    EventCenter::Invoke(EventNames::OnGetSceneSubsidyReward, std::string("pic"));
    // At 0.3 s a pulse would still be running, so a wrong one would show here in the scale or the
    // colour.
    Wait(0.3f);
    EXPECT_FLOAT_EQ(limit.transform().localScale().x, 1.0f) << "another offer";
    EXPECT_EQ(limit.color(), colour);

    // The new limit reaches the text through the refresh event; with nothing claimed yet it reads
    // 0/5.
    Data()->rewardLimit = 5;
    EventCenter::Invoke(EventNames::PuzzleRewardLimitRefresh);
    EventCenter::Invoke(EventNames::OnGetSceneSubsidyReward, std::string("picRewardLimit"));
    // The checks follow one pulse: grown at 0.1 s, fully red at 0.25 s, and back to its size and
    // colour at 0.5 s.
    Wait(0.1f);
    EXPECT_GT(limit.transform().localScale().x, 1.0f);
    Wait(0.15f);
    EXPECT_EQ(limit.color(), (engine::Color{1, 0, 0, 1}));
    Wait(0.25f);
    EXPECT_FLOAT_EQ(limit.transform().localScale().x, 1.0f);
    EXPECT_EQ(limit.color(), colour);
    EXPECT_EQ(limit.text(), Language::GetText("UI.Puzzle.exchangeTip", "0/5"));
}

}  // namespace
}  // namespace game::test
