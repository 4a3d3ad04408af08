#pragma once
// The platform family of Utils: which platform the game runs on and its name in
// requests and bundle folders, the store, rating and fan pages, the clipboard, the
// share sheet, whether the social network's apps are installed, whether notifications
// are allowed, the no-network dialog and the last signed-in player. Engine thread only.
//
// The phone's services are reached through platform's interfaces (IDeviceServices.h);
// start-up binds the phone's, and until then the headless ones answer. On iOS the
// native calls do nothing in this build and its queries answer false.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "core/UserId.h"
#include "engine/Routine.h"

namespace platform {
class IClipboard;
class IShareSheet;
class IInstalledApps;
class IPushPermission;
class IStorePages;
}  // namespace platform

namespace game::Utils {

struct NativeServices {
    std::shared_ptr<platform::IClipboard> clipboard;
    std::shared_ptr<platform::IShareSheet> share;
    std::shared_ptr<platform::IInstalledApps> installedApps;
    std::shared_ptr<platform::IPushPermission> pushPermission;
    std::shared_ptr<platform::IStorePages> storePages;
};
// Members left empty keep what answered before.
void BindNativeServices(NativeServices services);
const NativeServices& CurrentNativeServices();
// Headless services again, and the installed-app answers forgotten (tests, a restart).
void ResetNativeServices();

bool IsAndroid();
bool IsIPhone();
bool IsEditor();
// "Android" on this build (and in the editor); "iOS" on iOS.
std::string GetPlatformText();
std::string GetPlatformFolder();

// The social network's apps: package names on Android, URL schemes on iOS, else "".
std::string FBAppName();
std::string MessengerAppName();

// The game's store page: a warning in the editor, Global.UpdateUrl on iOS, the store's
// details page of the game's package on Android.
void ToAppStore();
void ToAppStoreWithAnotherApp(std::string_view appId);
// The rating page, Global.CommentUrl.
void ToThumbUp();
// Only in the editor on Windows, which this build never is: nothing.
void ToFansPage();
void OpenURL(std::string_view url);

// Copies the text; a non-empty one is confirmed with a tip of
// "UI.UserCardShow.Toptip.CopySucc" for 2 seconds.
void CopyStrToClipboard(std::string_view str);
// The share sheet for the address; in the editor nothing happens and the callback is
// never called. On iOS no sheet opens: the callback waits, and a later share fails it.
void LaunchNativeShare(std::string_view url, std::function<void(bool success, const std::string& message)> callback);
// False for an empty name, without asking.
bool IsAppInstalled(std::string_view appName);
// Asked once per run; later calls answer from the first answer.
bool IsFBAppInstalled();
bool IsMessengerAppInstalled();
bool IsPushPermissionOn();
// When the device has no network, the no-network dialog ("UI.Tips.NotReachable").
void CheckInternet();
// The device preference "User.uid"; 0 when missing or not a decimal number.
UserId GetLastLoginUIDFromCache();
engine::Routine OpenTrackPreAuthoritySystemPanel();
template <class T>
void FixCompileWarning(const T&) {}

}  // namespace game::Utils
