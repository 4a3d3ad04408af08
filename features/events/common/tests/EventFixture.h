#pragma once
// A timed event on the virtual clock: the activity centre's fixture (a signed-in player,
// the devserver with every feature's handlers on loopback, the process reset) with the
// events' dispatcher provided, and the event's row listed and loaded on demand.

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "core/ILoadingCover.h"
#include "engine/Routine.h"
#include "engine/tests/TempDir.h"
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

    // Runs the routine to its end, or for `maxFrames` frames.
    void Run(engine::Routine routine, int maxFrames = 6000);
    // A top tip with the text has shown since the test began.
    static bool TipShown(const std::string& text);
    // Each key reads as itself in the language table.
    static void SetTexts(std::initializer_list<const char*> keys);
    // The openings of the window attempted (no window asset is packed for these tests, so
    // each attempt logs its failure by the window's name).
    int OpenAttempts(const std::string& winName) const;

    // The activity fixture's loopback CDN in a temporary folder named after `name`;
    // TearDown settles its last fetches, stops it and resets the centre's keys.
    void ServeConfigCdn(std::string_view name);

    std::unique_ptr<engine::test::TempDir> configDir_;

    const int dispatchOwner_ = 0;
};

}  // namespace game::test
