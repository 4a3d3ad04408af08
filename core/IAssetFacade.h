#pragma once
// The asset facade of the asset layer, above core (GameAssets, Global.Assets).
// Unprovided: loads fail at once (null), sprites are not found, and one grey material
// kept by the null object greys out UI graphics.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/EngineFwd.h"

namespace game {

class IAssetLoadRequest;

class IAssetFacade {
public:
    static constexpr std::string_view ServiceName = "IAssetFacade";
    static IAssetFacade& Null();
    virtual ~IAssetFacade() = default;

    // GameAssets.LoadAsync(type, path): a counted load; null when it cannot start.
    virtual std::shared_ptr<IAssetLoadRequest> LoadAssetAsync(const engine::assets::AssetType& type,
                                                              const std::string& path) = 0;
    // GameAssets.Load<Sprite>(path), null when nothing is there, and GameAssets.Unload(path).
    virtual std::shared_ptr<engine::assets::Sprite> LoadSprite(const std::string& path) = 0;
    virtual void UnloadSprite(const std::string& path) = 0;
    // Global.Assets.GetImageGreyMaterial: the one grey-out material of UI graphics.
    virtual std::shared_ptr<engine::assets::Material> GetImageGreyMaterial() = 0;
};

// The engine's cache of downloaded bundles: its storage limit, and the seconds a bundle
// download may go without progress (AssetBundleLoader.ProgressTimeout). Unprovided:
// the settings are dropped.
class IBundleCache {
public:
    static constexpr std::string_view ServiceName = "IBundleCache";
    static IBundleCache& Null();
    virtual ~IBundleCache() = default;

    virtual void SetBundleCacheMaximum(std::int64_t bytes) = 0;
    virtual void SetBundleProgressTimeout(float seconds) = 0;
};

}  // namespace game
