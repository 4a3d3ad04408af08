#pragma once
// An asset of a loaded bundle, for prefab builders: the prefab's own bundle (which is
// loading it) or one of its dependencies. A missing asset is a broken bundle, so it
// throws; `owner` names the builder in the message.

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/assets/AssetBundle.h"

namespace game {

template <class T>
std::shared_ptr<T> LoadedBundleAsset(const std::string& name, std::string_view owner = {}) {
    for (const auto& bundle : engine::assets::AssetBundle::GetAllLoadedAssetBundles()) {
        const engine::assets::BundleEntry* entry = bundle->Find(name);
        if (entry && entry->kind == T::Type().kind)
            if (auto asset = bundle->LoadAsset<T>(name)) return asset;
    }
    std::string message = owner.empty() ? std::string() : std::string(owner) + ": ";
    message += "no " + std::string(engine::assets::ToString(T::Type().kind)) + " '" + name + "' in the loaded bundles";
    throw std::runtime_error(message);
}

}  // namespace game
