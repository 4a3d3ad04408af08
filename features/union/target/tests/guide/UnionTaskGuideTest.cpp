// The union tree's guide on the virtual clock: its two lines and the report after the
// second, and a logout between them leaving it unreported, so the
// server still has it due.

#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "features/guide/tests/GuideScriptFixture.h"
#include "features/union/target/UnionTaskGuide.h"

namespace game::test {
namespace {

class UnionTaskGuideTest : public GuideScriptTest {
protected:
    void SetUp() override {
        GuideScriptTest::SetUp();
        UseTables({UnionTaskGuide::FirstDialog, UnionTaskGuide::SecondDialog}, {});
        UnionTaskGuide::Register();
        Frames(1);
    }
};

TEST_F(UnionTaskGuideTest, BothLinesShowThenTheGuideIsReportedOnceAndNotShownAgain) {
    mgr_->ActiveGuide(GuideID::UnionTask);
    RunUntil([&] { return Idle(); }, 600);
    EXPECT_EQ(overlay_.dialogs, (std::vector<int>{20, 21}));
    engine().RunFor(1.0);
    EXPECT_EQ(Reports(GuideID::UnionTask), 1);
    EXPECT_FALSE(GuideChannelBlocks());
    mgr_->ActiveGuide(GuideID::UnionTask);
    Frames(3);
    EXPECT_TRUE(Idle());
}

TEST_F(UnionTaskGuideTest, ALogoutBetweenTheLinesLeavesTheGuideUnreported) {
    mgr_->ActiveGuide(GuideID::UnionTask);
    RunUntil([&] { return overlay_.dialogs.size() == 1; }, 300);
    EventCenter::Invoke(EventNames::Logout, pb::LoginTypeNone);
    engine().RunFor(2.0);
    EXPECT_EQ(overlay_.dialogs, std::vector<int>{20});
    EXPECT_EQ(Reports(GuideID::UnionTask), 0);
}

}  // namespace
}  // namespace game::test
