/*
 * Downloads a resource with immediate retries and hands the outcome to a callback. The factory and
 * the text variant both go through Retrive, each catching its result in a local before passing it
 * on.
 */
#include "core/I18NConfRetriever.h"

#include <algorithm>
#include <utility>

#include "core/CdnFetch.h"
#include "core/I18NConstDefine.h"
#include "core/KTDebug.h"

namespace game {

I18NConfRetriever_HTTP::I18NConfRetriever_HTTP(int retryTimes) : _retryTimes(std::max(0, retryTimes)) {}

engine::Routine I18NConfRetriever_HTTP::Retrive(std::string resourcePath,
                                                std::function<void(std::optional<std::string>)> onComplete) {
    // The first try is not a retry: 2 retries make 3 attempts.
    const int attempts = _retryTimes + 1;
    for (int attempt = 0; attempt < attempts; ++attempt) {
        // Declared inside the loop, so each attempt starts with no result.
        std::optional<std::string> bytes;
        std::function<void(std::optional<std::string>)> take = [&bytes](std::optional<std::string> body) {
            bytes = std::move(body);
        };
        co_await CdnFetch::DownloadData(resourcePath, take, TimeoutSeconds);
        // Tests for presence, not length: an empty body that was delivered counts as success and
        // ends the retries.
        if (bytes) {
            if (onComplete) onComplete(std::move(bytes));
            co_return;
        }
        KTDebug::LogError(LogTag, "Failed: path = " + resourcePath);
    }
    if (onComplete) onComplete(std::nullopt);
}

engine::Routine I18NConfRetriever_HTTP::RetrieveText(std::string resourcePath,
                                                     std::function<void(std::string)> onComplete) {
    std::optional<std::string> bytes;
    std::function<void(std::optional<std::string>)> take = [&bytes](std::optional<std::string> b) {
        bytes = std::move(b);
    };
    co_await Retrive(std::move(resourcePath), take);
    // An empty file and a failed download look the same to this callback.
    if (onComplete) onComplete(bytes ? std::move(*bytes) : std::string());
}

engine::Routine I18NConfRetrieveFactory::RetrieveData(std::string path,
                                                      std::function<void(std::optional<std::string>)> onFinish) {
    // A local of this coroutine, so it stays alive while the awaited Retrive uses its members.
    I18NConfRetriever_HTTP retriever(I18NConstDefine::HttpRetryTimes);
    std::optional<std::string> bytes;
    std::function<void(std::optional<std::string>)> take = [&bytes](std::optional<std::string> b) {
        bytes = std::move(b);
    };
    co_await retriever.Retrive(std::move(path), take);
    retriever.Dispose();
    if (onFinish) onFinish(std::move(bytes));
}

}  // namespace game
