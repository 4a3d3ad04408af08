#pragma once
// Waitable bundle loads. A routine waits on an operation (`co_await op`, polled once per
// frame) and then reads `Bundle()` or `Error()`; nothing here throws. The loader
// (AssetBundleLoader) moves operations along once per frame.

#include <memory>
#include <string>

#include "engine/EngineFwd.h"

namespace game {

class AssetBundleBaseOperation {
public:
    virtual ~AssetBundleBaseOperation() = default;
    virtual bool IsDone() const = 0;
    // The waitable's step: true while the caller must keep waiting.
    bool keepWaiting() const { return !IsDone(); }
};

class AssetBundleOperation : public AssetBundleBaseOperation {
public:
    explicit AssetBundleOperation(std::string assetBundleName) : _assetBundleName(std::move(assetBundleName)) {}

    const std::string& AssetBundleName() const { return _assetBundleName; }
    // Set when the load completes; null after an error, or when every holder let go of
    // the bundle while it loaded.
    const std::shared_ptr<engine::assets::AssetBundle>& Bundle() const { return _bundle; }
    // The mean over the bundle and its dependencies, 0..1.
    float Progress() const { return _progress; }
    const std::string& Error() const { return _error; }
    bool IsDone() const override { return _progress == 1.0f || !_error.empty(); }

    void SetProgress(float progress) { _progress = progress; }
    void SetBundle(std::shared_ptr<engine::assets::AssetBundle> bundle) { _bundle = std::move(bundle); }
    void SetError(std::string error) { _error = std::move(error); }

private:
    std::string _assetBundleName;
    std::shared_ptr<engine::assets::AssetBundle> _bundle;
    float _progress = 0;
    std::string _error;
};

}  // namespace game
