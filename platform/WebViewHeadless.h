#pragma once
// The web-view plugin's view, headless: it records what it was asked to load, shows or
// hides, and the schemes it catches; a test (or the page script of a run) plays the
// page: a finished load, a load error, a navigation. A navigation to a registered
// scheme is delivered as a message instead of being loaded; a web address is loaded
// unless the navigation filter refuses it; any other address goes to the system, as the
// plugin does, unless the filter refuses it.
// Engine thread only; handlers are called on it.

#include <functional>
#include <string>
#include <vector>

namespace platform {

class WebViewHeadless {
public:
    struct Message {
        std::string scheme;
        std::string rawMessage;  // the address as the page gave it
        std::string url;         // the address in absolute form
    };
    using PageFinished = std::function<void(int statusCode, const std::string& url)>;
    using PageError = std::function<void(int errorCode, const std::string& errorText)>;
    using MessageReceived = std::function<void(const Message& message)>;
    // true: the navigation may go on.
    using NavigationFilter = std::function<bool(const std::string& url)>;

    void Load(const std::string& url);
    void Show() { visible_ = true; }
    void Hide() { visible_ = false; }
    void SetZoomEnabled(bool enabled) { zoom_ = enabled; }
    void CleanCache() { ++cacheCleans_; }
    void AddUrlScheme(const std::string& scheme);

    // One handler of each kind; an empty one unsubscribes.
    void OnPageFinished(PageFinished handler) { pageFinished_ = std::move(handler); }
    void OnPageErrorReceived(PageError handler) { pageError_ = std::move(handler); }
    void OnMessageReceived(MessageReceived handler) { message_ = std::move(handler); }
    void SetNavigationFilter(NavigationFilter filter) { filter_ = std::move(filter); }

    // The page's side.
    void FinishPage(int statusCode = 200);
    void FailPage(int errorCode, const std::string& errorText);
    // Whether it became a message (a registered scheme).
    bool Navigate(const std::string& url);

    const std::vector<std::string>& loads() const { return loads_; }
    const std::vector<std::string>& schemes() const { return schemes_; }
    const std::vector<std::string>& handedToSystem() const { return handedToSystem_; }
    bool visible() const { return visible_; }
    bool zoom() const { return zoom_; }
    int cacheCleans() const { return cacheCleans_; }

private:
    std::vector<std::string> loads_;
    std::vector<std::string> schemes_;
    PageFinished pageFinished_;
    PageError pageError_;
    MessageReceived message_;
    NavigationFilter filter_;
    std::vector<std::string> handedToSystem_;
    bool visible_ = false;
    bool zoom_ = false;
    int cacheCleans_ = 0;
};

}  // namespace platform
