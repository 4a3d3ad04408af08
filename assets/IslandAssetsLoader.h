#pragma once
// Loads an island's two bundles (its scene bundle and its UI bundle) and reports one
// weighted progress for both: the island bundle weighs three times the UI bundle, and a
// bundle that must be downloaded twice its base weight. Waitable (`co_await loader`);
// read Error() afterwards. Each bundle keeps the one reference taken here; the island
// code and the logout release them.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace game {

class AssetBundleOperation;

class IslandAssetsLoader {
public:
    IslandAssetsLoader(int islandId, std::function<void(float)> onProgressUpdate = {});

    // The wait's step: walks the loads, reports the progress, true until done or failed.
    bool keepWaiting();

    float Progress() const { return _progress; }
    bool IsDone() const { return _isDone; }
    bool NeedDownload() const { return _needDownload; }
    const std::string& Error() const { return _error; }

    static float GetWeight(const std::string& assetBundleName);

private:
    // In load order: the island bundle, then its UI bundle.
    std::vector<std::pair<std::string, std::shared_ptr<AssetBundleOperation>>> _operations;
    std::map<std::string, float> _progressWeights;
    std::function<void(float)> _onProgressUpdate;
    float _progress = 0;
    bool _isDone = false;
    bool _needDownload = false;
    std::string _error;
};

}  // namespace game
