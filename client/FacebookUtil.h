#pragma once
// Starts the social network's SDK once per run, asking again with a growing delay until
// it reports itself initialised, and tells every waiting party when it is ready.
// Engine thread only.

#include <functional>
#include <vector>

#include "engine/Routine.h"

namespace game {

class FacebookUtil {
public:
    static constexpr const char* LogTag = "FacebookUtil";
    using SdkInitCallback = std::function<void()>;

    // Adds the callback (when given); runs the waiting ones when the SDK is ready, else
    // starts the initialisation routine once, on the persistent routine host.
    static void InitSdk(SdkInitCallback initCallback);
    // The SDK's completion callback.
    static void OnInitComplete();
    static void CallbackInitedEvent();
    static void Log(const std::string& message);
    // Asks the activity to reauthorise an expired token of a social login.
    static void CheckDataAccessExpiration();

    static bool IsSdkInited() { return s_sdkInited; }
    static bool IsInitCalled() { return s_sdkInitAlreadyCall; }
    static void Reset();

    // The delay after each initialisation request: 1 s, then 1.5 times, at most 15 s.
    static float NextDelay(float delay);

private:
    static engine::Routine InitRoutine();

    static inline bool s_sdkInitAlreadyCall = false;
    static inline bool s_sdkInited = false;
    static inline std::vector<SdkInitCallback> OnSdkInitedEvent;
};

}  // namespace game
