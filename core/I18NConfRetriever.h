#pragma once
// Fetching localisation files from the CDN with a fixed number of attempts, through the
// CDN downloader (CdnFetch). Bytes travel as std::string.

#include <functional>
#include <optional>
#include <string>

#include "engine/Routine.h"

namespace game {

class II18NConfRetriever {
public:
    virtual ~II18NConfRetriever() = default;
    // Reports the fetched bytes, or nothing, once.
    virtual engine::Routine Retrive(std::string resourcePath,
                                    std::function<void(std::optional<std::string>)> onComplete) = 0;
    virtual void Dispose() {}
};

class I18NConfRetriever_HTTP : public II18NConfRetriever {
public:
    static constexpr const char* LogTag = "I18NResourceRetriever_HTTP";
    static constexpr int TimeoutSeconds = 12;

    // `retryTimes` below 0 counts as 0: one attempt.
    explicit I18NConfRetriever_HTTP(int retryTimes);

    // Up to retryTimes + 1 downloads, one right after the other; each failure logs
    // "Failed: path = " + the path.
    engine::Routine Retrive(std::string resourcePath,
                            std::function<void(std::optional<std::string>)> onComplete) override;
    // The bytes as UTF-8 text, or "" when nothing came.
    engine::Routine RetrieveText(std::string resourcePath, std::function<void(std::string)> onComplete);

    int retryTimes() const { return _retryTimes; }

private:
    int _retryTimes;
};

class I18NConfRetrieveFactory {
public:
    // Fetches with HttpRetryTimes retries (3 attempts).
    static engine::Routine RetrieveData(std::string path, std::function<void(std::optional<std::string>)> onFinish);
};

}  // namespace game
