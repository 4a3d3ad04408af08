#pragma once
// How the attack's singleton panels come up: the panel's asset is loaded once and copied
// into the panel layer, and its request stays loaded while the panel lives (the panel
// unloads it when it goes; its file joins the process state to drop it on a reset).

#include <functional>
#include <memory>

#include "engine/GameObject.h"
#include "engine/Routine.h"

namespace game {

class GameAssetRequest;

namespace AttackPanelAsset {

struct Options {
    // The copy's name; null keeps the asset's.
    const char* objectName = nullptr;
    // Logged under `logTag` when the asset has no object; empty logs nothing.
    const char* logTag = nullptr;
    const char* missing = nullptr;
    // The copy is made active before its panel registers.
    bool activate = false;
    // A copy whose panel did not take is destroyed rather than left in the layer.
    bool destroyUnadopted = false;
};

// Makes the panel from `path` unless `exists()`, before or after the load; `adopt`
// registers the copy's panel. The request is kept in `kept` only when the panel took.
engine::Routine Create(const char* path, std::shared_ptr<GameAssetRequest>& kept, std::function<bool()> exists,
                       std::function<void(engine::GameObject&)> adopt, Options options);

// The same for a singleton panel, registered by its `registerPanel`.
template <class Panel>
engine::Routine Create(std::shared_ptr<GameAssetRequest>& kept, void (*registerPanel)(Panel*), Options options = {}) {
    return Create(
        Panel::AssetPath, kept, [] { return Panel::Instance() != nullptr; },
        [registerPanel](engine::GameObject& go) { registerPanel(go.GetComponent<Panel>()); }, std::move(options));
}

// Unloads a kept request and forgets it.
void Release(std::shared_ptr<GameAssetRequest>& kept);

}  // namespace AttackPanelAsset

}  // namespace game
