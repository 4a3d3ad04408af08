#include "apps/island-client/Census.h"

#include <cstddef>
#include <functional>
#include <map>
#include <string>

#include "assets/GameAssets.h"
#include "core/EventCenterCensus.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/assets/AssetBundle.h"
#include "ui/WindowBase.h"
#include "ui/WindowManager.h"

namespace island {

namespace {

// Every object below the roots, inactive ones included.
std::size_t CountObjects() {
    std::size_t count = 0;
    std::function<void(const engine::Transform&)> walk = [&](const engine::Transform& node) {
        ++count;
        for (int i = 0; i < node.childCount(); ++i) walk(*node.GetChild(i));
    };
    for (const engine::GameObject* root : engine::GameObject::Roots()) walk(root->transform());
    return count;
}

}  // namespace

std::string CensusText() {
    std::size_t listeners = 0;
    std::string byEvent;
    for (const auto& [event, count] : game::EventCenterCensus::ListenerCounts()) {
        listeners += count;
        byEvent += " " + event + "=" + std::to_string(count);
    }
    std::size_t windows = 0;
    std::string open;
    if (const game::UIManager* manager = game::UIManager::Instance())
        for (const game::UIWin* window : manager->OpenWindows()) {
            ++windows;
            open += " " + window->gameObject().name();
        }
    std::size_t bundles = 0;
    std::string loaded;
    for (const auto& bundle : engine::assets::AssetBundle::GetAllLoadedAssetBundles()) {
        ++bundles;
        loaded += " " + bundle->name();
    }
    std::size_t assets = 0;
    std::string referenced;
    for (const auto& [path, request] : game::GameAssets::Requests()) {
        if (!request || request->referencedCount() <= 0) continue;
        assets += static_cast<std::size_t>(request->referencedCount());
        referenced += " " + path + "=" + std::to_string(request->referencedCount());
    }
    return "listeners=" + std::to_string(listeners) + " objects=" + std::to_string(CountObjects()) +
           " windows=" + std::to_string(windows) + " bundles=" + std::to_string(bundles) +
           " assets=" + std::to_string(assets) + "\n  listeners:" + byEvent + "\n  windows:" + open +
           "\n  bundles:" + loaded + "\n  assets:" + referenced;
}

}  // namespace island
