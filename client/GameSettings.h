#pragma once
// The build settings: which pack the build is, its version code, build number, built-in
// tracker name and build platform variant, and the game server's hosts. They come from
// the settings file "GameSettings.json" in the app's resources (the streaming-assets
// folder), read on first use; the hosts choose the game-server base address.
//
//   { "packType": "Pre", "versionCode": 3, "platform": "Marrowby",
//     "hosts": { "wg": "127.0.0.1:4430", "pre": "...", "production": ["...", "..."],
//                "cgiPath": "vendrel_global/m/" },
//     "reportHosts": { "wg": "https://...", "pre": "...", "production": "..." } }
//
// The report addresses (the analytics data centre per server environment) are known
// only from here: an environment without one sends no reports. "localPay" holds the
// web payment providers' addresses and merchant settings (features/shop's
// PayProviderSettings); without it no provider is reached. Its provider addresses are
// https ("allowHttp": true lets a test pack, never a Release one, use plain http).
//
// Engine thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/PlainSingleton.h"
#include "state/IStartSource.h"
#include "sdk/core/EnumExtensions.h"

namespace game {

class PlatformInfoBase;

enum class BuildTargetPackType : std::int32_t { None = 0, Wg = 1, Pre = 2, Release = 3, Max = 4 };

class GameSettings : public PlainSingleton<GameSettings, Handout::Reference> {
public:
    static constexpr const char* LogTag = "GameSettings";
    static constexpr const char* FileName = "GameSettings.json";
    // The device preference of a host typed into the debug console.
    static constexpr const char* DebugCgiKey = "Debug.Cgi";

    // The server hosts of the settings file; an empty one keeps the product's record.
    struct Hosts {
        std::string wg;
        std::string pre;
        std::vector<std::string> production;
        std::string cgiPath;
    };
    // The analytics report address of each server environment; empty: none.
    struct ReportHosts {
        std::string wg;
        std::string pre;
        std::string production;
    };

    // The first Instance() loads the settings file; without one, "No GameSettings." and
    // the defaults (pack Wg, version code 0, variant Marrowby). A file that is there but
    // bad is refused: an error line and std::invalid_argument ("GameSettings.json:
    // settings key ...") at each use until it is replaced.
    static std::unique_ptr<GameSettings> Make();
    // Settings from a JSON text (tests, tools); throws std::invalid_argument when it is
    // not a JSON object.
    static std::unique_ptr<GameSettings> FromJson(const std::string& text);
    // Replaces the instance (tests); null forgets it, so the next use loads the file.
    static void SetInstance(std::unique_ptr<GameSettings> settings);
    // Hands the build settings to the layers below (Global, ServerHostConfig).
    static void InstallSources();

    GameSettings();
    ~GameSettings();

    BuildTargetPackType BuildPackType() const { return _targetPackType; }
    void set_BuildPackType(BuildTargetPackType value);
    int VersionCode() const { return _versionCode; }
    void set_VersionCode(int value);
    int BuildNumber() const { return _buildNumber; }
    void set_BuildNumber(int value);
    const std::string& BuildInTrackerName() const { return _buildInTrackerName; }
    void set_BuildInTrackerName(std::string value);
    Platform CurrentPlatform() const { return _platform; }
    void set_CurrentPlatform(Platform value);
    void SetupPlatformInfo();
    PlatformInfoBase& PlatformInfo() const { return *_platformInfo; }
    void set_PlatformInfo(std::unique_ptr<PlatformInfoBase> info);
    const Hosts& hosts() const { return _hosts; }
    void set_hosts(Hosts hosts) { _hosts = std::move(hosts); }
    const ReportHosts& reportHosts() const { return _reportHosts; }
    void set_reportHosts(ReportHosts hosts) { _reportHosts = std::move(hosts); }
    // The "localPay" object as JSON text; empty without one.
    const std::string& localPay() const { return _localPay; }

    bool IsWgDevPack() const { return _targetPackType == BuildTargetPackType::Wg; }
    bool IsReleasePack() const { return _targetPackType == BuildTargetPackType::Release; }
    // The console's host override is for test and pre-release packs only.
    bool AllowsDebugHost() const {
        return _targetPackType == BuildTargetPackType::Wg || _targetPackType == BuildTargetPackType::Pre;
    }

    std::string GetHostByPlatform() const;
    std::string GetInUseServerHost() const;
    bool IsUsingProductionHost() const;
    void SetCustomServerHost(std::string host);
    const std::string& customServerHost() const { return _customServerHost; }
    // "https://" + host in use + "/" + the server path.
    std::string GetServerUrl() const;
    // Global.CgiBaseUrl = GetServerUrl().
    void SetupCgi();

private:
    std::string _customServerHost;
    BuildTargetPackType _targetPackType = BuildTargetPackType::Wg;
    int _versionCode = 0;
    int _buildNumber = 0;
    std::string _buildInTrackerName;
    Platform _platform = Platform::Marrowby;
    Hosts _hosts;
    ReportHosts _reportHosts;
    std::string _localPay;
    std::unique_ptr<PlatformInfoBase> _platformInfo;

};

}  // namespace game

template <>
struct pivotra::EnumInfo<game::BuildTargetPackType> {
    static constexpr EnumMember<game::BuildTargetPackType> members[] = {
        {game::BuildTargetPackType::None, "None"}, {game::BuildTargetPackType::Wg, "Wg"},
        {game::BuildTargetPackType::Pre, "Pre"},   {game::BuildTargetPackType::Release, "Release"},
        {game::BuildTargetPackType::Max, "Max"},
    };
};
