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
// What only moves the scene (the sea, the ships, the clips, the canvases) is no line.
const std::vector<std::string>& StillDue() {
    static const std::vector<std::string> due = {
        // The task queue's start conditions and the first guest's guide.
        "game::TaskManager at ",
        "game::GuideMgr at ",
        "game::TaskManager at ",
        "game::GuideMgr at ",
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
