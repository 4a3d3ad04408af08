#pragma once
// The novice tutorial's local server (GuideServerNew), above the request layer: while a
// tutorial runs it answers some commands on the device instead of the game server.
// Unprovided: no command is answered locally.

#include <cstdint>
#include <string_view>

namespace game {

class HTTPOperation;

class IGuideServer {
public:
    static constexpr std::string_view ServiceName = "IGuideServer";
    static IGuideServer& Null();
    virtual ~IGuideServer() = default;

    // Whether it answers the command now.
    virtual bool IsGuideRequest(std::int32_t cmd) = 0;
    // Its answer, stored as the operation's protobuf data (none: the request fails).
    virtual void GuideRespond(HTTPOperation& operation, std::int32_t cmd) = 0;
};

}  // namespace game
