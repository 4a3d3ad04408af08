#pragma once
// Shares to Messenger through the Android activity. The native side may answer later on
// the scene object "_FacebookMessengerMessageReceiver" (method OnShareResult, "true" for
// a completed share), or never: so a timer completes every share as a success after
// 3 seconds unless an answer came first. One share is pending at a time.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "core/ProcessState.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace game {

class FacebookMessengerReceiver : public engine::Component {
public:
    using ShareCallbackType = std::function<void(bool isSucc, const std::string& info)>;
    static constexpr float AutoFakeCallbackSeconds = 3;

    bool _hasCallback = false;
    engine::RoutineHandle _autoFakeCallbackCoroutine;
    ShareCallbackType ShareCallback;

    // The first answer wins; later ones are only logged.
    void OnShareResult(const std::string& result);
    // Marks the pending share unanswered and starts its timer; a timer of an earlier
    // share still running is left to run.
    void StartAutoFakeCallback();

    bool OnMessage(std::string_view method, std::string_view argument) override;

private:
    engine::Routine AutoFakeCallback(std::uint64_t timer);
    std::uint64_t _timerCount = 0;
    std::uint64_t _rememberedTimer = 0;
};

class FacebookMessengerUtils {
public:
    static constexpr const char* ReceiverName = "_FacebookMessengerMessageReceiver";
    static constexpr const char* NativeMethod = "ShareToMessengerNative";
    // The native method's fixed last argument.
    static constexpr const char* NativeShareCode = "208";

    static void Initialize();
    // onComplete(isSucc, info) runs at most once. The picture and the button text are not
    // passed to the native side.
    static void ShareToMessengerNormal(FacebookMessengerReceiver::ShareCallbackType onComplete,
                                       const std::string& mainTitle, const std::string& subTitle,
                                       const std::string& imageUrl, const std::string& buttonText,
                                       const std::string& buttonActionUrl);
    static void TestShareToMessenger(FacebookMessengerReceiver::ShareCallbackType onComplete);
    static FacebookMessengerReceiver* Receiver() { return s_receiver.get(); }

private:
    static inline engine::Ref<FacebookMessengerReceiver> s_receiver;
    static inline const bool s_joined =
        ProcessState::Join("FacebookMessengerUtils.receiver", [] { s_receiver = nullptr; });
};

}  // namespace game
