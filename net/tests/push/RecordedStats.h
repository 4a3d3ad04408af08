/*
 * Turns each statistics callback into one slash-separated text and appends it to a single list in
 * call order. The overrides only choose an event word and pass their arguments on to a variadic
 * helper, which converts each one to text by overload. A test then compares the list, counts exact
 * texts in it or drains it between steps. The list has no lock, so callbacks and reads must not
 * overlap on different threads.
 */
#pragma once
// The SDK's network statistics as the reporter hands them over, recorded as short texts
// ("start/1", "connected/1", "hb/1/120", "cdn-ok/<url>/<bytes>/<ms>/<id>/<retries>").

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "net/PivotraNetworkReporter.h"

namespace game::test {

class RecordedStats : public INetStat4ShortConn, public INetStat4LongConn {
public:
    void ReportCNDDownloadSuccess(const std::string& url, std::int64_t fileSize, std::int32_t costTime,
                                  std::int64_t connSid, std::int32_t retried) override {
        Add("cdn-ok", url, fileSize, costTime, connSid, retried);
    }
    void ReportCNDDownloadFail(const std::string& url, std::int64_t connSid, std::int32_t retried, std::int64_t code,
                               const std::string& text) override {
        // Parts follow the parameter order, so the connection id comes straight after the url
        // here, but after the size and time in a success text.
        Add("cdn-fail", url, connSid, retried, code, text);
    }
    void ReportAPICallSuccess(const std::string& url, std::int64_t fileSize, std::int32_t costTime, std::int64_t connSid,
                              std::int32_t retried) override {
        Add("api-ok", url, fileSize, costTime, connSid, retried);
    }
    void ReportAPICallFail(const std::string& url, std::int64_t connSid, std::int32_t retried, std::int64_t code,
                           const std::string& text) override {
        Add("api-fail", url, connSid, retried, code, text);
    }
    void SetDestination(std::int32_t id, const std::string& domain, std::int32_t port) override {
        Add("dest", id, domain, port);
    }
    void SetDestination(std::int32_t id, const std::string& domain, const std::string& ip, std::int32_t port,
                        std::int32_t dns) override {
        // Both overloads record "dest"; the number of parts tells them apart, three without an ip
        // and five with one.
        Add("dest", id, domain, ip, port, dns);
    }
    void OnStartConnect(std::int32_t id) override { Add("start", id); }
    void OnConnected(std::int32_t id) override { Add("connected", id); }
    void OnConnectError(std::int32_t id) override { Add("error", id); }
    void OnDisconnected(std::int32_t id) override { Add("disconnected", id); }
    void ReportHeartBeatSuccess(std::int32_t id, std::int32_t ms) override { Add("hb", id, ms); }
    void ReportHeartBeatTimeOut(std::int32_t id) override { Add("timeout", id); }
    void ReportAPISuccess(std::int32_t id, std::int32_t ms) override { Add("api", id, ms); }
    void ReportAPITimeOut(std::int32_t id) override { Add("api-timeout", id); }
    void ReportSinglePacketSent(std::int32_t id) override { Add("packet", id); }

    // Everything recorded since the last call.
    std::vector<std::string> Take() { return std::exchange(events, {}); }
    // Matches the whole text: "hb/1" does not count "hb/1/120". Events already drained by Take()
    // are no longer counted.
    int Count(const std::string& event) const { return static_cast<int>(std::count(events.begin(), events.end(), event)); }

    std::vector<std::string> events;

private:
    template <class... A>
    void Add(const char* what, const A&... parts) {
        // The comma fold runs left to right, so Add("hb", 1, 120) grows "hb" to "hb/1" and then
        // "hb/1/120". Slashes inside a part are not escaped, so a text holding a url cannot be
        // split back into its parts.
        std::string text = what;
        ((text += "/" + Text(parts)), ...);
        events.push_back(std::move(text));
    }
    // Strings need this overload because std::to_string takes numbers only. A char pointer would
    // pick the template below and fail to compile.
    static std::string Text(const std::string& s) { return s; }
    template <class N>
    static std::string Text(N n) {
        return std::to_string(n);
    }
};

}  // namespace game::test
