#pragma once
// The phone's small services the game's utilities reach: the clipboard, the system share
// sheet, whether another app is installed, whether the game may post notifications, and
// the store and rating pages. On a phone each is a call through the Android activity or
// the iOS plug-in; headless runs use the implementations of DeviceServicesHeadless.h.
// Engine thread only.

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace platform {

class IClipboard {
public:
    virtual ~IClipboard() = default;
    virtual void CopyTextToClipboard(std::string_view text) = 0;
};

class IShareSheet {
public:
    // success, message (empty when there is none).
    using Callback = std::function<void(bool success, const std::string& message)>;

    virtual ~IShareSheet() = default;
    // Opens the share sheet for the address. The answer comes later; a share still
    // waiting for one is answered (false, "") first and forgotten.
    virtual void LaunchNativeShare(std::string_view url, Callback callback) = 0;
    // Hands an encoded picture (JPEG) to the share sheet. Its answer comes later, as a
    // link's does; an image share still waiting is answered false first and forgotten.
    virtual void ShareImage(std::span<const std::uint8_t> image, std::function<void(bool success)> callback) = 0;
};

class IInstalledApps {
public:
    virtual ~IInstalledApps() = default;
    // A package name (Android) or URL scheme (iOS); false when the query fails.
    virtual bool IsAppInstalled(std::string_view appName) = 0;
};

class IPushPermission {
public:
    virtual ~IPushPermission() = default;
    // Whether the system lets the game post notifications; false when the query fails.
    virtual bool IsPushPermissionOn() = 0;
};

class IStorePages {
public:
    virtual ~IStorePages() = default;
    // The game's own package identifier.
    virtual std::string PackageName() = 0;
    // The details page of an app on the Android store, and its page on the iOS store.
    virtual std::string AndroidStorePage(std::string_view packageName) = 0;
    virtual std::string IOSStorePage(std::string_view appId) = 0;
    // Opens a store or rating page in the system's handler.
    virtual void OpenPage(std::string_view url) = 0;
};

}  // namespace platform
