/*
 * Answers asset and bundle-cache calls while the asset layer provides no service: a call logs the
 * service and method name, then returns null or does nothing, except that the grey material is a
 * real one. Both objects are function-local statics, built on first use and handed out by
 * reference.
 */
#include "core/IAssetFacade.h"

#include "core/ProcessState.h"
#include "core/Services.h"
#include "core/Utils.Images.h"
#include "engine/assets/Asset.h"

namespace game {

namespace {

class NullAssetFacade final : public IAssetFacade {
public:
    std::shared_ptr<IAssetLoadRequest> LoadAssetAsync(const engine::assets::AssetType&, const std::string&) override {
        Services::LogMissing(ServiceName, "LoadAssetAsync");
        return nullptr;
    }
    std::shared_ptr<engine::assets::Sprite> LoadSprite(const std::string&) override {
        Services::LogMissing(ServiceName, "LoadSprite");
        return nullptr;
    }
    void UnloadSprite(const std::string&) override { Services::LogMissing(ServiceName, "UnloadSprite"); }
    std::shared_ptr<engine::assets::Material> GetImageGreyMaterial() override {
        Services::LogMissing(ServiceName, "GetImageGreyMaterial");
        return grey_;
    }

private:
    // Callers share this one material, so a change made through one pointer shows wherever it is
    // used.
    std::shared_ptr<engine::assets::Material> grey_ = std::make_shared<engine::assets::Material>("ImageGrey", "UI/Grey");
};

class NullBundleCache final : public IBundleCache {
public:
    void SetBundleCacheMaximum(std::int64_t) override { Services::LogMissing(ServiceName, "SetBundleCacheMaximum"); }
    void SetBundleProgressTimeout(float) override { Services::LogMissing(ServiceName, "SetBundleProgressTimeout"); }
};

}  // namespace

IAssetFacade& IAssetFacade::Null() {
    static NullAssetFacade null;
    // The static makes the join run once, after null is built. Its callback assigns a fresh object
    // in place: references handed out earlier stay valid, but grey_ becomes a new material while
    // earlier holders keep the old one.
    [[maybe_unused]] static const bool joined = ProcessState::Join("IAssetFacade::Null", [] { null = {}; });
    return null;
}
IBundleCache& IBundleCache::Null() {
    static NullBundleCache null;
    [[maybe_unused]] static const bool joined = ProcessState::Join("IBundleCache::Null", [] { null = {}; });
    return null;
}
ISLAND_SERVICE(IAssetFacade);
ISLAND_SERVICE(IBundleCache);

}  // namespace game
