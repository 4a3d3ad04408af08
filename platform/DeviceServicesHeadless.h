#pragma once
// Headless answers of the phone's small services. Each records every call; answers come
// from settings the test (or a settings file) gives; nothing here answers for a server.
// A share waits until the test answers it, as the phone's sheet would.

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/IDeviceServices.h"

namespace platform {

struct DeviceCall {
    std::string operation;
    std::string argument;  // empty for operations without one
    bool operator==(const DeviceCall&) const = default;
};

// What every headless service keeps: the calls, in order.
class RecordedCalls {
public:
    const std::vector<DeviceCall>& Calls() const { return calls_; }
    void ClearCalls() { calls_.clear(); }

protected:
    void Record(std::string_view operation, std::string_view argument = {}) {
        calls_.push_back({std::string(operation), std::string(argument)});
    }

private:
    std::vector<DeviceCall> calls_;
};

class ClipboardHeadless final : public IClipboard, public RecordedCalls {
public:
    void CopyTextToClipboard(std::string_view text) override;
    const std::string& Text() const { return text_; }

private:
    std::string text_;
};

class ShareSheetHeadless final : public IShareSheet, public RecordedCalls {
public:
    void LaunchNativeShare(std::string_view url, Callback callback) override;
    // Answers the share waiting for one; false when none waits.
    bool Answer(bool success, const std::string& message = {});
    bool IsWaiting() const { return static_cast<bool>(pending_); }

    // Recorded as "ShareImage" with the picture's size in bytes; the last picture kept.
    void ShareImage(std::span<const std::uint8_t> image, std::function<void(bool success)> callback) override;
    // Answers the image share waiting for one; false when none waits.
    bool AnswerImage(bool success);
    bool IsImageWaiting() const { return static_cast<bool>(pendingImage_); }
    const std::vector<std::uint8_t>& LastImage() const { return lastImage_; }

private:
    Callback pending_;
    std::function<void(bool)> pendingImage_;
    std::vector<std::uint8_t> lastImage_;
};

class InstalledAppsHeadless final : public IInstalledApps, public RecordedCalls {
public:
    explicit InstalledAppsHeadless(std::set<std::string, std::less<>> installed = {}) : installed_(std::move(installed)) {}
    bool IsAppInstalled(std::string_view appName) override;
    void Install(std::string appName) { installed_.insert(std::move(appName)); }
    void Remove(std::string_view appName);
    // Queries fail (answer false) while set, as a failing native side would.
    bool failing = false;

private:
    std::set<std::string, std::less<>> installed_;
};

class PushPermissionHeadless final : public IPushPermission, public RecordedCalls {
public:
    explicit PushPermissionHeadless(bool on = false) : on(on) {}
    bool IsPushPermissionOn() override;
    bool on;
};

class StorePagesHeadless final : public IStorePages, public RecordedCalls {
public:
    struct Settings {
        std::string packageName = "com.example.island";
        std::string androidStoreHost = "https://play.google.com/";
        std::string iosStoreHost = "itms-apps://itunes.apple.com/";
    };

    StorePagesHeadless() = default;
    explicit StorePagesHeadless(Settings settings) : settings_(std::move(settings)) {}

    std::string PackageName() override;
    // androidStoreHost "store/apps/details?id=" the package; iosStoreHost "app/id" the id.
    std::string AndroidStorePage(std::string_view packageName) override;
    std::string IOSStorePage(std::string_view appId) override;
    // Recorded and handed to the engine's URL handler (Application::OpenURL).
    void OpenPage(std::string_view url) override;
    std::vector<std::string> OpenedPages() const;

private:
    Settings settings_;
};

}  // namespace platform
