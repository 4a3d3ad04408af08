/*
 * Subscribes to the push SDK once its dependency check succeeds, then passes each non-empty token
 * to the attribution SDK and starts a coroutine that reports it to the server. The coroutine is
 * static and holds its own token, so it needs nothing from the helper once started.
 */
#include "core/FireBaseMessageHelper.h"

#include <algorithm>
#include <functional>
#include <utility>

#include "core/ISessionState.h"
#include "core/Services.h"
#include "core/CoroutineProxy.h"
#include "core/CustomExtensions.h"
#include "core/IRemoteCall.h"
#include "core/KTDebug.h"
#include "core/Listen.h"
#include "core/UserData.h"
#include "core/Yielders.h"
#include "interface.pb.h"
#include "platform/IAttribution.h"
#include "platform/IPushMessaging.h"

namespace game {

namespace {

constexpr std::string_view kTokenMask = "******";

}  // namespace

void FireBaseMessageHelper::InitializeService() {
    // Without this check a second call would run OnInit again and start another dependency check.
    if (HasInstance()) return;
    Instance().OnInit();
}

FireBaseMessageHelper::FireBaseMessageHelper() = default;

void FireBaseMessageHelper::OnInit() {
    DebugLog("[fcm]: OnInit");
    platform::IPushMessaging::Instance()->CheckAndFixDependenciesAsync([this, alive = std::weak_ptr<bool>(alive_)](
                                                                           platform::DependencyStatus status) {
        // Must come before any use of `this`, which may dangle by the time the answer arrives; the
        // weak pointer expires with the helper.
        if (alive.expired()) return;
        if (status != platform::DependencyStatus::Available) {
            DebugLog(std::string("Could not resolve all Firebase dependencies: ") + platform::ToString(status),
                     engine::LogType::Error);
            return;
        }
        DebugLog("[fcm]: dependencies available, push registration starts");
        // Drops handlers of an earlier OnInit, so that one token is not handled twice.
        RemoveListener();
        auto messaging = platform::IPushMessaging::Instance();
        messaging->SetTokenRegistrationOnInitEnabled(true);
        Listen(messaging->TokenReceived, {this, &FireBaseMessageHelper::OnTokenReceived}, _handlers);
        Listen(messaging->MessageReceived, {this, &FireBaseMessageHelper::OnMessageReceived}, _handlers);
    });
}

void FireBaseMessageHelper::OnTokenReceived(const std::string& token) {
    DebugLog(std::string("Received Registration Token: ") + std::string(kTokenMask));
    if (token.empty()) return;
    platform::IAttribution::Instance()->SetDeviceToken(token);
    CoroutineProxy::Start(Report(token));
}

void FireBaseMessageHelper::OnMessageReceived(const platform::PushMessage&) { DebugLog("[fcm]:OnMessageReceived"); }

void FireBaseMessageHelper::RemoveListener() { _handlers.Clear(); }

void FireBaseMessageHelper::DebugLog(std::string_view str, engine::LogType kind) {
    switch (kind) {
        case engine::LogType::Warning: KTDebug::LogWarning(LogTag, str); break;
        case engine::LogType::Error: KTDebug::LogError(LogTag, str); break;
        default: KTDebug::LogInfo(LogTag, str, false); break;
    }
}

// Takes the token by value because the caller's reference may be gone after the first suspension.
// The login wait has no time limit and checks once a frame.
engine::Routine FireBaseMessageHelper::Report(std::string token) {
    // A token that arrives before login is reported after it.
    for (;;) {
        const auto user = Services::Get<ISessionState>().userData();
        if (user && user->uid >= 1) break;
        co_await engine::NextFrame{};
    }
    auto request = std::make_shared<pb::ReportTokenReq>();
    request->set_token(token);
    float delay = FirstDelaySeconds;
    for (int attempt = 0;;) {
        // Shared with the reply callback, so a late reply still writes to live memory. A new flag
        // for each attempt keeps an old reply from marking a later send as done; no reply, or one
        // of another type, leaves it false and counts as a failure.
        auto ok = std::make_shared<bool>(false);
        std::function<void(const google::protobuf::Message*)> onReply = [ok](const google::protobuf::Message* reply) {
            const auto* rsp = dynamic_cast<const pb::ReportTokenRsp*>(reply);
            *ok = rsp && rsp->has_head() && CustomExtensions::IsOKRet(&rsp->head());
        };
        engine::Routine call = Services::Get<IRemoteCall>().SubmitProto(ReportTokenCmd, request, std::move(onReply));
        co_await std::move(call);
        if (*ok) co_return;
        co_await Yielders::GetWaitForSeconds(delay);
        // Failed sends are followed by waits of 2, 3, 4.5, 6.75 and 10.125 seconds, so five
        // attempts stay below the 30-second cap.
        delay = std::min(delay * 1.5f, MaxDelaySeconds);
        if (++attempt >= AttemptLimit) co_return;
    }
}

}  // namespace game
