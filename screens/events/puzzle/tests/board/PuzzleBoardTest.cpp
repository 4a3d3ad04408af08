// The puzzle's board from its code-built asset against the devserver: taps refused with
// their toasts, a universal piece placed and taken back, the acquire limit, a whole frame
// taken through the board, the reward claimed, the message window, and the guide's
// targets and slide.

#include <gtest/gtest.h>

#include "core/UserData.h"
#include "core/UserPropertyData.h"
#include "engine/assets/Prefab.h"
#include "engine/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ShownText.h"
#include "engine/ui/Text.h"
#include "features/guide/GuideMgr.h"
#include "screens/events/puzzle/tests/board/PuzzleBoardFixture.h"
#include "screens/events/puzzle/PuzzlePrefabs.h"
#include "screens/events/puzzle/UIPuzzle.h"
#include "screens/events/puzzle/UIPuzzleWindows.h"
#include "screens/events/common/tests/GuideTargetRows.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "state/Global.h"
#include "ui/GameCanvas.h"
#include "ui/tests/GameWindowStage.h"
#include "ui/tests/PopupCurves.h"
#include "ui/tests/PopupPresses.h"

namespace game::test {
namespace {

using namespace puzzle;

TEST_F(PuzzleBoardTest, ATapWithoutASparePieceToastsNoneAndAPlacedSlotIgnoresTheTap) {
    // Slot 6 has no piece and slot 1 has a spare, so one board covers both the refused tap and the
    // tap on a slot already placed.
    UIPuzzle* board = OpenBoard(PuzzleState({2, 1, 1, 1, 1, 0, 1, 1, 1}));
    ASSERT_EQ(board->PuzzleList.size(), 9u);
    board->UsePuzzle(6);
    EXPECT_TRUE(TipShown("UI.Puzzle.trade.none"));
    EXPECT_FALSE(Data()->IsOnFrame(6));

    board->UsePuzzle(1);
    EXPECT_TRUE(Data()->IsOnFrame(1));
    // Placing spends one piece of the two, which leaves 1. The second tap further down must leave
    // that number alone.
    EXPECT_EQ(board->ItemOf(1)->mPuzzleNum, 1);
    Wait(2);
    EXPECT_TRUE(board->IsCellColorful(1));
    board->UsePuzzle(1);  // a spare piece left, the slot placed: nothing
    EXPECT_EQ(board->ItemOf(1)->mPuzzleNum, 1);
    // One filled cell out of nine must not make the board ask for the set.
    EXPECT_EQ(Calls("pic/take"), 0);
}

// Every button of the board shows its caption or picture: the trade, the list's arrows,
// the gift box and the free-offer tag on its rope.
TEST_F(PuzzleBoardTest, EachButtonShowsWhatItIs) {
    UIPuzzle* board = OpenBoard(PuzzleState({2, 1, 1, 1, 1, 0, 1, 1, 1}));
    ASSERT_NE(board, nullptr);
    Wait(2);
    // The scan covers the whole board, but a fault fails the test only if its path ends in one of
    // the listed parts; faults elsewhere on the board are passed over here.
    for (const engine::ui::LabelFault& fault : engine::ui::ShownFaults(&board->gameObject(), {}))
        for (const char* part : {"Body/Trade", "Body/Left", "Body/Right", "Body/Gift", "Frame/Share", "HangItem/Tag"})
            if (fault.path.ends_with(part)) ADD_FAILURE() << fault.path << " " << fault.what;
    engine::Transform* hang = board->transform().Find("Container/Body/HangTag");
    ASSERT_NE(hang, nullptr);
    ASSERT_GT(hang->childCount(), 0);
    // The tag sits inside the first child of the rope's anchor, so the child count is asserted
    // before indexing.
    engine::Transform* tag = hang->GetChild(0)->Find("Tag");
    ASSERT_NE(tag, nullptr);
    EXPECT_NE(tag->gameObject().GetComponent<engine::ui::Image>()->overrideSprite(), nullptr) << "the tag's picture";
}

TEST_F(PuzzleBoardTest, AUniversalPieceTakenBackPlaysTheUniversalItem) {
    // Slot 6 has no piece of its own and the player holds one universal piece, so cell 6 can be
    // filled only with that one.
    UIPuzzle* board = OpenBoard(PuzzleState({1, 1, 1, 1, 1, 0, 1, 1, 1}), 1);
    ASSERT_NE(board->specialItem, nullptr);
    EXPECT_EQ(board->specialItem->mPuzzleNum, 1);
    board->ClickSpecialItem();
    ASSERT_TRUE(board->choosingCell);
    board->UseSpecialPuzzle(6);
    // The cell remembers that a universal piece fills it. Unload relies on this to give the piece
    // back to the universal item, whose count goes 1, 0 and back to 1, instead of to item 6.
    EXPECT_TRUE(Data()->IsSpecialOnFrame(6));
    EXPECT_EQ(board->specialItem->mPuzzleNum, 0);
    Wait(2);
    board->Unload(6);
    Wait(1);
    EXPECT_EQ(board->specialItem->playedUnload, 1);
    EXPECT_EQ(board->ItemOf(6)->playedUnload, 0);
    EXPECT_FALSE(Data()->IsOnFrame(6));
    EXPECT_EQ(board->specialItem->mPuzzleNum, 1);

    // A piece of its own plays its own item.
    board->UsePuzzle(2);
    // The placing effect must be over before the take-back starts.
    Wait(2);
    board->Unload(2);
    Wait(1);
    EXPECT_EQ(board->ItemOf(2)->playedUnload, 1);
    // The counters add up over the test, so a universal count still at 1 proves that this
    // take-back left the universal item alone.
    EXPECT_EQ(board->specialItem->playedUnload, 1);

    // With no universal piece left, the item toggles its tip instead.
    Global::userData->PowPic()->set_Value(0);
    // The tap looks at the current number of universal pieces: above zero it starts the choice of
    // a cell, at zero it opens or closes the tip. The new value counts at once, with no frame in
    // between.
    board->ClickSpecialItem();
    EXPECT_FALSE(board->choosingCell);
    EXPECT_TRUE(board->specialDesc->activeSelf());
    board->ClickSpecialItem();
    EXPECT_FALSE(board->specialDesc->activeSelf());
}

TEST_F(PuzzleBoardTest, NoSetLimitToastsTheAcquireLimitAtEveryOpening) {
    nlohmann::json state = PuzzleState(std::vector<int>(9, 1));
    // The key is removed instead of set to 0, which checks that a missing limit reads as 0 and
    // that the toast still comes.
    state.erase("maxPicSet");
    OpenBoard(state);
    EXPECT_TRUE(TipShown("limit 0"));
}

TEST_F(PuzzleBoardTest, AWholeFrameIsTakenThenTheGiftBoxClaimsTheReward) {
    nlohmann::json state = PuzzleState(std::vector<int>(9, 1));
    // With no paid extra on offer, the gift box claims straight away, which the tap at the end of
    // this test needs.
    state["payExtra"]["limit"] = 0;
    UIPuzzle* board = OpenBoard(state);
    for (int id = 1; id <= 9; ++id) {
        board->UsePuzzle(id);
        Wait(2);
    }
    // The ninth piece sends the take. The set counts as complete only after the reply, and the
    // finish effect must also be over before the box can be tapped, hence the longer limit of 60 *
    // 10.
    RunUntil([&] { return Data()->IsComplete() && !board->IsPlayFinishEffect; }, 60 * 10);
    ASSERT_TRUE(Data()->IsComplete());
    EXPECT_EQ(Calls("pic/take"), 1);
    Wait(3);
    // Taking the set spent one piece of each kind, so slot 3 went from 1 to 0 and the tap is
    // refused.
    board->UsePuzzle(3);
    EXPECT_TRUE(TipShown("UI.Puzzle.trade.none")) << "the set holds the only piece";
    board->HideGiftDetail_OnClickEmpty();
    // The server counts the call before the reply reaches the client, so both the call and the
    // client's own count are awaited.
    RunUntil([&] { return Calls("pic/reward/") == 1 && Data()->rewardCount == 1; });
    EXPECT_EQ(Data()->rewardCount, 1);
    // Claiming clears the complete flag along with raising the count.
    EXPECT_FALSE(Data()->IsComplete());
}

TEST_F(PuzzleBoardTest, APieceArrivingWhileTheSetIsTakenSendsNoSecondTake) {
    UIPuzzle* board = OpenBoard(PuzzleState(std::vector<int>(9, 1)));
    for (int id = 1; id <= 8; ++id) {
        board->UsePuzzle(id);
        Wait(2);
    }
    // No wait after this tap: the take has to be still under way when the extra piece arrives, and
    // the assert below makes sure of it.
    board->UsePuzzle(9);
    ASSERT_TRUE(Data()->requesting);
    Data()->AddPuzzle(1, 1);  // a friend's piece pushed meanwhile
    RunUntil([&] { return !Data()->requesting; });
    // Gives a second take time to show itself; checking right after the reply could miss it.
    Wait(1);
    EXPECT_EQ(Calls("pic/take"), 1);
    // Piece 1 goes from 1 to 2 with the friend's piece and back to 1 with the set taken. A second
    // take would leave 0.
    EXPECT_EQ(Data()->TotalPuzzleList()[0], 1) << "one set taken from two";
}

TEST_F(PuzzleBoardTest, TheMessageWindowSortsItsRowsAndItsClosingClearsTheTradeDot) {
    StartPuzzle(PuzzleState(std::vector<int>(9, 1)));
    ASSERT_EQ(PostDev("/dev/pic/state", [&] {
                  nlohmann::json state = PuzzleState(std::vector<int>(9, 1));
                  // The times rise in the order posted, yet the window must list 30, 9 and 5. Kind
                  // decides before time: the trade with changeType 0 comes first, then the one
                  // with changeType 1, then the received piece.
                  state["messages"] = nlohmann::json::array(
                      {{{"uid", 1}, {"type", 1}, {"time", 5}, {"picId", 2}},
                       {{"uid", 2}, {"type", 4}, {"changeType", 1}, {"time", 9}, {"picId", 3}, {"expPicId", 4}},
                       {{"uid", 3}, {"type", 4}, {"changeType", 0}, {"time", 30}, {"picId", 3}, {"expPicId", 4}}});
                  return state.dump();
              }()),
              200);
    // The dot is set by hand, so that the last check sees the closing clear it and not a dot that
    // was never there.
    Data()->MarkRedPoint(PuzzleData::RedPointType::tradePiece, true);
    engine::GameObject* go = Build(UIPuzzleMsg::AssetPath);
    auto* window = go->GetComponent<UIPuzzleMsg>();
    engine().RunFrame();
    window->Open({}, {});
    // Open only starts the request; the rows arrive with the reply.
    RunUntil([&] { return window->_dataList.size() == 3; });
    ASSERT_EQ(window->_dataList.size(), 3u);
    EXPECT_EQ(window->_dataList[0].time, 30);
    EXPECT_EQ(window->_dataList[1].time, 9);
    EXPECT_EQ(window->_dataList[2].time, 5);
    EXPECT_FALSE(window->_noMsg->activeSelf());
    window->CloseWithoutParam();
    engine().RunFrame();
    EXPECT_FALSE(Data()->IsMarked(PuzzleData::RedPointType::tradePiece));
}

TEST_F(PuzzleBoardTest, TheGuideFindsTheFrameAndTheListAndTheListSlidesAway) {
    // The target rows are in place before the board opens, so the lookups below can find what it
    // offers the guide.
    UseTargetRows({GuideTargetID::PuzzleInfo, GuideTargetID::PuzzleBottomList});
    GuideMgr& guides = GuideMgr::Instance();
    UIPuzzle* board = OpenBoard(PuzzleState(std::vector<int>(9, 1)));
    const GuideTarget* info = guides.GetTarget(GuideTargetID::PuzzleInfo);
    const GuideTarget* list = guides.GetTarget(GuideTargetID::PuzzleBottomList);
    ASSERT_NE(info, nullptr);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(info->transform.get(), board->transform().Find("Container/Body/Frame"));
    EXPECT_EQ(list->transform.get(), &board->bottomList->transform());
    // The slide is asked for through the service interface and not through the board object, which
    // also checks that the open board is reachable that way.
    Services::Get<IPuzzleBoard>().SlidePuzzle();
    Wait(UIPuzzle::SlideSeconds + 0.5f);
    EXPECT_FLOAT_EQ(board->bottomList->GetComponent<engine::ui::RectTransform>()->anchoredPosition().x, UIPuzzle::SlideToX);
}

TEST_F(PuzzleBoardTest, APressBesideTheBoardLandsOnItAndNotOnTheActivityListUnderIt) {
    // The board comes over the activity list on the popup layer; the list's cards reach
    // the screen's edges, beyond the board's body.
    engine::Ref<engine::GameObject> canvas(MakeMainGameCanvas());
    made_.emplace_back(canvas);
    int cardTaps = 0;
    // The card fills 1080 by 1920, so a press that the board lets through at the screen's edges
    // would land on it and raise the count.
    engine::GameObject* card = engine::GameObject::Create("Card", &Global::Canvas()->Popup->transform());
    card->AddComponent<engine::ui::RectTransform>()->set_sizeDelta({1080, 1920});
    card->AddComponent<engine::ui::Image>();
    card->AddComponent<engine::ui::Button>()->onClick().AddListener([&] { ++cardTaps; });
    UIPuzzle* board = OpenBoard(PuzzleState({1, 1, 1, 1, 1, 0, 1, 1, 1}));
    // The board joins the layer after the card, so as the later sibling it lies over it.
    board->transform().SetParent(&Global::Canvas()->Popup->transform(), false);
    Wait(1);
    for (engine::Vector2 at : ScreenEdges()) {
        // Each point is tested twice: once for what the press lands on, and once with a real click
        // that must leave the card's count at zero.
        EXPECT_EQ(PressEscaping(board->gameObject(), at), "") << "a press at " << at.x << "," << at.y;
        engine::ui::ClickAt(at);
    }
    EXPECT_EQ(cardTaps, 0);
}

}  // namespace
}  // namespace game::test
