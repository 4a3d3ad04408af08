#pragma once
// The build platform variants: what differs at run time between the main store build
// and the phone-vendor builds (channel, built-in tracker name, server record, payment
// check, extra login platforms, quit hook). GameSettings creates the one in use.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "state/IStartSource.h"

namespace pb {
enum LoginType : int;
}

namespace game {

class PlatformServerConfig;
class LoginPlatformBase;

using LoginPlatformFactory = std::function<std::unique_ptr<LoginPlatformBase>()>;

class PlatformInfoBase {
public:
    virtual ~PlatformInfoBase() = default;

    virtual Platform platform() const = 0;
    virtual std::string CompanyName() const { return "Vendrel"; }
    virtual std::string ProductName() const { return "Island"; }
    virtual std::string ApplicationIdentifierAndroid() const { return "com.vendrel.island"; }
    virtual std::string ApplicationIdentifierIOS() const { return "com.vendrel.island"; }
    virtual const std::vector<std::string>& BuildInSceneList() const { return _buildInSceneList; }
    virtual bool IsInternational() const { return true; }
    // The product's server record; the settings file's hosts replace its own.
    virtual std::unique_ptr<PlatformServerConfig> ServerHostConfig() const;
    virtual std::string Channel() const;
    virtual std::string GetBuildInTrackerName() const;
    // Starts the social SDK's initialisation.
    virtual void InitializePlatform();
    virtual void InsertLoginPlatformClass(std::map<pb::LoginType, LoginPlatformFactory>& /*map*/) {}
    virtual void CheckPaySupported() {}
    virtual void QuitGame() {}

    // VOZU and RovIdo get their variants; any other value the main one.
    static std::unique_ptr<PlatformInfoBase> Create(Platform platform);

private:
    std::vector<std::string> _buildInSceneList{"Start_Marrowby", "Login", "Main"};
};

class PlatformInfoMarrowby : public PlatformInfoBase {
public:
    Platform platform() const override { return Platform::Marrowby; }
    std::string Channel() const override;
    std::string GetBuildInTrackerName() const override;
    void CheckPaySupported() override;
};

class PlatformInfoRovIdo : public PlatformInfoBase {
public:
    Platform platform() const override { return Platform::RovIdo; }
};

class PlatformInfoVozu : public PlatformInfoBase {
public:
    Platform platform() const override { return Platform::VOZU; }
    std::string ApplicationIdentifierAndroid() const override { return "com.vendrel.island.vozu"; }
};

}  // namespace game
