#pragma once
// Small pieces the events' windows share: opening a window from a tap or a row rather
// than from a routine of its own (the opening runs on the global routine host, so it
// outlives whatever asked for it), and the shared loading animation in a window's holder.

#include <type_traits>
#include <utility>

#include "core/CoroutineProxy.h"
#include "engine/EngineFwd.h"
#include "ui/WindowManager.h"

namespace game {

inline void OpenWinAsync(WinID id) {
    if (UIManager* ui = UIManager::Instance()) CoroutineProxy::Start(ui->OpenWin(id));
}

template <class Params, class Result>
void OpenWinAsync(const WindowId<Params, Result>& id, std::type_identity_t<Params> params) {
    if (UIManager* ui = UIManager::Instance()) CoroutineProxy::Start(ui->OpenWin(id, {}, std::move(params)));
}

// A shown copy of the shared loading animation under `holder` (none without one).
void PlaceLoadingAnimation(engine::GameObject* holder);

}  // namespace game
