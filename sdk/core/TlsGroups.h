#pragma once

namespace pivotra {

// The TLS key exchanges every client of the game offers, fastest first: a handshake
// computes the first one the server takes, and a machine's OpenSSL configuration may put
// a slow one first (a P-384 exchange costs several times an X25519 one).
inline constexpr const char* kTlsGroups = "X25519:P-256:P-384";

}  // namespace pivotra
