#pragma once
// What the language resources' bundle loader uses of the asset-bundle service
// (AssetBundleManager and its web-request loader), which lives above core. Unprovided:
// every bundle load fails with an error and nothing is unloaded.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/EngineFwd.h"
#include "engine/Routine.h"

namespace game {

class ILocalisationBundles {
public:
    static constexpr std::string_view ServiceName = "ILocalisationBundles";
    static ILocalisationBundles& Null();
    virtual ~ILocalisationBundles() = default;

    // AssetBundleManager.GetBundleNameByFileName: the text before the last "-".
    virtual std::string GetBundleNameByFileName(std::string_view fileName) = 0;
    // The bundle when it and its dependencies are loaded, else null.
    virtual std::shared_ptr<engine::assets::AssetBundle> GetLoaded(const std::string& bundleName) = 0;
    virtual void SetLoadedAssetBundles(const std::string& bundleName,
                                       std::shared_ptr<engine::assets::AssetBundle> bundle) = 0;
    virtual bool IsPackedAssetBundle(const std::string& bundleName) = 0;
    virtual void Unload(const std::string& bundleName) = 0;
    // A WebRequestAssetBundleLoader of the address (not from the packed-data folder),
    // waited until done: calls `done` once with its bundle, null after a failure.
    using BundleCallback = std::function<void(std::shared_ptr<engine::assets::AssetBundle>)>;
    virtual engine::Routine LoadFromWeb(std::string url, BundleCallback done) = 0;
};

}  // namespace game
