#include "core/CoreContext.h"

#include "core/CoroutineProxy.h"
#include "core/IslandData.h"
#include "core/KTDebug.h"
#include "core/UserData.h"
#include "engine/Application.h"

namespace game {

namespace {

constexpr const char* LogTag = "CoreContext";

CoreContext::Source Defaults() {
    CoreContext::Source s;
    s.userData = [record = std::make_shared<UserData>()] { return record; };
    s.islandData = [record = std::make_shared<IslandData>()] { return record; };
    s.Version = [] { return engine::Application::version(); };
    s.FullVersion = [] { return engine::Application::version(); };
    s.ConfigCdnUrl = [] { return std::string(); };
    s.CgiBaseUrl = [] { return std::string(); };
    s.IsGuest = [] { return true; };
    s.Channel = [] { return std::string(UserData::DefaultChannel); };
    s.ActiveLoadingUntil = [](engine::Routine routine) { return CoroutineProxy::StartWithoutStop(std::move(routine)); };
    s.ShowTopTip = [](const std::string& message, float) { KTDebug::LogInfo(LogTag, "TopTip: " + message); };
    s.GetText = [](const std::string& key) { return key; };
    s.ServerLanguageKey = [] { return std::string(); };
    s.GetIslandConfig = [](int) { return std::shared_ptr<const IIslandConfig>(); };
    s.SetBundleCacheMaximum = [](std::int64_t) {};
    s.SetBundleProgressTimeout = [](float) {};
    s.RegisterRewardDisplayAction = [](const std::string&, CoreContext::RewardDisplayAction) {};
    return s;
}

CoreContext::Source& Current() {
    static CoreContext::Source source = Defaults();
    return source;
}

template <class F>
void Take(F& slot, F& given) {
    if (given) slot = std::move(given);
}

}  // namespace

void CoreContext::Install(Source source) {
    Source& s = Current();
    Take(s.userData, source.userData);
    Take(s.islandData, source.islandData);
    Take(s.Version, source.Version);
    Take(s.FullVersion, source.FullVersion);
    Take(s.ConfigCdnUrl, source.ConfigCdnUrl);
    Take(s.CgiBaseUrl, source.CgiBaseUrl);
    Take(s.IsGuest, source.IsGuest);
    Take(s.Channel, source.Channel);
    Take(s.ActiveLoadingUntil, source.ActiveLoadingUntil);
    Take(s.ShowTopTip, source.ShowTopTip);
    Take(s.GetText, source.GetText);
    Take(s.ServerLanguageKey, source.ServerLanguageKey);
    Take(s.GetIslandConfig, source.GetIslandConfig);
    Take(s.SetBundleCacheMaximum, source.SetBundleCacheMaximum);
    Take(s.SetBundleProgressTimeout, source.SetBundleProgressTimeout);
    Take(s.RegisterRewardDisplayAction, source.RegisterRewardDisplayAction);
}

void CoreContext::Reset() { Current() = Defaults(); }

std::shared_ptr<UserData> CoreContext::userData() { return Current().userData(); }
std::shared_ptr<IslandData> CoreContext::islandData() { return Current().islandData(); }
std::string CoreContext::Version() { return Current().Version(); }
std::string CoreContext::FullVersion() { return Current().FullVersion(); }
std::string CoreContext::ConfigCdnUrl() { return Current().ConfigCdnUrl(); }
std::string CoreContext::CgiBaseUrl() { return Current().CgiBaseUrl(); }
bool CoreContext::IsGuest() { return Current().IsGuest(); }
std::string CoreContext::Channel() { return Current().Channel(); }
engine::RoutineHandle CoreContext::ActiveLoadingUntil(engine::Routine routine) {
    return Current().ActiveLoadingUntil(std::move(routine));
}
void CoreContext::ShowTopTip(const std::string& message, float seconds) { Current().ShowTopTip(message, seconds); }
std::string CoreContext::GetText(const std::string& key) { return Current().GetText(key); }
std::string CoreContext::ServerLanguageKey() { return Current().ServerLanguageKey(); }
std::shared_ptr<const IIslandConfig> CoreContext::GetIslandConfig(int islandId) {
    return Current().GetIslandConfig(islandId);
}
void CoreContext::SetBundleCacheMaximum(std::int64_t bytes) { Current().SetBundleCacheMaximum(bytes); }
void CoreContext::SetBundleProgressTimeout(float seconds) { Current().SetBundleProgressTimeout(seconds); }
void CoreContext::RegisterRewardDisplayAction(const std::string& key, RewardDisplayAction action) {
    Current().RegisterRewardDisplayAction(key, std::move(action));
}

}  // namespace game
