// The one I/O thread every WebSocket connection's transfer runs on; the engine thread
// talks to it only by posting.

// Before Asio: its headers use std::exchange without including it.
#include <utility>

#include <atomic>
#include <mutex>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/ssl/context.hpp>
#include <thread>

#include "net/WebSocket.Io.h"
#include "sdk/core/TlsGroups.h"
#include "net/WebSocket.Transport.h"
#include "core/ProcessState.h"

namespace game::websocket_io {

namespace {

namespace asio = boost::asio;
namespace ssl = asio::ssl;

// Set once the I/O thread has gone at exit: connections closed later (held by other
// static objects) have nothing left to tell it.
std::atomic<bool> g_ioGone{false};
ISLAND_PROCESS_STATE("websocket_io.ioGone", [] { g_ioGone = false; });

class IoThread {
public:
    static IoThread& Get() {
        static IoThread thread;
        return thread;
    }
    asio::io_context& io() { return io_; }
    ssl::context& tls() { return tls_; }
    void TrustSystemStore() {
        std::call_once(systemTrust_, [this] { tls_.set_default_verify_paths(); });
    }

private:
    IoThread() : work_(asio::make_work_guard(io_)), tls_(ssl::context::tls_client) {
        MakeStatics();
        tls_.set_verify_mode(ssl::verify_peer);
        SSL_CTX_set1_groups_list(tls_.native_handle(), pivotra::kTlsGroups);
        thread_ = std::thread([this] { io_.run(); });
    }
    ~IoThread() {
        g_ioGone = true;
        work_.reset();
        io_.stop();
        thread_.join();
    }

    asio::io_context io_;
    asio::executor_work_guard<asio::io_context::executor_type> work_;
    ssl::context tls_;
    std::once_flag systemTrust_;
    std::thread thread_;
};

}  // namespace

asio::io_context& IoContext() { return IoThread::Get().io(); }
ssl::context& TlsContext() { return IoThread::Get().tls(); }
void TrustSystemStore() { IoThread::Get().TrustSystemStore(); }

void Post(std::function<void()> work) {
    if (!g_ioGone) asio::post(IoThread::Get().io(), std::move(work));
}

}  // namespace game::websocket_io
