/*
 * Plays the web view in memory: Load and an accepted http or https navigation both append to
 * loads_, and FinishPage reports its last entry as the finished page's address. Navigate looks for
 * a registered scheme first, so a message is delivered without asking the filter.
 */
#include "platform/WebViewHeadless.h"

#include <algorithm>

namespace platform {

void WebViewHeadless::Load(const std::string& url) { loads_.push_back(url); }

void WebViewHeadless::AddUrlScheme(const std::string& scheme) {
    if (std::find(schemes_.begin(), schemes_.end(), scheme) == schemes_.end()) schemes_.push_back(scheme);
}

void WebViewHeadless::FinishPage(int statusCode) {
    // The handler may unsubscribe itself.
    if (PageFinished handler = pageFinished_) handler(statusCode, loads_.empty() ? std::string() : loads_.back());
}

void WebViewHeadless::FailPage(int errorCode, const std::string& errorText) {
    // The local copy keeps the callable alive if the handler replaces or clears pageError_ while
    // it runs.
    if (PageError handler = pageError_) handler(errorCode, errorText);
}

bool WebViewHeadless::Navigate(const std::string& url) {
    const std::size_t colon = url.find(':');
    // An address without a colon gets an empty scheme: "page.html" matches no registration and,
    // once past the filter, goes to handedToSystem_.
    const std::string scheme = colon == std::string::npos ? std::string() : url.substr(0, colon);
    if (!scheme.empty() && std::find(schemes_.begin(), schemes_.end(), scheme) != schemes_.end()) {
        if (MessageReceived handler = message_) handler({scheme, url, url});
        return true;
    }
    if (filter_ && !filter_(url)) return false;
    if (scheme == "http" || scheme == "https") {
        loads_.push_back(url);
    } else {
        handedToSystem_.push_back(url);
    }
    return false;
}

}  // namespace platform
