/*
 * Keeps one process-wide table of functions and passes the static CoreContext calls on to its
 * entries. Defaults fills every slot, Install overlays the ones a caller supplies, and Reset puts
 * a freshly built default table back. The forwarders call their slot without testing it, and
 * calling an empty std::function throws std::bad_function_call, so no slot may be left empty. A
 * new entry therefore needs a default, a Take line in Install and a forwarder; without the Take
 * line an installed function would be dropped silently.
 */
#include "core/CoreContext.h"

#include "core/CoroutineProxy.h"
#include "core/FriendEntry.h"
#include "core/IslandData.h"
#include "core/KTDebug.h"
#include "core/UserData.h"
#include "core/Utils.Images.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/assets/Asset.h"

namespace game {

namespace {

constexpr const char* LogTag = "CoreContext";

CoreContext::Source Defaults() {
    CoreContext::Source s;
    // The record is made once, while the lambda is built, and captured, so repeated calls return
    // the same object and a write through one pointer shows through the next. Creating it inside
    // the body would hand out a blank record each time.
    s.userData = [record = std::make_shared<UserData>()] { return record; };
    s.islandData = [record = std::make_shared<IslandData>()] { return record; };
    s.Version = [] { return engine::Application::version(); };
    s.FullVersion = [] { return engine::Application::version(); };
    s.ConfigCdnUrl = [] { return std::string(); };
    s.CgiBaseUrl = [] { return std::string(); };
    s.IsGuest = [] { return true; };
    s.Channel = [] { return std::string(UserData::DefaultChannel); };
    // Runs on the persistent host, so a scene change doesn't end the routine and
    // CoroutineProxy::Stop passes over it.
    s.ActiveLoadingUntil = [](engine::Routine routine) { return CoroutineProxy::StartWithoutStop(std::move(routine)); };
    s.ShowTopTip = [](const std::string& message, float) { KTDebug::LogInfo(LogTag, "TopTip: " + message); };
    s.GetText = [](const std::string& key) { return key; };
    s.ServerLanguageKey = [] { return std::string(); };
    s.GetIslandConfig = [](int) { return std::shared_ptr<const IIslandConfig>(); };
    // An empty body, not an empty function: the forwarder can still call it, and nothing happens.
    s.SetBundleCacheMaximum = [](std::int64_t) {};
    s.SetBundleProgressTimeout = [](float) {};
    s.RegisterRewardDisplayAction = [](const std::string&, CoreContext::RewardDisplayAction) {};
    s.HeadUrlFormat = [] { return std::string(); };
    s.GameStartLocalTimeStamp = [] { return std::int64_t{0}; };
    // An empty optional keeps "not known" apart from every real number, 0 included.
    s.PlayerSex = [] { return std::optional<std::int32_t>(); };
    s.GetFriendByUid = [](std::int32_t) { return std::shared_ptr<IFriendEntry>(); };
    s.GetHeadImageFromUrl = [](const std::string&) {};
    s.CdnUrl = [] { return std::string(); };
    s.UpdateUrl = [] { return std::string(); };
    s.CommentUrl = [] { return std::string(); };
    s.ShowConfirmNotice = [](const std::string& message) { KTDebug::LogInfo(LogTag, "Confirm: " + message); };
    s.GetImageGreyMaterial = [grey = std::make_shared<engine::assets::Material>("ImageGrey", "UI/Grey")] { return grey; };
    s.LoadAssetAsync = [](const engine::assets::AssetType&, const std::string&) {
        return std::shared_ptr<IAssetLoadRequest>();
    };
    // Searched again on each call instead of being captured, so a root that went away with its
    // scene isn't handed out later. The result is null while no such object exists, and callers
    // have to check.
    s.MainScene = []() -> engine::Transform* {
        engine::GameObject* root = engine::GameObject::Find("Main Scene");
        return root ? &root->transform() : nullptr;
    };
    return s;
}

// The table is built at the first call, which lets code running during static initialisation use
// it whatever the order of the translation units. The language guards only that first
// construction; later reads and writes take no lock.
CoreContext::Source& Current() {
    static CoreContext::Source source = Defaults();
    return source;
}

// Moves given into slot only when it holds a function; an empty one leaves the slot's present
// function working.
template <class F>
void Take(F& slot, F& given) {
    if (given) slot = std::move(given);
}

}  // namespace

// Takes the table by value so that its functions can be moved out. Installs add up: one that sets
// only Version followed by one that sets only Channel leaves both in force, and when two set the
// same member the later one wins. Since empty members are skipped, Install can't return a slot to
// its default; Reset does that, for all slots at once.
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
    Take(s.HeadUrlFormat, source.HeadUrlFormat);
    Take(s.GameStartLocalTimeStamp, source.GameStartLocalTimeStamp);
    Take(s.PlayerSex, source.PlayerSex);
    Take(s.GetFriendByUid, source.GetFriendByUid);
    Take(s.GetHeadImageFromUrl, source.GetHeadImageFromUrl);
    Take(s.CdnUrl, source.CdnUrl);
    Take(s.UpdateUrl, source.UpdateUrl);
    Take(s.CommentUrl, source.CommentUrl);
    Take(s.ShowConfirmNotice, source.ShowConfirmNotice);
    Take(s.GetImageGreyMaterial, source.GetImageGreyMaterial);
    Take(s.MainScene, source.MainScene);
    Take(s.LoadAssetAsync, source.LoadAssetAsync);
}

// Drops the installed functions together with what they captured. Records handed out earlier live
// on with whoever holds them, but userData and islandData now return different objects.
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

std::string CoreContext::HeadUrlFormat() { return Current().HeadUrlFormat(); }
std::int64_t CoreContext::GameStartLocalTimeStamp() { return Current().GameStartLocalTimeStamp(); }
std::optional<std::int32_t> CoreContext::PlayerSex() { return Current().PlayerSex(); }
std::shared_ptr<IFriendEntry> CoreContext::GetFriendByUid(std::int32_t uid) { return Current().GetFriendByUid(uid); }
void CoreContext::GetHeadImageFromUrl(const std::string& url) { Current().GetHeadImageFromUrl(url); }
std::string CoreContext::CdnUrl() { return Current().CdnUrl(); }
std::string CoreContext::UpdateUrl() { return Current().UpdateUrl(); }
std::string CoreContext::CommentUrl() { return Current().CommentUrl(); }
void CoreContext::ShowConfirmNotice(const std::string& message) { Current().ShowConfirmNotice(message); }
std::shared_ptr<engine::assets::Material> CoreContext::GetImageGreyMaterial() {
    return Current().GetImageGreyMaterial();
}
engine::Transform* CoreContext::MainScene() { return Current().MainScene(); }
std::shared_ptr<IAssetLoadRequest> CoreContext::LoadAssetAsync(const engine::assets::AssetType& type,
                                                               const std::string& path) {
    return Current().LoadAssetAsync(type, path);
}

}  // namespace game
