#pragma once
// Which bundle holds the login window's animation ("LoginSpine"), its load, and the
// background download of the bundle the server configures for this device type. The
// packed bundle is the default; a downloaded one is used from the next login on while
// it stays in the download cache.

#include <memory>
#include <string>

#include "engine/EngineFwd.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "proto/ConfigKeys.h"

namespace google::protobuf {
class Message;
}

namespace game {

class AssetBundleOperation;

class LoginSpineLoader {
public:
    static constexpr const char* LogTag = "LoginSpineLoader";
    static constexpr const char* BundleNamePrefix = "login_spine_";
    static constexpr const char* PrefabName = "LoginSpine";
    static constexpr const char* BundleNameKey = "Login.SpineBundleName";
    static constexpr const char* BundleUrlKey = "Login.SpineBundleUrl";
    static constexpr const char* ConfigKey = pb::ConfigKeys::LoginPageFilesConfig;
    static constexpr int DownloadTries = 3;

    LoginSpineLoader();

    // The loaded animation template, or null.
    engine::GameObject* SpinePrefab() const { return _spinePrefab.get(); }

    engine::Routine LoadSpine();
    engine::Routine DownloadSpine();
    void UnloadBundle();

    std::string GetDefaultBundleName() const { return _defaultBundleName; }
    // The stored bundle while it is usable (in the cache when it has an address), else
    // the packed one.
    std::string GetCurrentBundleName() const;
    // The bundle the table names for a device type (rows "ary" of "file" and "device");
    // empty when no row matches.
    static std::string GetAssetBundleNameFromConfig(const google::protobuf::Message& table, const std::string& device);

private:
    std::string _defaultBundleName;
    engine::Ref<engine::GameObject> _spinePrefab;
    std::shared_ptr<AssetBundleOperation> _bundleOpertion;
};

}  // namespace game
