/*
 * Keeps a stack of child texts alike and spaces them by the font size. Awake looks up the language
 * key, may take the font size from the text's own size tag, and hands the text to the children.
 * LayoutChildren then uses fontSize and anchor to place and size them, so it has to run again
 * after either changes.
 */
#include "ui/PlumpText.h"

#include <charconv>

#include "core/Language.h"
#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace game {

namespace {

constexpr std::string_view SizeOpen = "<size=";
constexpr std::string_view SizeClose = "</size>";

// Only the vertical part of the anchor counts; the horizontal pivot is always the centre.
engine::Vector2 PivotOf(engine::ui::TextAnchor anchor) {
    using engine::ui::TextAnchor;
    switch (anchor) {
        case TextAnchor::UpperLeft:
        case TextAnchor::UpperCenter:
        case TextAnchor::UpperRight: return {0.5f, 1};
        case TextAnchor::LowerLeft:
        case TextAnchor::LowerCenter:
        case TextAnchor::LowerRight: return {0.5f, 0};
        default: return {0.5f, 0.5f};
    }
}

}  // namespace

void PlumpText::Awake() {
    if (key.empty()) return;
    std::string value = Language::GetText(key);
    // The size check guarantees that the two characters read below exist.
    if (value.starts_with(SizeOpen) && value.ends_with(SizeClose) && value.size() >= SizeOpen.size() + 2) {
        const char* first = value.data() + SizeOpen.size();
        int size = 0;
        auto [ptr, ec] = std::from_chars(first, first + 2, size);
        // Both characters must be digits: "<size=40>" sets 40, while "<size=8>" stops at the
        // bracket and leaves fontSize unchanged.
        if (ec == std::errc{} && ptr == first + 2) fontSize = size;
    }
    set_text(value);
}

std::string PlumpText::text() const {
    if (transform().childCount() == 0) return {};
    auto* t = transform().GetChild(0)->gameObject().GetComponent<engine::ui::Text>();
    return t ? t->text() : std::string{};
}

void PlumpText::set_text(const std::string& value) {
    for (engine::Transform* child : transform().children())
        if (auto* t = child->gameObject().GetComponent<engine::ui::Text>()) t->set_text(value);
}

void PlumpText::LayoutChildren() {
    const int n = transform().childCount();
    for (int i = 0; i < n; ++i) {
        engine::GameObject& child = transform().GetChild(i)->gameObject();
        if (auto* rt = dynamic_cast<engine::ui::RectTransform*>(&child.transform())) {
            rt->set_pivot(PivotOf(anchor));
            const float k = i == 0 ? 1.2f : 1.0f;
            // Copies further back sit lower, and the first gets an extra 20%. With three children
            // and size 26 the offsets are -1.2 * 2 * 2 = -4.8, then -2, then 0 for the last.
            rt->set_anchoredPosition({0, -k * static_cast<float>(fontSize) / 13.0f * static_cast<float>(n - 1 - i)});
        }
        if (auto* t = child.GetComponent<engine::ui::Text>()) {
            t->set_fontSize(fontSize);
            t->set_alignment(anchor);
        }
    }
}

}  // namespace game
