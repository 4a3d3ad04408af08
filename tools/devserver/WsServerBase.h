#pragma once
// What the WebSocket servers (PushServer, ChatServer) share behind their APIs: the I/O
// loop, and under one mutex the sessions' records and the connections not yet done,
// with the accept, the stop, the settle's wait and the open count written once; and the
// members of their common API (WsServer.h). Only their sources include this.
//
// `Conn` has `remotePort`, `phase`, `record` (an index in `records`, -1 before the
// handshake), `Start()` and `Finish(endedBy)`; `Session` has `id`, `connectedAt`,
// `origin` and `open`.

#include <algorithm>
#include <boost/asio/post.hpp>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/Console.h"
#include "tools/devserver/ServerLoop.h"
#include "tools/devserver/WsClientConnection.h"
#include "tools/devserver/WsServer.h"

namespace devserver {

template <class Session, class Conn>
struct WsServerBase {
    // `what` ("push", "chat") names the server in its loop's errors and its warnings.
    explicit WsServerBase(const char* what) : loop(std::string(what) + " server"), what(what) {}

    // The steps a server adds to the common API's; each server hides the no-ops it fills.
    void BeforeSettleLocked() {}  // the settle's first step, under the lock
    void OnSettlerLocked() {}     // a settler was handed out, under the lock
    void OnStopIo() {}            // the stop, on the I/O thread before the connections end
    void OnStopLocked() {}        // the stop, under the lock once they have

    ServerLoop loop;
    const char* what;
    mutable std::mutex mutex;
    std::condition_variable changed;
    std::vector<Session> records;
    std::vector<std::shared_ptr<Conn>> conns;  // every connection not yet done

    // Accepts for ever (until the stop closes the listener): `make(socket)` builds the
    // connection, `onAcceptedLocked()` counts it under the lock, then it starts.
    template <class Make, class OnAccepted>
    void AcceptNext(Make make, OnAccepted onAcceptedLocked) {
        using tcp = boost::asio::ip::tcp;
        loop.acceptor.async_accept([this, make, onAcceptedLocked](boost::system::error_code ec, tcp::socket socket) {
            if (ec) return;  // closed by Stop
            // Frames go out at once, not after the client's delayed acknowledgement.
            boost::system::error_code ignored;
            socket.set_option(tcp::no_delay(true), ignored);
            boost::system::error_code portError;
            const std::uint16_t port = socket.remote_endpoint(portError).port();
            std::shared_ptr<Conn> conn = make(std::move(socket));
            {
                std::lock_guard lock(mutex);
                onAcceptedLocked();
                conn->remotePort = portError ? 0 : port;
                conns.push_back(conn);
                changed.notify_all();
            }
            conn->Start();
            AcceptNext(make, onAcceptedLocked);
        });
    }

    // The record of a handshake just accepted, under the lock; `conn` now points at it.
    Session& AddRecordLocked(Conn& conn, double connectedAt, std::string origin) {
        Session rec;
        rec.id = static_cast<int>(records.size()) + 1;
        rec.connectedAt = connectedAt;
        rec.origin = std::move(origin);
        records.push_back(std::move(rec));
        conn.record = static_cast<int>(records.size()) - 1;
        return records.back();
    }

    // Marks the connection's record ended (the first reason stays) and drops it from
    // `conns`, under the lock.
    void EndLocked(const std::shared_ptr<Conn>& conn, Session* rec, const char* endedBy) {
        if (rec) {
            rec->open = false;
            if (rec->endedBy.empty()) rec->endedBy = endedBy;
        }
        std::erase(conns, conn);
        changed.notify_all();
    }

    // Ends the loop: on the I/O thread `onIo()`, then every connection finishes ("server
    // stopped"); then, under the lock, no connection is left, every record is closed and
    // `afterLocked()` runs. Nothing when the loop was not running.
    void StopAll(const std::function<void()>& onIo, const std::function<void()>& afterLocked) {
        const bool wasRunning = loop.Stop([this, &onIo] {
            if (onIo) onIo();
            std::vector<std::shared_ptr<Conn>> all;
            {
                std::lock_guard lock(mutex);
                all = conns;
            }
            for (auto& c : all) c->Finish("server stopped");
        });
        if (!wasRunning) return;
        std::lock_guard lock(mutex);
        conns.clear();
        if (afterLocked) afterLocked();
        for (auto& rec : records) rec.open = false;
        changed.notify_all();
    }

    // Adds `times` (none when negative) to a count of faults to come, under the lock.
    void AddTimes(int& count, int times) {
        std::lock_guard lock(mutex);
        count += std::max(times, 0);
    }

