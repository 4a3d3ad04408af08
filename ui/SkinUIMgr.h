#pragma once
// Window skins: pictures and small assets taken from a downloadable skin bundle instead
// of the window asset. A skin key names a skin (a bundle name) either through an
// activity that set it, or through the time-windowed, version-gated table
// "CommonSkinKeyName.bytes".

#include <any>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/ComponentSingleton.h"
#include "engine/Component.h"
#include "engine/EngineFwd.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "proto/ConfigKeys.h"

namespace google::protobuf {
class Message;
}

namespace game {

class SkinKey {};

class SkinUIConfigDataItem {
public:
    SkinUIConfigDataItem(std::string skinKey, std::string skinName, std::string version, std::int64_t start,
                         std::int64_t end)
        : _skinKey(std::move(skinKey)), _skinName(std::move(skinName)), _version(std::move(version)),
          _start(start), _end(end) {}
    const std::string& SkinKey() const { return _skinKey; }
    const std::string& SkinName() const { return _skinName; }
    const std::string& Version() const { return _version; }
    std::int64_t StartTimeStamp() const { return _start; }
    std::int64_t EndTimeStamp() const { return _end; }

private:
    std::string _skinKey, _skinName, _version;
    std::int64_t _start, _end;
};

class SkinUIConfigData {
public:
    static constexpr const char* LogTag = "SkinUIMgr";

    // The activity's skin first (even an empty one), then the first table item of the
    // key whose version the app reaches and whose [start, end) holds `now`.
    std::string GetSkinName(const std::string& skinKey, std::int64_t now, const std::string& appVersion) const;
    void SetActSkinId(const std::string& actName, const std::string& skinId) { _actionSkinDict[actName] = skinId; }
    // Appends the table's records; a record whose time does not parse is logged and
    // skipped alone.
    void ParseConfig(const google::protobuf::Message& table);
    void AddItem(SkinUIConfigDataItem item);
    const std::map<std::string, std::vector<SkinUIConfigDataItem>>& commonSkinDict() const { return _commonSkinDict; }

    // "yyyyMMdd HH:mm:ss" read as the device's local time, as Unix seconds.
    static std::optional<std::int64_t> ParseLocalTime(std::string_view text);

private:
    std::map<std::string, std::string> _actionSkinDict;
    std::map<std::string, std::vector<SkinUIConfigDataItem>> _commonSkinDict;
};

class SkinUIMgr : public ComponentSingleton<SkinUIMgr> {
public:
    static constexpr const char* ConfigKey = pb::ConfigKeys::CommonSkinKeyNameConfig;

    SkinUIConfigData Data;

    void OnAwake() override;

    std::string GetSkinName(const std::string& skinKey) const;
    std::shared_ptr<engine::assets::AssetBundle> GetSkinUIBundle(const std::string& skinName) const;
    std::shared_ptr<engine::assets::Sprite> GetSprite(const std::string& key, const std::string& spriteName) const;
    std::shared_ptr<engine::assets::Texture2D> GetTexture(const std::string& key, const std::string& textureName) const;
    engine::GameObject* GetObjectAsset(const std::string& key, const std::string& objectName) const;
    std::shared_ptr<engine::assets::Asset> GetSkeletonDataAsset(const std::string& key, const std::string& assetName) const;
    std::shared_ptr<engine::assets::Asset> GetSkeletonMaterial(const std::string& key, const std::string& assetName) const;
    // The text asset parsed as JSON; none when missing, empty or not JSON.
    std::optional<nlohmann::json> GetJsonData(const std::string& key, const std::string& assetName) const;
    // A skin bundle's text asset read as JSON (depth-limited); none when empty or not JSON.
    static std::optional<nlohmann::json> ParseJsonText(const engine::assets::TextAsset& text);

    void PreDownloadSkinBundle(const std::string& skinKey);
    engine::Routine DownloadSkinUIBundle(std::string skinKey);
    void SetActSkinNameCfg(const std::string& actName, const std::string& skinId) { Data.SetActSkinId(actName, skinId); }
    std::string ParseSkinName(const std::string& skinName) const;
    void GetConfig();
    void OnDownloadSkinBundleSuccess(const std::any& skinKey, std::shared_ptr<engine::assets::AssetBundle> bundle);

private:
    std::shared_ptr<engine::assets::Asset> LoadResourceFromAB(const std::string& key, const std::string& name,
                                                              const engine::assets::AssetType& type) const;
    void OnPreGameStartLoadingPhase2();

    std::map<std::string, std::shared_ptr<engine::assets::AssetBundle>> _skinUIAssetBundle;
};

// Re-dresses a window's images from its skin at every open.
class SkinUI : public engine::Component {
public:
    struct SkinnedImage {
        engine::Ref<engine::ui::Image> skinnedImage;
        bool needSetNativeSize = false;
    };

    std::vector<engine::Ref<engine::ui::RawImage>> _skinnedRawImages;
    std::vector<SkinnedImage> _skinnedImgs;
    std::string skinKey;

    void SetupSkin();
    void RemapReferences(const engine::CloneMap& map) override;
};

}  // namespace game
