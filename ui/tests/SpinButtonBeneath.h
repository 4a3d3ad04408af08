#pragma once
// The spin button in the bottom bar of the game canvas's content layer, for tests that
// press beside a popup and check nothing under it took the press.

#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "state/Global.h"
#include "ui/GameCanvas.h"

namespace game::test {

// Each press it takes counts one in `spins`, which must outlive the button.
inline engine::GameObject* MakeSpinButtonBeneath(int& spins) {
    engine::GameObject* spin = engine::GameObject::Create("WheelButton", &Global::Canvas()->Content->transform());
    spin->AddComponent<engine::ui::RectTransform>()->set_sizeDelta({300, 150});
    spin->transform().set_localPosition({0, -850, 0});
    spin->AddComponent<engine::ui::Image>();
    spin->AddComponent<engine::ui::Button>()->onClick().AddListener([&spins] { ++spins; });
    return spin;
}

}  // namespace game::test
