/*
 * Maps skin keys to skin names and serves assets from the bundles of those skins. The table rows
 * arrive through GetConfig when the second loading phase starts; a key is then resolved against
 * the current time and app version, and its bundle is fetched by PreDownloadSkinBundle or
 * DownloadSkinUIBundle. Both end in OnDownloadSkinBundleSuccess, which stores the bundle by name
 * and announces it with an event. The getters read only bundles already stored and return null
 * otherwise, so SkinUI::SetupSkin changes nothing until the download is done.
 */
#include "ui/SkinUIMgr.h"

#include <algorithm>
#include <cctype>
#include <ctime>
#include <iomanip>
#include <sstream>

#include <nlohmann/json.hpp>

#include "state/Global.h"
#include "state/NewDays.h"
#include "assets/AssetBundleManager.h"
#include "assets/PreDownloadMgr.h"
#include "core/ConfigABTest.h"
#include "core/ConfigCenterMgr.h"
#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/I18NManager.h"
#include "core/KTDebug.h"
#include "core/LanguageController.h"
#include "core/StringUtils.h"
#include "engine/GameObject.h"
#include "engine/anim/Skeleton.h"
#include "engine/assets/Asset.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/Prefab.h"
#include "engine/ui/Graphic.h"
#include "table.pb.h"
#include "engine/JsonParse.h"

