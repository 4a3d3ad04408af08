/*
 * Connects two core interfaces to the request layer: CDN downloads go to DownloadHelper and remote
 * calls to HTTP. The two Provide functions register these adapters under one shared owner, and
 * leave a service that already has a provider as it is.
 */
#include "net/NetProviders.h"

#include <memory>
#include <utility>

#include "core/ICdnDownloader.h"
#include "core/IRemoteCall.h"
#include "core/Services.h"
#include "net/DownloadHelper.h"
#include "net/HTTP.h"

namespace game {

namespace {

class DownloadHelperCdn final : public ICdnDownloader {
public:
    engine::Routine DownloadData(std::string url, DoneCallback onDone, int timeoutSeconds) override {
        return DownloadHelper::Instance().DownloadData(std::move(url), std::move(onDone), timeoutSeconds);
    }
    void DropCachedCopy(std::string_view url) override { DownloadHelper::DropCachedCopy(url); }
};

class HttpRemoteCall final : public IRemoteCall {
public:
    // The reply callback runs exactly once, with null when the request layer never answered.
    engine::Routine SubmitProto(std::int32_t cmd, std::shared_ptr<const google::protobuf::Message> request,
                                ReplyCallback onReply) override {
        // Shared by the callback and this coroutine, so the flag stays valid for whichever of them
        // finishes last.
        auto answered = std::make_shared<bool>(false);
        HTTPCallback callback = [answered, onReply](const std::shared_ptr<Json>&,
                                                    const std::shared_ptr<google::protobuf::Message>& reply) {
            *answered = true;
            if (onReply) onReply(reply.get());
        };
        // A background call: failures are retried by the caller, never shown to the player.
        engine::Routine call = HTTP::SubmitProtoInCoroutine(cmd, *request, std::move(callback), false);
        // The request is dereferenced above, so it must not be null; the coroutine's own shared
        // pointer keeps it alive across this wait.
        co_await std::move(call);
        if (!*answered && onReply) onReply(nullptr);
    }
};

template <class I, class Impl>
void ProvideOnce() {
    if (Services::Has<I>()) return;
    Services::Provide<I>(std::make_shared<Impl>(), NetProvidersOwner());
}

}  // namespace

Owner NetProvidersOwner() {
    // Only the address matters: it is the same on each call and differs from that of other
    // objects, so it serves as the owner's identity.
    static const char owner = 0;
    return &owner;
}

void ProvideCdnDownloader() { ProvideOnce<ICdnDownloader, DownloadHelperCdn>(); }
void ProvideRemoteCall() { ProvideOnce<IRemoteCall, HttpRemoteCall>(); }

}  // namespace game
