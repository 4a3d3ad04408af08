/*
 * Picks, loads and refreshes the bundle behind the login animation. Two PlayerPrefs keys link the
 * coroutines: DownloadSpine stores a bundle's name and address once it has loaded without error,
 * and GetCurrentBundleName reads them back when LoadSpine asks what to load. LoadSpine keeps its
 * operation in a member, so that UnloadBundle can release the same bundle later, and leaves the
 * prefab for SpinePrefab. DownloadSpine uses a local operation instead and does not touch the
 * loaded animation.
 */
#include "client/LoginSpineLoader.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include "state/Global.h"
#include "assets/AssetBundleManager.h"
#include "assets/AssetBundleOperation.h"
#include "core/Config.h"
#include "core/ConfigCenterMgr.h"
#include "core/KTDebug.h"
#include "core/UserData.h"
#include "proto/ConfigKeys.h"
#include "engine/PlayerPrefs.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/Prefab.h"

namespace game {

// The first packed name with the prefix wins, so the list's order matters when several match. With
// no match the default stays empty, and LoadSpine then ends without a prefab unless a stored
// bundle is usable.
LoginSpineLoader::LoginSpineLoader() {
    for (const std::string& name : Config::PackedAssetBundles) {
        if (name.starts_with(BundleNamePrefix)) {
            _defaultBundleName = name;
            return;
        }
    }
    KTDebug::LogError(LogTag, "Can't find login spine in Config.PackedAssetBundles.");
}

std::string LoginSpineLoader::GetCurrentBundleName() const {
    std::string name = engine::PlayerPrefs::GetString(BundleNameKey, "");
    const std::string url = engine::PlayerPrefs::GetString(BundleUrlKey, "");
    // The cache check needs both values: a name stored without an address is returned unchecked,
    // while one with an address is dropped for the packed bundle once it has left the cache.
    if (!name.empty() && !url.empty()) {
        AssetBundleManager::SetUrl(name, url);
        if (!AssetBundleManager::IsCached(name)) name.clear();
    }
    return name.empty() ? _defaultBundleName : name;
}

engine::Routine LoginSpineLoader::LoadSpine() {
    const std::string name = GetCurrentBundleName();
    if (name.empty()) co_return;
    _bundleOpertion = AssetBundleManager::Load(name);
    // This second reference keeps the operation alive across the waits below, even if UnloadBundle
    // resets the member meanwhile.
    std::shared_ptr<AssetBundleOperation> operation = _bundleOpertion;
    co_await operation;
    // On a failed load the member stays set, so UnloadBundle still releases this request.
    if (!operation->Bundle()) co_return;
    std::shared_ptr<engine::assets::AssetBundleRequest> request =
        operation->Bundle()->LoadAssetAsync(PrefabName, engine::assets::Prefab::Type());
    co_await request;
    // The cast gives null for a missing asset or one of another type, and SpinePrefab then returns
    // null.
    auto prefab = std::dynamic_pointer_cast<engine::assets::Prefab>(request->asset());
    _spinePrefab = engine::Ref<engine::GameObject>(prefab ? prefab->gameObject() : nullptr);
}

void LoginSpineLoader::UnloadBundle() {
    if (!_bundleOpertion) return;
    AssetBundleManager::Unload(_bundleOpertion->AssetBundleName());
    _bundleOpertion.reset();
}

std::string LoginSpineLoader::GetAssetBundleNameFromConfig(const google::protobuf::Message& table,
                                                          const std::string& device) {
    // Read by field name, so the rows need no compiled-in type: ary { file, device }.
    const auto* ary = table.GetDescriptor()->FindFieldByName("ary");
    // Reflection aborts the process when a field is read as the wrong kind, so the shape is
    // checked before any row is touched.
    if (!ary || !ary->is_repeated() || ary->cpp_type() != google::protobuf::FieldDescriptor::CPPTYPE_MESSAGE) return {};
    const auto* reflection = table.GetReflection();
    for (int i = 0; i < reflection->FieldSize(table, ary); ++i) {
        const google::protobuf::Message& row = reflection->GetRepeatedMessage(table, ary, i);
        const auto* file = row.GetDescriptor()->FindFieldByName("file");
        const auto* rowDevice = row.GetDescriptor()->FindFieldByName("device");
        // Rows share one message type, so a field that is missing here is missing in the others
        // too, and the search ends instead of skipping the row.
        if (!file || !rowDevice || file->type() != google::protobuf::FieldDescriptor::TYPE_STRING ||
            rowDevice->type() != google::protobuf::FieldDescriptor::TYPE_STRING)
            return {};
        // The first matching row decides. With rows (a, phone), (b, pad), (c, pad), the device
        // "pad" gets b. An empty file in that row looks the same to the caller as no match.
        if (row.GetReflection()->GetString(row, rowDevice) == device) return row.GetReflection()->GetString(row, file);
    }
    return {};
}

namespace {

int RowCount(const google::protobuf::Message& table) {
    const auto* ary = table.GetDescriptor()->FindFieldByName("ary");
    return ary && ary->is_repeated() ? table.GetReflection()->FieldSize(table, ary) : 0;
}

}  // namespace

engine::Routine LoginSpineLoader::DownloadSpine() {
    ConfigCenterMgr* centre = ConfigCenterMgr::Instance();
    if (!centre) co_return;
    ConfigCenterMgr::Table table;
    // The callback writes to a local of this suspended coroutine, so it must run before the wait
    // ends. If it never runs, table stays null and the stored keys are kept.
    co_await centre->RequestConfig(ConfigKey, [&table](const ConfigCenterMgr::Table& t) { table = t; });
    // A missing or empty table changes nothing; only rows for other devices forget the
    // stored animation.
    if (!table || RowCount(*table) == 0) co_return;
    const std::string name = GetAssetBundleNameFromConfig(*table, Global::userData->Device());
    if (name.empty()) {
        engine::PlayerPrefs::DeleteKey(BundleNameKey);
        engine::PlayerPrefs::DeleteKey(BundleUrlKey);
        co_return;
    }
    if (name == _defaultBundleName || AssetBundleManager::IsCached(name)) co_return;
    for (int attempt = 0; attempt < DownloadTries; ++attempt) {
        std::shared_ptr<AssetBundleOperation> operation = AssetBundleManager::Load(name);
        co_await operation;
        // Each attempt is released, failed ones too, so loads do not pile up over the retries. The
        // local pointer keeps the error readable afterwards.
        AssetBundleManager::Unload(name);
        if (operation->Error().empty()) {
            // Stored after success alone: when all three attempts fail, the previous name and
            // address remain in use.
            engine::PlayerPrefs::SetString(BundleNameKey, name);
            engine::PlayerPrefs::SetString(BundleUrlKey, AssetBundleManager::GetAssetBundleUrl(name));
            co_return;
        }
    }
}

}  // namespace game
