/*
 * Imitates clipboard, sharing, installed apps, push permission and store pages by recording
 * operations and answering from values held in memory. A share stays open until the test answers
 * it or a newer share of the same kind replaces it. Store page addresses are plain joins of a
 * configured host and an id, and opening one also goes through the engine.
 */
#include "platform/DeviceServicesHeadless.h"

#include <utility>

#include "engine/Application.h"

namespace platform {

void ClipboardHeadless::CopyTextToClipboard(std::string_view text) {
    Record("CopyTextToClipboard", text);
    text_ = text;
}

void ShareSheetHeadless::LaunchNativeShare(std::string_view url, Callback callback) {
    Record("LaunchNativeShare", url);
    // The earlier share never hears back from the sheet: it failed.
    if (Callback earlier = std::exchange(pending_, {})) earlier(false, {});
    // After two shares in a row, Answer(true) reaches only the second callback; the first has
    // already heard false.
    pending_ = std::move(callback);
}

bool ShareSheetHeadless::Answer(bool success, const std::string& message) {
    // Taken out before it runs, so the callback can start a new share that stays pending. A second
    // Answer without a new share returns false.
    Callback callback = std::exchange(pending_, {});
    if (!callback) return false;
    callback(success, message);
    return true;
}

void ShareSheetHeadless::ShareImage(std::span<const std::uint8_t> image, std::function<void(bool success)> callback) {
    Record("ShareImage", std::to_string(image.size()));
    // The span only refers to the caller's bytes, so they are copied to outlive the call.
    lastImage_.assign(image.begin(), image.end());
    // Images have their own pending callback, so an image share does not fail an open link share.
    if (auto earlier = std::exchange(pendingImage_, {})) earlier(false);
    pendingImage_ = std::move(callback);
}

bool ShareSheetHeadless::AnswerImage(bool success) {
    auto callback = std::exchange(pendingImage_, {});
    if (!callback) return false;
    callback(success);
    return true;
}

bool InstalledAppsHeadless::IsAppInstalled(std::string_view appName) {
    Record("IsAppInstalled", appName);
    // While failing is set, even an app on the list is reported as absent.
    return !failing && installed_.contains(appName);
}

void InstalledAppsHeadless::Remove(std::string_view appName) {
    if (auto it = installed_.find(appName); it != installed_.end()) installed_.erase(it);
}

bool PushPermissionHeadless::IsPushPermissionOn() {
    Record("IsPushPermissionOn");
    return on;
}

std::string StorePagesHeadless::PackageName() { return settings_.packageName; }

std::string StorePagesHeadless::AndroidStorePage(std::string_view packageName) {
    // The host must bring its own closing slash: "host/" and "a.b" give
    // "host/store/apps/details?id=a.b".
    return settings_.androidStoreHost + "store/apps/details?id=" + std::string(packageName);
}

std::string StorePagesHeadless::IOSStorePage(std::string_view appId) {
    return settings_.iosStoreHost + "app/id" + std::string(appId);
}

void StorePagesHeadless::OpenPage(std::string_view url) {
    Record("OpenPage", url);
    engine::Application::OpenURL(url);
}

std::vector<std::string> StorePagesHeadless::OpenedPages() const {
    std::vector<std::string> pages;
    // Filters the general record by the name OpenPage writes, so the two texts must stay equal.
    // Pages come in opening order, repeats included.
    for (const DeviceCall& call : Calls())
        if (call.operation == "OpenPage") pages.push_back(call.argument);
    return pages;
}

}  // namespace platform
