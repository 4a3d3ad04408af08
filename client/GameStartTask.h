#pragma once
// The start-up sequence of one game start: the launch link first, then, outside the
// novice tutorial, each feature's greeting in a fixed order. It shows nothing itself:
// a step queues a task on the task queue or runs the feature's own start-up routine,
// so the order of the steps is the order in which their windows reach the queue. The
// game controller runs a fresh one on every "GameStart", so a logout stops it.

#include "engine/Routine.h"

namespace game {

class GameStartTask {
public:
    static constexpr const char* LogTag = "GameStartTask";

    static engine::Routine Run();
};

}  // namespace game
