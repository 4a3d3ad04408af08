#pragma once
// A short explanation that pops out of what the player touched and closes at the next
// tap, by the back key or after a set time. Opened by window id (UILittleTip,
// UILittleTipUp, UILittleTipDown: three arrow layouts) with a LittleTipParam; an open
// without one is refused.
// Part by child name: "Content" (the text).

#include <functional>
#include <optional>
#include <string>

#include "engine/EngineFwd.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Transform.h"
#include "ui/WindowBase.h"

namespace game {

class UILittltTip;

struct LittleTipParam {
    LittleTipParam() = default;
    // No target: the tip stays where its asset places it.
    LittleTipParam(std::string text, float seconds) : Desc(std::move(text)), AutoCloseTime(seconds) {}
    LittleTipParam(engine::Transform* target, std::string text) : Target(target), Desc(std::move(text)) {}
    LittleTipParam(engine::Transform* target, std::string text, engine::Vector2 offset)
        : Target(target), Desc(std::move(text)), Offset(offset) {}

    void Init(engine::Transform* target, std::string text, float seconds) {
        Target = target;
        Desc = std::move(text);
        AutoCloseTime = seconds;
    }
    void SetCallBack(std::function<void(UILittltTip*)> action) { ShowCallBack = std::move(action); }

    engine::Ref<engine::Transform> Target;
    std::string Desc;
    // Added to the anchored position after moving to the target.
    engine::Vector2 Offset{};
    // Called with the tip once it has popped in.
    std::function<void(UILittltTip*)> ShowCallBack;
    // Seconds; 0 or less keeps the tip until a tap.
    float AutoCloseTime = 0;
};

class UILittltTip : public UIWinOf<std::optional<LittleTipParam>> {
public:
    static constexpr float ScaleDuration = 0.3f;

    using Param = LittleTipParam;

    engine::ui::Text* content() const { return _content.get(); }
    engine::ui::RectTransform* rect() const { return _trans.get(); }

    void OnAwake() override;
    void OnOpen(const std::optional<LittleTipParam>& param) override;
    void Update() override;

private:
    engine::Routine ShowTip();
    void CloseTip();

    engine::Ref<engine::ui::Text> _content;
    engine::Ref<engine::ui::RectTransform> _trans;
    Param _param;
    bool _shrinking = false;
};

}  // namespace game
