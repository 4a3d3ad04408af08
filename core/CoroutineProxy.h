#pragma once
// Routine hosts for code that is not a scene component. The scene-bound host lives on
// "CoroutineProxy" and goes away with the scene that was active when it was made (its
// routines end with it; the next use makes a new one). The persistent host lives on
// "NotDestoryCoroutineProxy", kept across scene loads; neither Stop nor StopAll touch
// its routines.

#include "core/CoroutineBehaviour.h"
#include "engine/Routine.h"

namespace game {

class CoroutineProxy {
public:
    // The hosts, made when missing. Need a running engine.
    static CoroutineBehaviour& Behaviour();
    static CoroutineBehaviour& NotDestoryBehaviour();

    static engine::RoutineHandle Start(engine::Routine routine);
    static engine::RoutineHandle StartWithoutStop(engine::Routine routine);
    // Stops a routine of the scene-bound host; other handles (empty ones, or those of
    // the persistent host) are ignored.
    static void Stop(engine::RoutineHandle handle);
    static void StopAll();
};

}  // namespace game
