#pragma once
// What the request layer reads of the game state and of subsystems above core, in one
// place that the game's start-up fills (the rest of the request context, the player
// record, addresses, texts and tips, comes through core's CoreContext): the body
// encryption switches and the login key, the trusted certificate authorities, and the
// services of subsystems above this one. Engine thread only.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace game {

class HTTPOperation;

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

// Services of subsystems not reachable from here. An unset one is skipped.
struct NetServices {
    // Language.ContainsKey: whether the current language has a text under the key.
    static inline std::function<bool(std::string_view key)> LanguageContainsKey;
    // The novice tutorial's local server (GuideServerNew): whether it answers a command
    // now, and its answer, stored as the operation's protobuf data.
    static inline std::function<bool(std::int32_t cmd)> IsGuideRequest;
    static inline std::function<void(HTTPOperation& operation, std::int32_t cmd)> GuideRespond;

    static void Reset();
};

}  // namespace game
