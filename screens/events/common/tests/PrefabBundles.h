#pragma once
// For the events' window tests: module bundles of code-built prefabs, either as the bundle
// manager holds them once loaded, or written to a loopback CDN for a window's opening to
// fetch.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "assets/AssetBundleManager.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/BundleFile.h"
#include "tools/devserver/BundleCdn.h"

namespace game::test {

// The prefabs of a bundle, each (asset name, prefab path).
using PrefabEntries = std::vector<std::pair<std::string, std::string>>;

inline engine::assets::BundleSource PrefabBundle(std::string name, const PrefabEntries& prefabs) {
    engine::assets::BundleSource source;
    source.name = std::move(name);
    for (const auto& [asset, path] : prefabs) source.assets.push_back({asset, engine::assets::AssetKind::Prefab, path, {}});
    return source;
}

// The bundle `name` of `prefabs`, as loaded from the bundle CDN.
inline void LoadedPrefabBundle(const std::string& name, const PrefabEntries& prefabs) {
    AssetBundleManager::SetLoadedAssetBundles(
        name, engine::assets::AssetBundle::LoadFromMemory(engine::assets::WriteBundle(PrefabBundle(name, prefabs))));
}

// `source` written as `file` into `folder`, which `cdn` serves, and its bundle's URL pointed there.
inline void ServeBundle(const devserver::BundleCdn& cdn, const std::filesystem::path& folder,
                        const engine::assets::BundleSource& source, const std::string& file) {
    const std::vector<std::uint8_t> bytes = engine::assets::WriteBundle(source);
    std::ofstream(folder / file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    AssetBundleManager::SetUrl(source.name, cdn.Url(file));
}

}  // namespace game::test
