/*
 * Draws random bytes from the kernel through getrandom and shapes them into a string or a 64-bit
 * number, keeping no state between calls.
 */
#include "engine/SystemRandom.h"

#include <sys/random.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace engine {

std::string SystemRandom::Bytes(std::size_t n) {
    std::string out(n, '\0');
    std::size_t filled = 0;
    while (filled < n) {
        // A call may give fewer bytes than asked, or be interrupted by a signal (EINTR), so the
        // loop continues at `filled` until n are there.
        const ssize_t got = getrandom(out.data() + filled, n - filled, 0);
        if (got < 0) {
            if (errno == EINTR) continue;
            throw std::system_error(errno, std::generic_category(), "getrandom");
        }
        filled += static_cast<std::size_t>(got);
    }
    return out;
}

std::uint64_t SystemRandom::Next64() {
    const std::string bytes = Bytes(sizeof(std::uint64_t));
    std::uint64_t value = 0;
    std::memcpy(&value, bytes.data(), sizeof value);
    return value;
}

}  // namespace engine
