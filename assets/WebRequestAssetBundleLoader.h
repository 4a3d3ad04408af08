#pragma once
// The fetch of one downloadable bundle through the CDN downloader, which reads the
// download cache ("_webdl", keyed by the address) before the network and fills it.

#include <memory>
#include <string>

#include "assets/BaseAssetBundlerLoader.h"
#include "engine/EngineFwd.h"
#include "engine/Routine.h"

namespace game {

class WebRequest;

class WebRequestAssetBundleLoader : public BaseAssetBundlerLoader {
public:
    // Starts the fetch at once.
    WebRequestAssetBundleLoader(std::string url, bool fromPackage);
    ~WebRequestAssetBundleLoader() override;

    bool IsDone() override;
    // The request's transfer: 1 once it has ended, else 0 (the downloader reports no
    // fraction, so a stall is timed from the start).
    float Progress() override;
    // "No Request" without a request; the request's error text; "HTTPErrorCode:" and
    // the status for an HTTP error without one; else empty.
    std::string Error() override;
    std::shared_ptr<engine::assets::AssetBundle> GetAssetBundle() override;
    // Aborts and releases the request and stops its routine.
    void Dispose() override;

    // Whether the download cache holds a file for the address.
    static bool IsHasCacheUrl(const std::string& url);
    // A CDN image through the download cache; `texture` stays null on failure.
    static engine::Routine DownloadTexture(std::string url, float timeout, std::shared_ptr<engine::assets::Texture2D>& texture);

    struct Result;

private:
    engine::RoutineHandle _loadCoroutine;
    std::shared_ptr<WebRequest> _webRequest;
    std::shared_ptr<Result> _result;
};

}  // namespace game
