/*
 * Sets up a running guide manager for tests to drive frame by frame. GuideTest signs a player in,
 * swaps the global user and island data for its own, sets the table source, and only then creates
 * the state components and the manager. Tests start one of the small guides, run frames, and end
 * its script by invoking SkipGuide on the manager. TearDown undoes this in reverse: it destroys
 * the objects, runs a frame, and then puts the saved globals back.
 */
#pragma once
// The guide engine on the virtual clock: a signed-in player, the devserver's guide
// report, the three configuration tables given inline, the game states, and small guides
// whose scripts tests drive. No overlay serves here: the guide's screens test the steps
// on it.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "assets/tests/FeatureNetFixture.h"
#include "core/Services.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/ui/Selectable.h"
#include "features/guide/GuideAudioPlayer.h"
#include "features/guide/GuideBase.h"
#include "features/guide/GuideConfig.h"
#include "features/guide/GuideMgr.h"
#include "net/WebRequest.h"
#include "state/GameStateMgr.h"
#include "state/GameStateUtils.h"
#include "state/Global.h"
#include "state/INavigation.h"
#include "tools/devserver/Features.h"
#include "tools/devserver/PushServer.h"
#include "ui/GuideWindowName.h"

namespace game::test {

// Id 1001 appears twice and lookups must give the first row, so "Shadowed" showing up in a test
// means that the later row won. Only 1002 has a display time.
inline const char* DialogTable = R"({"dialog": [
  {"id": 1001, "content": "Guide.Story.1", "type": 3},
  {"id": 1002, "content": "Guide.Story.2", "type": 3, "display": 1},
  {"id": 1001, "content": "Guide.Story.Shadowed", "type": 3}]})";

// Id 2 is doubled in the same way, with a different window and scale in the later row. The flags
// of 2 in row 9 read as false. The bare ids at the end are there because a target can be
// registered only if its id has a row.
inline const char* TargetTable = R"({"target": [
  {"targetid": 1, "scaleX": 1.2, "scaleY": 1.2, "desc": "spin button"},
  {"targetid": 2, "scaleX": 1, "scaleY": 1, "targetwin": "UIBuild", "iswin": 1, "maskImageType": 1},
  {"targetid": 2, "scaleX": 9, "scaleY": 9, "targetwin": "Shadowed", "iswin": 0},
  {"targetid": 9, "targetwin": "", "iswin": 2, "maskImageType": 2},
  {"targetid": 11}, {"targetid": 12}, {"targetid": 43}, {"targetid": 71}, {"targetid": 104}]})";

class Pages final : public INavigation {
public:
    bool IsOnWheelPage() override { return onWheel; }
    bool IsOnBuildPage() override { return onBuild; }
    // Stays on the wheel whatever the two flags below say, so a test that sets onBuild changes
    // only the answer of IsOnBuildPage.
    NavigationPageIndex CurrentPageIndex() override { return NavigationPageIndex::Wheel; }
    float CurrentTotalProgress() override { return 0; }
    void JumpToAssignedPage(NavigationPageIndex, SelectPageChangeSceneType) override {}
    void ShowNaviationPage(bool, bool) override {}
    bool onWheel = true;
    bool onBuild = false;
};

// A guide whose script holds until the test sets the SkipGuide event (a forced one then
// exits through its base; an optional one calls Exit itself).
class HeldForced final : public ForceGuideBase {
public:
    explicit HeldForced(GuideID id) : ForceGuideBase(id) {}
    engine::Routine MainGuide() override { co_await WaitForGuideEventTrue(GuideEvent::SkipGuide); }
    void OnGuideExit() override {
        // The base's own exit work runs first, then the call is counted, which lets a test tell an
        // exit that ran the hook from a guide that was never asked to leave.
        ForceGuideBase::OnGuideExit();
        ++exitHooks;
    }
    int exitHooks = 0;
};

class HeldOptional final : public OptionalGuideBase {
public:
    explicit HeldOptional(GuideID id) : OptionalGuideBase(id) {}
    engine::Routine MainGuide() override {
        co_await WaitForGuideEventTrue(GuideEvent::SkipGuide);
        Exit();
    }
    // Having an override here is what gives this guide frame work: the manager stays awake under
    // it to ask for the pause each frame.
    bool IsPause() override { return paused; }
    bool paused = false;
};

