/*
 * Loads a panel's prefab, copies it into the panel layer and lets the caller register it. Whether
 * the panel took is judged by asking `exists` again, as `adopt` returns nothing.
 */
#include "screens/attack/AttackPanelAsset.h"

#include "assets/GameAssets.h"
#include "core/KTDebug.h"
#include "engine/assets/Prefab.h"
#include "features/attack/PanelLayer.h"

namespace game::AttackPanelAsset {

// `path` and `kept` are not copied, so both must outlive the load.
engine::Routine Create(const char* path, std::shared_ptr<GameAssetRequest>& kept, std::function<bool()> exists,
                       std::function<void(engine::GameObject&)> adopt, Options options) {
    if (exists()) co_return;
    auto request = GameAssets::LoadAsync<engine::assets::Prefab>(path);
    co_await request;
    auto prefab = request->Get<engine::assets::Prefab>();
    // Another call may have brought the panel up during the wait; this one then drops its request,
    // leaving `kept` alone.
    if (exists()) {
        request->Unload();
        co_return;
    }
    if (!prefab || !prefab->gameObject()) {
        if (options.missing) KTDebug::LogError(options.logTag, options.missing);
        request->Unload();
        co_return;
    }
    engine::GameObject* go = engine::Instantiate(*prefab->gameObject(), PanelLayer(), false);
    if (options.objectName) go->set_name(options.objectName);
    if (options.activate) go->SetActive(true);
    adopt(*go);
    if (!exists()) {
        if (options.destroyUnadopted) engine::Destroy(go);
        request->Unload();
        co_return;
    }
    kept = request;
}

void Release(std::shared_ptr<GameAssetRequest>& kept) {
    if (kept) kept->Unload();
    kept.reset();
}

}  // namespace game::AttackPanelAsset
