/*
 * Stands in for a scene object whose asset loads on demand. Setters write the wanted values into a
 * shared state and, once an instance exists, act on it as well or instead. The loading coroutine
 * holds that same state, so it can finish even if the proxy itself is gone, and copies the wanted
 * values onto the new instance. Destroying clears the request, which is how a load under way
 * learns that it is no longer wanted.
 */
#include "assets/SceneObjectProxy.h"

#include "assets/GameAssets.h"
#include "core/CoroutineProxy.h"
#include "core/KTDebug.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/assets/Prefab.h"

namespace game {

SceneObjectProxy::SceneObjectProxy(std::string path) : _s(std::make_shared<State>()) { _s->path = std::move(path); }

void SceneObjectProxy::SetActive(bool value) {
    _s->active = value;
    if (_s->mSceneObject) _s->mSceneObject->SetActive(value);
    else if (!_s->request && value) Load();
}

bool SceneObjectProxy::activeSelf() const { return _s->mSceneObject ? _s->mSceneObject->activeSelf() : _s->active; }

void SceneObjectProxy::SetParent(engine::Transform* parent, bool worldPositionStays) {
    if (_s->mSceneObject) {
        _s->mSceneObject->transform().SetParent(parent, worldPositionStays);
        return;
    }
    _s->mParent = parent;
    _s->mWorldPositionStays = worldPositionStays;
    // From here on the stored position is in world coordinates, which is what Loading applies. The
    // marker value must not be transformed, or it would no longer compare as unset.
    if (parent && !worldPositionStays && _s->mPosition != Unassigned) _s->mPosition = parent->TransformPoint(_s->mPosition);
}

void SceneObjectProxy::set_position(engine::Vector3 world) {
    _s->mPosition = world;
    if (_s->mSceneObject) _s->mSceneObject->transform().set_position(world);
}

void SceneObjectProxy::set_eulerAngles(engine::Vector3 world) {
    _s->mEulerAngles = world;
    if (_s->mSceneObject) _s->mSceneObject->transform().set_eulerAngles(world);
}

engine::GameObject* SceneObjectProxy::sceneObject() const { return _s->mSceneObject.get(); }

void SceneObjectProxy::Load() {
    // A failed request also stays stored, so a new attempt needs Destroy first.
    if (_s->mSceneObject || _s->request) return;
    CoroutineProxy::Start(LoadAsync());
}

engine::Routine SceneObjectProxy::LoadAsync() { return Loading(_s); }

engine::Routine SceneObjectProxy::Loading(std::shared_ptr<State> s) {
    s->failed = false;
    auto request = GameAssets::LoadAsync<engine::assets::Prefab>(s->path);
    // Stored before the wait, so that calls made meanwhile see a load in progress and the check
    // after the wait can compare identities.
    s->request = request;
    co_await request;
    // Destroyed (or loaded again) meanwhile: this load no longer counts.
    if (s->request != request) co_return;
    auto prefab = request->Get<engine::assets::Prefab>();
    if (!prefab || !prefab->gameObject()) {
        KTDebug::LogError(LogTag, "Load assets failed. Path:" + s->path);
        s->failed = true;
        co_return;
    }
    engine::GameObject* instance = engine::Instantiate(*prefab->gameObject());
    s->mSceneObject = instance;
    // Uses the value wanted now: SetActive(true) followed by SetActive(false) during the load
    // yields an inactive instance.
    instance->SetActive(s->active);
    if (s->mParent) {
        // Parent first, then position and angles, so that the stored world values have the last
        // word over what parenting did.
        instance->transform().SetParent(s->mParent.get(), s->mWorldPositionStays);
        if (s->mPosition != Unassigned) instance->transform().set_position(s->mPosition);
        if (s->mEulerAngles != Unassigned) instance->transform().set_eulerAngles(s->mEulerAngles);
    }
}

engine::Routine SceneObjectProxy::WaitforForLoad() {
    Load();
    const std::shared_ptr<State> s = _s;
    // The missing request covers a Destroy during the wait, which would otherwise never end.
    const engine::Until made{[s] { return s->mSceneObject || s->failed || !s->request; }};
    co_await made;
}

void SceneObjectProxy::Destroy() {
    if (_s->mSceneObject) engine::Destroy(_s->mSceneObject.get());
    if (_s->request) _s->request->Unload();
    _s->mSceneObject = nullptr;
    _s->request = nullptr;
    _s->mParent = nullptr;
    _s->failed = false;
}

}  // namespace game
