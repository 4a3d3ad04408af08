// The puzzle's first-time guide on registered targets: the way in through the activity
// entrance, the frame, the list's slide and the list; the finger on the puzzle's card once
// the opening list shows it; a missing entrance ends it there.

#include <gtest/gtest.h>

#include <functional>

#include "engine/ui/Selectable.h"
#include "features/events/puzzle/PuzzleBoard.h"
#include "features/events/puzzle/PuzzleNewGuide.h"
#include "features/guide/tests/GuideScriptFixture.h"

namespace game::test {
namespace {

using puzzle::PuzzleNewGuide;

class SlideBoard final : public puzzle::IPuzzleBoard {
public:
    bool Exists() override { return true; }
    bool IsListBuilt() override { return true; }
    void RefreshItem(std::int32_t, std::int32_t, bool, bool) override {}
    void RefreshSpecialItem(std::int32_t) override {}
    void ChangePuzzleStatus(std::int32_t, bool) override {}
    void SetMsgRedPoint(bool) override {}
    void SlidePuzzle() override { ++slides; }
    engine::Routine CompletePuzzle() override { co_return; }
    engine::Routine PlayExtraRewardEffect(std::function<void()> callback) override {
        // The callback is still called, so a caller waiting for the effect to end is not left
        // hanging.
        if (callback) callback();
        co_return;
    }
    engine::Routine Enter() override { co_return; }
    int slides = 0;
};

class PuzzleNewGuideTest : public GuideScriptTest {
protected:
    void SetUp() override {
        GuideScriptTest::SetUp();
        // The guide's three dialogs and four targets are put in the tables before the guide is
        // registered and activated.
        UseTables({PuzzleNewGuide::IntroDialog, PuzzleNewGuide::InfoDialog, PuzzleNewGuide::ListDialog},
                  {GuideTargetID::ActionActivityEntrance, GuideTargetID::ActivityPuzzleBtn, GuideTargetID::PuzzleInfo,
                   GuideTargetID::PuzzleBottomList});
        Services::Provide<puzzle::IPuzzleBoard>(board_, this);
        PuzzleNewGuide::Register();
    }
    SlideBoard board_;
};

TEST_F(PuzzleNewGuideTest, ItLeadsIntoThePuzzleThenShowsTheFrameSlidesTheListAndShowsIt) {
    // The frame and the piece list are held back on purpose, so the guide has to stop and wait
    // after the card's click.
    Targets({GuideTargetID::ActionActivityEntrance, GuideTargetID::ActivityPuzzleBtn});
    mgr_->ActiveGuide(GuideID::Puzzle);
    Click(GuideTargetID::ActionActivityEntrance);
    Click(GuideTargetID::ActivityPuzzleBtn);
    // It waits for the board to register its frame.
    Frames(30);
    // Only the first dialog has played after 30 frames: the second waits until the frame is
    // registered.
    EXPECT_EQ(overlay_.dialogs, std::vector<int>{PuzzleNewGuide::IntroDialog});
    Targets({GuideTargetID::PuzzleInfo, GuideTargetID::PuzzleBottomList});
    RunUntil([&] { return Idle(); }, 300);
    EXPECT_EQ(overlay_.dialogs, (std::vector<int>{PuzzleNewGuide::IntroDialog, PuzzleNewGuide::InfoDialog,
                                                  PuzzleNewGuide::ListDialog}));
    // One slide, made between the frame's dialog and the list's.
    EXPECT_EQ(board_.slides, 1);
    EXPECT_NE(std::find(overlay_.masks.begin(), overlay_.masks.end(), GuideTargetID::PuzzleInfo), overlay_.masks.end());
    EXPECT_NE(std::find(overlay_.masks.begin(), overlay_.masks.end(), GuideTargetID::PuzzleBottomList),
              overlay_.masks.end());
    // Gives a report time to be sent, so that a count of 0 means none was made.
    engine().RunFor(1.0);
    EXPECT_EQ(Reports(GuideID::Puzzle), 0) << "the server's flag decides";
}

// The list opens some frames after the entrance's tap: its card not registered yet, or
// registered by a list closed earlier and hidden with it. A list that never shows the card
// ends the guide without pointing at a hidden one.
TEST_F(PuzzleNewGuideTest, ItPointsAtThePuzzleCardOnceTheOpeningListShowsIt) {
    struct Case {
        const char* name;
        bool closedEarlier;
        bool listShowsCard;
    };
    // The cases cover a card that is missing at first, one that is registered but hidden and later
    // shown, and one that stays hidden.
    const Case cases[] = {
        {"no card yet", false, true},
        {"a hidden card of a list closed earlier", true, true},
        {"a hidden card the list never shows", true, false},
    };
    // The board lives through all the cases, so its slides add up: 1, 2, and still 2 after the
    // last case.
    int slides = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The targets of the case before are removed, or its visible card would satisfy the wait
        // at once.
        for (GuideTargetID id : {GuideTargetID::ActivityPuzzleBtn, GuideTargetID::PuzzleInfo, GuideTargetID::PuzzleBottomList})
            mgr_->RemoveTarget(id);
        overlay_ = RecordingGuideOverlay{};
        Targets({GuideTargetID::ActionActivityEntrance});
        // Registers the card and then hides it, so a check for registration alone would pass while
        // the card can't be seen.
        if (c.closedEarlier) Target(GuideTargetID::ActivityPuzzleBtn, true)->SetActive(false);
        mgr_->ActiveGuide(GuideID::Puzzle);
        Click(GuideTargetID::ActionActivityEntrance);
        // These frames have to stay within the guide's three-second wait for the card; past it the
        // guide would have ended and the next check would fail.
        Frames(30);
        EXPECT_FALSE(Idle()) << "the guide waits for the card";
        EXPECT_FALSE(overlay_.Pointed(GuideTargetID::ActivityPuzzleBtn));
        if (c.listShowsCard) {
            // Now the card is registered and visible, which ends the wait, and the finger can be
            // clicked through to the puzzle.
            Targets({GuideTargetID::ActivityPuzzleBtn});
            Click(GuideTargetID::ActivityPuzzleBtn);
            Targets({GuideTargetID::PuzzleInfo, GuideTargetID::PuzzleBottomList});
            ++slides;
        }
        // In the last case nothing more is registered, so the guide becomes idle only when its
        // wait for the card runs out.
        RunUntil([&] { return Idle(); }, 300);
        EXPECT_FALSE(!c.listShowsCard && overlay_.Pointed(GuideTargetID::ActivityPuzzleBtn));
        // Without the card the guide ends after its first dialog, so neither the frame's nor the
        // list's dialog may have played.
        const std::vector<int> played = c.listShowsCard
                                            ? std::vector<int>{PuzzleNewGuide::IntroDialog, PuzzleNewGuide::InfoDialog,
                                                               PuzzleNewGuide::ListDialog}
                                            : std::vector<int>{PuzzleNewGuide::IntroDialog};
        EXPECT_EQ(overlay_.dialogs, played);
        EXPECT_EQ(board_.slides, slides);
        engine().RunFor(1.0);
    }
}

TEST_F(PuzzleNewGuideTest, WithoutThePuzzleEntranceItEndsAtThatStep) {
    // What is missing is the puzzle's card in the activity list. The later targets are registered,
    // so the guide can't be stopping for want of them.
    Targets({GuideTargetID::ActionActivityEntrance, GuideTargetID::PuzzleInfo, GuideTargetID::PuzzleBottomList});
    mgr_->ActiveGuide(GuideID::Puzzle);
    Click(GuideTargetID::ActionActivityEntrance);
    RunUntil([&] { return Idle(); }, 300);
    EXPECT_EQ(overlay_.dialogs, std::vector<int>{PuzzleNewGuide::IntroDialog});
    // No slide was made, which shows that the guide ended before the board's steps and did not
    // skip ahead to them.
    EXPECT_EQ(board_.slides, 0);
}

}  // namespace
}  // namespace game::test
