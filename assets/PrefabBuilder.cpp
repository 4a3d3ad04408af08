/*
 * Builds UI objects in code, bottom up: the plain child with a rect transform is the base, and the
 * image, text and button helpers add their components to it. Most helpers return a reference to
 * what they made, so a call can go straight into the placing helpers or serve as the parent of the
 * next piece. No state is kept here; the scene hierarchy holds everything.
 */
#include "assets/PrefabBuilder.h"

#include <utility>

#include "engine/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace game::PrefabBuilder {

engine::GameObject& Node(engine::GameObject& parent, std::string name, bool active) {
    engine::GameObject* go = engine::GameObject::Create(std::move(name), &parent.transform());
    // Creation leaves the object's active state alone, so only the inactive case needs a call.
    if (!active) go->SetActive(false);
    return *go;
}

engine::GameObject& Child(engine::GameObject& parent, std::string name, engine::Vector2 size) {
    engine::GameObject* go = engine::GameObject::Create(std::move(name), &parent.transform());
    go->AddComponent<engine::ui::RectTransform>()->set_sizeDelta(size);
    return *go;
}

engine::GameObject& ImageChild(engine::GameObject& parent, std::string name, engine::Vector2 size) {
    engine::GameObject& go = Child(parent, std::move(name), size);
    go.AddComponent<engine::ui::Image>();
    return go;
}

// The object must already have a RectTransform, since the pointer is dereferenced unchecked.
// Objects from Node have none, so Stretch and At, which go through here, do not fit them.
engine::ui::RectTransform& Rect(engine::GameObject& go) { return *go.GetComponent<engine::ui::RectTransform>(); }

void Stretch(engine::GameObject& go) {
    engine::ui::RectTransform& rect = Rect(go);
    // With the anchors on the parent's corners, sizeDelta is what is added to the parent's size,
    // so zero gives exactly that size. Without the reset, the size given to Child would come on
    // top of it.
    rect.set_anchorMin({0, 0});
    rect.set_anchorMax({1, 1});
    rect.set_sizeDelta({0, 0});
}

// The braces become a Vector2, and the non-template overload below wins over the header's
// template, so this does not call itself.
engine::GameObject& At(engine::GameObject& go, float x, float y) { return At(go, {x, y}); }

engine::GameObject& At(engine::GameObject& go, engine::Vector2 position) {
    Rect(go).set_anchoredPosition(position);
    return go;
}

engine::ui::Text& TextChild(engine::GameObject& parent, std::string name, engine::Vector2 size,
                            const TextStyle& style) {
    auto* text = Child(parent, std::move(name), size).AddComponent<engine::ui::Text>();
    if (style.fontSize) text->set_fontSize(*style.fontSize);
    if (style.alignment) text->set_alignment(*style.alignment);
    if (style.text) text->set_text(*style.text);
    return *text;
}

engine::ui::Text& Label(engine::GameObject& parent, std::string name, float width, int fontSize, float height) {
    return TextChild(parent, std::move(name), {width, height}, {.fontSize = fontSize});
}

engine::GameObject& ButtonChild(engine::GameObject& parent, std::string name, engine::Vector2 size, ButtonStyle style) {
    engine::GameObject& go = Child(parent, std::move(name), size);
    auto* image = go.AddComponent<engine::ui::Image>();
    auto* button = go.AddComponent<engine::ui::Button>();
    // Needs the image made above, which is why the image is added first.
    if (style.imageAsTarget) button->set_targetGraphic(image);
    return go;
}

engine::GameObject& LabelledButton(engine::GameObject& parent, std::string name, std::string text,
                                   engine::Vector2 size, int fontSize, ButtonStyle style) {
    engine::GameObject& go = ButtonChild(parent, std::move(name), size, style);
    // The label receives the size as a value and is not stretched, so resizing the button later
    // means resizing the label too.
    TextChild(go, "Text", size, {.fontSize = fontSize, .text = std::move(text)});
    return go;
}

engine::ui::Button& ButtonOf(engine::GameObject& go) { return *go.GetComponent<engine::ui::Button>(); }

engine::GameObject& WindowRoot(engine::GameObject& root, engine::Vector2 size) {
    auto* rect = root.GetComponent<engine::ui::RectTransform>();
    // A root that already has a rect transform keeps it and only its size changes.
    if (!rect) rect = root.AddComponent<engine::ui::RectTransform>();
    rect->set_sizeDelta(size);
    return root;
}

}  // namespace game::PrefabBuilder
