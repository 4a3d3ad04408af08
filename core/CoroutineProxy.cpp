/*
 * Starts routines on one of two lazily made hosts and keeps a list of the persistent host's
 * running handles, which Stop consults before it ends anything.
 */
#include "core/CoroutineProxy.h"
#include "core/ProcessState.h"

#include <algorithm>
#include <vector>

#include "engine/GameObject.h"

namespace game {

namespace {

struct Hosts {
    engine::Ref<CoroutineBehaviour> behaviour;
    engine::Ref<CoroutineBehaviour> notDestoryBehaviour;
    // Handles only say whether they run, not where, so the persistent host's running
    // routines are remembered to keep Stop off them.
    std::vector<engine::RoutineHandle> persistent;
};

Hosts& H() {
    static Hosts hosts;
    [[maybe_unused]] static const bool joined = ProcessState::Join("CoroutineProxy H", [] { hosts = {}; });
    return hosts;
}

}  // namespace

CoroutineBehaviour& CoroutineProxy::Behaviour() {
    return CoroutineBehaviour::Ensure(H().behaviour, "CoroutineProxy", false);
}

CoroutineBehaviour& CoroutineProxy::NotDestoryBehaviour() {
    return CoroutineBehaviour::Ensure(H().notDestoryBehaviour, "NotDestoryCoroutineProxy", true);
}

// Asks for the host at each start, since Ensure may have to replace one that was lost with its
// scene.
engine::RoutineHandle CoroutineProxy::Start(engine::Routine routine) {
    return Behaviour().StartRoutine(std::move(routine));
}

engine::RoutineHandle CoroutineProxy::StartWithoutStop(engine::Routine routine) {
    auto& persistent = H().persistent;
    // Finished routines are forgotten here, so the list doesn't grow with every start.
    std::erase_if(persistent, [](const engine::RoutineHandle& h) { return !h.IsRunning(); });
    auto handle = NotDestoryBehaviour().StartRoutine(std::move(routine));
    // A routine already over when StartRoutine returns needs no entry.
    if (handle.IsRunning()) persistent.push_back(handle);
    return handle;
}

void CoroutineProxy::Stop(engine::RoutineHandle handle) {
    if (!handle.IsRunning()) return;
    const auto& persistent = H().persistent;
    if (std::find(persistent.begin(), persistent.end(), handle) != persistent.end()) return;
    handle.Stop();
}

void CoroutineProxy::StopAll() {
    // Reads the slot directly, since Behaviour() would create a host merely to stop nothing on it.
    if (auto& behaviour = H().behaviour) behaviour->StopAllRoutines();
}

}  // namespace game
