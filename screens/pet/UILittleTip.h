#pragma once
// The pet feature's small tip bubble, one at a time: shown on a target with a text,
// hidden by the next press of the pointer or the Escape key. It tells the carry window
// through "PetCarryEffect" (false while shown, true once hidden). It borrows the shared
// tip window's asset ("UI/UI_LittleTip", its text "Content") and leaves that window's
// own component idle: the bubble is no window.

#include <memory>
#include <string>

#include "core/EventNames.h"
#include "core/ComponentSingleton.h"
#include "engine/EngineFwd.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace game {
class GameAssetRequest;
}

namespace game::pet {

class UILittleTip : public ComponentSingleton<UILittleTip> {
public:
    static constexpr const char* AssetPath = "UI/UI_LittleTip";
    static constexpr TypedEventName<bool> CarryEffectEvent = EventNames::PetCarryEffect;
    static constexpr float PivotX = 52;

    static engine::Routine Show(engine::Transform* trans, std::string desc, engine::Vector3 offset);

    bool Visible() const { return _visible; }
    engine::ui::Text* text() const { return _text; }

    void OnAwake() override;
    void Update() override;
    void OnDestroyed() override;

private:
    void HideTip();

    engine::ui::Text* _text = nullptr;
    bool _visible = false;

    static inline std::shared_ptr<GameAssetRequest> s_request;
};

}  // namespace game::pet
