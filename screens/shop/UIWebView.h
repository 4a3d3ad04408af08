#pragma once
// The in-game web view (window 209, "Common/UIWebView"): a payment page with a back
// button and an overlay for a page that failed to load. The page returns to the game by
// navigating to the game's scheme, or hands the payment to a wallet app by navigating to
// the wallet's scheme; both close the window, and the opener learns of it through its
// close callback.
//
// Only https pages load (http in test packs); the schemes are caught from the first
// load on, and every navigation that is neither a loadable page nor a configured scheme
// is refused and logged. The page address carries the player, the order and its
// signature, so it is logged without its query.
//
// Assets: "WebView" (the plugin's view), "BackBtn", "FailedTip" (the overlay) with
// "FailedTip/ConfirmBtn".

#include <any>
#include <memory>
#include <optional>
#include <string>

#include "engine/EngineFwd.h"
#include "engine/Routine.h"
#include "platform/WebViewHeadless.h"
#include "ui/WindowBase.h"

namespace game {

class UIWebView : public UIWinOf<std::optional<std::string>> {
public:
    static constexpr const char* LogTag = "UIWebView";
    static constexpr const char* AssetPath = "Common/UIWebView";

    UIWebView() = default;
    UIWebView(const UIWebView& o) : UIWinOf(o) {}

    void OnAwake() override;
    void OnOpen(const std::optional<std::string>& url) override;

    void BackToGame();
    void FaildLoadWeb();
    platform::WebViewHeadless& WebView() { return *_webView; }
    bool FailedTipShown() const;
    const std::string& Url() const { return _url; }

    // The address without its query and fragment.
    static std::string WithoutQuery(const std::string& url);

private:
    engine::Routine InitWebView();
    void OnLoadSuccess(int statusCode, const std::string& url);
    void OnLoadFailed(int errorCode, const std::string& errorText);
    void ReceivedMessage(const platform::WebViewHeadless::Message& message);
    bool AllowNavigation(const std::string& url);

    std::shared_ptr<platform::WebViewHeadless> _webView = std::make_shared<platform::WebViewHeadless>();
    engine::ui::Button* _backBtn = nullptr;
    engine::ui::Button* _failConfirmBtn = nullptr;
    engine::GameObject* _failedTip = nullptr;
    std::string _url;
};

}  // namespace game
