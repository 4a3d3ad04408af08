/*
 * Lets the language bundle loader run without an asset-bundle service: lookups find nothing, and a
 * web load ends at once with a null bundle. No state is kept between calls.
 */
#include "core/ILocalisationBundles.h"

#include "core/ProcessState.h"
#include "core/Services.h"
#include "engine/assets/AssetBundle.h"

namespace game {

namespace {
class NullLocalisationBundles final : public ILocalisationBundles {
public:
    std::string GetBundleNameByFileName(std::string_view) override {
        Services::LogMissing(ServiceName, "GetBundleNameByFileName");
        return {};
    }
    // Null here reads as not loaded yet, even for a bundle just passed to SetLoadedAssetBundles,
    // which drops its reference.
    std::shared_ptr<engine::assets::AssetBundle> GetLoaded(const std::string&) override {
        Services::LogMissing(ServiceName, "GetLoaded");
        return nullptr;
    }
    void SetLoadedAssetBundles(const std::string&, std::shared_ptr<engine::assets::AssetBundle>) override {
        Services::LogMissing(ServiceName, "SetLoadedAssetBundles");
    }
    bool IsPackedAssetBundle(const std::string&) override {
        Services::LogMissing(ServiceName, "IsPackedAssetBundle");
        return false;
    }
    void Unload(const std::string&) override { Services::LogMissing(ServiceName, "Unload"); }
    engine::Routine LoadFromWeb(std::string, BundleCallback done) override {
        Services::LogMissing(ServiceName, "LoadFromWeb");
        // The callback is told of the failure before the routine ends, so whoever waits on the
        // routine finds the result settled. An empty callback is skipped because calling one
        // throws.
        if (done) done(nullptr);
        // Makes this function a coroutine although it waits for nothing.
        co_return;
    }
};
}  // namespace

ILocalisationBundles& ILocalisationBundles::Null() {
    static NullLocalisationBundles null;
    [[maybe_unused]] static const bool joined = ProcessState::Join("ILocalisationBundles::Null", [] { null = {}; });
    return null;
}
ISLAND_SERVICE(ILocalisationBundles);

}  // namespace game
