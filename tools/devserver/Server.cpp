#include "tools/devserver/Server.h"

#include <poll.h>

#include <algorithm>
#include <atomic>
#include <boost/asio/post.hpp>
#include <boost/beast/core/error.hpp>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <stdexcept>

#include "engine/Clock.h"
#include "engine/Console.h"
#include "tools/devserver/FormText.h"
#include "tools/devserver/Server.Impl.h"
#include "tools/devserver/ServerLoop.h"

namespace devserver {

namespace asio = boost::asio;
namespace beast = boost::beast;
using tcp = asio::ip::tcp;

namespace {

bool IEquals(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

bool Matches(std::string_view pattern, std::string_view path) {
    if (!pattern.empty() && pattern.back() == '*') return path.starts_with(pattern.substr(0, pattern.size() - 1));
    return pattern == path;
}

// Takes the first entry matching the request, consuming one use of it.
template <class T>
std::optional<T> TakeFirst(std::vector<T>& list, const std::string& method, const std::string& path) {
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->method != method || !Matches(it->path, path)) continue;
        T taken = *it;
        if (it->remaining > 0 && --it->remaining == 0) list.erase(it);
        return taken;
    }
    return std::nullopt;
}

}  // namespace

using detail::InjectedFault;
using detail::InjectedScript;
using detail::Session;

std::string Request::Header(std::string_view name) const {
    for (auto& [k, v] : headers)
        if (IEquals(k, name)) return v;
    return {};
}

std::optional<std::string> Request::QueryParam(std::string_view name) const {
    std::optional<std::string> found;
    ForEachPair(query, [&](std::string_view key, std::optional<std::string_view> value) {
        if (FormDecode(key) != name) return false;
        found = value ? FormDecode(*value) : std::string{};
        return true;
    });
    return found;
}

Response Response::Bytes(std::string body, std::string contentType) {
    Response r;
    r.headers.emplace_back("Content-Type", std::move(contentType));
    r.body = std::move(body);
    return r;
}

Response Response::Text(int status, std::string body) {
    Response r;
    r.status = status;
    r.headers.emplace_back("Content-Type", "text/plain; charset=utf-8");
    r.body = std::move(body);
    return r;
}

void Server::Impl::Accept() {
    acceptor.async_accept([this](beast::error_code ec, tcp::socket socket) {
        if (ec) return;  // closed by Stop
        // Each reply goes out at once, not after the client's delayed acknowledgement.
        beast::error_code ignored;
        socket.set_option(tcp::no_delay(true), ignored);
        auto session = std::make_shared<Session>(std::move(socket), this);
        ++accepted;
        std::erase_if(sessions, [](auto& s) { return s.expired(); });
        sessions.push_back(session);
        session->Read();
        Accept();
    });
}

void Server::Impl::OnRequest(const std::shared_ptr<Session>& session, Request request) {
    std::optional<Fault> fault;
    {
        std::lock_guard lock(mutex);
        // A refusal meets a request on a connection of its own, as a refused connect
        // would. On a kept connection it first ends that connection unread, as a server
        // closing an idle connection does; the client sends again on a fresh one.
        if (session->served() > 0) {
            auto first = std::find_if(faults.begin(), faults.end(), [&](auto& f) {
                return f.method == request.method && Matches(f.path, request.path);
            });
            if (first != faults.end() && first->fault.kind == Fault::Kind::Refuse) {
                session->Close();
                return;
            }
        }
        log.push_back(request);
        if (onReceived) onReceived(request);
        ++open;
        if (auto f = TakeFirst(faults, request.method, request.path)) fault = f->fault;
    }
    if (fault && fault->kind == Fault::Kind::Refuse) {
        session->Refuse();
        return;
    }
    if (fault && fault->kind == Fault::Kind::Status) {
        session->Write(Response::Text(fault->status, {}));
        return;
    }
    if (fault && fault->kind == Fault::Kind::Drop) {
        Hold(session, std::nullopt, {});
        return;
    }
    Response response = Answer(request);
    if (fault && fault->kind == Fault::Kind::Delay) {
        Hold(session, request.receivedAt + fault->seconds, std::move(response));
        return;
    }
    if (fault && fault->kind == Fault::Kind::CutBody) {
        session->WriteCut(std::move(response));
        return;
    }
    session->Write(std::move(response));
}

