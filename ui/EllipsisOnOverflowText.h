#pragma once
// Cuts a text wider than its box and ends it with an ellipsis (player and item names).
// Widths are the layout's preferred width in text units.

#include <string>

#include "engine/Component.h"
#include "engine/EngineFwd.h"
#include "engine/Object.h"

namespace game {

class EllipsisOnOverflowText : public engine::Component {
public:
    // The full text.
    const std::string& text() const { return _sourceText; }
    // Keeps the full text and shows its fitted form.
    void set_text(const std::string& value);
    float MaxWidth() const { return _maxWidth; }
    void set_MaxWidth(float value) { _maxWidth = value; }
    bool DetectSizeAutomatically() const { return _detectSizeAutomatically; }
    void set_DetectSizeAutomatically(bool value) { _detectSizeAutomatically = value; }
    const std::string& ellipsisText() const { return _ellipsisText; }
    void set_ellipsisText(std::string value) { _ellipsisText = std::move(value); }

    // Fits the full text again.
    void UpdateText();
    // Fits `text` and shows it.
    void CheckAndSetText(const std::string& text);
    // `text` cut to the width limit (the ellipsis included).
    std::string Fit(const std::string& text) const;

    void Awake() override;
    void LateUpdate() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    float Width(const std::string& text) const;
    float BoxWidth() const;

    std::string _ellipsisText = "..";
    float _maxWidth = 0;
    std::string _text;
    engine::Ref<engine::ui::Text> _textTarget;
    std::string _sourceText;
    bool _detectSizeAutomatically = false;
    float _lastBoxWidth = -1;
};

}  // namespace game
