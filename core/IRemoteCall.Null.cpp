/*
 * Fails remote calls at once: the request is dropped unread and the caller hears of it through the
 * reply callback.
 */
#include "core/IRemoteCall.h"

#include "core/ProcessState.h"
#include "core/Services.h"

namespace game {

namespace {
class NullRemoteCall final : public IRemoteCall {
public:
    engine::Routine SubmitProto(std::int32_t, std::shared_ptr<const google::protobuf::Message>,
                                ReplyCallback onReply) override {
        Services::LogMissing(ServiceName, "SubmitProto");
        // Null is the failure reply, given before the routine ends; an empty callback is skipped,
        // as calling it would throw.
        if (onReply) onReply(nullptr);
        co_return;
    }
};
}  // namespace

IRemoteCall& IRemoteCall::Null() {
    static NullRemoteCall null;
    [[maybe_unused]] static const bool joined = ProcessState::Join("IRemoteCall::Null", [] { null = {}; });
    return null;
}
ISLAND_SERVICE(IRemoteCall);

}  // namespace game
