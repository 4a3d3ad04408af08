#pragma once
// What the devserver's two files share: the server's state and one HTTP connection.
// Server.Session.cpp holds Beast's HTTP reading and writing (large templates), Server.cpp
// the rest. Only those include this header.

// Before Asio: its headers use std::exchange without including it.
#include <utility>

#include <atomic>
#include <boost/asio/buffer.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http/parser.hpp>
#include <boost/beast/http/string_body.hpp>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>

#include "engine/Clock.h"
#include "tools/devserver/Server.h"
#include "tools/devserver/ServerLoop.h"

namespace devserver {

namespace detail {

constexpr std::size_t kBodyLimit = 64 * 1024 * 1024;

struct Injected {
    std::string method, path;
    int remaining;  // < 0: until cleared
};

struct InjectedFault : Injected {
    Fault fault;
};

struct InjectedScript : Injected {
    Response response;
};

class Session;

}  // namespace detail

struct Server::Impl {
    using Session = detail::Session;
    using InjectedFault = detail::InjectedFault;
    using InjectedScript = detail::InjectedScript;

    explicit Impl(Options o) : options(std::move(o)) {}

    engine::Clock& clock() const { return options.clock ? *options.clock : engine::Clock::Current(); }

    void Accept();
    void OnRequest(const std::shared_ptr<Session>& session, Request request);
    Response Answer(const Request& request);
    void Hold(const std::shared_ptr<Session>& session, std::optional<double> dueAt, Response response);
    void ReleaseDueLocked();
    std::size_t HeldOpenLocked() const;
    void ArmTimer();

    Options options;
    ServerLoop loop{"server"};
    boost::asio::io_context& io = loop.io;
    boost::asio::ip::tcp::acceptor& acceptor = loop.acceptor;
    DuePoller poller{io};

    mutable std::mutex mutex;
    std::condition_variable changed;
    std::vector<std::pair<std::string, std::string>> routeKeys;  // (method, path), parallel to handlers
    std::vector<Handler> handlers;
    std::vector<InjectedFault> faults;
    std::vector<InjectedScript> scripts;
    std::vector<Request> log;
    std::function<void(const Request&)> onReceived;  // called under `mutex`
    // Requests read and not yet answered, refused or held.
    std::size_t open = 0;
    struct Held {
        std::weak_ptr<Session> session;
        int fd;                       // the connection's socket, to see a client give up without a round trip
        std::optional<double> dueAt;  // nothing: dropped
        Response response;
    };
    std::vector<Held> held;
    bool settleOnly = false;
    std::vector<std::weak_ptr<Session>> sessions;  // I/O thread only
    std::atomic<std::size_t> accepted{0};           // connections taken since Start
    HandlerTimes handlerTimes;                     // under mutex
};

namespace detail {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;

class Session : public std::enable_shared_from_this<Session> {
public:
    Session(tcp::socket socket, Server::Impl* server) : socket_(std::move(socket)), server_(server) {}

    void Read();

    // Watches a held connection so that the server stops counting it once the client
    // gives up on it.
    void WatchWhileHeld() {
        held_ = true;
        socket_.async_read_some(asio::buffer(scratch_), [self = shared_from_this()](beast::error_code ec, std::size_t) {
            if (!ec) {
                self->WatchWhileHeld();
                return;
            }
            self->closedByPeer_ = true;
            self->Close();
            auto* server = self->server_;
            std::lock_guard lock(server->mutex);
            std::erase_if(server->held, [&](auto& h) { return h.session.lock() == self || h.session.expired(); });
            server->changed.notify_all();
        });
    }

    void Write(Response response);

    void Refuse() {
        Close();
        Answered();
    }

    // The reply's head as it would go out, then half its body, then the connection ends.
    void WriteCut(Response response);

    bool closedByPeer() const { return closedByPeer_; }
    // Requests this connection answered before the one being read.
    std::size_t served() const { return served_; }
    int fd() { return socket_.native_handle(); }

    void Close() {
        beast::error_code ignored;
        socket_.shutdown(tcp::socket::shutdown_both, ignored);
        socket_.close(ignored);
    }

private:
    void Dispatch() {
        auto& msg = parser_->get();
        Request r;
        r.method = std::string(msg.method_string());
        head_ = msg.method() == http::verb::head;
        keepAlive_ = msg.keep_alive();
        std::string_view target(msg.target().data(), msg.target().size());
        std::size_t q = target.find('?');
        r.path = std::string(target.substr(0, q));
        if (q != std::string_view::npos) r.query = std::string(target.substr(q + 1));
        for (auto& field : msg) r.headers.emplace_back(std::string(field.name_string()), std::string(field.value()));
        r.body = std::move(msg.body());
        r.receivedAt = server_->clock().MonotonicSeconds();
        server_->OnRequest(shared_from_this(), std::move(r));
    }

    void Answered() {
        ++served_;
        std::lock_guard lock(server_->mutex);
        --server_->open;
        server_->changed.notify_all();
    }

    tcp::socket socket_;
    Server::Impl* server_;
    beast::flat_buffer buffer_;
    std::optional<http::request_parser<http::string_body>> parser_;
    char scratch_[256];
    std::atomic<bool> closedByPeer_{false};
    bool head_ = false;  // the request was HEAD: the reply goes without its body
    bool keepAlive_ = false;  // the client will send its next request on this connection
    bool held_ = false;       // the reply was held: the watcher reads, so the connection ends
    std::size_t served_ = 0;  // I/O thread only
};

}  // namespace detail

}  // namespace devserver
