#pragma once
// The SDK's HTTP client: requests from any thread, carried by libcurl's multi
// interface, which the engine thread drives once per frame (in the main-queue drain)
// while requests are in flight. Completions run on the engine thread. TLS peer and
// host verification are on. A request unanswered after TIMEOUT_SECONDS of the engine
// clock ends without a response, so time-outs follow the virtual clock in tests.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace pivotra {

struct KTHttpResponse {
    long statusCode = 0;
    // The reason phrase of the status line; empty when the server sent none (HTTP/2).
    std::string statusMessage;
    std::string body;

    bool IsSuccess() const { return (statusCode >= 200 && statusCode <= 299) || statusCode == 304; }
    bool HasBody() const { return !body.empty(); }
};

enum class KTHttpMethod { Post, Get, Head };

class KTHttpClient {
public:
    static constexpr double TIMEOUT_SECONDS = 30;

    // Null: no response at all (no connection, a reset, a time-out, the client quit).
    using Completion = std::function<void(const KTHttpResponse* response)>;

    // Marks work that is about to hand a request to the client (a hop to a pool
    // thread, a reply handler) so that InFlight() counts it until the token is gone.
    class Busy {
    public:
        Busy();
        ~Busy();
        Busy(const Busy&) = delete;
        Busy& operator=(const Busy&) = delete;
    };

    // One-time set-up of the HTTP library; after Quit it takes requests again.
    static void Setup();
    // Ends every request in flight without a response and refuses new ones (they end
    // the same way) until the next Setup.
    static void Quit();

    // POSTs `body` as the whole request body; `done` runs once, on the engine thread
    // (at once, on the calling thread, when the client has quit). Any thread.
    static void Post(std::string url, std::string body, Completion done,
                     std::string contentType = "application/octet-stream",
                     double timeoutSeconds = TIMEOUT_SECONDS);

    // A request of any method; a body goes only with Post. `keepAlive` false closes the
    // connection after the reply (a probe measures a fresh connection each time).
    static void Send(KTHttpMethod method, std::string url, std::string body, Completion done,
                     double timeoutSeconds = TIMEOUT_SECONDS, bool keepAlive = true);

    // Engine thread: starts queued requests, moves transfers along and runs the
    // completions of finished ones. Called by itself every frame while needed.
    static void Poll();
    // Engine thread: moves transfers along without running completions, and returns
    // what is unanswered from the client's side: queued and running requests and Busy
    // tokens alive. For a test server's settle.
    static std::size_t InFlight();

    // Ends every request as Quit does, then takes requests again (tests).
    static void Reset();
};

}  // namespace pivotra
