/*
 * Tells which platform the game runs on and passes store, share, clipboard, installed-app and push
 * requests to exchangeable native services. The services, the remembered install answers and a
 * waiting share callback live in one PlatformState, reached through State(). It starts with
 * headless services, so calls made before BindNativeServices still find an object in each slot.
 * ResetNativeServices puts the whole state back to that start.
 */
#include "core/Utils.Platform.h"

#include <charconv>
#include <utility>

#include "core/INotices.h"
#include "core/ISessionState.h"
#include "core/Language.h"
#include "core/Services.h"
#include "core/KTDebug.h"
#include "core/PrefsKeys.h"
#include "core/UserId.h"
#include "engine/Application.h"
#include "engine/PlayerPrefs.h"
#include "platform/DeviceServicesHeadless.h"
#include "core/ProcessState.h"

ISLAND_PROCESS_STATE("Utils.NativeServices", &game::Utils::ResetNativeServices);

namespace game::Utils {

namespace {

constexpr const char* LogTag = "Utils";

// Fills all five slots. The functions below use the services without a null test and rely on this.
NativeServices HeadlessServices() {
    return {std::make_shared<platform::ClipboardHeadless>(), std::make_shared<platform::ShareSheetHeadless>(),
            std::make_shared<platform::InstalledAppsHeadless>(), std::make_shared<platform::PushPermissionHeadless>(),
            std::make_shared<platform::StorePagesHeadless>()};
}

// The default member values are the start state, and ResetNativeServices assigns a fresh object to
// get back to it. A new field therefore needs a default that is right after a reset.
struct PlatformState {
    NativeServices services = HeadlessServices();
    // -1 not asked yet, 0 no, 1 yes.
    int s_fbInstallStatus = -1;
    int s_MessengeInstallStatus = -1;
    // The iOS side opens no sheet in this build; it only keeps the newest callback.
    std::function<void(bool, const std::string&)> iosPendingShare;
};

PlatformState& State() {
    static PlatformState state;
    [[maybe_unused]] static const bool joined = ProcessState::Join("Utils.NativeServices", &ResetNativeServices);
    return state;
}

// A null entry keeps the service already in the slot, so a caller can bind one service and leave
// the others alone. The given pointer is moved from.
template <class T>
void Take(std::shared_ptr<T>& slot, std::shared_ptr<T>& given) {
    if (given) slot = std::move(given);
}

// The status is a field of the shared state, passed by reference so that the first answer is
// stored there. A no is kept like a yes: an app installed later is not noticed until
// ResetNativeServices sets the field back to -1.
bool CachedInstalled(int& status, const std::string& appName) {
    if (status < 0) status = IsAppInstalled(appName) ? 1 : 0;
    return status == 1;
}

}  // namespace

void BindNativeServices(NativeServices services) {
    NativeServices& s = State().services;
    Take(s.clipboard, services.clipboard);
    Take(s.share, services.share);
    Take(s.installedApps, services.installedApps);
    Take(s.pushPermission, services.pushPermission);
    Take(s.storePages, services.storePages);
}

// The reference points into the shared state, so it shows later bindings and resets as well.
const NativeServices& CurrentNativeServices() { return State().services; }

// A waiting iOS share callback is dropped here without being called.
void ResetNativeServices() { State() = PlatformState{}; }

bool IsEditor() { return engine::Application::isEditor(); }
// The editor is neither phone: it reaches no native side.
bool IsAndroid() { return !IsEditor() && engine::Application::platform() == engine::RuntimePlatform::Android; }
bool IsIPhone() { return !IsEditor() && engine::Application::platform() == engine::RuntimePlatform::IPhonePlayer; }


// Everything but an iPhone reads as "Android" here, the editor included, though IsAndroid is false
// there.
std::string GetPlatformText() { return IsIPhone() ? "iOS" : "Android"; }
std::string GetPlatformFolder() { return IsIPhone() ? "iOS" : "Android"; }

// A package name on Android, a URL scheme on iPhone. The empty text elsewhere makes IsAppInstalled
// answer false.
std::string FBAppName() {
    if (IsAndroid()) return "com.facebook.katana";
    if (IsIPhone()) return "fb://";
    return {};
}

std::string MessengerAppName() {
    if (IsAndroid()) return "com.facebook.orca";
    if (IsIPhone()) return "fb-messenger-api://";
    return {};
}

// The iPhone page comes from the session state, while the Android page is built from the game's
// own package name. On other platforms nothing opens.
void ToAppStore() {
    platform::IStorePages& store = *State().services.storePages;
    if (IsEditor()) {
        KTDebug::LogWarning(LogTag, "Cannot view app in Editor.");
    } else if (IsIPhone()) {
        store.OpenPage(Services::Get<ISessionState>().UpdateUrl());
    } else if (IsAndroid()) {
        store.OpenPage(store.AndroidStorePage(store.PackageName()));
    }
}

void ToAppStoreWithAnotherApp(std::string_view appId) {
    platform::IStorePages& store = *State().services.storePages;
    if (IsEditor()) {
        KTDebug::LogWarning(LogTag, "Cannot view app in Editor.");
    } else if (IsIPhone()) {
        store.OpenPage(store.IOSStorePage(appId));
    } else if (IsAndroid()) {
        store.OpenPage(store.AndroidStorePage(appId));
    }
}

void ToThumbUp() { State().services.storePages->OpenPage(Services::Get<ISessionState>().CommentUrl()); }

void ToFansPage() {}

void OpenURL(std::string_view url) { engine::Application::OpenURL(url); }

void CopyStrToClipboard(std::string_view str) {
    // The iOS side copies nothing in this build.
    if (!IsIPhone()) State().services.clipboard->CopyTextToClipboard(str);
    if (!str.empty()) Services::Get<ITopTip>().ShowTopTip(Language::GetText("UI.UserCardShow.Toptip.CopySucc"), 2);
}

// In the editor the callback is dropped without a call. On Android and the remaining platforms it
// is handed to the share service.
void LaunchNativeShare(std::string_view url, std::function<void(bool success, const std::string& message)> callback) {
    if (IsEditor()) return;
    if (IsIPhone()) {
        // The new callback is stored before the earlier one is told of its failure, so an earlier
        // callback that starts another share finds the state up to date. Sharing A and then B
        // calls A with false and an empty message, while B waits.
        if (auto earlier = std::exchange(State().iosPendingShare, std::move(callback))) earlier(false, {});
        return;
    }
    State().services.share->LaunchNativeShare(url, std::move(callback));
}

bool IsAppInstalled(std::string_view appName) {
    // Off Android the answer is false without asking the service, so the Facebook and Messenger
    // checks are false on an iPhone too.
    if (appName.empty() || !IsAndroid()) return false;
    return State().services.installedApps->IsAppInstalled(appName);
}

bool IsFBAppInstalled() { return CachedInstalled(State().s_fbInstallStatus, FBAppName()); }
bool IsMessengerAppInstalled() { return CachedInstalled(State().s_MessengeInstallStatus, MessengerAppName()); }

bool IsPushPermissionOn() {
    if (IsAndroid()) return State().services.pushPermission->IsPushPermissionOn();
    if (IsIPhone()) {
        // The iOS side answers false in this build; it is logged, then asked again.
        KTDebug::LogInfo(LogTag, "IOSNative.IsPushPermissionOn()=False");
        return false;
    }
    return false;
}

void CheckInternet() {
    // Only a device without any connection gets the notice; otherwise the call does nothing.
    if (engine::Application::internetReachability() != engine::NetworkReachability::NotReachable) return;
    Services::Get<IConfirmNotice>().ShowConfirmNotice(Language::GetText("UI.Tips.NotReachable"));
}

UserId GetLastLoginUIDFromCache() {
    // The default "0" makes a missing entry parse to 0, the same value a broken entry gives.
    const std::string stored = engine::PlayerPrefs::GetString(PrefsKeys::UID, "0");
    UserId uid = 0;
    const auto [end, error] = std::from_chars(stored.data(), stored.data() + stored.size(), uid);
    // The whole text must be a number in range: "12x" stops before its end and gives 0, as do an
    // empty text and one too large for UserId.
    return error == std::errc() && end == stored.data() + stored.size() ? uid : 0;
}

engine::Routine OpenTrackPreAuthoritySystemPanel() { co_return; }

}  // namespace game::Utils
