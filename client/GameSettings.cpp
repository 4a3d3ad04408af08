#include "client/GameSettings.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "state/Global.h"
#include "client/IOSNative.h"
#include "client/LoginPlatformManager.h"
#include "client/PlatformInfoBase.h"
#include "core/KTDebug.h"
#include "core/Services.h"
#include "engine/Application.h"
#include "net/ServerHostConfig.h"

namespace game {

namespace {

template <class E>
E EnumFromJson(const nlohmann::json& value, E fallback) {
    if (value.is_number_integer()) return static_cast<E>(value.get<int>());
    if (value.is_string()) {
        for (const auto& member : pivotra::EnumInfo<E>::members)
            if (value.get<std::string>() == member.name) return member.value;
    }
    return fallback;
}

}  // namespace

GameSettings::GameSettings() : _platformInfo(PlatformInfoBase::Create(_platform)) {}
GameSettings::~GameSettings() = default;

GameSettings& GameSettings::Instance() {
    if (!mInstance) {
        const std::string path = engine::Application::streamingAssetsPath() + "/" + FileName;
        std::ifstream in(path);
        if (in) {
            std::stringstream text;
            text << in.rdbuf();
            try {
                mInstance = FromJson(text.str());
            } catch (const std::exception& e) {
                KTDebug::LogError(LogTag, std::string("bad GameSettings: ") + e.what());
            }
        }
        if (!mInstance) {
            KTDebug::LogWarning(LogTag, "No GameSettings.");
            mInstance = std::make_unique<GameSettings>();
        }
    }
    return *mInstance;
}

std::unique_ptr<GameSettings> GameSettings::FromJson(const std::string& text) {
    const auto json = nlohmann::json::parse(text, nullptr, false);
    if (!json.is_object()) throw std::invalid_argument("the settings are not a JSON object");
    auto settings = std::make_unique<GameSettings>();
    settings->_targetPackType = EnumFromJson(json.value("packType", nlohmann::json()), BuildTargetPackType::Wg);
    settings->_versionCode = json.value("versionCode", 0);
    settings->_buildNumber = json.value("buildNumber", 0);
    settings->_buildInTrackerName = json.value("buildInTrackerName", std::string());
    settings->_platform = EnumFromJson(json.value("platform", nlohmann::json()), Platform::Marrowby);
    if (auto hosts = json.find("hosts"); hosts != json.end() && hosts->is_object()) {
        settings->_hosts.wg = hosts->value("wg", std::string());
        settings->_hosts.pre = hosts->value("pre", std::string());
        settings->_hosts.cgiPath = hosts->value("cgiPath", std::string());
        if (auto production = hosts->find("production"); production != hosts->end() && production->is_array())
            for (const auto& host : *production)
                if (host.is_string() && !host.get<std::string>().empty())
                    settings->_hosts.production.push_back(host.get<std::string>());
    }
    settings->SetupPlatformInfo();
    return settings;
}

void GameSettings::SetInstance(std::unique_ptr<GameSettings> settings) { mInstance = std::move(settings); }

namespace {

// What the game state reads of the start-up, from the current settings.
class StartSourceOfSettings final : public IStartSource {
public:
    int VersionCode() override { return GameSettings::Instance().VersionCode(); }
    bool IsInternational() override { return GameSettings::Instance().PlatformInfo().IsInternational(); }
    bool IsGuest() override {
        LoginPlatformBase* current = LoginPlatformManager::Instance().CurrentLoginPlatform();
        return current && current->IsGuest();
    }
    std::string NativeVersion() override { return IOSNative::GetVersion(); }
    Platform CurrentPlatform() override { return GameSettings::Instance().CurrentPlatform(); }
};

}  // namespace

void GameSettings::InstallSources() {
    static StartSourceOfSettings source;
    Services::Remove<IStartSource>();
    Services::Provide<IStartSource>(source, &source);
    ServerHostConfig::settings.ServerHostConfig = [] { return Instance().PlatformInfo().ServerHostConfig(); };
    ServerHostConfig::settings.GetInUseServerHost = [] { return Instance().GetInUseServerHost(); };
    ServerHostConfig::settings.SetupCgi = [] { Instance().SetupCgi(); };
}

void GameSettings::set_BuildPackType(BuildTargetPackType value) {
    _targetPackType = value;
    KTDebug::LogInfo(LogTag, "Set BuildPackType: " + pivotra::EnumExtensions::GetName(value));
}
void GameSettings::set_VersionCode(int value) {
    _versionCode = value;
    KTDebug::LogInfo(LogTag, "Set VersionCode: " + std::to_string(value));
}
void GameSettings::set_BuildNumber(int value) {
    _buildNumber = value;
    KTDebug::LogInfo(LogTag, "Set BuildNumber: " + std::to_string(value));
}
void GameSettings::set_BuildInTrackerName(std::string value) {
    _buildInTrackerName = std::move(value);
    KTDebug::LogInfo(LogTag, "Set BuildInTrackerName: " + _buildInTrackerName);
}
void GameSettings::set_CurrentPlatform(Platform value) {
    _platform = value;
    KTDebug::LogInfo(LogTag, "Set Platform: " + pivotra::EnumExtensions::GetName(value));
    SetupPlatformInfo();
}
void GameSettings::SetupPlatformInfo() { _platformInfo = PlatformInfoBase::Create(_platform); }
void GameSettings::set_PlatformInfo(std::unique_ptr<PlatformInfoBase> info) {
    if (info) _platformInfo = std::move(info);
}

std::string GameSettings::GetHostByPlatform() const {
    switch (_targetPackType) {
        case BuildTargetPackType::Wg: return ServerHostConfig::GetWgHost();
        case BuildTargetPackType::Pre: return ServerHostConfig::GetPreHost();
        case BuildTargetPackType::Release: return ServerHostConfig::GetProductionHost();
        default:
            KTDebug::LogError(LogTag, "unhandle game platform:" + pivotra::EnumExtensions::GetName(_targetPackType));
            return ServerHostConfig::GetWgHost();
    }
}

std::string GameSettings::GetInUseServerHost() const {
    return _customServerHost.empty() ? GetHostByPlatform() : _customServerHost;
}

bool GameSettings::IsUsingProductionHost() const {
    return GetInUseServerHost() == ServerHostConfig::GetProductionHost();
}

void GameSettings::SetCustomServerHost(std::string host) {
    _customServerHost = std::move(host);
    SetupCgi();
}

std::string GameSettings::GetServerUrl() const {
    return "https://" + GetInUseServerHost() + "/" + ServerHostConfig::GetCGIBasePath();
}

void GameSettings::SetupCgi() { Global::CgiBaseUrl = GetServerUrl(); }

}  // namespace game
