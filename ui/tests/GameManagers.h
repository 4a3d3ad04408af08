#pragma once
// The running game's manager objects: "GameManager" with the assets and the window
// manager, "GameController" with the game states, their holds and the popup counter; the
// game set playing.

#include "assets/GameAssets.h"
#include "engine/GameObject.h"
#include "state/GameStateMgr.h"
#include "state/GameStateUtils.h"
#include "state/Global.h"
#include "ui/Popup.h"
#include "ui/WindowManager.h"

namespace game::test {

struct GameManagers {
    UIManager* windows = nullptr;
    GameStateMgr* states = nullptr;
    PopupMgr* popups = nullptr;
};

inline GameManagers StartPlayingManagers() {
    Global::gameStatus = GameStatus::Playing;
    GameManagers managers;
    engine::GameObject* managerRoot = engine::GameObject::Create("GameManager");
    managerRoot->AddComponent<GameAssets>();
    managers.windows = managerRoot->AddComponent<UIManager>();
    engine::GameObject* controller = engine::GameObject::Create("GameController");
    managers.states = controller->AddComponent<GameStateMgr>();
    controller->AddComponent<GameStateUtils>();
    managers.popups = controller->AddComponent<PopupMgr>();
    return managers;
}

}  // namespace game::test
