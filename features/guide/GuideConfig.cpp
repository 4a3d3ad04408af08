/*
 * Loads three guide tables as JSON text and keeps them in memory for lookup. The constructor runs
 * the loaders in turn; each asks ReadNamedTable for its table, which comes from the injected
 * source if one is set and otherwise from the asset bundle. Dialog and target rows become shared
 * items in maps, while guide entries stay raw JSON. The source lives outside the instance, so it
 * outlasts the singleton that SetSource drops.
 */
#include "features/guide/GuideConfig.h"

#include <nlohmann/json.hpp>

#include "assets/AssetBundleManager.h"
#include "core/KTDebug.h"
#include "engine/assets/Asset.h"
#include "engine/assets/AssetBundle.h"
#include "core/ProcessState.h"

namespace game {

namespace {

GuideConfig::Source& CurrentSource() {
    static GuideConfig::Source source;
    [[maybe_unused]] static const bool joined = ProcessState::Join("GuideConfig", &GuideConfig::Reset);
    return source;
}

// The tables ship in their own bundle of the app, read whole and let go again.
std::string ReadPacked(const std::string& path) {
    // LoadSync is paired with an Unload on both paths out of here, including the one where no
    // bundle came back.
    auto bundle = AssetBundleManager::LoadSync(GuideConfig::BundleName);
    if (!bundle) {
        AssetBundleManager::Unload(GuideConfig::BundleName);
        return {};
    }
    // Cuts the folder prefix, so "GuideConfig/dialogConfig" asks the bundle for "dialogConfig".
    // The path must therefore begin with Folder, as ReadTable builds it.
    auto text = bundle->LoadAsset<engine::assets::TextAsset>(path.substr(std::string(GuideConfig::Folder).size()));
    // The text is copied out before the unload, so the result does not depend on the asset staying
    // loaded.
    std::string body = text ? text->text() : std::string();
    AssetBundleManager::Unload(GuideConfig::BundleName);
    return body;
}

}  // namespace

void GuideConfig::SetSource(Source source) {
    CurrentSource() = std::move(source);
    // The qualified name matters: GuideConfig::Reset calls SetSource, so an unqualified call would
    // recurse without end.
    PlainSingleton::Reset();
}

ISLAND_PROCESS_STATE("GuideConfig", &GuideConfig::Reset);

void GuideConfig::Reset() { SetSource({}); }

GuideConfig::GuideConfig() { InitData(); }

void GuideConfig::InitData() {
    if (!_dialogConfigs.empty()) return;
    LoadDialogConfig();
    LoadGuideConfig();
    LoadTargetConfig();
}

Json GuideConfig::ReadTable(const char* fileName) {
    const std::string path = std::string(Folder) + fileName;
    // An empty std::function counts as no source and selects the bundle.
    const std::string text = CurrentSource() ? CurrentSource()(path) : ReadPacked(path);
    if (text.empty()) return Json();
    return JsonUtils::ParseJson(text);
}

Json GuideConfig::ReadNamedTable(const char* fileName, std::string_view name) {
    Json table = ReadTable(fileName);
    if (table.is_null()) KTDebug::LogError(LogTag, std::string(name) + " Data is Null");
    return table;
}

namespace {

// One item a row of the table's array `rows`, under the key `keyOf` reads from it.
template <class Map, class KeyOf>
void ParseItems(Map& into, const Json& table, const char* rows, KeyOf keyOf) {
    into.clear();
    for (const Json& row : JsonUtils::GetArray(table, rows)) {
        // The map's shared_ptr value type tells which item class to create, so one template serves
        // both tables.
        auto item = std::make_shared<typename Map::mapped_type::element_type>();
        item->ParseData(row);
        // The key exists only after ParseData; rows without an id all get key 0, and just the
        // first of them is kept.
        into.emplace(keyOf(*item), item);  // the first row of a key stays
    }
}

}  // namespace

void GuideConfig::LoadDialogConfig() {
    if (!_dialogConfigs.empty()) return;
    const Json table = ReadNamedTable(DialogConfigFileName, "DialogConfig");
    if (!table.is_null())
        ParseItems(_dialogConfigs, table, "dialog", [](const DialogConfigItem& item) { return item.Id; });
}

void GuideConfig::LoadGuideConfig() {
    if (!guideInfos.empty()) return;
    const Json table = ReadNamedTable(GuideConfigFileName, "GuideConfig");
    if (table.is_null()) return;
    // Each entry is copied, since the parsed table ends with this function.
    for (const Json& entry : JsonUtils::GetArray(table, "_d")) guideInfos.push_back(entry);
}

void GuideConfig::LoadTargetConfig() {
    if (!_targetConfigs.empty()) return;
    const Json table = ReadNamedTable(TargetConfigFileName, "TargetConfig");
    if (!table.is_null())
        ParseItems(_targetConfigs, table, "target", [](const TargetConfigItem& item) { return item.TargetID; });
}

std::shared_ptr<DialogConfigItem> GuideConfig::GetDialogConfigItem(int configId) const {
    auto it = _dialogConfigs.find(configId);
    return it == _dialogConfigs.end() ? nullptr : it->second;
}

std::shared_ptr<TargetConfigItem> GuideConfig::GetTargetConfigItem(GuideTargetID targetId) const {
    auto it = _targetConfigs.find(targetId);
    return it == _targetConfigs.end() ? nullptr : it->second;
}

const std::vector<Json>& GuideConfig::GetGuideInfos() {
    // An empty list triggers another read, which is why this getter is not const.
    if (guideInfos.empty()) LoadGuideConfig();
    return guideInfos;
}

}  // namespace game
