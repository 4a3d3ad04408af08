#pragma once
// The local development server: HTTP/1.1 on loopback, routes registered by method and
// path, scripted replies and faults per route, every request recorded. One I/O thread
// of its own; every public call is thread-safe.
//
//   devserver::Server server({.clock = &engine.clock()});
//   server.Handle("POST", "/logsrv/api/login", [](const Request& r) { ... });
//   server.Inject("POST", "/logsrv/api/pull", Fault::Status(500));
//   std::uint16_t port = server.Start();  // ephemeral when Options::port is 0
//
// Time: a delayed reply is due at a time of the given engine clock. Under a virtual
// clock, install `Settler(...)` with Engine::AddSettler: from then on delayed replies
// leave only from a settle, before the clock moves, so each arrives at an exact frame.
// A connection stays open for the client's next request unless the client asks to
// close it or a fault ends it (see Accepted).

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/EngineFwd.h"

namespace devserver {

using Headers = std::vector<std::pair<std::string, std::string>>;

struct Request {
    std::string method;
    std::string path;   // without the query
    std::string query;  // the text after '?', undecoded
    Headers headers;
    std::string body;
    // Monotonic seconds of the server's clock when the request had been read.
    double receivedAt = 0;

    // Case-insensitive; the empty text when absent.
    std::string Header(std::string_view name) const;
    // The percent-decoded value of a query parameter, or nothing.
    std::optional<std::string> QueryParam(std::string_view name) const;
};

struct Response {
    int status = 200;
    Headers headers;
    std::string body;

    static Response Bytes(std::string body, std::string contentType = "application/octet-stream");
    static Response Text(int status, std::string body);
};

using Handler = std::function<Response(const Request&)>;

struct Fault {
    enum class Kind {
        Refuse,  // close the connection without a reply
        Status,  // reply with this status and an empty body instead of the handler's reply
        Drop,    // keep the connection open and never answer
        Delay,   // send the reply when `seconds` have passed on the server's clock
        CutBody, // send the reply's status, headers and the first half of its body, then close
    };
    Kind kind = Kind::Refuse;
    int status = 500;
    double seconds = 0;

    static Fault Refuse() { return {Kind::Refuse}; }
    static Fault Status(int status) { return {Kind::Status, status}; }
    static Fault Drop() { return {Kind::Drop}; }
    static Fault Delay(double seconds) { return {Kind::Delay, 0, seconds}; }
    static Fault CutBody() { return {Kind::CutBody}; }
};

class Server {
public:
    struct Options {
        // Null: engine::Clock::Current() at each use (the running engine's clock).
        engine::Clock* clock = nullptr;
        std::string host = "127.0.0.1";
        std::uint16_t port = 0;  // 0: an ephemeral port
        // Folder of fixture files (ReadFixture); empty: none.
        std::string fixtureRoot;
        // A request no route answers is a warning line too (the program's: a run's log
        // check then names what the client asked of a server that has no such path).
        bool warnUnrouted = false;
    };

    explicit Server(Options options);
    Server();
    ~Server();  // Stop
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

    // Whether a request no route answers is a warning line (Options::warnUnrouted).
    bool WarnsUnrouted() const;

    // Binds and starts the I/O thread; returns the bound port. Throws when the address
    // cannot be bound. A stopped server is not started again.
    std::uint16_t Start();
    // Closes every connection and ends the I/O thread; requests still held are never
    // answered.
    void Stop();
    std::uint16_t port() const;
    // The clock that times delays and stamps requests.
    engine::Clock& clock() const;
    // "http://host:port", without a trailing slash.
    std::string BaseUrl() const;
    // Connections accepted since Start. The server keeps each open for the client's next
    // request unless the client asks to close it, or a fault (Refuse, CutBody, Drop,
    // Delay) ends it.
    std::size_t Accepted() const;
    // What the handlers cost since Start, on the steady clock (not the server's clock,
    // which a test may hold still): how a benchmark tells the server's time from the
    // client's.
    struct HandlerTimes {
        double seconds = 0;
        double slowestSeconds = 0;
        std::string slowestPath;
    };
    HandlerTimes Handlers() const;

    // Routes: an exact path, or a prefix ending in "*" ("/cdn/*"). The last matching
    // registration wins, so a test can override a default handler. Unrouted requests
    // get 404; a handler that throws gets 500. A HEAD request without a route of its
    // own gets the GET route's status and headers, without the body.
    void Handle(std::string method, std::string path, Handler handler);

    // The next `times` requests matching (method, path) meet this fault, in the order
    // injected; times < 0 keeps it until ClearFaults. A Delay delays the reply the
    // request would otherwise get (scripted or handled).
    void Inject(std::string method, std::string path, Fault fault, int times = 1);
    // The next `times` requests matching (method, path) get this reply verbatim
    // instead of the handler's (times < 0: until ClearScripts); the handler does not
    // see them.
    void Script(std::string method, std::string path, Response response, int times = 1);
    void ClearFaults();
    void ClearScripts();

    // The reply the request's route gives (or its next scripted reply), in-process: no
    // fault applies and nothing is recorded. How a fixture world sets the server up.
    Response Answer(const Request& request);

    // Every request received, in arrival order (refused and dropped ones included).
    std::vector<Request> Requests() const;
    std::vector<Request> Requests(std::string_view method, std::string_view path) const;
    std::size_t RequestCount(std::string_view method, std::string_view path) const;
    void ClearRequests();
    // `observer` is called at once with every request kept so far, then on the I/O
    // thread with each request as it is kept for Requests(), before it is answered: a
    // record written from it holds a request before its reply leaves. Calls hold the
    // server's lock (the observer must not call the server); an empty observer ends
    // them, once a call under way has returned.
    void OnReceived(std::function<void(const Request&)> observer);

    // A fixture file below Options::fixtureRoot by relative path, or nothing. Paths
    // that are absolute or climb out of the folder are refused (nothing).
    std::optional<std::string> ReadFixture(std::string_view relativePath) const;

    // Drives a client's I/O without delivering its results and returns how many of its
    // requests are still unanswered from its side.
    using ClientProbe = std::function<std::size_t()>;
    // Waits (real time, bounded) until every request received has been answered or is
    // held (delayed and not due, or dropped), and the client has nothing unanswered
    // beyond what the server holds. Releases delayed replies that are due. False when
    // the time ran out.
    bool Settle(const ClientProbe& client, double timeoutSeconds = 5.0);
    // A settle function for Engine::AddSettler; see the header comment. Remove it from
    // the engine before the server goes.
    std::function<void()> Settler(ClientProbe client);

    struct Impl;

private:
    friend class TlsFront;  // fronts a server on its I/O thread
    std::unique_ptr<Impl> impl_;
};

}  // namespace devserver
