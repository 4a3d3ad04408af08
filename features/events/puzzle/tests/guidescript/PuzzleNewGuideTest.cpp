// The puzzle's first-time guide on registered targets: the way in through the activity
// entrance, the frame, the list's slide and the list; a missing entrance ends it there.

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
        UseTables({PuzzleNewGuide::IntroDialog, PuzzleNewGuide::InfoDialog, PuzzleNewGuide::ListDialog},
                  {GuideTargetID::ActionActivityEntrance, GuideTargetID::ActivityPuzzleBtn, GuideTargetID::PuzzleInfo,
                   GuideTargetID::PuzzleBottomList});
        Services::Provide<puzzle::IPuzzleBoard>(board_, this);
        PuzzleNewGuide::Register();
    }
    void Click(GuideTargetID id) {
        RunUntil([&] { return overlay_.Pointed(id); }, 300);
        targets_.at(id)->GetComponent<engine::ui::Button>()->Press();
        Frames(2);
    }
    void Targets(std::vector<GuideTargetID> ids) {
        for (GuideTargetID id : ids) targets_[id] = Target(id, true);
    }

    SlideBoard board_;
    std::map<GuideTargetID, engine::GameObject*> targets_;
};

TEST_F(PuzzleNewGuideTest, ItLeadsIntoThePuzzleThenShowsTheFrameSlidesTheListAndShowsIt) {
    Targets({GuideTargetID::ActionActivityEntrance, GuideTargetID::ActivityPuzzleBtn});
    mgr_->ActiveGuide(GuideID::Puzzle);
    Click(GuideTargetID::ActionActivityEntrance);
    Click(GuideTargetID::ActivityPuzzleBtn);
    // It waits for the board to register its frame.
    Frames(30);
    EXPECT_EQ(overlay_.dialogs, std::vector<int>{PuzzleNewGuide::IntroDialog});
    Targets({GuideTargetID::PuzzleInfo, GuideTargetID::PuzzleBottomList});
    RunUntil([&] { return Idle(); }, 300);
    EXPECT_EQ(overlay_.dialogs, (std::vector<int>{PuzzleNewGuide::IntroDialog, PuzzleNewGuide::InfoDialog,
                                                  PuzzleNewGuide::ListDialog}));
    EXPECT_EQ(board_.slides, 1);
    EXPECT_NE(std::find(overlay_.masks.begin(), overlay_.masks.end(), GuideTargetID::PuzzleInfo), overlay_.masks.end());
    EXPECT_NE(std::find(overlay_.masks.begin(), overlay_.masks.end(), GuideTargetID::PuzzleBottomList),
              overlay_.masks.end());
    engine().RunFor(1.0);
    EXPECT_EQ(Reports(GuideID::Puzzle), 0) << "the server's flag decides";
}

TEST_F(PuzzleNewGuideTest, WithoutThePuzzleEntranceItEndsAtThatStep) {
    Targets({GuideTargetID::ActionActivityEntrance, GuideTargetID::PuzzleInfo, GuideTargetID::PuzzleBottomList});
    mgr_->ActiveGuide(GuideID::Puzzle);
    Click(GuideTargetID::ActionActivityEntrance);
    RunUntil([&] { return Idle(); }, 300);
    EXPECT_EQ(overlay_.dialogs, std::vector<int>{PuzzleNewGuide::IntroDialog});
    EXPECT_EQ(board_.slides, 0);
}

}  // namespace
}  // namespace game::test
