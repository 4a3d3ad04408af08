#pragma once
// The request layer's remote call (HTTP.SubmitProto), which lives above core: what the
// push-token report sends through. Unprovided: every call fails at once.

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "engine/Routine.h"

namespace google::protobuf {
class Message;
}

namespace game {

class IRemoteCall {
public:
    static constexpr std::string_view ServiceName = "IRemoteCall";
    static IRemoteCall& Null();
    virtual ~IRemoteCall() = default;

    using ReplyCallback = std::function<void(const google::protobuf::Message* reply)>;
    // Sends `request` as command `cmd` in the background (failures are never shown to
    // the player) and calls `onReply` once with the decoded reply, null when the call
    // failed, before the returned routine ends.
    virtual engine::Routine SubmitProto(std::int32_t cmd, std::shared_ptr<const google::protobuf::Message> request,
                                        ReplyCallback onReply) = 0;
};

}  // namespace game
