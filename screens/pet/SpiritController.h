#pragma once
// The seabed's animated background: spirits rise through it one at a time (at most five,
// reused), and every 2 to 4 s a burst of 30 to 39 bubbles wells up from one of the spawn
// rectangles, one bubble per frame from a pool of 150. Both start dimmed while the
// carry selection is on. Every random choice comes from engine::Random.
// Controller children: "spiritPref" and "bubblePref" (inactive templates), "bubbleSpawn"
// (its children are the spawn rectangles).

#include <array>
#include <memory>
#include <vector>

#include "core/ObjectPool.h"
#include "core/ProcessState.h"
#include "engine/Component.h"
#include "engine/EngineFwd.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace game::pet {

class UIPetBubble : public engine::Component {
public:
    static constexpr float FadePerSecond = 0.4f;

    void Init(ObjectPool* pool, engine::Transform* rect, engine::Transform* parent);
    void Update() override;

    engine::Vector2 anchor() const;
    void set_anchor(engine::Vector2 value);
    engine::Vector2 speed{};
    engine::Color c = engine::Color::white();
    engine::ui::Image* img() const;

private:
    ObjectPool* pool = nullptr;
};

class UIPetSpirit : public engine::Component {
public:
    static constexpr float Margin = 50;
    // The area the spirits rise in, shared by all.
    static inline float heigh = 0;
    static inline float width = 0;
    static inline const bool s_joined = ProcessState::Join("UIPetSpirit.area", [] { heigh = width = 0; });

    void Awake() override;
    void Start() override;
    void Update() override;

    bool active() const;
    void Show();
    engine::Vector2 anchor() const;
    void set_anchor(engine::Vector2 value);
    float speed = 0;
    engine::anim::SkeletonGraphic* Graphic() const { return spirit; }

private:
    engine::anim::SkeletonGraphic* spirit = nullptr;
};

class SpiritController : public engine::Component {
public:
    static constexpr int SpiritCount = 5;
    static constexpr int PoolSize = 150;

    SpiritController() = default;
    SpiritController(const SpiritController& o);
    ~SpiritController() override;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    void SpiritCheck();
    void ResetSpiritGap();
    void BubbleCheck();

    float gapSpirit = 0;
    float gapBubble = 0;
    const std::array<UIPetSpirit*, SpiritCount>& spirits() const { return _spirits; }
    ObjectPool* bubblePool() const { return _bubblePool.get(); }
    const std::vector<engine::Transform*>& bubbleSpawn() const { return _bubbleSpawn; }
    int BurstsStarted() const { return _bursts; }
    int LastBurstCount() const { return _lastBurstCount; }
    engine::Transform* LastBurstSpawn() const { return _lastBurstSpawn; }
    int BubblesOut() const { return _bubblesOut; }

private:
    engine::Routine CreateBubble();

    engine::GameObject* spiritPref = nullptr;
    engine::GameObject* bubblePref = nullptr;
    std::vector<engine::Transform*> _bubbleSpawn;
    std::array<UIPetSpirit*, SpiritCount> _spirits{};
    std::unique_ptr<ObjectPool> _bubblePool;
    engine::Transform* _trans = nullptr;
    int _bursts = 0;
    int _lastBurstCount = 0;
    engine::Transform* _lastBurstSpawn = nullptr;
    int _bubblesOut = 0;
};

}  // namespace game::pet
