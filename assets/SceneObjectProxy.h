#pragma once
// A scene object made from an asset only when first made active. Until then the proxy
// takes parent, position, angles and active state as if the object existed, and applies
// them when the instance is made. ObjectData carries strings for scene assets.

#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/EngineFwd.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace game {

class GameAssetRequest;

class SceneObjectProxy {
public:
    static constexpr const char* LogTag = "SceneObjectProxy";
    // "Not set" for position and angles.
    static constexpr engine::Vector3 Unassigned{-10000, -10000, -10000};

    explicit SceneObjectProxy(std::string path);
    SceneObjectProxy(const SceneObjectProxy&) = delete;
    SceneObjectProxy& operator=(const SceneObjectProxy&) = delete;

    // Without an instance, the first true starts loading.
    void SetActive(bool value);
    // The instance's own state, else the wanted one.
    bool activeSelf() const;
    // Keeps the world position.
    void SetParent(engine::Transform* parent) { SetParent(parent, true); }
    // Without an instance and with `worldPositionStays` false, a position given before
    // is taken as local to the parent and turned into world coordinates now.
    void SetParent(engine::Transform* parent, bool worldPositionStays);
    void set_position(engine::Vector3 world);
    void set_eulerAngles(engine::Vector3 world);
    engine::GameObject* sceneObject() const;
    const std::string& path() const { return _s->path; }

    void Load();
    engine::Routine LoadAsync();
    // Ends once the instance exists, or once a load has failed.
    engine::Routine WaitforForLoad();
    // Back to unloaded: the instance and the request go; the wanted values stay.
    void Destroy();

private:
    struct State {
        engine::Vector3 mPosition = Unassigned;
        engine::Vector3 mEulerAngles = Unassigned;
        std::shared_ptr<GameAssetRequest> request;
        engine::Ref<engine::Transform> mParent;
        bool mWorldPositionStays = true;
        engine::Ref<engine::GameObject> mSceneObject;
        std::string path;
        bool active = false;
        bool failed = false;
    };
    static engine::Routine Loading(std::shared_ptr<State> s);

    std::shared_ptr<State> _s;
};

class ObjectData : public engine::Component {
public:
    std::vector<std::string> data;
};

}  // namespace game
