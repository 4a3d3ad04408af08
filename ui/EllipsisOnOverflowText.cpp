/*
 * Shortens a text until it and its ellipsis fit a width limit, and shows the result in the Text
 * component beside it. The full text stays in _sourceText, so each refit starts from it and a
 * wider box can bring characters back. LateUpdate watches the box and refits when the limit
 * follows the box width.
 */
#include "ui/EllipsisOnOverflowText.h"

#include <limits>

#include "core/Utf16.h"
#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace game {

namespace {
constexpr std::size_t CoarseStep = 128;
}

void EllipsisOnOverflowText::Awake() {
    _textTarget = gameObject().GetComponent<engine::ui::Text>();
    // min() is the smallest positive normal float, so a limit of zero, a negative one or NaN
    // counts as unset and the box width takes its place.
    if (!(_maxWidth > std::numeric_limits<float>::min())) {
        _maxWidth = BoxWidth();
        _detectSizeAutomatically = true;
    }
    _lastBoxWidth = BoxWidth();
    if (!_sourceText.empty()) CheckAndSetText(_sourceText);
}

void EllipsisOnOverflowText::RemapReferences(const engine::CloneMap& map) {
    if (auto* mapped = map.Map(_textTarget.get())) _textTarget = mapped;
}

float EllipsisOnOverflowText::BoxWidth() const {
    auto* rt = dynamic_cast<engine::ui::RectTransform*>(&transform());
    return rt ? rt->rect().width : 0.0f;
}

void EllipsisOnOverflowText::LateUpdate() {
    // The box's size change, seen once per frame.
    const float width = BoxWidth();
    if (width == _lastBoxWidth) return;
    // Recorded even with detection off, so switching it on later refits only at the next change of
    // width.
    _lastBoxWidth = width;
    if (!_detectSizeAutomatically) return;
    _maxWidth = width;
    UpdateText();
}

void EllipsisOnOverflowText::set_text(const std::string& value) {
    _sourceText = value;
    CheckAndSetText(value);
}

void EllipsisOnOverflowText::UpdateText() { CheckAndSetText(_sourceText); }

// Leaves _sourceText alone: a text passed here directly gives way to the stored one at the next
// UpdateText.
void EllipsisOnOverflowText::CheckAndSetText(const std::string& text) {
    _text = Fit(text);
    if (_textTarget) _textTarget->set_text(_text);
}

float EllipsisOnOverflowText::Width(const std::string& text) const {
    if (!_textTarget) return 0;
    auto* rt = _textTarget->rectTransform();
    engine::ui::TextGenerationSettings settings =
        _textTarget->GetGenerationSettings(rt ? rt->rect().size() : engine::Vector2{});
    engine::ui::TextGenerator generator;
    return generator.GetPreferredWidth(text, settings) / settings.scaleFactor;
}

// Long texts lose 128 units at a time first, to save measurements. With 300 units and room for
// 100, the first loop cuts to 172 and stops because 44 would fit; the second goes down from 171
// one character at a time to 100. The result is empty when not even one character fits beside the
// ellipsis.
std::string EllipsisOnOverflowText::Fit(const std::string& text) const {
    if (Width(text) <= _maxWidth) return text;
    std::string_view candidate = text;
    std::size_t units = Utf16::Length(candidate);
    while (units >= CoarseStep) {
        std::string_view shorter = Utf16::Left(candidate, units - CoarseStep);
        if (Width(std::string(shorter) + _ellipsisText) < _maxWidth) break;
        candidate = shorter;
        units = Utf16::Length(candidate);
    }
    while (!candidate.empty()) {
        // Left never splits a surrogate pair, so a pair goes as one.
        candidate = Utf16::Left(candidate, units - 1);
        units = Utf16::Length(candidate);
        if (candidate.empty()) break;
        std::string shown = std::string(candidate) + _ellipsisText;
        if (Width(shown) <= _maxWidth) return shown;
    }
    return {};
}

}  // namespace game
