#pragma once
// The dependency graph of every bundle of a build, stored as the asset
// "AssetBundleManifest" in the manifest bundle (named after the platform folder).
// Payload: {"bundles": {"<name>": {"dependencies": ["<name>", ...], "hash": "<md5>"}}}.
// A manifest that names an unknown bundle or holds a cycle is refused when loaded.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Asset.h"

namespace engine::assets {

class AssetBundleManifest : public Asset {
public:
    struct BundleInfo {
        std::vector<std::string> dependencies;
        std::string hash;
    };

    static const AssetType& Type();
    static constexpr const char* kAssetName = "AssetBundleManifest";

    // Throws BundleError naming the cycle or the unknown bundle.
    AssetBundleManifest(std::string name, std::map<std::string, BundleInfo> bundles);

    // Every bundle name, sorted.
    std::vector<std::string> GetAllAssetBundles() const;
    bool Has(std::string_view bundle) const;
    std::vector<std::string> GetDirectDependencies(std::string_view bundle) const;
    // Direct and indirect dependencies, each after its own dependencies, so loading
    // them in this order loads every bundle after what it needs.
    std::vector<std::string> GetAllDependencies(std::string_view bundle) const;
    // Empty for an unknown bundle.
    std::string GetAssetBundleHash(std::string_view bundle) const;

    // The payload for these bundles (what bundlepack writes).
    static std::string Encode(const std::map<std::string, BundleInfo>& bundles);

private:
    std::map<std::string, BundleInfo, std::less<>> bundles_;
};

}  // namespace engine::assets
