#pragma once
// The request layer's own settings: the body encryption switch and the login key (the
// one copy: the update check's reply sets the switch here), the trusted certificate
// authorities and the short-connection counter. What it reads above itself (the player
// record, addresses, texts, tips, the tutorial's local server) comes through services.
// Engine thread only.

#include <cstdint>
#include <string>
#include <string_view>

namespace game {

struct NetSettings {
    // Body encryption switch (Global.IsEnableSymCrypt); the update check's reply sets it.
    static inline bool IsEnableSymCrypt = true;
    static inline std::string SymVersion = "2.0";
    // The login key agreed with the game server (Global.SymKey); its default comes from
    // the build configuration. Never logged.
    static std::string SymKey;
    // PEM file of the certificate authorities trusted for TLS; empty: the system's.
    static inline std::string CaInfo;

    // Short-connection ids for the network statistics; the first read gives 1.
    static std::int32_t NetConnectionID();

    // Everything back to its first value, SymKey to the build's (tests).
    static void Reset();
    static std::string_view BuildSymKey();
};

}  // namespace game
