/*
 * Runs direct HTTP GETs on one shared libcurl multi handle and passes the other calls on to the
 * downloader service. A Lease enters a Transfer in the multi handle and in the active map, Drive
 * advances the active transfers and takes finished ones out, and FetchDirect looks at its own
 * Transfer after each Drive. Since one routine's Drive may finish another routine's transfer, the
 * outcome is left in the Transfer for its owner to find. No lock guards this state.
 */
#include "core/CdnFetch.h"

#include <curl/curl.h>

#include <map>
#include <memory>
#include <mutex>

#include "core/ICdnDownloader.h"
#include "core/KTDebug.h"
#include "core/Services.h"
#include "sdk/core/CurlShare.h"
#include "engine/Clock.h"
#include "core/ProcessState.h"

ISLAND_PROCESS_STATE("CdnFetch", &game::CdnFetch::Reset);

namespace game {

namespace {

// libcurl holds its address as the write target, so it must stay put while the easy handle lives;
// the Lease and the active map share it by pointer.
struct Transfer {
    CURL* easy = nullptr;
    std::uint64_t id = 0;
    std::string body;
    bool done = false;
    CURLcode code = CURLE_OK;
    long status = 0;
};

struct Multi {
    CURLM* handle = nullptr;
    std::map<CURL*, std::shared_ptr<Transfer>> active;
    // Reset leaves this count alone, so numbers stay unique across resets; the first one given out
    // is 1.
    std::uint64_t lastId = 0;
};

Multi& M() {
    static Multi multi;
    [[maybe_unused]] static const bool joined = ProcessState::Join("CdnFetch", &CdnFetch::Reset);
    return multi;
}

// libcurl takes a return value other than the chunk's size as a write error and ends the transfer.
std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user) {
    static_cast<Transfer*>(user)->body.append(data, size * count);
    return size * count;
}

// Drives every transfer and marks the finished ones.
void Drive() {
    Multi& m = M();
    if (m.handle == nullptr || m.active.empty()) return;
    int running = 0;
    curl_multi_perform(m.handle, &running);
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(m.handle, &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        auto it = m.active.find(msg->easy_handle);
        if (it == m.active.end()) continue;
        Transfer& t = *it->second;
        t.done = true;
        // The message does not survive curl_multi_remove_handle, so its result is copied out
        // first.
        t.code = msg->data.result;
        curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &t.status);
        curl_multi_remove_handle(m.handle, t.easy);
        m.active.erase(it);
    }
}

// Owns one transfer for the life of the routine that waits on it, so a routine stopped
// with its host leaves nothing behind in the multi handle.
class Lease {
public:
    explicit Lease(const std::string& url) : t_(std::make_shared<Transfer>()) {
        static std::once_flag once;
        std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
        Multi& m = M();
        if (m.handle == nullptr) m.handle = pivotra::NewSharedMulti();
        t_->easy = curl_easy_init();
        CURL* easy = t_->easy;
        curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
        curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &OnBody);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, t_.get());
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
        pivotra::UseCurlShare(easy);
        if (curl_multi_add_handle(m.handle, easy) == CURLM_OK) {
            t_->id = ++m.lastId;
            m.active.emplace(easy, t_);
        } else {
            t_->done = true;
            t_->code = CURLE_FAILED_INIT;
        }
    }
    ~Lease() {
        Multi& m = M();
        // A transfer that Drive finished or Reset abandoned has left both the map and the multi
        // handle already. One still active must leave the multi handle before its easy handle is
        // cleaned up.
        if (m.active.erase(t_->easy) > 0) curl_multi_remove_handle(m.handle, t_->easy);
        curl_easy_cleanup(t_->easy);
    }
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;

    Transfer& transfer() { return *t_; }

private:
    std::shared_ptr<Transfer> t_;
};

void LogFailure(const std::string& url, std::string_view error) {
    KTDebug::LogError(CdnFetch::LogTag, "Download failed: url = " + url + ", error = " + std::string(error));
}

}  // namespace

engine::Routine CdnFetch::FetchDirect(std::string url, DoneCallback onDone, int timeoutSeconds) {
    std::optional<std::string> result;
    if (url.empty() || url.back() == '/') {
        LogFailure(url, "no file in the address");
    } else {
        Lease lease(url);
        Transfer& t = lease.transfer();
        const double deadline = engine::Clock::Current().MonotonicSeconds() + timeoutSeconds;
        for (;;) {
            Drive();
            // Tested after Drive, so a reply that completes in the deadline's own frame still
            // counts, and a time-out of 0 still gets one pass.
            if (t.done || engine::Clock::Current().MonotonicSeconds() >= deadline) break;
            co_await engine::NextFrame{};
        }
        // The order matters: code means nothing until done is set, and a 404 arrives with
        // CURLE_OK, so the status needs its own test.
        if (!t.done)
            LogFailure(url, "timed out after " + std::to_string(timeoutSeconds) + " s");
        else if (t.code != CURLE_OK)
            LogFailure(url, curl_easy_strerror(t.code));
        else if (t.status < 200 || t.status > 299)
            LogFailure(url, "HTTP " + std::to_string(t.status));
        else
            result = std::move(t.body);
    }
    // The Lease is gone by now, so the callback can start another fetch or call Reset without
    // meeting this transfer.
    if (onDone) onDone(std::move(result));
}

bool CdnFetch::HasDownloader() { return Services::Has<ICdnDownloader>(); }

engine::Routine CdnFetch::DownloadData(std::string url, DoneCallback onDone, int timeoutSeconds) {
    return Services::Get<ICdnDownloader>().DownloadData(std::move(url), std::move(onDone), timeoutSeconds);
}

void CdnFetch::DropCachedCopy(std::string_view url) { Services::Get<ICdnDownloader>().DropCachedCopy(url); }

std::size_t CdnFetch::InFlight() {
    Drive();
    return M().active.size();
}

// The order follows the map's handle keys, not the age of the transfers.
std::vector<std::uint64_t> CdnFetch::InFlightIds() {
    Drive();
    std::vector<std::uint64_t> ids;
    for (const auto& [easy, t] : M().active) ids.push_back(t->id);
    return ids;
}

// Easy handles are left for their Leases to clean up. A routine still waiting sees done at its
// next look and reports a failure through its callback.
void CdnFetch::Reset() {
    Services::Remove<ICdnDownloader>();
    Multi& m = M();
    for (auto& [easy, t] : m.active) {
        curl_multi_remove_handle(m.handle, easy);
        t->done = true;
        t->code = CURLE_ABORTED_BY_CALLBACK;
    }
    m.active.clear();
}

}  // namespace game
