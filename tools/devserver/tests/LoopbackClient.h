/*
 * Each request lives in `transfers_`, keyed by its curl handle, from Send until Pump sees it
 * finish. Pump then copies the outcome to `done_` under the request's id and frees the handle, and
 * Take hands that outcome out once. Callers hold only ids, which stay meaningful after the handle
 * is gone.
 */
#pragma once
// A small libcurl multi client for the devserver's own tests: requests go out when
// pumped, so a test decides when the client makes progress, as the engine's frame loop
// does for the real client.

#include <curl/curl.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace devserver::test {

class LoopbackClient {
public:
    struct Result {
        // A transfer that fails is reported here, with `status` left at 0 if no response came.
        CURLcode code = CURLE_OK;
        long status = 0;
        std::string body;
    };

    LoopbackClient() : multi_(curl_multi_init()) {}
    ~LoopbackClient() {
        // libcurl wants easy handles detached before they are cleaned up, and the header list must
        // outlive the transfer that uses it.
        for (auto& [easy, t] : transfers_) {
            curl_multi_remove_handle(multi_, easy);
            curl_easy_cleanup(easy);
            curl_slist_free_all(t.headers);
        }
        curl_multi_cleanup(multi_);
    }

    // Starts a request and returns its id.
    int Send(const std::string& method, const std::string& url, std::string body = {},
             const std::vector<std::string>& headers = {}) {
        CURL* easy = curl_easy_init();
        // Curl is given pointers into this entry. References to std::map elements survive other
        // insertions and erasures, so parallel requests do not disturb them.
        Transfer& t = transfers_[easy];
        t.id = nextId_++;
        t.requestBody = std::move(body);
        for (auto& h : headers) t.headers = curl_slist_append(t.headers, h.c_str());
        if (t.headers) curl_easy_setopt(easy, CURLOPT_HTTPHEADER, t.headers);
        curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
        curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, method.c_str());
        if (method == "POST") {
            // Curl does not copy these bytes, hence the body kept in `t`. The explicit size lets
            // protobuf bodies contain zero bytes. Other methods do not send their body.
            curl_easy_setopt(easy, CURLOPT_POSTFIELDS, t.requestBody.data());
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE, static_cast<long>(t.requestBody.size()));
        }
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &LoopbackClient::Write);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, &t.result.body);
        curl_multi_add_handle(multi_, easy);
        return t.id;
    }

    // Moves every transfer along without blocking; returns how many are unanswered.
    std::size_t Pump() {
        int running = 0;
        curl_multi_perform(multi_, &running);
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi_, &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            CURL* easy = msg->easy_handle;
            Transfer& t = transfers_[easy];
            // The message is read before the handle is removed, since removal invalidates it.
            t.result.code = msg->data.result;
            curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &t.result.status);
            done_[t.id] = t.result;
            curl_multi_remove_handle(multi_, easy);
            curl_easy_cleanup(easy);
            curl_slist_free_all(t.headers);
            // Comes last, because `t` refers to the erased entry.
            transfers_.erase(easy);
        }
        return static_cast<std::size_t>(running);
    }

    // Gives up on a request, closing its connection.
    void Abort(int id) {
        for (auto it = transfers_.begin(); it != transfers_.end(); ++it) {
            if (it->second.id != id) continue;
            curl_multi_remove_handle(multi_, it->first);
            curl_easy_cleanup(it->first);
            curl_slist_free_all(it->second.headers);
            transfers_.erase(it);
            return;
        }
    }

    // Empty while the request is under way, after an abort and on a second call. A failed transfer
    // does yield a result.
    std::optional<Result> Take(int id) {
        auto it = done_.find(id);
        if (it == done_.end()) return std::nullopt;
        Result r = it->second;
        done_.erase(it);
        return r;
    }

private:
    struct Transfer {
        int id = 0;
        std::string requestBody;
        curl_slist* headers = nullptr;
        Result result;
    };
    static size_t Write(char* data, size_t size, size_t count, void* out) {
        static_cast<std::string*>(out)->append(data, size * count);
        // Returning any other count makes curl abort the transfer with a write error.
        return size * count;
    }

    CURLM* multi_;
    std::map<CURL*, Transfer> transfers_;
    std::map<int, Result> done_;
    int nextId_ = 1;
};

}  // namespace devserver::test
