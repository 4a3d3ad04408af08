#pragma once
// A timed event on the virtual clock: the activity centre's fixture (a signed-in player,
// the devserver with every feature's handlers on loopback, the process reset) with the
// events' dispatcher provided, and the event's row listed and loaded on demand.

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "core/ILoadingCover.h"
#include "features/activity/tests/ActivityFixture.h"
#include "features/events/common/EventDispatch.h"
#include "state/GameStateUtils.h"

namespace game::test {

// The game's loading cover as the client provides it, for events whose requests wait
// under it.
struct GameLoadingCover final : ILoadingCover {
    engine::RoutineHandle ActiveLoadingUntil(engine::Routine routine) override {
        return GameStateUtils::ActiveLoadingUntil(std::move(routine));
    }
};

class EventTest : public ActivityTest {
protected:
    EventTest();
    ~EventTest() override;
    void SetUp() override;
    void TearDown() override;

    // The list holds the event's row (active, at the main screen's top left unless told),
    // and the centre has loaded it.
    void ListEvent(const std::string& id, int jumpType = 0, std::int64_t end = 3600,
                   const std::string& location = "1");

    const int dispatchOwner_ = 0;
};

}  // namespace game::test
