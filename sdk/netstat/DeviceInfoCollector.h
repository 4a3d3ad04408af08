#pragma once
// The runtime record: network type, locale, language, time zone and the game player,
// read on the engine thread.

#include <memory>

#include "sdk/core/Task.h"

namespace kestrune::pivotra::proto {
class RuntimeInfo;
}

namespace pivotra {

class DeviceInfoCollector {
public:
    // A new record. Called off the engine thread it moves there first, and the task
    // ends there.
    static Task<std::shared_ptr<kestrune::pivotra::proto::RuntimeInfo>> GetRuntimeInfo();
};

}  // namespace pivotra
