// The slingshot game's two guides on the guide engine against registered targets: the
// play guide's one line on the mask, and the entrance guide's finger, which waits for
// the entrance and ends at once without the activity.

#include <gtest/gtest.h>

#include "features/activity/ActivityCenterMgr.h"
#include "features/activity/tests/ActivityFixture.h"
#include "features/events/slingshot/AngryBirdPlayGuide.h"
#include "features/guide/tests/GuideScriptFixture.h"
#include "interface.pb.h"
#include "screens/events/slingshot/AngryBirdGuide.h"

namespace game::test {
namespace {

using namespace slingshot;

class SlingshotGuidesTest : public GuideScriptTest {
protected:
    void SetUp() override {
        GuideScriptTest::SetUp();
        UseTables({AngryBirdPlayGuide::Dialog}, {GuideTargetID::AngryBirdBtn});
        AngryBirdGuide::Register();
        AngryBirdPlayGuide::Register();
        centre_ = managers_->AddComponent<activity::ActivityCenterMgr>();
        Frames(1);
    }
    void List(const std::string& location) {
        pb::GetActivityDataRsp rsp;
        rsp.mutable_head()->set_code(0);
        *rsp.add_activitylist() = MakeRow({.id = "slingshot", .location = location});
        centre_->ApplyList(rsp);
    }
    activity::ActivityCenterMgr* centre_ = nullptr;
};

TEST_F(SlingshotGuidesTest, ThePlayGuideShowsItsLineOnTheMaskAndEnds) {
    mgr_->ActiveGuide(GuideID::AngryBirdPlay);
    Frames(1);
    EXPECT_TRUE(mgr_->IsForceGuideingById(GuideID::AngryBirdPlay));
    RunUntil([&] { return Idle(); }, 300);
    EXPECT_EQ(overlay_.dialogs, std::vector<int>{AngryBirdPlayGuide::Dialog});
    EXPECT_TRUE(overlay_.fingers.empty());
    EXPECT_FALSE(overlay_.maskOn);
}

TEST_F(SlingshotGuidesTest, TheEntranceGuideEndsWithoutTheActivity) {
    mgr_->ActiveGuide(GuideID::AngryBird);
    RunUntil([&] { return Idle(); }, 300);
    EXPECT_TRUE(overlay_.fingers.empty());
}

TEST_F(SlingshotGuidesTest, TheEntranceGuideWaitsForTheEntranceAndPointsAtIt) {
    List("2");  // the main screen's top right
    mgr_->ActiveGuide(GuideID::AngryBird);
    Frames(30);
    EXPECT_FALSE(Idle()) << "waits for the entrance";
    EXPECT_TRUE(overlay_.fingers.empty());
    engine::GameObject* entrance = Target(GuideTargetID::AngryBirdBtn, true);
    RunUntil([&] { return overlay_.Pointed(GuideTargetID::AngryBirdBtn); }, 300);
    entrance->GetComponent<engine::ui::Button>()->Press();
    RunUntil([&] { return Idle(); }, 300);
}

}  // namespace
}  // namespace game::test
