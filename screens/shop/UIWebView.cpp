/*
 * Shows one web page inside the game and decides where each way out of it leads. OnOpen accepts
 * and stores the address, then InitWebView registers schemes, filter and callbacks before it loads
 * the page. A caught scheme arrives in ReceivedMessage, which closes the window and may pass the
 * address on to the system. A failed load brings up the tip instead, whose button opens the same
 * address outside the game.
 */
#include "screens/shop/UIWebView.h"

#include <algorithm>

#include "core/KTDebug.h"
#include "engine/Application.h"
#include "engine/ComponentAt.h"
#include "engine/GameObject.h"
#include "engine/ui/Selectable.h"
#include "features/shop/LocalPayManager.h"
#include "features/shop/PayThirdParty.h"

namespace game {

namespace {

const PayProviderSettings& WebSettings() { return PayThirdPartyBase::Settings(); }

// An address without a colon has an empty scheme; otherwise it is the text before the first colon,
// in its original case.
std::string SchemeOf(const std::string& url) {
    const std::size_t colon = url.find(':');
    return colon == std::string::npos ? std::string() : url.substr(0, colon);
}

// Compares exactly, case included, with the configured list.
bool IsWalletScheme(const std::string& scheme) {
    const auto& schemes = WebSettings().walletSchemes;
    return std::find(schemes.begin(), schemes.end(), scheme) != schemes.end();
}

}  // namespace

// Cuts at whichever of the two marks comes first: "page?id=7#top" becomes "page". With neither
// mark the search gives npos and the whole address is kept.
std::string UIWebView::WithoutQuery(const std::string& url) { return url.substr(0, url.find_first_of("?#")); }

void UIWebView::OnAwake() {
    engine::Transform& root = transform();
    _backBtn = engine::ComponentAt<engine::ui::Button>(root, "BackBtn");
    _failConfirmBtn = engine::ComponentAt<engine::ui::Button>(root, "FailedTip/ConfirmBtn");
    if (engine::Transform* tip = root.Find("FailedTip")) _failedTip = &tip->gameObject();
    if (_backBtn) _backBtn->onClick().AddListener([this] { BackToGame(); });
    if (_failConfirmBtn) _failConfirmBtn->onClick().AddListener([this] { FaildLoadWeb(); });
    if (_failedTip) _failedTip->SetActive(false);
}

void UIWebView::OnOpen(const std::optional<std::string>& url) {
    if (!url || !WebPages::IsWebAddress(*url)) {
        LogWrongOpenParams();
        CloseWithoutParam();
        return;
    }
    _url = *url;
    // Hidden again on each opening, since an earlier failure may have left it showing.
    if (_failedTip) _failedTip->SetActive(false);
    KTDebug::LogError(LogTag, "url = " + WithoutQuery(_url));
    StartRoutine(InitWebView());
}

engine::Routine UIWebView::InitWebView() {
    co_await engine::NextFrame{};
    KTDebug::LogInfo(LogTag, "Init");
    // The schemes are caught from the first navigation on: a page that redirects at once
    // must not reach the system with them.
    for (const std::string& scheme : WebSettings().walletSchemes) _webView->AddUrlScheme(scheme);
    // Registered like the wallet schemes, so that a return to the game also arrives as a message.
    _webView->AddUrlScheme(WebSettings().returnScheme);
    // The filter and callbacks are in place before Load; otherwise the first page could finish or
    // fail with nobody listening.
    _webView->SetNavigationFilter([this](const std::string& url) { return AllowNavigation(url); });
    _webView->OnPageFinished([this](int status, const std::string& url) { OnLoadSuccess(status, url); });
    _webView->OnPageErrorReceived([this](int code, const std::string& text) { OnLoadFailed(code, text); });
    _webView->OnMessageReceived([this](const platform::WebViewHeadless::Message& m) { ReceivedMessage(m); });
    _webView->Load(_url);
    _webView->Show();
    _webView->SetZoomEnabled(true);
}

bool UIWebView::AllowNavigation(const std::string& url) {
    if (WebPages::IsWebAddress(url)) return true;
    // Logs just the scheme, so the rest of a refused address stays out of the log.
    KTDebug::LogError(LogTag, "refused a navigation of scheme \"" + SchemeOf(url) + "\"");
    return false;
}

void UIWebView::OnLoadSuccess(int, const std::string&) {
    // Drops the callback after the first finished page, so later pages of the same visit are not
    // logged as loads.
    _webView->OnPageFinished({});
    KTDebug::LogInfo(LogTag, "OnLoadSuccess");
}

void UIWebView::OnLoadFailed(int errorCode, const std::string& errorText) {
    KTDebug::LogError(LogTag, "OnLoadFailed " + std::to_string(errorCode) + " " + errorText);
    // The view is hidden before the tip comes up in its place; the window itself stays open for
    // the player's choice.
    _webView->Hide();
    if (_failedTip) _failedTip->SetActive(true);
}

bool UIWebView::FailedTipShown() const { return _failedTip && _failedTip->activeSelf(); }

void UIWebView::FaildLoadWeb() {
    // Copied first, because BackToGame closes the window and the member should not be relied on
    // after that.
    const std::string url = _url;
    BackToGame();
    engine::Application::OpenURL(url);
}

// The shared way out for the back button, the failure tip and messages: the cache is cleared and
// the view hidden before the window closes.
void UIWebView::BackToGame() {
    _webView->CleanCache();
    _webView->Hide();
    CloseWithoutParam();
}

void UIWebView::ReceivedMessage(const platform::WebViewHeadless::Message& message) {
    // Comes before the scheme is looked at, so a refused message also closes the window. For the
    // return scheme nothing more is needed.
    BackToGame();
    if (message.scheme == WebSettings().returnScheme) return;
    if (!IsWalletScheme(message.scheme)) {
        KTDebug::LogError(LogTag, "refused a message of scheme \"" + message.scheme + "\"");
        return;
    }
    KTDebug::LogInfo(LogTag, "[UIWebView] Scheme=" + message.scheme + " ,rawMessage=" + WithoutQuery(message.rawMessage) +
                                 ", uri= " + WithoutQuery(message.url));
    // Reached only by a configured wallet scheme. The address goes out in full, query included,
    // unlike in the log line above.
    engine::Application::OpenURL(message.url);
}

}  // namespace game
