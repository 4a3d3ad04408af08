#pragma once
// A resumable wait of a fixed number of frames.

#include "engine/Routine.h"

namespace game {

class WaitFor {
public:
    // Waits `frames` advances, one per frame: keeps waiting while the count before the
    // step was below `frames`.
    class WaitForFrames {
    public:
        explicit WaitForFrames(int frames) : frames(frames) {}
        bool keepWaiting() { return currentFrame++ < frames; }
        int Current() const { return currentFrame; }
        void Reset() { currentFrame = 0; }

        int frames;
        int currentFrame = 0;
    };

    // Starts the wait on the shared routine host.
    static engine::RoutineHandle Frames(int frames);
};

}  // namespace game
