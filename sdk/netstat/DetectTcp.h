#pragma once
// The TCP exchange of a detection probe, blocking on the calling pool thread. Every
// step is bounded: a connect, write or read that takes longer than the limit fails.

#include <cstdint>
#include <string>
#include <vector>

namespace pivotra {

class DetectTcp {
public:
    // Connects to the address and port, writes `send` (when any) and reads exactly
    // expect.size() bytes back into the result (when any). Throws std::runtime_error
    // or std::system_error when a step fails, runs out of time, or the peer closes
    // before every expected byte arrived.
    static std::vector<std::uint8_t> Exchange(const std::string& address, std::uint16_t port,
                                              const std::vector<std::uint8_t>& send, std::size_t expect,
                                              std::int64_t limitMs);
};

}  // namespace pivotra
