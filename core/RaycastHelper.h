#pragma once
// Makes a 3D scene object tappable: a finger tap whose ray from the game camera hits
// the object's own collider (not a child's) within 100 units calls OnClick. Taps are
// ignored while input is off, while the main content is off (unless the object is on a
// popup), and, as configured, when the tap lands on UI. Listens only while enabled.
// The switches are the game state's (IGameStateSwitches).

#include <functional>

#include "core/GameComponent.h"
#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/Physics.h"

namespace game {

class RaycastHelper : public GameComponent {
public:
    enum class RaycastLayout { Conetent = 0, Popup = 1 };
    static constexpr float MaxDistance = 100;

    // The touch-gesture library's finger tap, with its screen position.
    static inline engine::Event<engine::Vector2> FingerTap;

    RaycastLayout _layer = RaycastLayout::Conetent;
    bool _blockByUI = false;
    bool _blockByAll = false;

    const std::function<void()>& OnClick() const { return _onClick; }
    void set_OnClick(std::function<void()> onClick) { _onClick = std::move(onClick); }
    const engine::RaycastHit& objHit() const { return _objHit; }

    // A collider on the layer "UI" under the point, through the UI camera.
    bool IsRasyCastOnUI(engine::Vector2 screenPosition) const;
    // Any UI element under the current pointer position.
    bool IsRasyCastOnUIAll() const;

    void Awake() override;
    void OnEnable() override;
    void OnComponentDestroy() override { _onClick = nullptr; }

private:
    void OnFingerTap(engine::Vector2 screenPosition);
    std::function<void()> _onClick;
    engine::RaycastHit _objHit{};
    engine::Transform* _transform = nullptr;
};

}  // namespace game
