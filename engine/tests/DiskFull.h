#pragma once
// A disk that fills up, for tests of files kept between runs: while one lives, the
// process may write no file past `bytes` (a write beyond fails as on a full disk).

#include <sys/resource.h>

#include <csignal>
#include <cstddef>

namespace engine::test {

class DiskFull {
public:
    explicit DiskFull(std::size_t bytes) {
        getrlimit(RLIMIT_FSIZE, &old_);
        previous_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = old_;
        small.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &small);
    }
    ~DiskFull() {
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, previous_);
    }
    DiskFull(const DiskFull&) = delete;
    DiskFull& operator=(const DiskFull&) = delete;

private:
    rlimit old_{};
    void (*previous_)(int) = nullptr;
};

}  // namespace engine::test
