#pragma once
// Adapting UI and effects to the screen's aspect. The aspect factor f is
// (width / height) / (2 / 3): below 1 on phones narrower than 2:3, above 1 on wider
// screens. The screen is Utils::GetResolution.

#include <functional>
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/Math.h"

namespace game {

// The aspect factor of the current screen.
float AspectFactor();

class SizeAdaptive {
public:
    // On narrow screens (f < 1), or always with matchWidth, each flagged component is
    // multiplied by f; otherwise `parameter` comes back unchanged.
    static engine::Vector3 Vec3Change(engine::Vector3 parameter, bool changeX, bool changeY, bool changeZ,
                                      bool matchWidth);
};

// On a UI rectangle: margins that grow from none at the reference aspect (640 x 1138)
// to the full ones at the target aspect (3:4 by default), applied once at creation.
class SliderPanelAdaptiver : public engine::Component {
public:
    engine::Vector2 targetResolution{768, 1024};
    float targetLeft = 46;
    float targetTop = 32;
    float targetRight = 46;
    float targetBottom = 16;

    // 0 at or below the reference aspect, 1 at or above the target aspect.
    float MarginFactor() const;
    void Apply();
    void Awake() override { Apply(); }
};

// Relays animation events to callbacks set by code.
class AnimEventTransmit : public engine::Component {
public:
    std::function<void()> callBack;
    std::function<void(const std::string&)> callBackString;

    void AnimInvoke(const std::string& obj) {
        if (callBack) callBack();
        if (callBackString) callBackString(obj);
    }
    // An animation event "AnimInvoke" on this object's animator arrives as a message.
    bool OnMessage(std::string_view method, std::string_view argument) override {
        if (method != "AnimInvoke") return false;
        AnimInvoke(std::string(argument));
        return true;
    }
};

// Puts its object back at the world position it had at creation whenever disabled.
class AutoResetPosition : public engine::Component {
public:
    void Awake() override;
    void OnDisable() override;

private:
    engine::Vector3 _startPos{};
    engine::Transform* _transform = nullptr;
};

}  // namespace game
