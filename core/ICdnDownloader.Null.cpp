/*
 * Serves CDN downloads without the request layer by logging the call and handing it whole to
 * CdnFetch::FetchDirect.
 */
#include "core/ICdnDownloader.h"

#include "core/CdnFetch.h"
#include "core/ProcessState.h"
#include "core/Services.h"

namespace game {

namespace {
class NullCdnDownloader final : public ICdnDownloader {
public:
    engine::Routine DownloadData(std::string url, DoneCallback onDone, int timeoutSeconds) override {
        Services::LogMissing(ServiceName, "DownloadData");
        // This method is no coroutine itself: the log entry is written at the call, and the caller
        // gets FetchDirect's own routine to run.
        return CdnFetch::FetchDirect(std::move(url), std::move(onDone), timeoutSeconds);
    }
    // The direct fetch keeps no copy.
    void DropCachedCopy(std::string_view) override { Services::LogMissing(ServiceName, "DropCachedCopy"); }
};
}  // namespace

ICdnDownloader& ICdnDownloader::Null() {
    static NullCdnDownloader null;
    [[maybe_unused]] static const bool joined = ProcessState::Join("ICdnDownloader::Null", [] { null = {}; });
    return null;
}
ISLAND_SERVICE(ICdnDownloader);

}  // namespace game
