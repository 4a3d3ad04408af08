#include "engine/ui/ShownText.h"

#include <cctype>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace engine::ui {

namespace {

std::string PathOf(const GameObject& go) {
    std::string path = go.name();
    for (const Transform* up = go.transform().parent(); up; up = up->parent()) path = up->gameObject().name() + "/" + path;
    return path;
}

bool Seen(const GameObject& go) {
    return go.activeInHierarchy() && dynamic_cast<const RectTransform*>(&go.transform()) &&
           CanvasGroup::EffectiveAlpha(go) > 0;
}

const Camera* CanvasCameraOf(const GameObject& go) {
    Canvas* root = nullptr;
    for (const Transform* t = &go.transform(); t; t = t->parent())
        if (auto* c = t->gameObject().GetComponent<Canvas>()) root = c;
    return root ? root->eventCamera() : nullptr;
}

bool IsBlank(std::string_view text) {
    for (char c : text)
        if (!std::isspace(static_cast<unsigned char>(c))) return false;
    return true;
}

bool IsWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// A lookup key's shape: two names or more joined by dots, the first starting with a
// capital ("Login.Facebook", "UI.QuitBuildOrMiner.tip"); a version ("1.0.2"), a
// sentence's "e.g." or a lowercase web address is not one.
bool IsDottedKey(std::string_view word) {
    if (word.empty() || !std::isupper(static_cast<unsigned char>(word.front()))) return false;
    int parts = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= word.size(); ++i) {
        if (i < word.size() && word[i] != '.') {
            if (!IsWordChar(word[i])) return false;
            continue;
        }
        if (i == start || !std::isalpha(static_cast<unsigned char>(word[start]))) return false;
        ++parts;
        start = i + 1;
    }
    return parts >= 2;
}

// A composite format's placeholder left in the text: "{0}", "{1:D2}", "{0,-5}".
bool HasPlaceholder(std::string_view text) {
    for (std::size_t at = text.find('{'); at != std::string_view::npos; at = text.find('{', at + 1)) {
        std::size_t i = at + 1;
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i;
        if (i == at + 1 || i >= text.size()) continue;
        if (text[i] == '}') return true;
        if (text[i] == ':' || text[i] == ',')
            if (text.find('}', i) != std::string_view::npos) return true;
    }
    return false;
}

template <class Each>
void ForEachSeen(const GameObject* root, Each each) {
    std::vector<const Transform*> open;
    if (root) open.push_back(&root->transform());
    else
        for (GameObject* r : GameObject::Roots()) open.push_back(&r->transform());
    for (std::size_t i = 0; i < open.size(); ++i) {
        const GameObject& go = open[i]->gameObject();
        if (!go.activeInHierarchy()) continue;
        for (int c = 0; c < open[i]->childCount(); ++c) open.push_back(open[i]->GetChild(c));
        each(go);
    }
}

}  // namespace

std::optional<std::string> TextFault(std::string_view text, std::string_view key) {
    if (!key.empty() && text == key) return "shows its key";
    std::size_t start = 0;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && !std::isspace(static_cast<unsigned char>(text[i])) && text[i] != '|') continue;
        if (IsDottedKey(text.substr(start, i - start))) return "shows a key";
        start = i + 1;
    }
    if (HasPlaceholder(text)) return "shows an unfilled {N}";
    return std::nullopt;
}

std::vector<ShownLabel> ShownLabels(const GameObject* root) {
    std::vector<ShownLabel> labels;
    ForEachSeen(root, [&](const GameObject& go) {
        if (!Seen(go)) return;
        for (const Text* label : go.GetComponents<Text>())
            if (label->enabled()) labels.push_back({PathOf(go), label->text()});
    });
    return labels;
}

std::vector<LabelFault> ShownLabelFaults(const GameObject* root, const KeyOf& keyOf) {
    std::vector<LabelFault> faults;
    ForEachSeen(root, [&](const GameObject& go) {
        if (!Seen(go)) return;
        for (const Text* label : go.GetComponents<Text>()) {
            if (!label->enabled()) continue;
            if (auto what = TextFault(label->text(), keyOf ? keyOf(*label) : std::string()))
                faults.push_back({PathOf(go), label->text(), *what});
        }
        // A button whose caption (a label on its face, over its centre: not a badge's
        // count or a corner's countdown) is empty says nothing of what it does.
        if (!go.GetComponent<Button>()) return;
        const Vector2 centre = ScreenCenterOf(go);
        bool captioned = false, read = false;
        for (const Text* label : go.GetComponentsInChildren<Text>()) {
            const GameObject& at = label->gameObject();
            if (!label->enabled() || !Seen(at)) continue;
            if (&at != &go && at.transform().parent() != &go.transform()) continue;
            const auto* rect = dynamic_cast<const RectTransform*>(&at.transform());
            if (!rect || !RectTransformUtility::RectangleContainsScreenPoint(*rect, centre, CanvasCameraOf(go))) continue;
            captioned = true;
            read = read || !IsBlank(label->text());
        }
        if (captioned && !read) faults.push_back({PathOf(go), "", "is a button with an empty label"});
    });
    return faults;
}

}  // namespace engine::ui