    // Resets every connection `pick(conn)` chooses (under the lock), on the I/O thread;
    // returns how many once they are.
    template <class Pick>
    std::size_t AbortWhere(Pick pick) {
        std::vector<std::shared_ptr<Conn>> targets;
        {
            std::lock_guard lock(mutex);
            for (auto& c : conns)
                if (pick(*c)) targets.push_back(c);
        }
        RunOnIo([&] {
            for (auto& c : targets) c->Abort();
        });
        return targets.size();
    }

    // Runs `work` on the I/O thread and returns once it has run (or the loop has ended),
    // so that a settle never waits on what it does.
    void RunOnIo(const std::function<void()>& work) {
        std::mutex doneMutex;
        std::condition_variable doneCv;
        bool finished = false;
        boost::asio::post(loop.io, [&] {
            work();
            std::lock_guard lock(doneMutex);
            finished = true;
            doneCv.notify_all();
        });
        std::unique_lock lock(doneMutex);
        doneCv.wait(lock, [&] { return finished || !loop.running(); });
    }

    std::vector<Session> Sessions() const {
        std::lock_guard lock(mutex);
        return records;
    }

    std::size_t OpenCount() const {
        std::lock_guard lock(mutex);
        return static_cast<std::size_t>(std::count_if(records.begin(), records.end(), [](auto& r) { return r.open; }));
    }

    // The client's connections to this server.
    std::vector<WsClientConnection> OursOf(const std::vector<WsClientConnection>& all) const {
        std::vector<WsClientConnection> ours;
        for (auto& cc : all)
            if (cc.remotePort == loop.port()) ours.push_back(cc);
        return ours;
    }

    // Waits (real time, polling every millisecond) until `settledLocked(connections)`
    // holds for what the probe says, or `timeoutSeconds` have passed; `firstLocked()`
    // runs once under the lock before.
    template <class Settled>
    bool SettleWait(const WsClientProbe& client, double timeoutSeconds, const std::function<void()>& firstLocked,
                    Settled settledLocked) {
        using steady = std::chrono::steady_clock;
        const auto deadline =
            steady::now() + std::chrono::duration_cast<steady::duration>(std::chrono::duration<double>(timeoutSeconds));
        std::unique_lock lock(mutex);
        if (firstLocked) firstLocked();
        for (;;) {
            lock.unlock();
            std::vector<WsClientConnection> connections = client ? client() : std::vector<WsClientConnection>{};
            lock.lock();
            if (settledLocked(connections)) return true;
            if (steady::now() >= deadline) {
                engine::Console::LogWarning(std::string("devserver: ") + what + " settle timed out with " +
                                            std::to_string(conns.size()) + " server connections and " +
                                            std::to_string(connections.size()) + " client connections");
                return false;
            }
            changed.wait_for(lock, std::chrono::milliseconds(1));
        }
    }
};

template <class O, class S, class I>
WsServer<O, S, I>::WsServer(Options options) : impl_(std::make_shared<Impl>(std::move(options))) {}

template <class O, class S, class I>
WsServer<O, S, I>::WsServer() : WsServer(Options{}) {}

template <class O, class S, class I>
WsServer<O, S, I>::~WsServer() {
    Stop();
}

template <class O, class S, class I>
std::uint16_t WsServer<O, S, I>::Start() {
    return impl_->loop.Start(impl_->options.host, impl_->options.port, [impl = impl_.get()] { impl->Accept(); });
}

template <class O, class S, class I>
void WsServer<O, S, I>::Stop() {
    Impl* impl = impl_.get();
    impl->StopAll([impl] { impl->OnStopIo(); }, [impl] { impl->OnStopLocked(); });
}

template <class O, class S, class I>
std::uint16_t WsServer<O, S, I>::port() const {
    return impl_->loop.port();
}

template <class O, class S, class I>
std::string WsServer<O, S, I>::Url() const {
    return "ws://" + impl_->options.host + ":" + std::to_string(impl_->loop.port()) + impl_->options.path;
}

template <class O, class S, class I>
std::vector<S> WsServer<O, S, I>::Sessions() const {
    return impl_->Sessions();
}

template <class O, class S, class I>
std::size_t WsServer<O, S, I>::OpenCount() const {
    return impl_->OpenCount();
}

template <class O, class S, class I>
bool WsServer<O, S, I>::Settle(const ClientProbe& client, double timeoutSeconds) {
    Impl* impl = impl_.get();
    return impl->SettleWait(
        client, timeoutSeconds, [impl] { impl->BeforeSettleLocked(); },
        [impl](const std::vector<ClientConnection>& all) { return impl->SettledLocked(all); });
}

template <class O, class S, class I>
std::function<void()> WsServer<O, S, I>::Settler(ClientProbe client) {
    {
        std::lock_guard lock(impl_->mutex);
        impl_->OnSettlerLocked();
    }
    return [this, client = std::move(client)] { Settle(client); };
}

}  // namespace devserver
