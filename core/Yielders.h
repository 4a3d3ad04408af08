#pragma once
// Shared waits for routines, one object per kind (and per duration), and a wrapper that
// keeps a failing routine's error from spreading. A wait holds no per-use state: any
// number of routines may await the same object at once, each for its own span.
//
//   co_await Yielders::GetWaitForSeconds(0.5f);

#include <string>

#include "engine/Routine.h"

namespace game {

class Yielders {
public:
    static constexpr const char* LogTag = "Yielders";

    static const engine::EndOfFrame& EndOfFrame();
    // The engine runs its fixed steps before routines, so the next frame's routine step
    // comes after the next fixed step whenever one is due.
    static const engine::NextFrame& FixedStep();

    // One wait per exact duration (game seconds). A duration that is not finite is
    // logged with the call stack and replaced by 0.1.
    static const engine::Seconds& GetWaitForSeconds(float seconds);
    static void ClearWaitForSeconds();

    // Runs `actionIEnum` to its end; an exception it throws is logged under
    // `exceptionTag` and ends it quietly.
    static engine::Routine SafeExecute(engine::Routine actionIEnum, std::string exceptionTag);
};

}  // namespace game
