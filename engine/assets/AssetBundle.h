#pragma once
// An opened bundle file. Like the phone engine's bundles:
// - a bundle stays loaded until Unload, whoever holds it; a second bundle of the same
//   name cannot be opened while one is loaded;
// - loading the same asset twice gives the same object;
// - Unload(false) closes the bundle and leaves loaded assets to their holders;
//   Unload(true) also unloads every asset taken from it (prefab templates destroyed);
// - a bundle does not load its dependencies: the caller loads them first, in the order
//   AssetBundleManifest::GetAllDependencies gives.
// Failures are logged and reported as a null result with a message, never thrown.
//
// Asynchronous opens and loads finish across frames: the work runs at the first check
// after the frame they were started in (at once when no engine runs). They are
// waitable (`co_await request`).

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/assets/BundleFile.h"

namespace engine::assets {

class AsyncOperation {
public:
    AsyncOperation(const AsyncOperation&) = delete;
    AsyncOperation& operator=(const AsyncOperation&) = delete;
    virtual ~AsyncOperation() = default;

    bool isDone();
    float progress() { return isDone() ? 1.0f : 0.0f; }
    bool keepWaiting() { return !isDone(); }

protected:
    AsyncOperation();
    // The work, run once.
    virtual void Finish() = 0;

private:
    double startTime_;  // unscaled; it rises at the start of every frame
    bool done_ = false;
};

class AssetBundleCreateRequest;
class AssetBundleRequest;

class AssetBundle : public std::enable_shared_from_this<AssetBundle> {
public:
    AssetBundle(const AssetBundle&) = delete;
    AssetBundle& operator=(const AssetBundle&) = delete;
    ~AssetBundle();

    // Null (and the reason in `error`, and in the log) when the file cannot be read,
    // is not a valid bundle, or a bundle of its name is loaded already.
    static std::shared_ptr<AssetBundle> LoadFromFile(const std::string& path, std::string* error = nullptr);
    static std::shared_ptr<AssetBundle> LoadFromMemory(std::vector<std::uint8_t> bytes, std::string* error = nullptr);
    static std::shared_ptr<AssetBundleCreateRequest> LoadFromFileAsync(std::string path);
    static std::shared_ptr<AssetBundleCreateRequest> LoadFromMemoryAsync(std::vector<std::uint8_t> bytes);

    static std::vector<std::shared_ptr<AssetBundle>> GetAllLoadedAssetBundles();
    static std::shared_ptr<AssetBundle> GetLoaded(std::string_view name);
    static void UnloadAllAssetBundles(bool unloadAllObjects);

    const std::string& name() const { return archive_.name; }
    // Direct dependencies, as the bundle's own manifest lists them.
    const std::vector<std::string>& dependencies() const { return archive_.dependencies; }
    const std::string& hash() const { return archive_.hash; }
    std::vector<std::string> GetAllAssetNames() const;
    bool Contains(std::string_view assetName) const;
    // The kind an asset is stored as; nothing when absent.
    const BundleEntry* Find(std::string_view assetName) const { return archive_.Find(assetName); }
    bool isLoaded() const { return loaded_; }
    // Distinct assets loaded from it and not yet released by Unload.
    int loadedAssetCount() const { return static_cast<int>(cache_.size()); }

    // Null when the bundle has no such asset (no log), when the asset is of another
    // kind, or when it cannot be decoded (both logged).
    std::shared_ptr<Asset> LoadAsset(std::string_view assetName, const AssetType& type, std::string* error = nullptr);
    template <class T>
    std::shared_ptr<T> LoadAsset(std::string_view assetName, std::string* error = nullptr) {
        return AssetCast<T>(LoadAsset(assetName, T::Type(), error));
    }
    std::shared_ptr<AssetBundleRequest> LoadAssetAsync(std::string_view assetName, const AssetType& type);

    void Unload(bool unloadAllLoadedObjects);

private:
    explicit AssetBundle(BundleArchive archive);
    static std::shared_ptr<AssetBundle> Open(std::vector<std::uint8_t> bytes, const std::string& origin, std::string* error);

    BundleArchive archive_;
    std::map<const BundleEntry*, std::shared_ptr<Asset>> cache_;
    std::set<const BundleEntry*> decoding_;
    bool loaded_ = true;
};

class AssetBundleCreateRequest : public AsyncOperation {
public:
    AssetBundleCreateRequest(std::string path, std::vector<std::uint8_t> bytes, bool fromFile);
    // Null until done, and after a failure.
    std::shared_ptr<AssetBundle> assetBundle() { return isDone() ? bundle_ : nullptr; }
    const std::string& error() { return isDone(), error_; }

private:
    void Finish() override;
    std::string path_;
    std::vector<std::uint8_t> bytes_;
    bool fromFile_;
    std::shared_ptr<AssetBundle> bundle_;
    std::string error_;
};

class AssetBundleRequest : public AsyncOperation {
public:
    AssetBundleRequest(std::weak_ptr<AssetBundle> bundle, std::string name, const AssetType& type);
    std::shared_ptr<Asset> asset() { return isDone() ? asset_ : nullptr; }
    const std::string& error() { return isDone(), error_; }

private:
    void Finish() override;
    std::weak_ptr<AssetBundle> bundle_;
    std::string name_;
    const AssetType* type_;
    std::shared_ptr<Asset> asset_;
    std::string error_;
};

}  // namespace engine::assets
