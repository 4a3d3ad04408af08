// A client at rest on the wheel page, the page a player lands on after the login, in the
// devserver's default world as the first guest: what still keeps a frame due, by the
// engine's own account (Engine::DueAtRest). A frame with nothing due is one the real
// clock sleeps through; every line there is a frame that cannot be.

#include <cstdint>
#include <iostream>
#include <string>
#include <vector>

#include "assets/GameWater.h"
#include "client/tests/census/CensusClient.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Time.h"

namespace game::test {
namespace {

class RestCensusTest : public CensusClient {
protected:
    RestCensusTest() { world_.clear(); }
};

TEST_F(RestCensusTest, AtRestOnTheWheelPageNothingIsDue) {
    ClosePopups();
    engine().RunFor(10.0);
    const std::vector<std::string> due = engine().DueAtRest();
    EXPECT_EQ(due, std::vector<std::string>{}) << "reasons a frame at rest on the wheel page is due";
    EXPECT_GT(engine().FramesAtRest(), 0);
    std::cout << "frames at rest: " << engine().FramesAtRest() << '\n';
}

// The same rest with the frames at rest passed over, as the real clock does, with no
// wait: what only moves the scene is caught up frame by frame, so a ship has turned by
// every frame of the rest, and the client logs nothing of it (the fixture's checks).
TEST_F(RestCensusTest, FramesPassedOverAtRestOnTheWheelPageAreCaughtUp) {
    ClosePopups();
    engine().RunFor(1.0);
    auto* ship = engine::GameObject::Find("Main Scene/Background/MainScene/Ships/Ship1");
    ASSERT_NE(ship, nullptr);
    ShipAni* turning = ship->GetComponent<ShipAni>();
    ASSERT_NE(turning, nullptr);
    const float before = turning->frame;
    const std::int64_t frames0 = engine::Time::frameCount(), rested0 = engine().framesRested();
    engine().PassOverFramesAtRestInFastMode(true);
    engine().RunFor(10.0);
    engine().PassOverFramesAtRestInFastMode(false);
    const std::int64_t frames = engine::Time::frameCount() - frames0, rested = engine().framesRested() - rested0;
    std::cout << frames << " frames in 10 s at rest, " << rested << " of them passed over\n";
    // Not every frame: the quarter-second bound, the SDK's timed work, and the bundles
    // loading meanwhile, looked at every frame while they load; a load takes real time,
    // so more of the virtual clock's frames on a busy machine (about 100 of the 600 run
    // on a quiet one, 160 on a busy one).
    EXPECT_GT(rested, frames / 4) << "what was due: " << ::testing::PrintToString(engine().DueAtRest());
    float expected = before;
    for (std::int64_t i = 0; i < frames; ++i) {
        expected += 1;
        if (expected > static_cast<float>(turning->totalFrame)) expected = 0;
    }
    EXPECT_EQ(turning->frame, expected);
}

}  // namespace
}  // namespace game::test
