#pragma once
// The request layer's CDN downloader (DownloadHelper), which lives above core and keeps
// a copy of what it fetched. Unprovided: CdnFetch's direct fetch, which keeps nothing.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Routine.h"

namespace game {

class ICdnDownloader {
public:
    static constexpr std::string_view ServiceName = "ICdnDownloader";
    static ICdnDownloader& Null();
    virtual ~ICdnDownloader() = default;

    using DoneCallback = std::function<void(std::optional<std::string>)>;
    // Calls `onDone` once, with the body or with nothing after a failure or the time-out.
    virtual engine::Routine DownloadData(std::string url, DoneCallback onDone, int timeoutSeconds) = 0;
    // Drops the downloader's copy of the address (its bytes proved bad).
    virtual void DropCachedCopy(std::string_view url) = 0;
};

}  // namespace game
