#pragma once
// A finger's press on the next window's button, on the game canvas's popup layer where
// nothing else shows: for tests that close a window while it presents and check the screen
// is the next window's (the canvas's blocker of every touch is down).

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Press.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "ui/GameCanvas.h"

#include <gtest/gtest.h>

namespace game::test {

// The presses the button took: 1 when the press reached it.
inline int PressNextWindow(const CanvasRoot& canvas) {
    engine::Engine& frames = *engine::Engine::Current();
    engine::GameObject* next = engine::GameObject::Create("Next", &canvas.Popup->transform());
    next->AddComponent<engine::ui::RectTransform>()->set_sizeDelta({300, 200});
    next->AddComponent<engine::ui::Image>();
    int pressed = 0;
    next->AddComponent<engine::ui::Button>()->onClick().AddListener([&pressed] { ++pressed; });
    frames.RunFrame();
    const engine::Vector2 at = engine::ui::ScreenCenterOf(*next);
    const engine::ui::PressReach reach = engine::ui::PressDown(at);
    EXPECT_TRUE(reach.Reaches(*next)) << "the press lands on " << (reach.hit ? reach.hit->name() : "nothing");
    frames.RunFrame();
    engine::ui::PressUp(at);
    engine::Destroy(next);
    frames.RunFrame();
    return pressed;
}

}  // namespace game::test
