#pragma once
// Small helpers the card windows share: showing an optional object, wiring a button, and
// opening a window by id from outside a window.

#include <type_traits>
#include <utility>

#include "core/CoroutineProxy.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/ui/Selectable.h"
#include "ui/WindowBase.h"
#include "ui/WindowId.h"
#include "ui/WindowManager.h"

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
engine::Routine OpenById(WinID id, UIWin::CloseCallback onClose = {});
template <class Params>
engine::Routine OpenById(WindowId<Params> id, std::type_identity_t<Params> param, UIWin::CloseCallback onClose = {}) {
    UIManager* ui = UIManager::Instance();
    if (!ui) co_return;
    co_await ui->OpenWin(id, std::move(onClose), std::move(param));
}
// The same, started on the shared routine host.
void StartOpen(WinID id);
template <class Params>
void StartOpen(WindowId<Params> id, std::type_identity_t<Params> param) {
    CoroutineProxy::Start(OpenById(id, std::move(param)));
}

}  // namespace game::card_ui
