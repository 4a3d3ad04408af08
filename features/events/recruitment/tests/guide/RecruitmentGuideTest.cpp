// The recruitment tour on the virtual clock: reported as passed from its creation, before
// any tap, with its line and the finger on the recruit button; without the button it ends
// at the finger step, still reported once.

#include "engine/ui/Selectable.h"
#include "features/events/recruitment/RecruitmentGuide.h"
#include "features/events/recruitment/RecruitmentMgr.h"
#include "features/guide/tests/GuideScriptFixture.h"

namespace game::test {
namespace {

using recruitment::RecruitmentGuide;

class RecruitmentGuideTest : public GuideScriptTest {
protected:
    void SetUp() override {
        GuideScriptTest::SetUp();
        UseTables({RecruitmentGuide::IntroDialog}, {GuideTargetID::RecruitmentBtn});
        RecruitmentGuide::Register();
        managers_->AddComponent<recruitment::RecruitmentMgr>();
        Frames(1);
    }
};

TEST_F(RecruitmentGuideTest, TheTourIsReportedAtCreationBeforeTheButtonIsTapped) {
    engine::GameObject* button = Target(GuideTargetID::RecruitmentBtn, true);
    mgr_->ActiveGuide(GuideID::Recruitment);
    RunUntil([&] { return Reports(GuideID::Recruitment) == 1; }, 600);
    RunUntil([&] { return overlay_.Pointed(GuideTargetID::RecruitmentBtn); }, 300);
    EXPECT_FALSE(Idle()) << "still waiting for the tap";
    EXPECT_EQ(overlay_.dialogs, std::vector<int>{216});
    button->GetComponent<engine::ui::Button>()->Press();
    RunUntil([&] { return Idle(); }, 300);
    engine().RunFor(1.0);
    EXPECT_EQ(Reports(GuideID::Recruitment), 1);
}

TEST_F(RecruitmentGuideTest, WithoutTheButtonTheTourEndsAtItsFingerStillReportedOnce) {
    mgr_->ActiveGuide(GuideID::Recruitment);
    RunUntil([&] { return Idle(); }, 600);
    EXPECT_EQ(overlay_.dialogs, std::vector<int>{216});
    EXPECT_TRUE(overlay_.fingers.empty());
    engine().RunFor(1.0);
    EXPECT_EQ(Reports(GuideID::Recruitment), 1);
    EXPECT_FALSE(GuideChannelBlocks());
}

}  // namespace
}  // namespace game::test
