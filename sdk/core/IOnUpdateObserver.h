#pragma once

namespace pivotra {

// Called once per frame on the engine thread while registered with the SDK's
// lifecycle component (PivotraLifecycleObserver::ScheduleUpdate).
class IOnUpdateObserver {
public:
    virtual ~IOnUpdateObserver() = default;
    virtual void OnUpdate() = 0;
};

}  // namespace pivotra
