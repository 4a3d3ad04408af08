#include "engine/SavedFile.h"

#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <system_error>
#include <thread>

#include "engine/Console.h"
#include "engine/MainThreadQueue.h"
#include "engine/SystemRandom.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

struct Fd {
    int fd = -1;
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
};

[[noreturn]] void Throw(int code, const std::string& what, const fs::path& path) {
    throw std::system_error(code, std::generic_category(), what + " " + path.string());
}

}  // namespace

void SavedFile::ReplaceOrThrow(const fs::path& path, std::string_view contents) {
    if (path.has_parent_path()) fs::create_directories(path.parent_path());
    fs::path temporary = path;
    temporary += ".tmp-" + std::to_string(SystemRandom::Next64() % 1000000000);
    try {
        Fd file{::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600)};
        if (file.fd < 0) Throw(errno, "cannot create", temporary);
        std::size_t written = 0;
        while (written < contents.size()) {
            const ssize_t n = ::write(file.fd, contents.data() + written, contents.size() - written);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) Throw(n < 0 ? errno : ENOSPC, "cannot write", temporary);
            written += static_cast<std::size_t>(n);
        }
        // On the disk before the name points at it: a crash after the rename must not
        // leave an empty file under the old name.
        if (::fsync(file.fd) != 0) Throw(errno, "cannot write", temporary);
        const int fd = file.fd;
        file.fd = -1;
        if (::close(fd) != 0) Throw(errno, "cannot write", temporary);
        if (::rename(temporary.c_str(), path.c_str()) != 0) Throw(errno, "cannot replace", path);
    } catch (...) {
        std::error_code ec;
        fs::remove(temporary, ec);
        throw;
    }
}

namespace {

// The writes handed over by ReplaceInBackground and InBackground, run one after another
// by a thread started on first use. At exit it runs what is queued before it ends.
class BackgroundWriter {
public:
    ~BackgroundWriter() {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        wake_.notify_all();
        if (thread_.joinable()) thread_.join();
    }

    void Queue(std::function<void()> job) {
        {
            std::lock_guard lock(mutex_);
            if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
            jobs_.push_back(std::move(job));
            ++unfinished_;
        }
        wake_.notify_all();
    }

    void Wait() {
        if (unfinished_.load(std::memory_order_acquire) == 0) return;
        std::unique_lock lock(mutex_);
        done_.wait(lock, [this] { return unfinished_.load(std::memory_order_relaxed) == 0; });
    }

private:
    void Run() {
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return stop_ || !jobs_.empty(); });
            if (jobs_.empty()) return;
            std::function<void()> job = std::move(jobs_.front());
            jobs_.pop_front();
            lock.unlock();
            job();
            job = nullptr;  // what it holds goes before the waiters are told
            lock.lock();
            --unfinished_;
            done_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_, done_;
    std::deque<std::function<void()>> jobs_;
    std::atomic<std::size_t> unfinished_{0};  // queued or running
    bool stop_ = false;
    std::thread thread_;
};

// The process's writer. A forked child has none of its parent's threads, and the writes
// queued when it forked (with the writer's lock and signals in whatever state the
// parent's threads left them) are the parent's: the child starts a writer of its own and
// leaves the parent's copy untouched.
struct Writers {
    BackgroundWriter* current = new BackgroundWriter;
    Writers() {
        ::pthread_atfork(nullptr, nullptr, [] { TheWriters().current = new BackgroundWriter; });
    }
    ~Writers() { delete current; }  // at exit: what is queued is written first
    static Writers& TheWriters() {
        static Writers writers;
        return writers;
    }
};

BackgroundWriter& TheBackgroundWriter() { return *Writers::TheWriters().current; }

void WriteInBackground(const fs::path& path, const std::string& contents, const SavedFile::Failed& onFailed) {
    std::string error;
    if (SavedFile::Replace(path, contents, &error)) return;
    std::error_code ignored;
    fs::remove(path, ignored);
    if (onFailed)
        MainThreadQueue::Main().Enqueue([onFailed, error] { onFailed(error); });
    else
        Console::LogError("cannot save " + path.string() + ": " + error);
}

}  // namespace

void SavedFile::ReplaceInBackground(fs::path path, std::string contents, Failed onFailed) {
    TheBackgroundWriter().Queue([path = std::move(path), contents = std::move(contents),
                                 onFailed = std::move(onFailed)] { WriteInBackground(path, contents, onFailed); });
}

void SavedFile::InBackground(std::function<void()> write) { TheBackgroundWriter().Queue(std::move(write)); }

void SavedFile::WaitForBackgroundWrites() { TheBackgroundWriter().Wait(); }

bool SavedFile::Replace(const fs::path& path, std::string_view contents, std::string* error) {
    try {
        ReplaceOrThrow(path, contents);
        return true;
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return false;
    }
}

fs::path SavedFile::AsideName(const fs::path& path) {
    fs::path aside = path;
    aside += ".corrupt";
    std::error_code ec;
    for (int n = 2; fs::exists(aside, ec) && n < 1000; ++n) {
        aside = path;
        aside += ".corrupt." + std::to_string(n);
    }
    return aside;
}

fs::path SavedFile::SetAside(const fs::path& path, std::string_view why) {
    const fs::path aside = AsideName(path);
    std::error_code ec;
    fs::rename(path, aside, ec);
    if (ec) {
        Console::LogError("cannot read " + path.string() + " (" + std::string(why) + ") nor move it aside: " +
                          ec.message());
        return {};
    }
    Console::LogError("cannot read " + path.string() + " (" + std::string(why) + "): set aside as " +
                      aside.filename().string() + ", starting without it");
    return aside;
}

}  // namespace engine
