#pragma once
// Fetches a file from a CDN by address, through the request layer's CDN downloader
// (ICdnDownloader, DownloadHelper) once it is provided. Without one, a direct fetch:
// libcurl's multi interface, moved along once per frame by the waiting routine, with
// the time-out on the engine clock so that tests on the virtual clock see it at an
// exact frame. TLS peer and host verification stay on. Engine thread only.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Routine.h"

namespace game {

class CdnFetch {
public:
    static constexpr const char* LogTag = "CdnFetch";

    using DoneCallback = std::function<void(std::optional<std::string>)>;
    // Whether the downloader above this library serves the fetches.
    static bool HasDownloader();

    // Calls `onDone` once: with the body of a 2xx reply, or with nothing after a
    // network or HTTP error (logged "Download failed: url = {0}, error = {1}"), after
    // `timeoutSeconds`, and at once for an empty address or one ending in "/".
    static engine::Routine DownloadData(std::string url, DoneCallback onDone, int timeoutSeconds);
    // The same, always directly (the downloader's null object).
    static engine::Routine FetchDirect(std::string url, DoneCallback onDone, int timeoutSeconds);

    // The downloader serves a repeated address from its own cache; drops its copy (its
    // bytes proved bad). The direct fetch keeps none.
    static void DropCachedCopy(std::string_view url);

    // Moves transfers along without delivering their results and returns how many are
    // still unanswered: a test server's settle probe.
    static std::size_t InFlight();
    // The same move along; the unanswered transfers, each by a number no later transfer
    // of the process takes.
    static std::vector<std::uint64_t> InFlightIds();
    // Abandons every direct transfer and withdraws the downloader (tests).
    static void Reset();
};

}  // namespace game
