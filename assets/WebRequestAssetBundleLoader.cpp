/*
 * Hands a bundle download to DownloadHelper and answers polls about it. The constructor starts the
 * request; the finish callback fills the shared Result, which IsDone and GetAssetBundle read,
 * while Error looks at the request itself and Progress at both. The two can disagree for a while,
 * as the transfer may have ended before the callback has run.
 */
#include "assets/WebRequestAssetBundleLoader.h"

#include "engine/assets/Asset.h"
#include "engine/assets/AssetBundle.h"
#include "net/DownloadHelper.h"
#include "net/WebRequest.h"

namespace game {

// What the downloader's finish callback hands back; shared so that a callback after
// Dispose writes nowhere that matters.
struct WebRequestAssetBundleLoader::Result {
    bool hasDone = false;
    std::shared_ptr<engine::assets::AssetBundle> bundle;
};

WebRequestAssetBundleLoader::WebRequestAssetBundleLoader(std::string url, bool fromPackage)
    : _result(std::make_shared<Result>()) {
    auto finish = [result = _result](std::shared_ptr<engine::assets::AssetBundle> bundle) {
        result->bundle = std::move(bundle);
        result->hasDone = true;
    };
    DownloadHelper::LoadAssetBundleRequester requester =
        DownloadHelper::Instance().DownloadAssetBundle(std::move(url), fromPackage, std::move(finish));
    _webRequest = requester.Request();
    _loadCoroutine = requester.RequestCoroutine();
}

WebRequestAssetBundleLoader::~WebRequestAssetBundleLoader() { Dispose(); }

bool WebRequestAssetBundleLoader::IsDone() { return _result && _result->hasDone; }

float WebRequestAssetBundleLoader::Progress() { return IsDone() || (_webRequest && _webRequest->isDone()) ? 1.0f : 0.0f; }

std::string WebRequestAssetBundleLoader::Error() {
    // Also the answer after Dispose, which releases the request, so an error has to be read before
    // that.
    if (!_webRequest) return "No Request";
    if (!_webRequest->isDone()) return {};
    // The request's own text wins; a protocol error with status 503 and no text becomes
    // "HTTPErrorCode:503".
    if (!_webRequest->error().empty()) return _webRequest->error();
    if (_webRequest->result() == WebRequest::Result::ProtocolError)
        return "HTTPErrorCode:" + std::to_string(_webRequest->responseCode());
    return {};
}

std::shared_ptr<engine::assets::AssetBundle> WebRequestAssetBundleLoader::GetAssetBundle() {
    return _result ? _result->bundle : nullptr;
}

void WebRequestAssetBundleLoader::Dispose() {
    // Makes a second call do nothing, so the destructor can follow an explicit Dispose. _result is
    // kept, and a bundle already received stays available.
    if (!_webRequest) return;
    _webRequest->Abort();
    _webRequest.reset();
    _loadCoroutine.Stop();
}

bool WebRequestAssetBundleLoader::IsHasCacheUrl(const std::string& url) {
    return DownloadHelper::Instance().IsHasCacheUrl(url);
}

engine::Routine WebRequestAssetBundleLoader::DownloadTexture(std::string url, float timeout,
                                                            std::shared_ptr<engine::assets::Texture2D>& texture) {
    // The download can outlive this routine (stopped with its host), so the callback
    // writes into shared state and the routine copies the result out while it is alive.
    struct Result {
        bool done = false;
        std::shared_ptr<engine::assets::Texture2D> texture;
    };
    auto result = std::make_shared<Result>();
    std::function<void(std::shared_ptr<engine::assets::Texture2D>)> take =
        [result](std::shared_ptr<engine::assets::Texture2D> t) {
            result->texture = std::move(t);
            result->done = true;
        };
    // The cast drops the fraction of the time-out: 2.9 becomes 2.
    DownloadHelper::Instance().DownloadTexture(std::move(url), take, static_cast<int>(timeout));
    while (!result->done) co_await engine::NextFrame{};
    // Written once, at the end, so the referenced variable must live until the routine finishes.
    texture = std::move(result->texture);
}

}  // namespace game
