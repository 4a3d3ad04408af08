#pragma once
// The battle view's small moving pictures: a shell shown frame by frame from its
// sprites, and a decoration (a cloud) that drifts, leaves its parent's bounds and
// starts again from where it began.

#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/EngineFwd.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace game::dungeon {

class DungeonShellClipAni : public engine::Component {
public:
    engine::Ref<engine::ui::Image> shell;
    std::vector<std::shared_ptr<engine::assets::Sprite>> sp;
    // Frames between two pictures; -1: a picture every frame.
    int period = 6;
    int i = 0;

    void Update() override;
    void RemapReferences(const engine::CloneMap& map) override;
};

class DungeonAni : public engine::Component {
public:
    static constexpr int DirectionFrames = 60;

    float Xspeed = 1;
    float Yspeed = 0;
    float XspeedRange = 0.4f;
    float YspeedRange = 0.03f;
    int delayFrames = 100;

    void Awake() override;
    void Update() override;

    engine::Vector2 startPos() const { return _startPos; }
    engine::Vector2 direction() const { return _direction; }
    int delayFrame() const { return _delayFrame; }

private:
    engine::ui::RectTransform* _parentRect = nullptr;
    engine::ui::RectTransform* _rect = nullptr;
    float _xlimitDistance = 0;
    float _ylimitDistance = 0;
    engine::Vector2 _startPos{};
    engine::Vector2 _direction{};
    int _delayFrame = 0;
};

}  // namespace game::dungeon
