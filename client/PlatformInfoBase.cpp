/*
 * Supplies the run-time behaviour of the build variants. Create turns a Platform value into the
 * matching object, and the base methods derive their answers from the virtual platform(), so a
 * variant that overrides little else still reports its own name. Server hosts come from
 * GameSettings, laid over the product's built-in record.
 */
#include "client/PlatformInfoBase.h"

#include <algorithm>
#include <cctype>

#include "client/AndroidNative.h"
#include "client/FacebookUtil.h"
#include "client/GameSettings.h"
#include "assets/TopTip.h"
#include "core/Services.h"
#include "core/KTDebug.h"
#include "core/Language.h"
#include "engine/Application.h"
#include "net/ServerHostConfig.h"

namespace game {

namespace {

// The unsigned char parameter matters: tolower is undefined for negative char values. "VOZU"
// becomes "vozu".
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// The product's record with the hosts of the settings file in place of its own.
class SettingsServerConfig : public PlatformServerConfig_Corsabel {
public:
    // The production host goes to the base constructor as it is, empty or not. The other hosts and
    // the path are chosen per call below, where an empty setting falls back to the product's own
    // value.
    explicit SettingsServerConfig(const GameSettings::Hosts& hosts)
        : PlatformServerConfig_Corsabel(hosts.production), _hosts(hosts) {}
    std::string WgHost() const override { return _hosts.wg.empty() ? PlatformServerConfig_Corsabel::WgHost() : _hosts.wg; }
    std::string PreHost() const override {
        return _hosts.pre.empty() ? PlatformServerConfig_Corsabel::PreHost() : _hosts.pre;
    }
    std::string CgiPath() const override {
        return _hosts.cgiPath.empty() ? PlatformServerConfig_Corsabel::CgiPath() : _hosts.cgiPath;
    }

private:
    // A copy, so the record does not depend on the settings object after construction.
    GameSettings::Hosts _hosts;
};

}  // namespace

std::unique_ptr<PlatformServerConfig> PlatformInfoBase::ServerHostConfig() const {
    return std::make_unique<SettingsServerConfig>(GameSettings::Instance().hosts());
}

// A new variant gets its channel from its enum name, so renaming the enum value changes the
// channel.
std::string PlatformInfoBase::Channel() const { return Lower(pivotra::EnumExtensions::GetName(platform())); }

std::string PlatformInfoBase::GetBuildInTrackerName() const { return pivotra::EnumExtensions::GetName(platform()); }

void PlatformInfoBase::InitializePlatform() { FacebookUtil::InitSdk(nullptr); }

std::unique_ptr<PlatformInfoBase> PlatformInfoBase::Create(Platform platform) {
    switch (platform) {
        case Platform::VOZU: return std::make_unique<PlatformInfoVozu>();
        case Platform::RovIdo: return std::make_unique<PlatformInfoRovIdo>();
        default: return std::make_unique<PlatformInfoMarrowby>();
    }
}

// Follows the operating system, not the variant's name. Whatever is not an iPhone player counts as
// "android", desktop platforms included.
std::string PlatformInfoMarrowby::Channel() const {
    return engine::Application::platform() == engine::RuntimePlatform::IPhonePlayer ? "ios" : "android";
}

std::string PlatformInfoMarrowby::GetBuildInTrackerName() const { return GameSettings::Instance().BuildInTrackerName(); }

void PlatformInfoMarrowby::CheckPaySupported() {
    // The platform test comes first, so the Android bridge is not asked on other systems.
    if (engine::Application::platform() != engine::RuntimePlatform::Android || AndroidNative::IsSupported()) return;
    // The support code stays in the tip: it is what the player quotes to support.
    TopTip::ShowTopTip(
        Language::GetText("Common.payUnavailable") + "(errorCode = " + std::to_string(AndroidNative::SupportCode) + ")",
        2);
}

}  // namespace game
