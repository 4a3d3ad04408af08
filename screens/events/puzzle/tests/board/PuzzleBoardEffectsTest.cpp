// The board's animations on the virtual clock: a placed piece flies from its item to its
// cell with the particle to the side of the edge columns, a cell's take-back comes to the
// front and goes back, the gift box loops only while the set can be claimed (its glow
// turning), the universal tip follows its item until the list moves, the countdown
// refreshes every 60 frames and the extra reward's trail, box and callback come in their
// order.

#include <gtest/gtest.h>

#include <cmath>

#include "assets/SkeletonGraphic.h"
#include "engine/Time.h"
#include "engine/anim/Animator.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "core/LanguageController.h"
#include "screens/events/puzzle/tests/board/PuzzleBoardFixture.h"
#include "ui/WidgetRotations.h"

namespace game::test {
namespace {

using namespace puzzle;

// Returns the first pooled image still active, or null when none is. Landed images are hidden and
// destroyed ones skipped, so this is the piece in flight as long as flights don't overlap. Fetch
// it before the effect ends.
engine::GameObject* Flying(UIPuzzle& board) {
    for (const engine::Ref<engine::GameObject>& image : board._aniImageList)
        if (image && image->activeSelf()) return image.get();
    return nullptr;
}

TEST_F(PuzzleBoardTest, APlacedPieceFliesToItsCellWithTheParticleBesideTheEdgeColumns) {
    UIPuzzle* board = OpenBoard(PuzzleState(std::vector<int>(9, 1)));
    Wait(1);  // the pop-up at rest
    ASSERT_NE(board->FixedParticle, nullptr);
    ASSERT_FALSE(board->_aniImageList.empty());
    struct Case {
        int code;
        float particleX;
    };
    // Codes must not repeat, since each slot starts with one piece and a placed slot ignores a
    // further tap. The offset goes by code: 1 and 7 expect -8, 3 and 9 expect 8, and 4, 5 and 6
    // expect 0. Pieces 2 and 8 stay unplaced, so the frame never fills and no set is taken
    // halfway.
    for (Case c : {Case{1, -8}, Case{7, -8}, Case{3, 8}, Case{9, 8}, Case{4, 0}, Case{5, 0}, Case{6, 0}}) {
        board->UsePuzzle(c.code);
        EXPECT_TRUE(board->IsPlayUseEffect) << c.code;
        EXPECT_FLOAT_EQ(board->FixedParticle->transform().localPosition().x, c.particleX) << c.code;
        engine::GameObject* image = Flying(*board);
        ASSERT_NE(image, nullptr) << c.code;
        EXPECT_EQ(image->transform().position(), board->bottomList->transform().Find(std::to_string(c.code))->position());
        EXPECT_FALSE(board->IsCellColorful(c.code)) << "the cell colours on arrival";
        // The 0.05 s of slack lets the landing frame run. Colour and position are read here
        // because the image is hidden once the effect ends.
        Wait(UIPuzzle::FlySeconds + 0.05f);
        EXPECT_TRUE(board->IsCellColorful(c.code)) << c.code;
        engine::Transform* cell = board->frameContainer->transform().Find(std::to_string(c.code) + "/Img");
        EXPECT_EQ(image->transform().position(), cell->position()) << c.code;
        // Waits out the rest of the effect, so that Flying finds no leftover image in the next
        // pass.
        Wait(UIPuzzle::FlagSeconds + UIPuzzle::FlyEndSeconds);
        EXPECT_FALSE(image->activeSelf()) << c.code;
        EXPECT_FALSE(board->IsPlayUseEffect) << c.code;
        EXPECT_FALSE(cell->Find("flag")->gameObject().activeSelf()) << "a piece of its own sets no universal flag";
    }
}

TEST_F(PuzzleBoardTest, AUniversalPieceFliesFromTheUniversalItemAndFlagsItsCell) {
    UIPuzzle* board = OpenBoard(PuzzleState({1, 1, 1, 1, 0, 1, 1, 1, 1}), 1);
    Wait(1);
    ASSERT_EQ(board->bottomList->transform().children().front(), &board->specialItem->transform())
        << "the universal item leads the list";
    // Copied by value before the taps, because choosing a cell and spending the last universal
    // piece may change the list the item sits in.
    const engine::Vector3 from = board->specialItem->transform().position();
    board->ClickSpecialItem();
    EXPECT_TRUE(board->uponMask->activeSelf());
    EXPECT_NE(board->transform().Find("UponMask/5"), nullptr) << "the empty cell stands above the mask";
    // Using the piece must end the choosing state at once: the cells are reparented, so cell 5 has
    // a new path before a frame has run.
    board->UseSpecialPuzzle(5);
    EXPECT_FALSE(board->uponMask->transform().Find("5")) << "the cells go back under the frame";
    EXPECT_NE(board->frameContainer->transform().Find("5"), nullptr);
    engine::GameObject* image = Flying(*board);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->transform().position(), from);
    Wait(UIPuzzle::FlagSeconds + 0.05f);
    EXPECT_TRUE(board->frameContainer->transform().Find("5/Img/flag")->gameObject().activeSelf());
}

TEST_F(PuzzleBoardTest, ATakenBackCellComesToTheFrontThenGoesBackToItsPlace) {
    UIPuzzle* board = OpenBoard(PuzzleState(std::vector<int>(9, 1)));
    board->UsePuzzle(2);
    Wait(2);
    engine::Transform& cells = board->frameContainer->transform();
    engine::Transform* cell = cells.Find("2");
    // Sibling indexes start at 0 while cells are named from 1, so cell 2 belongs at index 1.
    ASSERT_EQ(cells.children()[1], cell);
    board->Unload(2);
    // The last sibling is drawn over the others. The move happens inside Unload, before a frame
    // runs.
    EXPECT_EQ(cells.children().back(), cell);
    auto* animator = cell->gameObject().GetComponent<engine::anim::Animator>();
    EXPECT_TRUE(animator->enabled());
    Wait(1);
    EXPECT_EQ(cells.children()[1], cell);
    EXPECT_FALSE(animator->enabled()) << "its last event switches it off";
    EXPECT_EQ(board->ItemOf(2)->playedUnload, 1);
    EXPECT_FALSE(board->ItemOf(2)->animator->enabled()) << "the item's bounce switches itself off";
}

// The claimable glow turns half a degree a frame in the screen's plane, and starts from
// its rest angle each time it shows again.
TEST_F(PuzzleBoardTest, TheClaimableGlowTurnsAStepEachFrame) {
    nlohmann::json state = PuzzleState(std::vector<int>(9, 1));
    state["isComplete"] = 1;
    UIPuzzle* board = OpenBoard(state);
    // The board switches the glow in its frame update, so a frame must pass before it shows.
    engine().RunFrame();
    ASSERT_TRUE(board->effectLight->activeSelf());
    auto* turn = board->effectLight->GetComponent<Rotation>();
    ASSERT_NE(turn, nullptr);
    engine::Transform& glow = board->effectLight->transform();
    const float before = glow.localEulerAngles().z;
    engine().RunFrames(40);
    // 40 frames at half a degree make a turn of -20. The remainder folds the difference into -180
    // to 180, so going from 0 to 340 counts as -20 and not as 340.
    EXPECT_NEAR(std::remainder(glow.localEulerAngles().z - before, 360.0f), -20.0f, 1e-3f);
    EXPECT_FLOAT_EQ(glow.localEulerAngles().x, 0);
    board->IsPlayFinishEffect = true;
    engine().RunFrame();
    ASSERT_FALSE(board->effectLight->activeSelf());
    board->IsPlayFinishEffect = false;
    engine().RunFrame();
    ASSERT_TRUE(board->effectLight->activeSelf());
    // A step or two may already have been taken by the time it shows, hence a limit just over 1
    // degree. A glow that kept its old angle would be about 20 degrees off.
    EXPECT_LE(std::abs(std::remainder(glow.localEulerAngles().z, 360.0f)), 1.001f) << "back to its rest angle";
}

TEST_F(PuzzleBoardTest, TheGiftBoxLoopsOnlyWhileTheSetCanBeClaimed) {
    nlohmann::json state = PuzzleState(std::vector<int>(9, 1));
    state["isComplete"] = 1;
    UIPuzzle* board = OpenBoard(state);
    engine().RunFrame();
    EXPECT_EQ(board->GiftBoxAnimation(), UIPuzzle::GiftLoop);
    EXPECT_TRUE(board->effectLight->activeSelf());
    // The set stays complete here, so the finish effect alone must stop the loop; the last step
    // then drops completeness alone. A frame follows each change because the board polls both.
    board->IsPlayFinishEffect = true;
    engine().RunFrame();
    EXPECT_EQ(board->GiftBoxAnimation(), "");
    EXPECT_FALSE(board->effectLight->activeSelf());
    board->IsPlayFinishEffect = false;
    engine().RunFrame();
    EXPECT_EQ(board->GiftBoxAnimation(), UIPuzzle::GiftLoop);
    Data()->SetIsComplete(false);
    engine().RunFrame();
    EXPECT_EQ(board->GiftBoxAnimation(), "");
}

TEST_F(PuzzleBoardTest, TheUniversalTipFollowsItsItemUntilTheListMoves) {
    UIPuzzle* board = OpenBoard(PuzzleState(std::vector<int>(9, 1)));
    Wait(1);
    board->ClickSpecialItem();
    ASSERT_TRUE(board->specialDesc->activeSelf());
    engine().RunFrame();
    EXPECT_EQ(board->specialDesc->transform().position(),
              board->specialItem->transform().position() + board->_specialTipGoPosition);
    engine().RunFrames(3);
    EXPECT_TRUE(board->specialDesc->activeSelf()) << "the list at rest";
    board->RightTurn();
    engine().RunFrame();
    EXPECT_FALSE(board->specialDesc->activeSelf());
    // The first frame after the turn hides the tip; the remembered list position is checked one
    // frame later, when it must be back to zero.
    engine().RunFrame();
    EXPECT_EQ(board->mListPosition, engine::Vector3::zero()) << "forgotten with the tip";
}

TEST_F(PuzzleBoardTest, TheCountdownRefreshesEverySixtyFrames) {
    LanguageController::Instance()->LanguageDict()["UI.Puzzle.tips.remainTime"] = "{0}d{1}h{2}m";
    UIPuzzle* board = OpenBoard(PuzzleState(std::vector<int>(9, 1)));
    // Overwrites the text with a marker and counts frames until the board writes it again. The cap
    // of 200 ends the loop if that never happens.
    auto framesUntilRefresh = [&] {
        board->tip->set_text("stale");
        int frames = 0;
        while (board->tip->text() == "stale" && frames < 200) {
            engine().RunFrame();
            ++frames;
        }
        return frames;
    };
    // This count starts at an unknown point of the cycle, so it only lines up with a refresh; the
    // next one measures a full cycle.
    framesUntilRefresh();
    EXPECT_EQ(framesUntilRefresh(), 60);
    EXPECT_EQ(board->tip->text().rfind("0d", 0), 0u) << board->tip->text();
}

TEST_F(PuzzleBoardTest, TheExtraRewardTrailsToTheBoxOpensItThenCallsBack) {
    UIPuzzle* board = OpenBoard(PuzzleState(std::vector<int>(9, 1)));
    // A Ref of its own, because it turns false once the trail is destroyed. The raw rect pointer
    // must not be used after that.
    engine::Ref<engine::GameObject> trail = board->effectTrail;
    auto* rect = trail->GetComponent<engine::ui::RectTransform>();
    bool called = false;
    board->StartRoutine(board->PlayExtraRewardEffect([&] { called = true; }));
    EXPECT_TRUE(trail->activeSelf());
    Wait(0.5f);
    // Strict bounds on both axes catch a trail still waiting at one end of its path or already
    // resting at the other.
    const engine::Vector2 at = rect->anchoredPosition();
    EXPECT_LT(at.x, 420);
    EXPECT_GT(at.x, 1.4f);
    EXPECT_LT(at.y, 350);
    EXPECT_GT(at.y, -266);
    // The checks from here fall at about 1.1, 2.1 and 3.1 s: trail gone and hit shown, box
    // opening, then the callback.
    Wait(0.6f);
    EXPECT_FALSE(trail) << "the trail goes at its end";
    EXPECT_TRUE(board->effectHit->activeSelf());
    EXPECT_FALSE(board->effectUpgradeBox->gameObject().activeSelf());
    Wait(1);
    EXPECT_EQ(board->GiftBoxAnimation(), UIPuzzle::GiftAppear) << "plays out though the set is not complete";
    EXPECT_TRUE(board->effectUpgradeBox->gameObject().activeSelf());
    EXPECT_FALSE(called);
    Wait(1);
    EXPECT_TRUE(called);
}

}  // namespace
}  // namespace game::test
