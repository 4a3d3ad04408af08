#pragma once
// The fly-to-target effect of collected rewards: each entry's models fly to the screen
// place registered for its key, and each arrival runs the entry's display action, so
// the shown totals rise as rewards land. An entry with nowhere to fly is handed to the
// display action at once.

#include <memory>

#include "engine/Routine.h"
#include "features/reward/RewardData.h"

namespace game {

class RewardCollectEffect {
public:
    static constexpr const char* LogTag = "RewardCollectEffect";

    // Ends when every entry has landed (needWait) or once the flights are started.
    static engine::Routine ShowRewardEffect(std::shared_ptr<const RewardData> reward, bool needWait);
};

}  // namespace game
