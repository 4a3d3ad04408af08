#include "engine/ui/ShownText.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>

#include "engine/GameObject.h"
#include "engine/ObjectPath.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "engine/anim/Skeleton.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Press.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace engine::ui {

namespace {

// Under a canvas switched off nothing is drawn (the pager so keeps the pages out of view).
bool UnderEnabledCanvases(const GameObject& go) {
    for (const Transform* t = &go.transform(); t; t = t->parent())
        for (const Canvas* canvas : t->gameObject().GetComponents<Canvas>())
            if (!canvas->enabled()) return false;
    return true;
}

bool Seen(const GameObject& go) {
    return go.activeInHierarchy() && dynamic_cast<const RectTransform*>(&go.transform()) &&
           CanvasGroup::EffectiveAlpha(go) > 0 && UnderEnabledCanvases(go);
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
    // The game's own inline picture tag, which only its rich text turns into a picture:
    // anywhere else a player reads it as it is (an underlined span's <material=...> is a
    // style tag the layout reads, shown by no text).
    if (text.find("<quadType=") != std::string_view::npos) return "shows raw mark-up";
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

namespace {

// A picture a player sees: an image with its sprite, a raw image with its texture, or a
// graphic of another kind (a skeleton, an effect); not a label, nor a blank rectangle.
bool IsPicture(const Graphic& graphic) {
    if (!graphic.enabled() || graphic.color().a <= 0) return false;
    if (dynamic_cast<const Text*>(&graphic)) return false;
    if (const auto* image = dynamic_cast<const Image*>(&graphic)) return image->overrideSprite() != nullptr;
    if (const auto* raw = dynamic_cast<const RawImage*>(&graphic)) return raw->texture() != nullptr;
    return true;
}

// A skeleton the canvas draws: one with its data (built from it, or given it to build on
// its first frame), shown and not transparent. It is no Graphic of the canvas's own, so
// the graphic rules below do not see it.
bool DrawsSkeleton(const GameObject& button) {
    for (const anim::SkeletonGraphic* skeleton : button.GetComponentsInChildren<anim::SkeletonGraphic>())
        if (skeleton->enabled() && (skeleton->IsValid() || skeleton->skeletonDataAsset()) &&
            skeleton->color().a > 0 && Seen(skeleton->gameObject()))
            return true;
    return false;
}

// Whether anything of the button's own shows: a label with a text, or a picture.
bool ShowsSomething(const GameObject& button) {
    if (DrawsSkeleton(button)) return true;
    for (const Graphic* graphic : button.GetComponentsInChildren<Graphic>()) {
        if (!Seen(graphic->gameObject())) continue;
        if (const auto* label = dynamic_cast<const Text*>(graphic)) {
            if (label->enabled() && !IsBlank(label->text())) return true;
        } else if (IsPicture(*graphic)) {
            return true;
        }
    }
    return false;
}

// Whether any graphic of the button's own shows at all: a transparent press area (a
// window's tap-outside back) is not a button a player reads.
bool Drawn(const GameObject& button) {
    if (DrawsSkeleton(button)) return true;
    for (const Graphic* graphic : button.GetComponentsInChildren<Graphic>())
        if (graphic->enabled() && graphic->color().a > 0 && Seen(graphic->gameObject())) return true;
    return false;
}

bool HasArea(const GameObject& go) {
    const auto* rect = dynamic_cast<const RectTransform*>(&go.transform());
    if (!rect) return false;
    const Rect r = rect->rect();
    return r.width > 0 && r.height > 0;
}

// A control over the whole screen is a backdrop (a tap anywhere closes or goes on), not
// a button a player reads, nor one of a row's controls: its centre is everyone's centre.
bool CoversScreen(const GameObject& go) {
    const auto* rect = dynamic_cast<const RectTransform*>(&go.transform());
    if (!rect) return false;
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    const Camera* camera = CanvasCameraOf(go);
    for (Vector2 corner : {Vector2{1, 1}, Vector2{w - 1, 1}, Vector2{1, h - 1}, Vector2{w - 1, h - 1}})
        if (!RectTransformUtility::RectangleContainsScreenPoint(*rect, corner, camera)) return false;
    return true;
}

// Whether any of the object's rectangle lies on the screen: a page of the pager beside
// the one in view, or a panel slid out, is not before the player.
bool OverlapsScreen(const GameObject& go) {
    const auto* rect = dynamic_cast<const RectTransform*>(&go.transform());
    if (!rect) return false;
    Canvas::ForceUpdateCanvases();
    rect->SyncUpwards();
    Vector3 corners[4];
    rect->GetWorldCorners(corners);
    const Camera* camera = CanvasCameraOf(go);
    Vector2 lo = RectTransformUtility::WorldToScreenPoint(camera, corners[0]), hi = lo;
    for (const Vector3& corner : corners) {
        const Vector2 at = RectTransformUtility::WorldToScreenPoint(camera, corner);
        lo = {std::min(lo.x, at.x), std::min(lo.y, at.y)};
        hi = {std::max(hi.x, at.x), std::max(hi.y, at.y)};
    }
    return hi.x > 0 && hi.y > 0 && lo.x < static_cast<float>(Screen::width()) &&
           lo.y < static_cast<float>(Screen::height());
}

// A label a player finds empty where the window would have put its text: not a part of a
// control (a button's badge or caption, which the caption rule reads, an input field's
// text and hint), and on the screen.
bool ShownEmpty(const Text& label) {
    const GameObject& go = label.gameObject();
    if (!IsBlank(label.text()) || !HasArea(go)) return false;
    return !go.GetComponentInParent<Selectable>() && OverlapsScreen(go);
}

// A control a finger could press, area or not: two of one row on one point, even with
// no width, leave all but the topmost untouchable.
bool TakesPresses(const Selectable& control) {
    return control.isActiveAndEnabled() && control.IsInteractable() && CanReceivePointer(control.gameObject());
}

// The first control of a row: the row itself or the first under it.
const Selectable* ControlOfRow(const GameObject& row) {
    for (const Selectable* control : row.GetComponentsInChildren<Selectable>())
        if (TakesPresses(*control)) return control;
    return nullptr;
}

bool SamePoint(Vector2 a, Vector2 b) { return std::abs(a.x - b.x) < 0.5f && std::abs(a.y - b.y) < 0.5f; }

std::vector<std::string_view> Words(std::string_view text) {
    std::vector<std::string_view> words;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && !std::isspace(static_cast<unsigned char>(text[i])) && text[i] != '|' && text[i] != ',')
            continue;
        if (i > start) words.push_back(text.substr(start, i - start));
        start = i + 1;
    }
    return words;
}

// A count as a reward or a price line writes it after the item: "x5", "x2,000", "x1.5K".
// (A bare number after a word is a name's: "fruit 3", "puzzle piece 2".)
bool IsCount(std::string_view word) {
    if (word.empty() || (word.front() != 'x' && word.front() != 'X')) return false;
    word.remove_prefix(1);
    if (word.empty() || !std::isdigit(static_cast<unsigned char>(word.front()))) return false;
    for (char c : word)
        if (!std::isdigit(static_cast<unsigned char>(c)) && c != ',' && c != '.' && c != 'K' && c != 'M' &&
            c != 'B' && c != 'T')
            return false;
    return true;
}

// Two words run together as a key writes them: a lowercase start, a capital inside.
bool IsRunTogether(std::string_view word) {
    if (word.empty() || !std::islower(static_cast<unsigned char>(word.front()))) return false;
    bool capital = false;
    for (char c : word) {
        if (!std::isalpha(static_cast<unsigned char>(c))) return false;
        capital = capital || std::isupper(static_cast<unsigned char>(c));
    }
    return capital;
}

}  // namespace

