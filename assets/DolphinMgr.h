#pragma once
// Groups of one to three dolphins jumping along preset sea paths every few seconds
// while the player looks at the wheel or the island. The manager is made once per game
// scene at loading phase 4 and lives under the main scene root; dolphins cycle between
// its pool and the sea.

#include <memory>
#include <vector>

#include "core/ComponentSingleton.h"
#include "engine/EngineFwd.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace game {

class GameAssetRequest;
class ObjectPool;

struct DolphinPos {
    engine::Vector2 startPos;  // (x, z) in the sea plane
    engine::Vector2 endPos;
    engine::Vector3 Start() const;
    engine::Vector3 End() const;
};

class DolphinMgr : public ComponentSingleton<DolphinMgr> {
public:
    static constexpr const char* MgrPath = "Dolphin/DolphinMgr";
    static constexpr const char* DolphinPath = "Dolphin/Dolphin";
    static constexpr int PoolSize = 3;

    std::vector<DolphinPos> position;
    float _restGap = 10;
    float _distanceGap = 1;
    float timer = 0;

    // Makes the manager once (a destroyed one counts as absent).
    static engine::Routine Init();
    static bool CanShowDolphin();
    ObjectPool* pool() const { return _pool.get(); }
    // Releases the template requests (a failed load, the manager's end).
    static void Reset();

    void OnAwake() override;
    void Update() override;
    void OnDestroyed() override;

private:
    engine::Routine Group();

    std::shared_ptr<ObjectPool> _pool;
};

class Dolphin : public engine::Component {
public:
    static constexpr const char* JUMP = "jump";

    float triggerGap = 3;
    float speed = 7;  // units per second

    void Init(std::shared_ptr<ObjectPool> pool);
    void Swim(engine::Vector3 start, engine::Vector3 end);
    // Started by the jump animation's event.
    void Splash();

    void Awake() override;
    void Update() override;
    bool OnMessage(std::string_view method, std::string_view argument) override;

private:
    engine::Ref<engine::anim::Animator> _anim;
    float _triggerTimer = 0;
    float _recycleTimer = 0;
    std::weak_ptr<ObjectPool> _pool;
    engine::Ref<engine::GameObject> _splash;
};

}  // namespace game
