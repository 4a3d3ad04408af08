#pragma once

#include <cstdint>
#include <limits>

namespace pivotra {

// When a per-frame observer next has work: from a frame (Time::frameCount) or from a
// time of the engine clock (Clock::Current().MonotonicSeconds()), whichever comes first.
// The lifecycle component sleeps through the frames before it.
struct UpdateDue {
    static constexpr std::int64_t kNoFrame = std::numeric_limits<std::int64_t>::max();
    static constexpr double kNoTime = std::numeric_limits<double>::infinity();

    std::int64_t frame = 0;
    double time = kNoTime;

    static constexpr UpdateDue EveryFrame() { return {}; }
    static constexpr UpdateDue AtFrame(std::int64_t f) { return {f, kNoTime}; }
    static constexpr UpdateDue AtTime(double t) { return {kNoFrame, t}; }
    // Nothing until the observer says otherwise (PivotraLifecycleObserver::WakeUpdate).
    static constexpr UpdateDue WhenWoken() { return {kNoFrame, kNoTime}; }

    bool ReachedBy(std::int64_t currentFrame, double now) const { return frame <= currentFrame || time <= now; }
};

// Called on the engine thread while registered with the SDK's lifecycle component
// (PivotraLifecycleObserver::ScheduleUpdate): every frame, or only from the frame its
// NextUpdateDue names.
class IOnUpdateObserver {
public:
    virtual ~IOnUpdateObserver() = default;
    virtual void OnUpdate() = 0;
    // Asked on the engine thread at each pass and after it. An observer whose due comes
    // earlier for a reason other than its own OnUpdate (work handed over, settings
    // changed) calls PivotraLifecycleObserver::WakeUpdate.
    virtual UpdateDue NextUpdateDue() const { return UpdateDue::EveryFrame(); }
};

}  // namespace pivotra