namespace game {

namespace {

// Below the app's version, or no version: the item may be used.
bool VersionAllows(const std::string& itemVersion, const std::string& appVersion) {
    if (itemVersion.empty()) return true;
    int item[4], app[4];
    if (!ConfigABTest::ParseVersion(itemVersion, item)) return false;
    if (!ConfigABTest::ParseVersion(appVersion, app)) return false;
    return ConfigABTest::CompareVersions(item, app) <= 0;
}

}  // namespace

std::optional<std::int64_t> SkinUIConfigData::ParseLocalTime(std::string_view text) {
    std::tm tm{};
    std::istringstream in{std::string(text)};
    in.imbue(std::locale::classic());
    in >> std::get_time(&tm, "%Y%m%d %H:%M:%S");
    // The format fills exactly 17 characters, as in "20240131 08:30:00". The length check turns
    // away shorter spellings that get_time would accept, and the peek turns away trailing text.
    if (in.fail() || text.size() != 17 || in.peek() != std::char_traits<char>::eof()) return std::nullopt;
    // Lets mktime work out whether daylight saving applies on that date; the zero left by the
    // initialiser would claim standard time.
    tm.tm_isdst = -1;
    const std::time_t t = std::mktime(&tm);
    if (t == static_cast<std::time_t>(-1)) return std::nullopt;
    // Stored as a 32-bit count of seconds, as the table has always been read.
    return static_cast<std::int32_t>(t);
}

// An action skin wins outright, with no check of version or time. Otherwise the first row in table
// order that passes both checks is taken, so row order is priority. An empty result means no skin.
std::string SkinUIConfigData::GetSkinName(const std::string& skinKey, std::int64_t now, const std::string& appVersion) const {
    if (auto act = _actionSkinDict.find(skinKey); act != _actionSkinDict.end()) return act->second;
    auto it = _commonSkinDict.find(skinKey);
    if (it == _commonSkinDict.end()) return {};
    for (const SkinUIConfigDataItem& item : it->second) {
        if (!VersionAllows(item.Version(), appVersion)) continue;
        // The start is included and the end is not: with 1000 to 2000, second 1999 matches and
        // 2000 does not. Rows that meet at a boundary therefore never overlap.
        if (now < item.StartTimeStamp() || now >= item.EndTimeStamp()) continue;
        return item.SkinName();
    }
    return {};
}

void SkinUIConfigData::AddItem(SkinUIConfigDataItem item) {
    std::string key = item.SkinKey();
    _commonSkinDict[key].push_back(std::move(item));
}

// Rows are added to those already held, not swapped for them. A message of another type is
// ignored.
void SkinUIConfigData::ParseConfig(const google::protobuf::Message& table) {
    const auto* ary = dynamic_cast<const pb::CommonSkinKeyNameConfigAry*>(&table);
    if (!ary) return;
    for (const pb::CommonSkinKeyNameConfig& record : ary->ary()) {
        const auto start = ParseLocalTime(record.starttime());
        const auto end = ParseLocalTime(record.endtime());
        if (!start || !end) {
            // One bad row must not hide the skins listed after it.
            KTDebug::LogError(LogTag, StringUtils::Format("Skin {0}: bad time \"{1}\" - \"{2}\"", record.skinkey(),
                                                          record.starttime(), record.endtime()));
            continue;
        }
        AddItem({record.skinkey(), record.skinname(), record.version(), *start, *end});
    }
}

void SkinUIMgr::OnAwake() {
    EventCenter::AddListener(EventNames::PreGameStartLoadingPhase2, {this, &SkinUIMgr::OnPreGameStartLoadingPhase2},
                             this);
}

void SkinUIMgr::OnPreGameStartLoadingPhase2() { GetConfig(); }

void SkinUIMgr::GetConfig() {
    auto* config = ConfigCenterMgr::Instance();
    if (!config) return;
    StartRoutine(config->RequestConfig(
        ConfigKey, [this](const ConfigCenterMgr::Table& table) {
            // When no table is delivered, Data stays as it was.
            if (table) Data.ParseConfig(*table);
        },
        {}, false));
}

// Resolved afresh on each call, so the name for a key can change while the game runs, when a row's
// time begins or ends. Assets are then looked for in the new skin's bundle.
std::string SkinUIMgr::GetSkinName(const std::string& skinKey) const {
    return Data.GetSkinName(skinKey, NewDays::LocalTimeStamp(), Global::Version());
}

std::shared_ptr<engine::assets::AssetBundle> SkinUIMgr::GetSkinUIBundle(const std::string& skinName) const {
    auto it = _skinUIAssetBundle.find(skinName);
    return it == _skinUIAssetBundle.end() ? nullptr : it->second;
}

// Goes from key to skin name to stored bundle to asset, and gives null at the first step that
// fails. It does not start a download.
std::shared_ptr<engine::assets::Asset> SkinUIMgr::LoadResourceFromAB(const std::string& key, const std::string& name,
                                                                     const engine::assets::AssetType& type) const {
    const std::string skinName = GetSkinName(key);
    if (skinName.empty()) return nullptr;
    auto bundle = GetSkinUIBundle(skinName);
    return bundle ? bundle->LoadAsset(name, type) : nullptr;
}

std::shared_ptr<engine::assets::Sprite> SkinUIMgr::GetSprite(const std::string& key, const std::string& spriteName) const {
    return engine::assets::AssetCast<engine::assets::Sprite>(
        LoadResourceFromAB(key, spriteName, engine::assets::Sprite::Type()));
}

std::shared_ptr<engine::assets::Texture2D> SkinUIMgr::GetTexture(const std::string& key, const std::string& textureName) const {
    return engine::assets::AssetCast<engine::assets::Texture2D>(
        LoadResourceFromAB(key, textureName, engine::assets::Texture2D::Type()));
}

engine::GameObject* SkinUIMgr::GetObjectAsset(const std::string& key, const std::string& objectName) const {
    auto prefab = engine::assets::AssetCast<engine::assets::Prefab>(
        LoadResourceFromAB(key, objectName, engine::assets::Prefab::Type()));
    return prefab ? prefab->gameObject() : nullptr;
}

std::shared_ptr<engine::assets::Asset> SkinUIMgr::GetSkeletonDataAsset(const std::string& key, const std::string& assetName) const {
    return LoadResourceFromAB(key, assetName, engine::anim::SkeletonData::Type());
}

std::shared_ptr<engine::assets::Asset> SkinUIMgr::GetSkeletonMaterial(const std::string& key, const std::string& assetName) const {
    return LoadResourceFromAB(key, assetName, engine::assets::Material::Type());
}

std::optional<nlohmann::json> SkinUIMgr::GetJsonData(const std::string& key, const std::string& assetName) const {
    auto text = engine::assets::AssetCast<engine::assets::TextAsset>(
        LoadResourceFromAB(key, assetName, engine::assets::TextAsset::Type()));
    if (!text) return std::nullopt;
    return ParseJsonText(*text);
}

// Empty text and text that does not parse both give nullopt, so callers of GetJsonData see them
// just like an absent asset.
std::optional<nlohmann::json> SkinUIMgr::ParseJsonText(const engine::assets::TextAsset& text) {
    const std::string body = text.text();
    if (body.empty()) return std::nullopt;
    nlohmann::json parsed = engine::TryParseJson<nlohmann::json>(body);
    if (parsed.is_discarded()) return std::nullopt;
    return parsed;
}

void SkinUIMgr::PreDownloadSkinBundle(const std::string& skinKey) {
    if (skinKey.empty()) return;
    const std::string skinName = GetSkinName(skinKey);
    // Needs the key to resolve already, so a call before the table has arrived does nothing unless
    // an action skin covers the key.
    if (skinName.empty() || _skinUIAssetBundle.contains(skinName)) return;
    auto* pre = PreDownloadMgr::Instance();
    if (!pre) return;
    // The key travels with the item as a std::string inside the any, the type
    // OnDownloadSkinBundleSuccess casts back to.
    auto item = std::make_shared<UnitermInfo_Bundle>(std::any(skinKey), BusinessType::SkinUI, skinName);
    // The download may outlive this manager (logout): the handler asks for the current one.
    item->SetupBusinessStoreHandler([](const std::any& key, std::shared_ptr<engine::assets::AssetBundle> bundle) {
        // With no manager left to store the bundle, it is unloaded by name.
        if (SkinUIMgr* mgr = Instance())
            mgr->OnDownloadSkinBundleSuccess(key, std::move(bundle));
        else if (bundle)
            AssetBundleManager::Unload(bundle->name());
    });
    pre->Insert(std::move(item));
}

// The key is taken by value because the coroutine uses it again after the wait, when a caller's
// string might be gone.
engine::Routine SkinUIMgr::DownloadSkinUIBundle(std::string skinKey) {
    if (skinKey.empty()) co_return;
    const std::string skinName = GetSkinName(skinKey);
    if (skinName.empty() || _skinUIAssetBundle.contains(skinName)) co_return;
    auto op = AssetBundleManager::Load(skinName);
    co_await op;
    if (op->Bundle())
        OnDownloadSkinBundleSuccess(std::any(skinKey), op->Bundle());
    else
        KTDebug::LogError(SkinUIConfigData::LogTag, op->Error());
}

void SkinUIMgr::OnDownloadSkinBundleSuccess(const std::any& skinKey, std::shared_ptr<engine::assets::AssetBundle> bundle) {
    // The bundle is stored under its own name, while lookups use the skin name, so the two must be
    // equal. If both download paths deliver the same skin, the first bundle stays.
    if (bundle) _skinUIAssetBundle.try_emplace(bundle->name(), bundle);
    const auto* key = std::any_cast<std::string>(&skinKey);
    // Sent even when the bundle is null, so listeners should look the skin up and not assume it is
    // there. A key that is not a std::string is sent as an empty one.
    EventCenter::Invoke(EventNames::SkinUIDownloadComplete, key ? *key : std::string());
}

// Prefers a language variant: "spring" under language "EN" becomes "spring_en" if a bundle name is
// known for it, and stays "spring" otherwise.
std::string SkinUIMgr::ParseSkinName(const std::string& skinName) const {
    if (skinName.empty()) return {};
    std::string language = LanguageController::Instance()->CurrentLanguage();
    std::transform(language.begin(), language.end(), language.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const std::string candidate = StringUtils::Format("{0}_{1}", skinName, language);
    auto bundle = I18NManager::Instance()->QueryDynamicAssetBundleName(candidate, false);
    return bundle && !bundle->empty() ? candidate : skinName;
}

// A copied window skins its own pictures, not the asset's.
void SkinUI::RemapReferences(const engine::CloneMap& map) {
    // Map gives null for a picture it has no copy of, and such a reference is left as it is.
    for (auto& raw : _skinnedRawImages)
        if (auto* copy = map.Map(raw.get())) raw = copy;
    for (SkinnedImage& skinned : _skinnedImgs)
        if (auto* copy = map.Map(skinned.skinnedImage.get())) skinned.skinnedImage = copy;
}

// Can be run again after SkinUIDownloadComplete; until the bundle is stored it returns early and
// the window keeps its own pictures.
void SkinUI::SetupSkin() {
    auto* mgr = SkinUIMgr::Instance();
    if (skinKey.empty() || !mgr) return;
    const std::string skinName = mgr->GetSkinName(skinKey);
    if (skinName.empty() || !mgr->GetSkinUIBundle(skinName)) return;
    for (SkinnedImage& skinned : _skinnedImgs) {
        engine::ui::Image* image = skinned.skinnedImage.get();
        // The current sprite's name is the lookup key, so an image without a sprite cannot be
        // skinned. One with no namesake in the bundle keeps its picture.
        if (!image || !image->sprite()) continue;
        if (auto sprite = mgr->GetSprite(skinKey, image->sprite()->name())) {
            image->set_sprite(std::move(sprite));
            // Resizing is chosen per image, since it would override a size set by the layout.
            if (skinned.needSetNativeSize) image->SetNativeSize();
        }
    }
    for (auto& ref : _skinnedRawImages) {
        engine::ui::RawImage* raw = ref.get();
        if (!raw || !raw->texture()) continue;
        if (auto texture = mgr->GetTexture(skinKey, raw->texture()->name())) raw->set_texture(std::move(texture));
    }
}

}  // namespace game
