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
    return source;
}

// The tables ship in their own bundle of the app, read whole and let go again.
std::string ReadPacked(const std::string& path) {
    auto bundle = AssetBundleManager::LoadSync(GuideConfig::BundleName);
    if (!bundle) {
        AssetBundleManager::Unload(GuideConfig::BundleName);
        return {};
    }
    auto text = bundle->LoadAsset<engine::assets::TextAsset>(path.substr(std::string(GuideConfig::Folder).size()));
    std::string body = text ? text->text() : std::string();
    AssetBundleManager::Unload(GuideConfig::BundleName);
    return body;
}

}  // namespace

void GuideConfig::SetSource(Source source) {
    CurrentSource() = std::move(source);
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
    const std::string text = CurrentSource() ? CurrentSource()(path) : ReadPacked(path);
    if (text.empty()) return Json();
    return JsonUtils::ParseJson(text);
}

void GuideConfig::LoadDialogConfig() {
    if (!_dialogConfigs.empty()) return;
    const Json table = ReadTable(DialogConfigFileName);
    if (table.is_null()) {
        KTDebug::LogError(LogTag, "DialogConfig Data is Null");
        return;
    }
    _dialogConfigs.clear();
    for (const Json& row : JsonUtils::GetArray(table, "dialog")) {
        auto item = std::make_shared<DialogConfigItem>();
        item->ParseData(row);
        _dialogConfigs.emplace(item->Id, item);  // the first row of an id stays
    }
}

void GuideConfig::LoadGuideConfig() {
    if (!guideInfos.empty()) return;
    const Json table = ReadTable(GuideConfigFileName);
    if (table.is_null()) {
        KTDebug::LogError(LogTag, "GuideConfig Data is Null");
        return;
    }
    for (const Json& entry : JsonUtils::GetArray(table, "_d")) guideInfos.push_back(entry);
}

void GuideConfig::LoadTargetConfig() {
    if (!_targetConfigs.empty()) return;
    const Json table = ReadTable(TargetConfigFileName);
    if (table.is_null()) {
        KTDebug::LogError(LogTag, "TargetConfig Data is Null");
        return;
    }
    _targetConfigs.clear();
    for (const Json& row : JsonUtils::GetArray(table, "target")) {
        auto item = std::make_shared<TargetConfigItem>();
        item->ParseData(row);
        _targetConfigs.emplace(item->TargetID, item);
    }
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
    if (guideInfos.empty()) LoadGuideConfig();
    return guideInfos;
}

}  // namespace game
