/*
 * Both conversions end in the same arithmetic: the overload that takes plain values writes them to
 * the auxiliary object's transform and passes that as the local space. g_temp holds that one
 * object, and each such call overwrites its position, angles and scale.
 */
#include "core/SceneObjectUtils.h"

#include "core/ProcessState.h"
#include "engine/Object.h"
#include "engine/Transform.h"

namespace game {

namespace {
engine::Ref<engine::GameObject> g_temp;
}

ISLAND_PROCESS_STATE("SceneObjectUtils.temp", [] { g_temp = {}; });

void SceneObjectUtils::AsLocalToWorld(engine::Transform* target, const engine::Transform* localSpace) {
    if (!target || !localSpace) return;
    target->set_position(localSpace->TransformPoint(target->localPosition()));
    target->set_rotation(engine::Quaternion::Euler(localSpace->eulerAngles()) * target->rotation());
    const engine::Vector3 world = target->lossyScale();
    const engine::Vector3 parent = localSpace->localScale();
    // Only the local space's own scale is divided out, not its ancestors': a world scale of 2
    // under a local scale of 4 gives 0.5.
    target->set_localScale({world.x / parent.x, world.y / parent.y, world.z / parent.z});
}

void SceneObjectUtils::AsLocalToWorld(engine::Transform* target, engine::Vector3 assumeParentPosition,
                                      engine::Vector3 assumeParentEulerAngles, engine::Vector3 assumeParentScale) {
    CreatTempSceneObject();
    engine::Transform* temp = tempTransform();
    temp->set_position(assumeParentPosition);
    temp->set_eulerAngles(assumeParentEulerAngles);
    temp->set_localScale(assumeParentScale);
    AsLocalToWorld(target, temp);
}

void SceneObjectUtils::CreatTempSceneObject() {
    if (g_temp) return;
    engine::GameObject* go = engine::GameObject::Create("SceneObjectUtils");
    go->SetActive(false);
    engine::DontDestroyOnLoad(go);
    g_temp = go;
}

// Null until CreatTempSceneObject has run, which is why the conversion above calls that first.
engine::Transform* SceneObjectUtils::tempTransform() { return g_temp ? &g_temp->transform() : nullptr; }

}  // namespace game
