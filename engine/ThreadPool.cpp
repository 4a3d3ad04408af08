#include "engine/ThreadPool.h"

#include <algorithm>
#include <exception>
#include <thread>

#include <boost/asio/post.hpp>
#include <boost/asio/thread_pool.hpp>

#include "engine/Console.h"

namespace engine {

struct ThreadPool::Impl {
    explicit Impl(std::size_t threads) : pool(threads) {}
    boost::asio::thread_pool pool;
};

namespace {
constexpr std::size_t kMaxDefaultThreads = 4;

std::size_t PickThreads(std::size_t requested) {
    if (requested > 0) return requested;
    // The pool's work is short file, hashing and lookup jobs that a few workers keep up
    // with; each further idle worker still costs a stack and its own malloc arena.
    return std::clamp<std::size_t>(std::thread::hardware_concurrency(), 2, kMaxDefaultThreads);
}
}  // namespace

ThreadPool::ThreadPool(std::size_t threads)
    : impl_(std::make_unique<Impl>(PickThreads(threads))), threads_(PickThreads(threads)) {}

ThreadPool::~ThreadPool() {
    Stop();
    Join();
}

bool ThreadPool::Post(std::function<void()> task) {
    if (!task || closed_.load()) return false;
    boost::asio::post(impl_->pool, [task = std::move(task)] {
        try {
            task();
        } catch (const std::exception& e) {
            Console::LogException(e);
        } catch (...) {
            Console::Write(LogType::Exception, "unknown exception in a pool task");
        }
    });
    return true;
}

void ThreadPool::Join() {
    // Tasks may still post follow-up tasks while the pool winds down; those run too.
    impl_->pool.join();
    closed_.store(true);
}

void ThreadPool::Stop() {
    closed_.store(true);
    impl_->pool.stop();
}

ThreadPool& ThreadPool::Default() {
    static ThreadPool pool;
    return pool;
}

}  // namespace engine
