// The octopus's guide on the attack's skill bar: the finger on the octopus's option
// without the mask and the report after the tap; an octopus that cannot act ends it
// unreported, so the next showing of the bar starts it again.

#include "features/guide/GuideConfig.h"
#include "features/guide/tests/GuideScriptFixture.h"
#include "screens/pet/UseOctopusGuide.h"
#include "screens/pet/tests/skills/PetSkillFixture.h"

namespace game::pet::test {
namespace {

// Gives the guide a recording overlay and a made-up configuration, so that the tests can read the
// fingers and mask changes it asked for and count its reports.
class OctopusGuideTest : public PetSkillTest {
protected:
    void SetUp() override {
        PetSkillTest::SetUp();
        // Only the target configuration has an entry; every other path gets an empty list, so no
        // other guide data takes part.
        GuideConfig::SetSource([](const std::string& path) -> std::string {
            if (path == "GuideConfig/targetConfig") return R"({"target": [{"targetid": 45, "scaleX": 1, "scaleY": 1, "iswin": 0}]})";
            return R"({"_d": []})";
        });
        Services::Provide<IGuideOverlay>(overlay_, this);
        UseOctopusGuide::Register();
        GuideMgr::Instance().InitGuideFinishData(0);
        // The trial and the mana together let pet 4 act, which the guide requires before it points
        // at anything.
        ASSERT_EQ(PostDev("/dev/pet/trial", R"({"uid": 700, "id": 4, "seconds": 3600})"), 200);
        SetPet(R"({"uid": 700, "id": 4, "mp": 3})");
    }
    int Reports() const {
        int n = 0;
        // A call without the field reads as an empty string and is not counted.
        for (const auto& call : api_->Calls(GuideMgr::ReportPath))
            if (call.Field("pos").value_or("") == "18") ++n;
        return n;
    }
    bool Idle() const { return !GuideMgr::Instance().CurrentGuide(); }

    game::test::RecordingGuideOverlay overlay_;
};

TEST_F(OctopusGuideTest, TheFingerGoesOnTheOctopusWithoutTheMaskAndTheTapReportsIt) {
    ShowBar(std::vector<int>{4});
    RunUntil([&] { return overlay_.Pointed(GuideTargetID::PetOctopus); }, 60);
    // The overlay records each mask change in order: one false while the finger waits, then true
    // once the tap has ended the wait.
    EXPECT_EQ(overlay_.maskActive, std::vector<bool>{false});
    const GuideTarget* target = GuideMgr::Instance().GetTarget(GuideTargetID::PetOctopus);
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->transform.get(), UISkillSelector::GetOptionByID(4)->GetChild(0));
    engine::Input::InjectPointerDown({5, 5});
    RunUntil([&] { return Idle(); }, 30);
    EXPECT_EQ(overlay_.maskActive, (std::vector<bool>{false, true}));
    // The extra frames let the report go out, and would also reveal a second one.
    RunFrames(30);
    EXPECT_EQ(Reports(), 1);
}

TEST_F(OctopusGuideTest, AnOctopusThatCannotActEndsItUnreportedAndTheNextShowingTriesAgain) {
    // With the unlock closed the octopus cannot act, so the guide exits before it sets a target
    // and no finger is recorded.
    unlock_.open = false;
    ShowBar(std::vector<int>{4});
    RunUntil([&] { return Idle(); }, 30);
    EXPECT_TRUE(overlay_.fingers.empty());
    RunFrames(30);
    EXPECT_EQ(Reports(), 0);
    EXPECT_FALSE(GuideMgr::Instance().IsGuideFinish(GuideID::Usectopus));
    // The bar is hidden and given a few frames to go before it is shown again, because the guide
    // starts with a showing.
    UISkillSelector::Hide();
    RunFrames(5);
    unlock_.open = true;
    ShowBar(std::vector<int>{4});
    RunUntil([&] { return overlay_.Pointed(GuideTargetID::PetOctopus); }, 60);
}

}  // namespace
}  // namespace game::pet::test