Response Server::Impl::Answer(const Request& request) {
    Handler handler;
    {
        std::lock_guard lock(mutex);
        if (auto s = TakeFirst(scripts, request.method, request.path)) return s->response;
        for (std::size_t i = routeKeys.size(); i-- > 0;) {
            if (routeKeys[i].first == request.method && Matches(routeKeys[i].second, request.path)) {
                handler = handlers[i];
                break;
            }
        }
        // HEAD asks what GET would answer, without the body (the session leaves it out).
        for (std::size_t i = routeKeys.size(); !handler && request.method == "HEAD" && i-- > 0;) {
            if (routeKeys[i].first == "GET" && Matches(routeKeys[i].second, request.path)) handler = handlers[i];
        }
    }
    if (!handler) {
        // The path holds no query (which may carry a session's keys).
        if (options.warnUnrouted) engine::Console::LogWarning("devserver: no route for " + request.method + " " + request.path);
        return Response::Text(404, "no route for " + request.method + " " + request.path);
    }
    const auto started = std::chrono::steady_clock::now();
    const auto timed = [&] {
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        std::lock_guard lock(mutex);
        handlerTimes.seconds += seconds;
        if (seconds > handlerTimes.slowestSeconds) {
            handlerTimes.slowestSeconds = seconds;
            handlerTimes.slowestPath = request.path;
        }
    };
    try {
        Response response = handler(request);
        timed();
        return response;
    } catch (const std::exception& e) {
        engine::Console::LogWarning(std::string("devserver: handler of ") + request.path + " failed: " + e.what());
        return Response::Text(500, e.what());
    }
}

void Server::Impl::Hold(const std::shared_ptr<Session>& session, std::optional<double> dueAt, Response response) {
    {
        std::lock_guard lock(mutex);
        --open;
        held.push_back({session, session->fd(), dueAt, std::move(response)});
        changed.notify_all();
    }
    session->WatchWhileHeld();
    if (dueAt) ArmTimer();
}

// Held connections the client still waits on. A client that gave up has closed its end,
// which the socket shows at once, before the I/O thread has noticed.
std::size_t Server::Impl::HeldOpenLocked() const {
    std::size_t n = 0;
    for (auto& h : held) {
        pollfd p{h.fd, POLLIN | POLLRDHUP, 0};
        if (::poll(&p, 1, 0) == 0) ++n;
    }
    return n;
}

// Moves due replies from held to open and hands their writes to the I/O thread.
void Server::Impl::ReleaseDueLocked() {
    double now = clock().MonotonicSeconds();
    for (auto it = held.begin(); it != held.end();) {
        auto session = it->session.lock();
        if (!session || session->closedByPeer()) {
            it = held.erase(it);
            continue;
        }
        if (!it->dueAt || *it->dueAt > now) {
            ++it;
            continue;
        }
        ++open;
        asio::post(io, [session, response = std::move(it->response)]() mutable { session->Write(std::move(response)); });
        it = held.erase(it);
    }
}

// Without a settler, delayed replies leave by themselves; polling keeps this right for
// any clock, real or virtual.
void Server::Impl::ArmTimer() {
    poller.Arm(mutex, settleOnly, [this] {
        ReleaseDueLocked();
        return std::any_of(held.begin(), held.end(), [](auto& h) { return h.dueAt.has_value(); });
    });
}

Server::Server(Options options) : impl_(std::make_unique<Impl>(std::move(options))) {}
Server::Server() : Server(Options{}) {}
Server::~Server() { Stop(); }

std::uint16_t Server::Start() {
    return impl_->loop.Start(impl_->options.host, impl_->options.port, [impl = impl_.get()] { impl->Accept(); });
}

void Server::Stop() {
    bool wasRunning = impl_->loop.Stop([impl = impl_.get()] {
        impl->poller.Cancel();
        for (auto& weak : impl->sessions)
            if (auto s = weak.lock()) s->Close();
    });
    if (!wasRunning) return;
    std::lock_guard lock(impl_->mutex);
    impl_->held.clear();
    impl_->open = 0;
    impl_->changed.notify_all();
}

