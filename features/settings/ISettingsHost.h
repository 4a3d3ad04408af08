#pragma once
// What the settings, the console and the feedback windows ask of the client above them:
// the build pack, the server host override and signing in again. The client provides
// it at start-up; until then the console is off (as in a release pack) and the calls
// only log.

#include <string>
#include <string_view>

namespace game {

class ISettingsHost {
public:
    static constexpr std::string_view ServiceName = "ISettingsHost";
    static ISettingsHost& Null();
    virtual ~ISettingsHost() = default;

    // A test or pre-release build pack: the debug console may exist.
    virtual bool AllowsConsole() = 0;
    // The build platform variant's name ("Marrowby", ...).
    virtual std::string CurrentPlatformName() = 0;
    // GameSettings.SetCustomServerHost: an empty host returns to the build's own.
    virtual void SetCustomServerHost(const std::string& host) = 0;
    // The test, pre-release and production hosts of the build.
    virtual std::string TestHost() = 0;
    virtual std::string PreHost() = 0;
    virtual std::string ProductionHost() = 0;
    // LoginMgr.ReloginByLastLoginType.
    virtual void ReloginByLastLoginType() = 0;
    // The version code of the build.
    virtual int VersionCode() = 0;
};

}  // namespace game
