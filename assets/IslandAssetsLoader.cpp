/*
 * Starts both bundle loads in the constructor, then lets keepWaiting poll them and merge their
 * progress until both finish or one fails.
 */
#include "assets/IslandAssetsLoader.h"

#include "assets/AssetBundleManager.h"

namespace game {

IslandAssetsLoader::IslandAssetsLoader(int islandId, std::function<void(float)> onProgressUpdate)
    : _onProgressUpdate(std::move(onProgressUpdate)) {
    const IslandAsset asset = AssetBundleManager::GetIslandAsset(islandId);
    for (const std::string& name : {asset.IslandAssetBundleName, asset.UIIslandAssetBundleName}) {
        // Weight and download need are read before Load starts, so they describe the bundle's
        // state beforehand.
        _progressWeights[name] = GetWeight(name);
        if (AssetBundleManager::NeedDownload(name)) _needDownload = true;
        _operations.emplace_back(name, AssetBundleManager::Load(name));
    }
}

float IslandAssetsLoader::GetWeight(const std::string& name) {
    float weight = name.starts_with("island_") ? 3.0f : 1.0f;
    if (!AssetBundleManager::IsCached(name) && !AssetBundleManager::IsPackedAssetBundle(name)) weight *= 2;
    return weight;
}

bool IslandAssetsLoader::keepWaiting() {
    if (_isDone || !_error.empty()) return false;
    float sum = 0, total = 0;
    bool finished = true;
    for (const auto& [name, operation] : _operations) {
        const float weight = _progressWeights[name];
        // With the island bundle to download (weight 6) at 0.5 and a cached UI bundle (weight 1)
        // at 1, the result is (3 + 1) / 7, about 0.57.
        sum += weight * operation->Progress();
        total += weight;
        if (!operation->IsDone()) {
            finished = false;
        } else if (!operation->Error().empty()) {
            _error = operation->Error();
            // The first error ends the wait at once, even if the other bundle is still loading;
            // IsDone() then reads true as well, so check Error().
            finished = true;
            break;
        }
    }
    if (total > 0) {
        _progress = sum / total;
        if (_onProgressUpdate) _onProgressUpdate(_progress);
    }
    _isDone = finished;
    return !_isDone;
}

}  // namespace game
