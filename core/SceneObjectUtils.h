#pragma once
// Transform conversions between spaces and component look-ups on scene objects. The
// hidden auxiliary object ("SceneObjectUtils", inactive, kept across scene loads) is
// made on first use and kept for the run. Engine thread only.

#include "engine/EngineFwd.h"
#include "engine/GameObject.h"
#include "engine/Math.h"

namespace game {

class SceneObjectUtils {
public:
    // Treats target's local values as if `localSpace` were its parent: its position
    // becomes localSpace's transform of its local position, it is rotated by
    // localSpace's Euler angles in world space, and its local scale becomes its world
    // scale divided per axis by localSpace's local scale.
    static void AsLocalToWorld(engine::Transform* target, const engine::Transform* localSpace);
    // The same with an assumed parent placed at these values.
    static void AsLocalToWorld(engine::Transform* target, engine::Vector3 assumeParentPosition,
                               engine::Vector3 assumeParentEulerAngles, engine::Vector3 assumeParentScale);
    static void DebugGetLocalSpace(engine::Transform* target, const engine::Transform* localSpace) {
        AsLocalToWorld(target, localSpace);
    }
    static void CreatTempSceneObject();
    static engine::Transform* tempTransform();

    template <class T>
    static T* EnsureComponent(engine::GameObject* go) {
        if (!go) return nullptr;
        if (T* c = go->GetComponent<T>()) return c;
        return go->AddComponent<T>();
    }
};

}  // namespace game
