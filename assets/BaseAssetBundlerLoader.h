#pragma once
// One fetch of one bundle file, polled once per frame by the loader's fetch routine:
// FileABLoader opens a packed file across frames; WebRequestAssetBundleLoader
// (WebRequestAssetBundleLoader.h) goes through the CDN downloader and its file cache.

#include <memory>
#include <string>

#include "engine/EngineFwd.h"

namespace game {

class BaseAssetBundlerLoader {
public:
    BaseAssetBundlerLoader() = default;
    BaseAssetBundlerLoader(const BaseAssetBundlerLoader&) = delete;
    BaseAssetBundlerLoader& operator=(const BaseAssetBundlerLoader&) = delete;
    virtual ~BaseAssetBundlerLoader() = default;

    virtual bool IsDone() { return _isDone; }
    virtual float Progress() { return _progress; }
    virtual std::string Error() { return _error; }
    virtual std::shared_ptr<engine::assets::AssetBundle> GetAssetBundle() { return nullptr; }
    // Ends the fetch early and frees what it holds.
    virtual void Dispose() {}

    // The fetched bundle, asked once and then kept.
    std::shared_ptr<engine::assets::AssetBundle> AssetBundle();

    // "Load Idle" for no loader, its error when it has one, else "AssetBundle is null"
    // without a bundle and "Timeout" with one.
    static std::string GetErrorInfo(BaseAssetBundlerLoader* loader);

protected:
    std::shared_ptr<engine::assets::AssetBundle> _assetBundle;
    bool _isDone = false;
    float _progress = 0;
    std::string _error;
};

class FileABLoader : public BaseAssetBundlerLoader {
public:
    explicit FileABLoader(std::shared_ptr<engine::assets::AssetBundleCreateRequest> request);

    bool IsDone() override;
    float Progress() override;
    std::string Error() override { return {}; }
    std::shared_ptr<engine::assets::AssetBundle> GetAssetBundle() override;
    void Dispose() override { _abRequest.reset(); }

private:
    std::shared_ptr<engine::assets::AssetBundleCreateRequest> _abRequest;
};

}  // namespace game
