// A client at rest on the wheel page, the page a player lands on after the login, in the
// devserver's default world as the first guest: what still keeps a frame due, by the
// engine's own account (Engine::DueAtRest). A frame with nothing due is one the real
// clock sleeps through; every line here is a frame that cannot be.

#include <algorithm>
#include <iostream>
#include <string>
#include <vector>

#include "client/tests/census/CensusClient.h"
#include "engine/Engine.h"

namespace game::test {
namespace {

class RestCensusTest : public CensusClient {
protected:
    RestCensusTest() { world_.clear(); }
};

// What still keeps every frame at rest due: a component's class ("Class at "), or the
// start of a line of another kind. Each goes from here once it waits without a frame.
const std::vector<std::string>& StillDue() {
    static const std::vector<std::string> due = {
        // Components that look every frame for something that rarely comes: the
        // animators that play a clip, the root canvases (their placement follows the
        // camera, the screen and the scaler, which tell no one), the SDK's observers (the
        // network sampled every few frames, throttled actions), the task queue's start
        // conditions, the first guest's guide waiting for a tap, the back key and the new
        // day's check, and the game's own.
        "engine::anim::Animator at ",
        "engine::ui::Canvas at ",
        "game::GameController at ",
        "game::TaskManager at ",
        "game::GuideMgr at ",
        "game::UIGuide at ",
        "game::GuideFinger at ",
        "game::GuideSwipe at ",
        "game::StarGain at ",
        "game::UIShaker at ",
        "game::map::FriendIsland at ",
        "game::slot::WheelButtonNew at ",
        // Playing: the music's source and a looping effect.
        "engine::audio::AudioSource at ",
        "engine::anim::ParticleSystem at ",
        // The scenery that moves every frame.
        "game::GameWater at ",
        "game::GameWaterColor at ",
        "game::SeaAni at ",
        "game::ShipAni at ",
        "game::Floating at ",
        "game::WheelWaterWave at ",
        "engine::anim::SkeletonGraphic at ",
        "game::DolphinMgr at ",
    };
    return due;
}

bool IsStillDue(const std::string& line) {
    return std::any_of(StillDue().begin(), StillDue().end(),
                       [&](const std::string& what) { return line.find(what) != std::string::npos; });
}

TEST_F(RestCensusTest, AtRestOnTheWheelPageNothingIsDue) {
    ClosePopups();
    engine().RunFor(10.0);
    const std::vector<std::string> due = engine().DueAtRest();
    std::cout << due.size() << " reasons a frame at rest on the wheel page is due:\n";
    for (const std::string& line : due) std::cout << "  " << line << '\n';
    std::vector<std::string> unexpected;
    std::copy_if(due.begin(), due.end(), std::back_inserter(unexpected), [](const std::string& l) { return !IsStillDue(l); });
    EXPECT_EQ(unexpected, std::vector<std::string>{});
    if (due.empty()) {
        EXPECT_GT(engine().FramesAtRest(), 0);
    }
    std::cout << "frames at rest: " << engine().FramesAtRest() << '\n';
}

}  // namespace
}  // namespace game::test
