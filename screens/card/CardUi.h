#pragma once
// Small helpers the card windows share: showing an optional object, wiring a button, and
// opening a window by id from outside a window.

#include <any>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/ui/Selectable.h"
#include "ui/WindowBase.h"

namespace game::card_ui {

inline void SetShown(engine::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}
inline void SetShown(engine::Component* c, bool on) {
    if (c) c->gameObject().SetActive(on);
}
inline bool IsShown(const engine::GameObject* go) { return go && go->activeSelf(); }
inline void OnTap(engine::ui::Button* button, engine::ui::UIEvent<>::Listener listener) {
    if (button) button->onClick().AddListener(listener);
}
// Ends when the manager's open ends; nothing without a manager.
engine::Routine OpenById(WinID id, std::any param = {}, UIWin::CloseCallback onClose = {});
// The same, started on the shared routine host.
void StartOpen(WinID id, std::any param = {});

}  // namespace game::card_ui
