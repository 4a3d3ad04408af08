/*
 * Sends a share to the native Messenger code and reports its outcome to the caller exactly once.
 * The share call stores the callback and starts a timer on a lasting receiver object, then calls
 * the native method. Either the native answer or the timer reaches OnShareResult, and the first to
 * arrive wins.
 */
#include "features/social/FacebookMessengerUtils.h"

#include "core/KTDebug.h"
#include "engine/GameObject.h"
#include "platform/AndroidActivity.h"

namespace game {

bool FacebookMessengerReceiver::OnMessage(std::string_view method, std::string_view argument) {
    // False tells the sender that this receiver does not know the method.
    if (method != "OnShareResult") return false;
    OnShareResult(std::string(argument));
    return true;
}

void FacebookMessengerReceiver::OnShareResult(const std::string& result) {
    KTDebug::LogInfo("FacebookMessengerReceiver", "FacebookMessengerReceiver.OnShareResult:" + result);
    // Later answers to the same share are logged and dropped.
    if (_hasCallback) return;
    _hasCallback = true;
    // 0 means that no timer is waiting. Otherwise the native answer came first and the timer must
    // not fire any more.
    if (_rememberedTimer != 0) {
        _autoFakeCallbackCoroutine.Stop();
        _autoFakeCallbackCoroutine = {};
        _rememberedTimer = 0;
    }
    if (ShareCallback) {
        // The callback is taken out of the member before it runs, so it can start a new share
        // without its own callback being cleared afterwards.
        auto callback = std::move(ShareCallback);
        ShareCallback = nullptr;
        callback(result == "true", result);
    }
}

void FacebookMessengerReceiver::StartAutoFakeCallback() {
    // Reopens the receiver for an answer; without this a second share would never be reported.
    _hasCallback = false;
    const std::uint64_t timer = ++_timerCount;
    _rememberedTimer = timer;
    _autoFakeCallbackCoroutine = StartRoutine(AutoFakeCallback(timer));
}

engine::Routine FacebookMessengerReceiver::AutoFakeCallback(std::uint64_t timer) {
    co_await engine::Seconds{AutoFakeCallbackSeconds};
    // A timer must not stop itself while it runs: it forgets itself first. An older
    // timer still stops the newer one, as the first answer wins.
    if (_rememberedTimer == timer) {
        _rememberedTimer = 0;
        _autoFakeCallbackCoroutine = {};
    }
    // Kept as designed: a share the native side never answers counts as done.
    OnShareResult("true");
}

void FacebookMessengerUtils::Initialize() {
    // One receiver is enough, so repeated calls do nothing while it exists.
    if (s_receiver) return;
    auto* go = engine::GameObject::Create(ReceiverName);
    // The answer may come after a scene change, so the receiver must outlive the scene.
    engine::DontDestroyOnLoad(go);
    s_receiver = go->AddComponent<FacebookMessengerReceiver>();
}

void FacebookMessengerUtils::ShareToMessengerNormal(FacebookMessengerReceiver::ShareCallbackType onComplete,
                                                    const std::string& mainTitle, const std::string& subTitle,
                                                    const std::string& /*imageUrl*/, const std::string& /*buttonText*/,
                                                    const std::string& buttonActionUrl) {
    if (!s_receiver) Initialize();
    if (auto* receiver = s_receiver.get()) {
        // Callback and timer are set before the native call, so an answer that comes during the
        // call already finds them.
        receiver->ShareCallback = std::move(onComplete);
        receiver->StartAutoFakeCallback();
    }
    try {
        platform::AndroidActivityHeadless::Current().Call(NativeMethod,
                                                          {mainTitle, subTitle, buttonActionUrl, NativeShareCode});
    } catch (const std::exception& error) {
        // The timer still completes the share.
        KTDebug::LogError("FacebookMessengerUtils", error.what());
    }
}

void FacebookMessengerUtils::TestShareToMessenger(FacebookMessengerReceiver::ShareCallbackType onComplete) {
    ShareToMessengerNormal(std::move(onComplete), "Island test share", "A short announcement", "", "Play",
                           "https://play.example/store/island");
}

}  // namespace game
