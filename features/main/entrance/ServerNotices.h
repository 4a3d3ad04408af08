#pragma once
// The server's notices on the push channel: "ServerMsg" (a dialog, the addiction notice,
// a banner text or a structured broadcast filled from its language template) and
// "ReLogin" (a dialog whose confirm logs out). Registered from creation to destruction.
// The wish tree's, hammy party's and treasure hunt's broadcasts (ids 2001, 2002, 4000)
// go to their features through `IEventBroadcasts`; a request for the client log goes to
// `IClientLogUpload`.

#include <string>
#include <string_view>

#include "core/ComponentSingleton.h"
#include "core/JsonUtils.h"
#include "engine/Routine.h"

namespace game {

// The timed events that take broadcasts of their own.
class IEventBroadcasts {
public:
    static constexpr std::string_view ServiceName = "IEventBroadcasts";
    static IEventBroadcasts& Null();
    virtual ~IEventBroadcasts() = default;

    // id 2001 (wish tree), 2002 (hammy party) or 4000 (treasure hunt), with the
    // broadcast's "param" object (null when absent).
    virtual void HandleBroadcastMsg(std::int32_t id, const Json& param) = 0;
};

// The client's general logic, which uploads the collected client log when the server
// asks for it ("ServerMsg" of type "uploadLog").
class IClientLogUpload {
public:
    static constexpr std::string_view ServiceName = "IClientLogUpload";
    static IClientLogUpload& Null();
    virtual ~IClientLogUpload() = default;

    // Unless forced, nothing within the configured gap of the last upload.
    virtual engine::Routine UploadClientLog(bool forceExecute) = 0;
};

class ServerNotices : public ComponentSingleton<ServerNotices> {
public:
    static constexpr const char* LogTag = "WebSocketClient";

    void OnAwake() override;

    static void OnGetServerMsg(const Json& frame);
    static void OnGetBroadcastServerMsg(const Json* messageJson);
    // The template of "ServerMsg.StructuredMsg.<id>" with each member of `param` in place
    // of its "{name}"; empty when there is no template.
    static std::string HandleNormalBroadcastServerMsg(std::int32_t id, const Json* param);
    static void OnReLogin(const Json& frame);
};

}  // namespace game
