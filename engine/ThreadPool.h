#pragma once
// Worker threads for work that must not block the engine thread (file I/O, decoding,
// hashing). Results go back to the engine thread through MainThreadQueue.

#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>

namespace engine {

class ThreadPool {
public:
    // threads == 0 picks the machine's processor count, at least 2 and at most 4.
    explicit ThreadPool(std::size_t threads = 0);
    ~ThreadPool();  // Stop, then Join
    ThreadPool(const ThreadPool&) = delete;
    ThreadPool& operator=(const ThreadPool&) = delete;

    // Runs `task` on a worker. A task's exception is logged and ends only that task.
    // After Stop or Join nothing more is accepted: returns false and drops the task.
    bool Post(std::function<void()> task);

    // Waits until every accepted task (and any task those post) has run, then ends
    // the workers.
    void Join();
    // Drops the tasks not started yet; running tasks finish (Join waits for them).
    void Stop();

    std::size_t threadCount() const { return threads_; }

    // The process-wide pool.
    static ThreadPool& Default();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::size_t threads_;
    std::atomic<bool> closed_{false};
};

}  // namespace engine
