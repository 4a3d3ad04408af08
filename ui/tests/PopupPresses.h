#pragma once
// A finger's presses while a popup holds the screen: each must land on the popup's own
// parts, its black mask or the canvas's under-popup blocker, never on a window, the HUD
// or the scene beneath. For tests that press where a player does, beside the popup and
// on the controls it covers.

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Press.h"
#include "ui/GameCanvas.h"
#include "ui/Popup.h"

namespace game::test {

// The path of `go` from its root, for messages.
inline std::string LandingPath(const engine::GameObject& go) {
    std::string path = go.name();
    for (const engine::Transform* t = go.transform().parent(); t; t = t->parent()) path = t->gameObject().name() + "/" + path;
    return path;
}

// What a press at `at` lands on, when that is not `popup`'s: its path ("nothing" when it
// lands on nothing); empty when the popup holds it.
inline std::string PressEscaping(const engine::GameObject& popup, engine::Vector2 at) {
    const engine::ui::PressReach reach = engine::ui::ReachAt(at);
    const engine::GameObject* hit = reach.hit.get();
    if (!hit) return "nothing";
    if (reach.Reaches(popup)) return {};
    for (const Popup* p : popup.GetComponentsInChildren<Popup>(true))
        if (p->blackMask() && reach.Reaches(p->blackMask()->gameObject())) return {};
    for (const engine::Transform* t = &popup.transform(); t; t = t->parent())
        if (const auto* root = t->gameObject().GetComponent<CanvasRoot>())
            if (root->disableUnderPopup() && hit == root->disableUnderPopup()) return {};
    return LandingPath(*hit);
}

// The screen's corners, a little inside, and the middle of each edge.
inline std::vector<engine::Vector2> ScreenEdges() {
    const float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
    return {{2, 2}, {w - 2, 2}, {2, h - 2}, {w - 2, h - 2}, {w / 2, 2}, {w / 2, h - 2}, {2, h / 2}, {w - 2, h / 2}};
}

}  // namespace game::test