std::uint16_t Server::port() const { return impl_->loop.port(); }
std::size_t Server::Accepted() const { return impl_->accepted.load(); }
Server::HandlerTimes Server::Handlers() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->handlerTimes;
}

engine::Clock& Server::clock() const { return impl_->clock(); }

bool Server::WarnsUnrouted() const { return impl_->options.warnUnrouted; }

std::string Server::BaseUrl() const { return "http://" + impl_->options.host + ":" + std::to_string(impl_->loop.port()); }

void Server::Handle(std::string method, std::string path, Handler handler) {
    std::lock_guard lock(impl_->mutex);
    impl_->routeKeys.emplace_back(std::move(method), std::move(path));
    impl_->handlers.push_back(std::move(handler));
}

void Server::Inject(std::string method, std::string path, Fault fault, int times) {
    if (times == 0) return;
    std::lock_guard lock(impl_->mutex);
    impl_->faults.push_back({{std::move(method), std::move(path), times}, fault});
}

void Server::Script(std::string method, std::string path, Response response, int times) {
    if (times == 0) return;
    std::lock_guard lock(impl_->mutex);
    impl_->scripts.push_back({{std::move(method), std::move(path), times}, std::move(response)});
}

Response Server::Answer(const Request& request) { return impl_->Answer(request); }

void Server::ClearFaults() {
    std::lock_guard lock(impl_->mutex);
    impl_->faults.clear();
}

void Server::ClearScripts() {
    std::lock_guard lock(impl_->mutex);
    impl_->scripts.clear();
}

std::vector<Request> Server::Requests() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->log;
}

std::vector<Request> Server::Requests(std::string_view method, std::string_view path) const {
    std::lock_guard lock(impl_->mutex);
    std::vector<Request> out;
    for (auto& r : impl_->log)
        if (r.method == method && Matches(path, r.path)) out.push_back(r);
    return out;
}

std::size_t Server::RequestCount(std::string_view method, std::string_view path) const {
    std::lock_guard lock(impl_->mutex);
    return static_cast<std::size_t>(std::count_if(impl_->log.begin(), impl_->log.end(),
                                                  [&](auto& r) { return r.method == method && Matches(path, r.path); }));
}

void Server::OnReceived(std::function<void(const Request&)> observer) {
    std::lock_guard lock(impl_->mutex);
    impl_->onReceived = std::move(observer);
    if (impl_->onReceived)
        for (const Request& request : impl_->log) impl_->onReceived(request);
}

void Server::ClearRequests() {
    std::lock_guard lock(impl_->mutex);
    impl_->log.clear();
}

std::optional<std::string> Server::ReadFixture(std::string_view relativePath) const {
    namespace fs = std::filesystem;
    if (impl_->options.fixtureRoot.empty()) return std::nullopt;
    fs::path rel(relativePath);
    if (rel.empty() || rel.is_absolute() || rel.has_root_name()) return std::nullopt;
    for (auto& part : rel)
        if (part == "..") return std::nullopt;
    std::ifstream in(fs::path(impl_->options.fixtureRoot) / rel, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return std::move(text).str();
}

bool Server::Settle(const ClientProbe& client, double timeoutSeconds) {
    using steady = std::chrono::steady_clock;
    auto deadline = steady::now() + std::chrono::duration_cast<steady::duration>(std::chrono::duration<double>(timeoutSeconds));
    std::unique_lock lock(impl_->mutex);
    for (;;) {
        impl_->ReleaseDueLocked();
        lock.unlock();
        std::size_t unanswered = client ? client() : 0;
        lock.lock();
        if (impl_->open == 0 && unanswered <= impl_->HeldOpenLocked()) return true;
        if (steady::now() >= deadline) {
            engine::Console::LogWarning("devserver: settle timed out with " + std::to_string(impl_->open) +
                                        " requests open and " + std::to_string(unanswered) + " unanswered by the client");
            return false;
        }
        impl_->changed.wait_for(lock, std::chrono::milliseconds(1));
    }
}

std::function<void()> Server::Settler(ClientProbe client) {
    {
        std::lock_guard lock(impl_->mutex);
        impl_->settleOnly = true;
    }
    return [this, client = std::move(client)] { Settle(client); };
}

}  // namespace devserver
