#pragma once
// The season countdown text both union ranking windows and the leaderboard show: red with
// less than a day left; at 0 the season's end text and the reward marked as due.

#include <cstdint>

#include "engine/EngineFwd.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace game {

struct SeasonCountDown {
    // One step at `left` seconds: writes the text and colour; false when the routine ends.
    static bool Step(std::int64_t left, engine::ui::Text* text);
    static engine::Routine Run(engine::Ref<engine::ui::Text> text);
};

}  // namespace game