bool ShowsItemKey(std::string_view text, const std::function<bool(std::string_view word)>& isItemKey) {
    if (!isItemKey) return false;
    const std::vector<std::string_view> words = Words(text);
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (!isItemKey(words[i])) continue;
        if (IsRunTogether(words[i]) || (i + 1 < words.size() && IsCount(words[i + 1]))) return true;
    }
    return false;
}

namespace {

// The labels' own faults only, or those and what else keeps a player from reading or
// reaching a control.
std::vector<LabelFault> Faults(const GameObject* root, const LabelReading& reading, bool labelsOnly) {
    std::vector<LabelFault> faults;
    ForEachSeen(root, [&](const GameObject& go) {
        if (!Seen(go)) return;
        for (const Text* label : go.GetComponents<Text>()) {
            if (!label->enabled()) continue;
            if (auto what = TextFault(label->text(), reading.keyOf ? reading.keyOf(*label) : std::string()))
                faults.push_back({PathOf(go), label->text(), *what});
            else if (!labelsOnly && ShowsItemKey(label->text(), reading.isItemKey))
                faults.push_back({PathOf(go), label->text(), "shows an item's key"});
            if (labelsOnly) continue;
            if (ShownEmpty(*label)) faults.push_back({PathOf(go), "", "is shown empty"});
            if (reading.missingPictures)
                for (const std::string& picture : reading.missingPictures(*label))
                    faults.push_back({PathOf(go), picture, "shows no picture for its tag"});
        }
        // Rows of one row or list each at a point of their own: a second on the point of
        // an earlier one is hidden under it, so a finger takes one of them only.
        if (!labelsOnly && go.transform().childCount() > 1) {
            std::vector<std::pair<Vector2, const GameObject*>> points;
            for (int c = 0; c < go.transform().childCount(); ++c) {
                const GameObject& row = go.transform().GetChild(c)->gameObject();
                if (!row.activeInHierarchy() || !Seen(row)) continue;
                const Selectable* control = ControlOfRow(row);
                if (!control || CoversScreen(control->gameObject())) continue;
                const Vector2 at = ScreenCenterOf(control->gameObject());
                for (const auto& [point, earlier] : points)
                    if (SamePoint(point, at)) {
                        faults.push_back({PathOf(control->gameObject()), "",
                                          "lies on one point with " + PathOf(*earlier)});
                        break;
                    }
                points.emplace_back(at, &control->gameObject());
            }
        }
        // A list shows its rows through its viewport: one scrolled out of it must not take
        // the press meant for what shows there.
        if (const auto* scroll = labelsOnly ? nullptr : go.GetComponent<ScrollRect>();
            scroll && scroll->enabled() && scroll->content()) {
            const RectTransform* viewport = scroll->viewport();
            if (!viewport) viewport = dynamic_cast<const RectTransform*>(&go.transform());
            const Camera* camera = CanvasCameraOf(go);
            for (const Selectable* control : scroll->content()->gameObject().GetComponentsInChildren<Selectable>()) {
                // One a mask clips away takes no press.
                if (!IsPressableNow(*control)) continue;
                const Vector2 at = ScreenCenterOf(control->gameObject());
                if (!viewport || RectTransformUtility::RectangleContainsScreenPoint(*viewport, at, camera)) continue;
                if (!ReachAt(at).Reaches(control->gameObject())) continue;
                faults.push_back({PathOf(control->gameObject()), "", "takes a press outside its list's viewport"});
            }
        }
        // A button whose caption (a label on its face, over its centre: not a badge's
        // count or a corner's countdown) is empty says nothing of what it does; one with
        // no caption and no picture of its own at all says nothing either.
        const auto* button = go.GetComponent<Button>();
        if (!button) return;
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
        else if (!labelsOnly && !captioned && IsPressableNow(*button) && Drawn(go) && !ShowsSomething(go) &&
                 !CoversScreen(go))
            faults.push_back({PathOf(go), "", "is a button with neither a caption nor a picture"});
    });
    return faults;
}

}  // namespace

std::vector<LabelFault> ShownLabelFaults(const GameObject* root, const KeyOf& keyOf) {
    return Faults(root, LabelReading{.keyOf = keyOf, .missingPictures = {}, .isItemKey = {}}, true);
}

std::vector<LabelFault> ShownFaults(const GameObject* root, const LabelReading& reading) {
    return Faults(root, reading, false);
}

}  // namespace engine::ui
