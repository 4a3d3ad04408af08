/*
 * Opens a listener and serves it from one I/O thread, its own or a host loop's, and closes it
 * again on that same thread. A stop is final once the loop has run, whereas stopping a loop that
 * never started changes nothing. The poller re-arms a 2 ms timer for as long as its callback
 * reports more to release.
 */
#include "tools/devserver/ServerLoop.h"

#include <boost/asio/post.hpp>
#include <chrono>
#include <future>
#include <stdexcept>

namespace devserver {

void DuePoller::Arm(std::mutex& mutex, const bool& settleOnly, std::function<bool()> releaseLocked) {
    if (armed_) return;
    {
        std::lock_guard lock(mutex);
        if (settleOnly) return;
    }
    armed_ = true;
    timer_.expires_after(std::chrono::milliseconds(2));
    // The mutex and the flag are captured by reference, so both must outlive the pending wait.
    timer_.async_wait([this, &mutex, &settleOnly, releaseLocked = std::move(releaseLocked)](boost::system::error_code ec) {
        armed_ = false;
        if (ec) return;
        bool more = false;
        {
            std::lock_guard lock(mutex);
            if (settleOnly) return;
            more = releaseLocked();
        }
        // Arm locks the mutex itself, so the lock above must be gone by now, and with armed_ still
        // true it would return at once.
        if (more) Arm(mutex, settleOnly, releaseLocked);
    });
}

void ServerLoop::OnHostThread(const std::function<void()>& work) {
    if (!host_->running() || std::this_thread::get_id() == host_->thread_.get_id()) {
        work();
        return;
    }
    std::promise<void> done;
    boost::asio::post(io, [&] {
        work();
        done.set_value();
    });
    done.get_future().wait();
}

std::uint16_t ServerLoop::Start(const std::string& host, std::uint16_t port, const std::function<void()>& accept) {
    if (running()) return port_;
    if (stopped_) throw std::logic_error("devserver: a stopped " + name_ + " is not started again");
    boost::asio::ip::tcp::endpoint endpoint(boost::asio::ip::make_address(host), port);
    acceptor.open(endpoint.protocol());
    acceptor.set_option(boost::asio::socket_base::reuse_address(true));
    acceptor.bind(endpoint);
    acceptor.listen();
    port_ = acceptor.local_endpoint().port();
    if (host_) {
        listening_ = true;
        // The first accept starts on the host's thread, which owns the listener from now.
        OnHostThread(accept);
        return port_;
    }
    // Queued before the thread starts, because io.run() returns at once when it has no work.
    accept();
    thread_ = std::thread([this] { io.run(); });
    return port_;
}

bool ServerLoop::Stop(const std::function<void()>& shutdown) {
    if (!running()) return false;
    stopped_ = true;
    if (host_) {
        listening_ = false;
        OnHostThread([this, &shutdown] {
            boost::system::error_code ignored;
            acceptor.close(ignored);
            if (shutdown) shutdown();
        });
        return true;
    }
    boost::asio::post(io, [this, &shutdown] {
        boost::system::error_code ignored;
        acceptor.close(ignored);
        if (shutdown) shutdown();
        // Makes run() return even with operations pending, so the join below can finish.
        io.stop();
    });
    thread_.join();
    return true;
}

}  // namespace devserver
