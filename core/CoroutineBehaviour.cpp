#include "core/CoroutineBehaviour.h"

#include "core/KTDebug.h"
#include "engine/GameObject.h"

namespace game {

CoroutineBehaviour& CoroutineBehaviour::Ensure(engine::Ref<CoroutineBehaviour>& slot, const char* name,
                                               bool keepAcrossLoads) {
    // A host whose object is being destroyed (its scene unloading this frame) or was
    // switched off refuses routines: the next caller gets a fresh one.
    if (!slot || !slot->CanStartRoutine()) {
        auto* go = engine::GameObject::Create(name);
        if (keepAcrossLoads) engine::DontDestroyOnLoad(go);
        slot = go->AddComponent<CoroutineBehaviour>();
    }
    return *slot;
}

void CoroutineBehaviour::Awake() { KTDebug::LogInfo(LogTag, "created on " + gameObject().name(), false); }

void CoroutineBehaviour::OnDestroy() { KTDebug::LogInfo(LogTag, "destroyed on " + gameObject().name(), false); }

}  // namespace game
