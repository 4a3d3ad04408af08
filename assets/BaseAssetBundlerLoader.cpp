/*
 * Supplies the shared bundle lookup and error text for fetches, and the loader that wraps an
 * asynchronous open request. AssetBundle() calls the virtual GetAssetBundle() until it yields
 * something.
 */
#include "assets/BaseAssetBundlerLoader.h"

#include "engine/assets/AssetBundle.h"

namespace game {

std::shared_ptr<engine::assets::AssetBundle> BaseAssetBundlerLoader::AssetBundle() {
    // A null result is not kept, so asking before the fetch is done does no harm to later calls.
    if (!_assetBundle) _assetBundle = GetAssetBundle();
    return _assetBundle;
}

std::string BaseAssetBundlerLoader::GetErrorInfo(BaseAssetBundlerLoader* loader) {
    if (!loader) return "Load Idle";
    std::string error = loader->Error();
    if (!error.empty()) return error;
    return loader->AssetBundle() ? "Timeout" : "AssetBundle is null";
}

FileABLoader::FileABLoader(std::shared_ptr<engine::assets::AssetBundleCreateRequest> request)
    : _abRequest(std::move(request)) {}

// After Dispose the request is gone, so this stays false and Progress returns 0.
bool FileABLoader::IsDone() { return _abRequest && _abRequest->isDone(); }

float FileABLoader::Progress() { return _abRequest ? _abRequest->progress() : 0.0f; }

std::shared_ptr<engine::assets::AssetBundle> FileABLoader::GetAssetBundle() {
    return _abRequest && _abRequest->isDone() ? _abRequest->assetBundle() : nullptr;
}

}  // namespace game
