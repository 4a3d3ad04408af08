#pragma once
// The objects the boot makes that windows open into, for fixtures that build them by hand:
// the window manager beside the shared assets, the game controller's states and popup
// queue, and the game canvas with its layers.

#include <initializer_list>
#include <optional>

#include "assets/GameAssets.h"
#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "state/Global.h"
#include "state/GameStateMgr.h"
#include "state/GameStateUtils.h"
#include "ui/GameCanvas.h"
#include "ui/Popup.h"
#include "ui/WindowManager.h"

namespace game::test {

// The window manager on "GameManager", the shared assets beside it; `root` gets the object.
inline UIManager* MakeWindowManager(engine::GameObject** root = nullptr) {
    engine::GameObject* go = engine::GameObject::Create("GameManager");
    go->AddComponent<GameAssets>();
    if (root) *root = go;
    return go->AddComponent<UIManager>();
}

// The game states, their utilities and the popup queue on the controller; the states.
inline GameStateMgr* AddGameStates(engine::GameObject& controller) {
    auto* states = controller.AddComponent<GameStateMgr>();
    controller.AddComponent<GameStateUtils>();
    controller.AddComponent<PopupMgr>();
    return states;
}

// The game canvas with the named layers under it, each a canvas of its own, all of `size`
// where one is given.
inline engine::GameObject* MakeGameCanvas(std::initializer_list<const char*> layers = {"Content", "Popup"},
                                          std::optional<engine::Vector2> size = std::nullopt) {
    engine::GameObject* canvas = engine::GameObject::Create("GameCanvas");
    auto* rect = canvas->AddComponent<engine::ui::RectTransform>();
    if (size) rect->set_sizeDelta(*size);
    canvas->AddComponent<engine::ui::Canvas>();
    for (const char* name : layers) {
        engine::GameObject* layer = engine::GameObject::Create(name, &canvas->transform());
        auto* layerRect = layer->AddComponent<engine::ui::RectTransform>();
        if (size) layerRect->set_sizeDelta(*size);
        layer->AddComponent<engine::ui::Canvas>();
    }
    canvas->AddComponent<GameCanvas>();
    return canvas;
}

// The game canvas as the main scene builds it: every layer and blocker, on a canvas of
// the screen's design size.
inline engine::GameObject* MakeMainGameCanvas() {
    engine::GameObject* canvas = engine::GameObject::Create("GameCanvas");
    canvas->AddComponent<engine::ui::RectTransform>()->set_sizeDelta({1080, 1920});
    canvas->AddComponent<engine::ui::Canvas>();
    CanvasRoot::BuildLayers(*canvas);
    canvas->AddComponent<GameCanvas>();
    return canvas;
}

// The spin button in the bottom bar of the game canvas's content layer, for tests that
// press beside a popup and check nothing under it took the press. Each press it takes
// counts one in `spins`, which must outlive the button.
inline engine::GameObject* MakeSpinButtonBeneath(int& spins) {
    engine::GameObject* spin = engine::GameObject::Create("WheelButton", &Global::Canvas()->Content->transform());
    spin->AddComponent<engine::ui::RectTransform>()->set_sizeDelta({300, 150});
    spin->transform().set_localPosition({0, -850, 0});
    spin->AddComponent<engine::ui::Image>();
    spin->AddComponent<engine::ui::Button>()->onClick().AddListener([&spins] { ++spins; });
    return spin;
}

}  // namespace game::test
