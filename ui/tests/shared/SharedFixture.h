#pragma once
// Set-up for the shared widgets: the asset layer's fixture (fresh engine, every game
// state reset, log lines captured) with the tweens and prefabs reset too, the interface
// layer's own state reset, and small builders of UI objects. (One fixture family per
// test binary: the app's and the asset layer's fixtures both define a line-capturing
// class of the same name.)

#include <string>

#include "state/GameStateMgr.h"
#include "state/GameStateUtils.h"
#include "assets/tests/AssetsFixture.h"
#include "core/CoroutineProxy.h"
#include "core/EventNames.h"
#include "core/Language.h"
#include "engine/GameObject.h"
#include "engine/anim/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/tests/UiLayerReset.h"

namespace game::test {

class SharedUiTest : public AssetsTest {
protected:
    void SetUp() override {
        AssetsTest::SetUp();
    }
    void TearDown() override {
        AssetsTest::TearDown();
    }

    // The game controller's object with the state manager and its holds.
    GameStateMgr& AddStates() {
        engine::GameObject* controller = engine::GameObject::Create("GameController");
        controller->AddComponent<GameStateUtils>();
        return *controller->AddComponent<GameStateMgr>();
    }
    int CountLines(std::string_view part) const { return Lines(part); }

    static engine::GameObject* UiObject(const std::string& name, engine::GameObject* parent = nullptr) {
        engine::GameObject* go = engine::GameObject::Create(name, parent ? &parent->transform() : nullptr);
        go->AddComponent<engine::ui::RectTransform>();
        return go;
    }
    static engine::ui::Text* TextObject(const std::string& name, engine::GameObject* parent) {
        return UiObject(name, parent)->AddComponent<engine::ui::Text>();
    }
    // Frames until `seconds` of game time have passed.
    void RunSeconds(double seconds) { engine().RunFor(seconds); }
};

}  // namespace game::test
