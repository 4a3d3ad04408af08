/*
 * Starts the Facebook SDK with repeated attempts, runs the callbacks that wait for it, and asks
 * for renewed data access when the token has expired. InitSdk queues callbacks and starts one
 * retry routine, and OnInitComplete marks the SDK ready and empties the queue.
 */
#include "client/FacebookUtil.h"

#include <algorithm>
#include <chrono>
#include <ctime>

#include "state/Global.h"
#include "core/CoroutineProxy.h"
#include "core/KTDebug.h"
#include "core/StringUtils.h"
#include "engine/Clock.h"
#include "platform/AndroidActivity.h"
#include "platform/FacebookSdk.h"
#include "core/ProcessState.h"

namespace game {

ISLAND_PROCESS_STATE("FacebookUtil", &FacebookUtil::Reset);

// The callback is queued before the state is examined, so it runs at once when the SDK is ready
// and otherwise waits. The second flag keeps later calls from starting another routine.
void FacebookUtil::InitSdk(SdkInitCallback initCallback) {
    if (initCallback) OnSdkInitedEvent.push_back(std::move(initCallback));
    if (s_sdkInited) {
        CallbackInitedEvent();
    } else if (!s_sdkInitAlreadyCall) {
        s_sdkInitAlreadyCall = true;
        CoroutineProxy::StartWithoutStop(InitRoutine());
    }
}

// From 1 s the waits grow to 1.5, 2.25 and 3.375 s and so on, up to 15 s.
float FacebookUtil::NextDelay(float delay) { return std::min(delay * 1.5f, 15.0f); }

engine::Routine FacebookUtil::InitRoutine() {
    float delay = 1;
    auto& sdk = platform::FacebookSdkHeadless::Current();
    for (;;) {
        if (sdk.IsInitialized()) co_return;
        sdk.Init(&FacebookUtil::OnInitComplete);
        // Init may finish within the call itself, and this test then saves the wait.
        if (sdk.IsInitialized()) co_return;
        co_await engine::Seconds{delay};
        delay = NextDelay(delay);
    }
}

void FacebookUtil::OnInitComplete() {
    platform::FacebookSdkHeadless::Current().ActivateApp();
    s_sdkInited = true;
    CallbackInitedEvent();
}

void FacebookUtil::CallbackInitedEvent() {
    if (OnSdkInitedEvent.empty()) return;
    // A callback may add another; those run at the next call.
    std::vector<SdkInitCallback> waiting = std::move(OnSdkInitedEvent);
    OnSdkInitedEvent.clear();
    for (auto& callback : waiting) callback();
}

void FacebookUtil::Log(const std::string& message) {
    KTDebug::LogInfo(LogTag, StringUtils::Format("[FacebookDelegate] {0}", message));
}

void FacebookUtil::CheckDataAccessExpiration() {
    auto& sdk = platform::FacebookSdkHeadless::Current();
    // Nothing is checked without a login type or a token.
    if (static_cast<int>(Global::loginType) == 0 || sdk.AccessToken().empty()) return;
    const std::int64_t expiry = sdk.AccessTokenExpiryMicros();
    const std::time_t seconds = static_cast<std::time_t>(expiry / 1'000'000);
    std::tm tm{};
    gmtime_r(&seconds, &tm);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d %H:%M:%S", &tm);
    KTDebug::LogInfo(LogTag, std::string("AccessToken Check:ExpirationTime=") + text);
    // Both times are in microseconds, and a token expiring at this very moment still counts as
    // valid.
    if (engine::Clock::Current().UtcNowMicros() <= expiry) return;
    KTDebug::LogInfo(LogTag, "AccessToken Check: Expired! try reauthorizeDataAccess");
    try {
        platform::AndroidActivityHeadless::Current().Call("reauthorizeFacebookDataAccess", {});
    } catch (const std::exception& e) {
        KTDebug::LogError(LogTag, std::string("reauthorizeFacebookDataAccess Error:") + e.what());
    }
}

// Callbacks still waiting are dropped without being run.
void FacebookUtil::Reset() {
    s_sdkInitAlreadyCall = false;
    s_sdkInited = false;
    OnSdkInitedEvent.clear();
}

}  // namespace game
