#pragma once
// The pieces the code-built prefabs are made of: named children with a rect transform of a
// given size, texts and image buttons. Nothing is defaulted but what the engine defaults, so
// each prefab states the sizes and styles it relies on.

#include <optional>
#include <string>

#include "engine/EngineFwd.h"
#include "engine/Math.h"
#include "engine/ui/Text.h"

namespace game::PrefabBuilder {

// Left unset, a field keeps the text's own default.
struct TextStyle {
    std::optional<int> fontSize{};
    std::optional<engine::ui::TextAnchor> alignment{};
    std::optional<std::string> text{};
};

// A scene node: a plain child of `parent`, without a rect transform.
engine::GameObject& Node(engine::GameObject& parent, std::string name, bool active = true);
// A child of `parent` with a rect transform of `size`.
engine::GameObject& Child(engine::GameObject& parent, std::string name, engine::Vector2 size);
// A child holding an image.
engine::GameObject& ImageChild(engine::GameObject& parent, std::string name, engine::Vector2 size);
// The rect transform a child was made with.
engine::ui::RectTransform& Rect(engine::GameObject& go);
// Fills its parent: anchors at the corners, no size of its own.
void Stretch(engine::GameObject& go);
// Puts a child at (x, y) from its anchors; returns it, so a child is made and placed at once.
engine::GameObject& At(engine::GameObject& go, float x, float y);
engine::GameObject& At(engine::GameObject& go, engine::Vector2 position);
// The same for a part: places the part's object and returns the part.
template <class T>
T& At(T& part, engine::Vector2 position) {
    At(part.gameObject(), position);
    return part;
}
template <class T>
T& At(T& part, float x, float y) {
    return At(part, engine::Vector2{x, y});
}
// A child holding a text.
engine::ui::Text& TextChild(engine::GameObject& parent, std::string name, engine::Vector2 size,
                            const TextStyle& style = {});
// A one-line text: a text child `width` wide and `height` high in `fontSize`.
engine::ui::Text& Label(engine::GameObject& parent, std::string name, float width, int fontSize = 28,
                        float height = 50);

struct ButtonStyle {
    // The image is the button's target graphic (tinted on state changes).
    bool imageAsTarget = false;
};
// A child with an image and, after it, a button; the label, if any, is the caller's child.
engine::GameObject& ButtonChild(engine::GameObject& parent, std::string name, engine::Vector2 size,
                                ButtonStyle style = {});

// A button with its label: a child "Text" of the button's own size holding `text`.
engine::GameObject& LabelledButton(engine::GameObject& parent, std::string name, std::string text,
                                   engine::Vector2 size, int fontSize = 26, ButtonStyle style = {});

// The button of a child made by ButtonChild or LabelledButton.
engine::ui::Button& ButtonOf(engine::GameObject& go);

// A window's root: a rect transform of the reference screen's size.
engine::GameObject& WindowRoot(engine::GameObject& root, engine::Vector2 size = {1080, 1920});

}  // namespace game::PrefabBuilder
