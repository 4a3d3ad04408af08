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

    // The conditions of the championship reward's and the super gift bag's tasks: at
    // play (content on, spin page, no guide) with the activity list in; the bag also
    // waits for the product catalogue.
    static bool ChampionshipRewardReady();
    static bool SuperGiftBagReady();
};

}  // namespace game
