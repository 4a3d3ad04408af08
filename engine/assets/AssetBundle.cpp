/*
 * Opens bundles, keeps the registry of those that are loaded, and hands out their assets. Opening
 * from a file or from memory ends in Open, which refuses a second bundle with the same name.
 * LoadAsset decodes an entry on first use through the AssetType it is given and then answers from
 * the bundle's cache until Unload empties it. The async requests do no work in the background: the
 * first isDone() call that is late enough runs the ordinary load on the caller's thread. Failures
 * come back as null with a message, not as exceptions from the decoder.
 */
#include "engine/assets/AssetBundle.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/Console.h"
#include "engine/Engine.h"
#include "engine/Time.h"

namespace engine::assets {

namespace {
// Loaded bundles in the order they were opened.
std::vector<std::shared_ptr<AssetBundle>>& Loaded() {
    static std::vector<std::shared_ptr<AssetBundle>> loaded;
    return loaded;
}

// Either half can be off: out may be null, and log is false where a failure is an ordinary answer,
// such as asking for an asset the bundle does not have.
void Report(std::string* out, const std::string& message, bool log) {
    if (out) *out = message;
    if (log) Console::LogError(message);
}
}  // namespace

// ---- AsyncOperation ----

AsyncOperation::AsyncOperation() : startTime_(Time::unscaledTimeAsDouble()) {}

bool AsyncOperation::isDone() {
    if (done_) return true;
    // Started between frames, it is done in the next one; started in a frame, in the one
    // after.
    if (Engine::Current() && Time::unscaledTimeAsDouble() <= startTime_) return false;
    // Set before Finish, so polling from inside the load returns true instead of starting it
    // again.
    done_ = true;
    Finish();
    return true;
}

// ---- AssetBundle ----

AssetBundle::AssetBundle(BundleArchive archive) : archive_(std::move(archive)) {}

AssetBundle::~AssetBundle() = default;

std::shared_ptr<AssetBundle> AssetBundle::Open(std::vector<std::uint8_t> bytes, const std::string& origin, std::string* error) {
    BundleArchive archive;
    try {
        archive = ReadBundle(bytes);
    } catch (const BundleError& e) {
        Report(error, "cannot load bundle " + origin + ": " + e.what(), true);
        return nullptr;
    }
    // The name comes from the archive, not the path, so the same bundle under two file names is
    // still refused. GetLoaded finds bundles by name, which needs names to be unique.
    if (GetLoaded(archive.name)) {
        Report(error, "cannot load bundle " + origin + ": a bundle named " + archive.name + " is already loaded", true);
        return nullptr;
    }
    std::shared_ptr<AssetBundle> bundle(new AssetBundle(std::move(archive)));
    Loaded().push_back(bundle);
    if (error) error->clear();
    return bundle;
}

std::shared_ptr<AssetBundle> AssetBundle::LoadFromFile(const std::string& path, std::string* error) {
    // A folder opens as a stream on Linux, and reading it throws from the stream buffer.
    std::error_code ec;
    // The overloads taking ec report failure through it instead of throwing, so a path that cannot
    // be examined ends in the message below.
    if (!std::filesystem::is_regular_file(path, ec)) {
        Report(error, "cannot load bundle " + path + ": " + (std::filesystem::exists(path, ec) ? "not a file" : "cannot open the file"), true);
        return nullptr;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Report(error, "cannot load bundle " + path + ": cannot open the file", true);
        return nullptr;
    }
    // In blocks, not a character at a time, to the end whatever the size said.
    constexpr std::size_t kBlock = std::size_t{1} << 16;
    std::vector<std::uint8_t> bytes;
    // The extra block leaves room for the loop, which grows the buffer by a full block before each
    // read. A 65536-byte file needs a second pass to meet the end and briefly holds 131072 bytes,
    // just what is reserved. If the size is unknown, the vector simply grows.
    if (const auto size = std::filesystem::file_size(path, ec); !ec)
        bytes.reserve(static_cast<std::size_t>(size) + kBlock);
    while (in) {
        const std::size_t at = bytes.size();
        bytes.resize(at + kBlock);
        in.read(reinterpret_cast<char*>(bytes.data() + at), static_cast<std::streamsize>(kBlock));
        // Trims to what was read, which is less than a block at the end. For 100000 bytes the
        // second pass grows to 131072 and cuts back to 100000.
        bytes.resize(at + static_cast<std::size_t>(in.gcount()));
    }
    // Reaching the end sets eof and fail, which is normal here; only bad marks a real read error.
    if (in.bad()) {
        Report(error, "cannot load bundle " + path + ": read error", true);
        return nullptr;
    }
    return Open(std::move(bytes), path, error);
}

std::shared_ptr<AssetBundle> AssetBundle::LoadFromMemory(std::vector<std::uint8_t> bytes, std::string* error) {
    return Open(std::move(bytes), "from memory", error);
}

// The path is not touched until the request finishes, so a missing file shows up in the request's
// error, not here.
std::shared_ptr<AssetBundleCreateRequest> AssetBundle::LoadFromFileAsync(std::string path) {
    return std::make_shared<AssetBundleCreateRequest>(std::move(path), std::vector<std::uint8_t>{}, true);
}

std::shared_ptr<AssetBundleCreateRequest> AssetBundle::LoadFromMemoryAsync(std::vector<std::uint8_t> bytes) {
    return std::make_shared<AssetBundleCreateRequest>(std::string{}, std::move(bytes), false);
}

std::vector<std::shared_ptr<AssetBundle>> AssetBundle::GetAllLoadedAssetBundles() { return Loaded(); }

std::shared_ptr<AssetBundle> AssetBundle::GetLoaded(std::string_view n) {
    for (auto& b : Loaded())
        if (b->name() == n) return b;
    return nullptr;
}

void AssetBundle::UnloadAllAssetBundles(bool unloadAllObjects) {
    // A copy, because Unload removes the bundle from the registry and would break a loop over the
    // registry itself. The copy also keeps each bundle alive through its own unload.
    auto all = Loaded();
    for (auto& b : all) b->Unload(unloadAllObjects);
}

std::vector<std::string> AssetBundle::GetAllAssetNames() const {
    std::vector<std::string> out;
    for (const BundleEntry& e : archive_.entries) out.push_back(e.name);
    return out;
}

// Asks the archive, which Unload leaves in place, so this can still return true when LoadAsset
// would refuse.
bool AssetBundle::Contains(std::string_view assetName) const { return archive_.Find(assetName) != nullptr; }

std::shared_ptr<Asset> AssetBundle::LoadAsset(std::string_view assetName, const AssetType& type, std::string* error) {
    const std::string where = "asset '" + std::string(assetName) + "' of bundle " + name();
    if (!loaded_) {
        Report(error, "cannot load " + where + ": the bundle is unloaded", true);
        return nullptr;
    }
    const BundleEntry* entry = archive_.Find(assetName);
    if (!entry) {
        Report(error, "no " + where, false);
        return nullptr;
    }
    // Checked before the cache, so an asset decoded as one kind is not handed out for a request of
    // another.
    if (entry->kind != type.kind) {
        Report(error, "cannot load " + where + ": it is a " + ToString(entry->kind) + ", not a " + ToString(type.kind), true);
        return nullptr;
    }
    if (auto it = cache_.find(entry); it != cache_.end()) {
        if (error) error->clear();
        return it->second;
    }
    // An entry stays in decoding_ while its decoder runs. If that decoder asks for the same entry
    // again, directly or through other assets, the insert fails and the cycle ends here instead of
    // recursing without limit.
    if (!decoding_.insert(entry).second) {
        Report(error, "cannot load " + where + ": it refers to itself", true);
        return nullptr;
    }
    std::shared_ptr<Asset> asset;
    std::string failure;
    try {
        Payload p{entry->name, entry->kind, entry->prefab, archive_.PayloadOf(*entry), this};
        asset = type.decode(p);
        // A null result with no exception still needs a reason for the message below.
        if (!asset) failure = "its decoder gave nothing";
    } catch (const std::exception& e) {
        failure = e.what();
    }
    // Reached after success and after a caught exception alike; an entry left behind would make
    // each later load report that it refers to itself.
    decoding_.erase(entry);
    // Failures are not cached, so the next request decodes again.
    if (!asset) {
        Report(error, "cannot load " + where + ": " + failure, true);
        return nullptr;
    }
    asset->bundleName_ = name();
    cache_[entry] = asset;
    if (error) error->clear();
    return asset;
}

std::shared_ptr<AssetBundleRequest> AssetBundle::LoadAssetAsync(std::string_view assetName, const AssetType& type) {
    // Holds the bundle weakly, so a pending request does not keep it alive.
    return std::make_shared<AssetBundleRequest>(weak_from_this(), std::string(assetName), type);
}

void AssetBundle::Unload(bool unloadAllLoadedObjects) {
    if (!loaded_) return;
    // Cleared first, so a repeated call returns at once and LoadAsset refuses new loads while
    // assets are being unloaded.
    loaded_ = false;
    // Moved to a local so that code run by an asset's Unload finds the bundle's cache already
    // empty and cannot disturb the loop. Without unloadAllLoadedObjects the assets stay loaded and
    // live on for as long as someone holds them.
    auto cache = std::move(cache_);
    cache_.clear();
    if (unloadAllLoadedObjects)
        for (auto& [entry, asset] : cache) asset->Unload();
    auto& all = Loaded();
    // Last: the registry may hold the last reference to this bundle.
    auto self = shared_from_this();
    // From here the name is free, and a bundle with the same name can be opened.
    all.erase(std::remove(all.begin(), all.end(), self), all.end());
}

// ---- requests ----

AssetBundleCreateRequest::AssetBundleCreateRequest(std::string path, std::vector<std::uint8_t> bytes, bool fromFile)
    : path_(std::move(path)), bytes_(std::move(bytes)), fromFile_(fromFile) {}

void AssetBundleCreateRequest::Finish() {
    // Both loaders write error_ on failure and clear it on success, so after Finish an empty
    // error_ goes with a loaded bundle.
    bundle_ = fromFile_ ? AssetBundle::LoadFromFile(path_, &error_) : AssetBundle::LoadFromMemory(std::move(bytes_), &error_);
    bytes_.clear();
}

AssetBundleRequest::AssetBundleRequest(std::weak_ptr<AssetBundle> bundle, std::string name, const AssetType& type)
    : bundle_(std::move(bundle)), name_(std::move(name)), type_(&type) {}

void AssetBundleRequest::Finish() {
    // The locked pointer keeps the bundle alive through the load. A bundle that was unloaded but
    // is still held elsewhere also locks, and LoadAsset then reports it as unloaded.
    auto bundle = bundle_.lock();
    if (!bundle) {
        error_ = "cannot load asset '" + name_ + "': its bundle is gone";
        Console::LogError(error_);
        return;
    }
    asset_ = bundle->LoadAsset(name_, *type_, &error_);
}

}  // namespace engine::assets