// A forced guide whose script is one click step.
class ClickGuide final : public ForceGuideBase {
public:
    // The two results are kept apart on purpose: stepEnded without clicked is a step that ended
    // some other way, while neither set means that the script still waits.
    ClickGuide(GuideID id, GuideTargetID target) : ForceGuideBase(id), target_(target) {}
    engine::Routine MainGuide() override {
        co_await WaitForClick(target_);
        clicked = IsClick();
        stepEnded = true;
    }
    GuideTargetID target_;
    bool clicked = false;
    bool stepEnded = false;
};

class GuideTest : public game::test::FeatureNetTest {
protected:
    void SetUp() override {
        GameNetTest::SetUp();
        SignIn(4242);
        savedUser_ = Global::userData;
        savedIsland_ = Global::islandData;
        // The global and user_ are the same object, so a test can change the player through user_
        // while a guide runs.
        Global::userData = user_;
        Global::islandData = std::make_shared<IslandData>();
        Global::islandData->islandId = 1;
        ServeFeatures();
        GuideConfig::SetSource([](const std::string& path) -> std::string {
            if (path == "GuideConfig/dialogConfig") return DialogTable;
            if (path == "GuideConfig/targetConfig") return TargetTable;
            return R"({"_d": []})";
        });
        Services::Provide<INavigation>(pages_, this);
        managers_ = engine::GameObject::Create("Managers");
        states_ = managers_->AddComponent<GameStateMgr>();
        managers_->AddComponent<GameStateUtils>();
        host_ = engine::GameObject::Create("Host")->AddComponent<Host>();
        // Tests use this cached pointer, so one that replaces the manager has to point mgr_ at the
        // new one.
        mgr_ = &GuideMgr::Instance();
        mgr_->InitData();
        GuideWindowName::Set("");
    }
    void TearDown() override {
        // HasInstance is asked first because Instance() would make a manager just to have it
        // destroyed, for example after a test that logged out.
        if (GuideMgr::HasInstance()) engine::Destroy(&GuideMgr::Instance().gameObject());
        engine::Destroy(&host_->gameObject());
        engine::Destroy(managers_);
        // Destroyed objects go at the end of a frame, so one frame has to run while the test's
        // globals are still in place.
        engine().RunFrame();
        Global::userData = savedUser_;
        Global::islandData = savedIsland_;
        GameNetTest::TearDown();
    }

    class Host : public engine::Component {};

    // Tests the condition before each frame, so a condition that already holds costs no frame. It
    // is asked once more after the loop and has to still be true then. A failure after maxFrames
    // returns from this helper only; the calling test goes on.
    template <class P>
    void RunUntil(P done, int maxFrames = 1200) {
        for (int i = 0; i < maxFrames && !done(); ++i) engine().RunFrame();
        ASSERT_TRUE(done());
    }
    void Frames(int n) { engine().RunFrames(n); }

    // A scene object registered as a target, with a button when asked.
    engine::GameObject* Target(GuideTargetID id, bool withButton) {
        // Id 2 gives an object named "Target2". The object is returned even if the id has no table
        // row, in which case the manager has registered nothing.
        engine::GameObject* go = engine::GameObject::Create("Target" + std::to_string(static_cast<int>(id)));
        if (withButton) go->AddComponent<engine::ui::Button>();
        mgr_->SetTarget(id, &go->transform(), GuideTargetType::UI);
        return go;
    }


    // False on a channel means that the guide holds that control shut. Both the camera swipe and
    // the wheel button have to be shut, so a half-released state counts as not blocking.
    bool GuideChannelBlocks() const {
        return !states_->CameraSwipEnabled().GetChannelValue(GameStateChannel::Guide) &&
               !states_->WheelButonEnabled().GetChannelValue(GameStateChannel::Guide);
    }

    std::shared_ptr<UserData> savedUser_;
    std::shared_ptr<IslandData> savedIsland_;
    Pages pages_;
    engine::GameObject* managers_ = nullptr;
    GameStateMgr* states_ = nullptr;
    Host* host_ = nullptr;
    GuideMgr* mgr_ = nullptr;
};

}  // namespace game::test
