#pragma once
// Strips emoji from a text field as the player types.

#include <string>

#include "core/GameComponent.h"
#include "engine/EngineFwd.h"
#include "engine/Object.h"

namespace re2 {
class RE2;
}

namespace game {

class DisableInputEmoji : public GameComponent {
public:
    // The text without the pictographs of U+1F300 to U+1F7FF and the symbols of U+2600
    // to U+27FF.
    static std::string Strip(const std::string& text);

    void Awake() override;
    void OnEnable() override;

private:
    static const re2::RE2& Pattern();
    void OnValueChanged(const std::string& value);

    engine::Ref<engine::ui::InputField> _inputField;
};

}  // namespace game
