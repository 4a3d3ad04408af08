#pragma once
// The engine's web request: one HTTP transfer carried by libcurl's multi interface. All
// transfers share one multi handle, moved along at most once per frame, by the first
// request asked in that frame whether it is done (and by a test server's settle); a
// finished transfer's easy handle carries the next one, set anew only where the two
// differ (the method, the trusted authorities, what every transfer sets). TLS
// peer and host verification stay on; NetSettings::CaInfo names the trusted
// authorities. Engine thread only.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>
#include <string_view>

namespace game {

struct WebRequestResult;

class WebRequest {
public:
    enum class Result { InProgress, Success, ConnectionError, ProtocolError };

    WebRequest(std::string url, std::string method);
    // Aborts a transfer still running.
    ~WebRequest();
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

    // Headers go out in the order set. An empty value removes a header the library
    // would add by itself ("Content-Type" of a form post).
    void SetRequestHeader(std::string_view name, std::string_view value);
    void set_uploadData(std::string bytes);
    // Whole seconds of frame time after which a running transfer is aborted; 0: none.
    void set_timeout(int seconds);
    int timeout() const;
    // A body longer than this many bytes fails the transfer as it arrives; 0: no cap.
    void set_maxBytes(std::size_t bytes);
    void SendWebRequest();
    void Abort();

    // Answered, failed or aborted.
    bool isDone();
    Result result() const;
    const std::string& url() const;
    const std::string& method() const;
    // The HTTP status; 0 while none has arrived.
    long responseCode() const;
    // Empty after a good transfer; the library's text of a failed one ("Request
    // timeout" for the time-out); the status line for HTTP error statuses.
    const std::string& error() const;
    // libcurl's result code of a failed transfer (0 otherwise).
    int errorCode() const;
    // A connection was up and the request's writing had begun; until then the server
    // cannot have read it.
    bool requestStarted() const;
    const std::string& text() const;
    std::size_t downloadedBytes() const;
    // What NetUtils::IsWebRequestSuccess judges.
    WebRequestResult Outcome() const;

    // Frame time in seconds that request time-outs count in: the engine's unscaled
    // time, or the clock's monotonic time without an engine.
    static double FrameTime();
    // Moves every transfer along and returns how many are still running: the probe of
    // a test server's settle.
    static std::size_t InFlight();
    // The same move along; the transfers still running, each by a number no later
    // transfer of the process takes (an address could be taken again).
    static std::vector<std::uint64_t> InFlightIds();
    // Loads libcurl and the TLS and digest libraries under it (their configuration and
    // providers) on the calling thread, where libcurl's set-up is thread-safe, so the
    // first transfer and the first digest find them ready. Nothing when already loaded.
    static void LoadLibraries();

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace game
