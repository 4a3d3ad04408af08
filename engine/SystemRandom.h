#pragma once
// Random bytes from the operating system, for what must differ per device or per run
// (device identifiers, probe names). engine::Random stays the seedable source for the
// game's own draws.

#include <cstddef>
#include <cstdint>
#include <string>

namespace engine {

class SystemRandom {
public:
    // n bytes; throws std::system_error when the system cannot give them.
    static std::string Bytes(std::size_t n);
    // A uniform 64-bit number.
    static std::uint64_t Next64();
};

}  // namespace engine
