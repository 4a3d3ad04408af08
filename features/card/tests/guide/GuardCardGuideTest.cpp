// The guard cards' guide on the virtual clock against registered targets: its lines and
// fingers in order, with and without a group to show, its report and the unlock flow's
// event on exit, however it ends.

#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "features/card/GuardCardGuide.h"
#include "features/card/GuardCardMgr.h"
#include "features/guide/tests/GuideScriptFixture.h"

namespace game::test {
namespace {

class GuardCardGuideTest : public GuideScriptTest {
protected:
    void SetUp() override {
        GuideScriptTest::SetUp();
        UseTables({210, 211, 212, 213, 214, 215}, {GuideTargetID::MainGuardCardBtn, GuideTargetID::GuardCardFirstGroup,
                                                   GuideTargetID::GuardCardGroupReward});
        GuardCardGuide::Register();
        cards_ = managers_->AddComponent<GuardCardMgr>();
        EventCenter::AddListener(EventNames::FucUnlockGuideComplete, [this] { ++unlockCompletes_; }, this);
        Frames(1);
    }
    void TearDown() override {
        EventCenter::RemoveListenersOf(this);
        GuideScriptTest::TearDown();
    }

    GuardCardMgr* cards_ = nullptr;
    int unlockCompletes_ = 0;
};

TEST_F(GuardCardGuideTest, WithoutAnOwnedCardInAnOpenGroupTheGroupStepsAreSkippedAndTheRewardLinesStillShow) {
    ASSERT_FALSE(cards_->HasCardGroupCanGuide());
    engine::GameObject* tab = Target(GuideTargetID::MainGuardCardBtn, true);
    Target(GuideTargetID::GuardCardFirstGroup, true);
    Target(GuideTargetID::GuardCardGroupReward, false);
    mgr_->ActiveGuide(GuideID::GuardCard);
    ClickWhenPointed(tab, GuideTargetID::MainGuardCardBtn);
    RunUntil([&] { return Idle(); }, 600);
    EXPECT_EQ(overlay_.dialogs, (std::vector<int>{210, 211, 213, 214, 215}));
    EXPECT_EQ(overlay_.fingers, std::vector<GuideTargetID>{GuideTargetID::MainGuardCardBtn});
    EXPECT_EQ(overlay_.masks.back(), GuideTargetID::GuardCardGroupReward) << "the last line shows the group's reward";
    engine().RunFor(1.0);
    EXPECT_EQ(Reports(GuideID::GuardCard), 1);
    EXPECT_EQ(unlockCompletes_, 1);
    EXPECT_FALSE(GuideChannelBlocks());
}

TEST_F(GuardCardGuideTest, WithoutTheCardsTabTheGuideEndsAfterItsFirstLineStillReportedOnce) {
    mgr_->ActiveGuide(GuideID::GuardCard);
    RunUntil([&] { return Idle(); }, 300);
    EXPECT_EQ(overlay_.dialogs, std::vector<int>{210});
    EXPECT_TRUE(overlay_.fingers.empty());
    engine().RunFor(1.0);
    EXPECT_EQ(Reports(GuideID::GuardCard), 1);
    EXPECT_EQ(unlockCompletes_, 1);
    // Reported: the unlock asks for it again in vain.
    mgr_->ActiveGuide(GuideID::GuardCard);
    Frames(3);
    EXPECT_TRUE(Idle());
}

}  // namespace
}  // namespace game::test
