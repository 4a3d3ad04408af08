// The tutorial's script on the guide engine without an overlay (its steps show nothing
// and finger steps on targets nobody registered go straight on): where a resumed run
// starts, the bare first screen, and the dialog steps reported in order to the end.

#include <any>
#include <functional>
#include <string>
#include <vector>

#include "features/guide/GuideMgr.h"
#include "features/guide/tests/engine/GuideFixture.h"
#include "features/guide/novice/INoviceGuideScreens.h"
#include "features/guide/novice/NoviceGuide.h"
#include "features/guide/novice/tests/NoviceFixture.h"
#include "state/GameCamera.h"
#include "state/tests/IdleCamera.h"
#include "state/INavigation.h"

namespace game::test {
namespace {

// A camera that records where it was sent and is there at once.
class RecordingRig final : public IdleCamera {
public:
    engine::Routine Play(CameraStatus to, std::any obj, std::function<void()> callback) override {
        moves.push_back(to);
        return IdleCamera::Play(to, std::move(obj), std::move(callback));
    }
    std::vector<CameraStatus> moves;
};

class Screens final : public INoviceGuideScreens {
public:
    void SetMainPropVisible(bool visible, std::vector<MainPart> parts) override {
        calls.push_back(std::string(visible ? "show" : "hide") + " " + std::to_string(parts.size()));
    }
    engine::Transform* GetBuildItem(int) override { return nullptr; }
    void HandleBuildPartVisibility(bool, bool) override {}
    void HandleProgressVisibility(bool, bool) override {}
    void ShowNavigationBar(bool, bool) override {}
    bool IsNavigationMoving() override { return false; }
    void SetNavigationRaycastMaskDisable() override {}
    std::vector<std::string> calls;
};

// Two dialog steps after the starting state; the last one is the final step.
const char* PlotTable = R"({"ary": [
  {"stepId": 1, "actionId": 1, "param": "1|1|0|0|0|1000,20,5000"},
  {"stepId": 2, "actionId": 2, "param": "1,Guide.Plot.1"},
  {"stepId": 3, "actionId": 2, "param": "1,Guide.Plot.2"}]})";

class NoviceGuideScriptTest : public NoviceTest {
protected:
    void SetUp() override {
        NoviceTest::SetUp();
        rig_ = managers_->AddComponent<RecordingRig>();
        Global::set_Camera(rig_);
        Services::Provide<INavigation>(pages_, this);
        Services::Provide<INoviceGuideScreens>(screens_, this);
        GuideServerNew::Provide(this);
        NoviceGuide::Register();
        GuideMgr::Instance().InitData();
        EventCenter::AddListener(EventNames::NewbieGuideFinish, [this] { ++finished_; }, this);
    }
    void TearDown() override {
        if (GuideMgr::HasInstance()) engine::Destroy(&GuideMgr::Instance().gameObject());
        Global::set_Camera(nullptr);
        NoviceTest::TearDown();
    }
    // A run resumed at `step` from a saved state with `position`.
    void Resume(int step, int position, const char* table = StepTable) {
        user_->set_GuideStep(step);
        GuideServerNew::Instance().InitData({}, Steps(table));
        NoviceGuideMgr::Instance().set_Guide(step);
        NoviceGuideMgr::Instance().GuideLocalData->LocalData["currentPosition"] = position;
        GuideMgr::Instance().ActiveGuide(GuideID::Novice);
    }
    std::vector<int> Reported() { return Json::parse(GetDev("/dev/guide/novice"))["steps"].get<std::vector<int>>(); }

    RecordingRig* rig_ = nullptr;
    Pages pages_;
    Screens screens_;
    int finished_ = 0;
};

TEST_F(NoviceGuideScriptTest, AResumedRunStartsInTheSavedView) {
    struct Case {
        const char* name;
        int position;
        CameraStatus first;
    };
    for (const Case c : {Case{"build view", 2, CameraStatus::Build}, Case{"wheel view", 1, CameraStatus::Wheel},
                         Case{"no position", 0, CameraStatus::Wheel}}) {
        SCOPED_TRACE(c.name);
        rig_->moves.clear();
        Resume(8, c.position);
        engine().RunFrames(5);
        ASSERT_FALSE(rig_->moves.empty());
        EXPECT_EQ(rig_->moves.front(), c.first);
        GuideMgr::Instance().ResetData();
        engine().RunFrames(3);
        NoviceGuideMgr::Reset();
    }
}

TEST_F(NoviceGuideScriptTest, TheBareFirstScreenOnlyBeforeTheWheelIsIntroduced) {
    Resume(2, 2);  // before the wheel's introduction (step 3)
    engine().RunFrames(5);
    ASSERT_FALSE(screens_.calls.empty());
    EXPECT_EQ(screens_.calls.front(), "hide 3");
    GuideMgr::Instance().ResetData();
    engine().RunFrames(3);
    NoviceGuideMgr::Reset();
    screens_.calls.clear();
    Resume(8, 2);  // after it: the main screen's parts stay as they are
    engine().RunFrames(5);
    EXPECT_TRUE(std::find(screens_.calls.begin(), screens_.calls.end(), "hide 3") == screens_.calls.end());
}

TEST_F(NoviceGuideScriptTest, DialogStepsRunToTheFinalReport) {
    ASSERT_EQ(PostDev("/dev/guide/novice", R"({"final": 3, "rewards": [{"type": "money", "num": 500}]})"), 200);
    user_->set_GuideStep(1);
    GuideServerNew::Instance().InitData({}, Steps(PlotTable));
    GuideMgr::Instance().ActiveGuide(GuideID::Novice);
    RunUntil([&] { return finished_ == 1; }, 6000);
    EXPECT_EQ(Reported(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(user_->GuideStep(), 0);
    EXPECT_EQ(rig_->moves.front(), CameraStatus::NoviceIslandAppear);  // a fresh run starts where it is
    RunUntil([&] { return !GuideMgr::Instance().CurrentGuide(); }, 600);
}

TEST_F(NoviceGuideScriptTest, WithoutItsStepsTheTutorialDoesNotStart) {
    user_->set_GuideStep(1);
    GuideServerNew::Instance().InitData({}, nullptr);
    GuideMgr::Instance().ActiveGuide(GuideID::Novice);
    engine().RunFrames(5);
    EXPECT_FALSE(GuideMgr::Instance().CurrentGuide());
    EXPECT_FALSE(GuideServerNew::Instance().IsGuideRequest(pb::CMD_SLOT_PLAY_REQ));
}

}  // namespace
}  // namespace game::test
