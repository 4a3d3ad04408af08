#pragma once
// The app's Android activity as the client reaches it: named methods with text
// arguments, and messages back to named scene objects. AndroidActivityHeadless answers
// each method from its settings (the empty text when none is set), records every call
// and delivers scripted messages through the engine's message delivery. "OnExitGame"
// finishes the activity: the app quits as by the engine's quit.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class IAndroidActivity {
public:
    virtual ~IAndroidActivity() = default;
    // Calls a method of the activity; its answer as text ("true"/"false" for a bool).
    virtual std::string Call(std::string_view method, const std::vector<std::string>& args) = 0;
};

class AndroidActivityHeadless : public IAndroidActivity {
public:
    struct Call_ {
        std::string method;
        std::vector<std::string> args;
    };

    std::string Call(std::string_view method, const std::vector<std::string>& args) override;

    // What a method answers from now on.
    void SetAnswer(std::string method, std::string answer) { _answers[std::move(method)] = std::move(answer); }
    // After a call of the method the native side sends `argument` to `method` of the
    // scene object `objectName` (the way a native share reports back); none by default.
    void SetMessageAnswer(std::string method, std::string objectName, std::string objectMethod, std::string argument);
    void ClearMessageAnswer(std::string_view method);
    // A method that throws on the native side from now on.
    void SetThrows(std::string method) { _throws.push_back(std::move(method)); }
    const std::vector<Call_>& Calls() const { return _calls; }
    // The native side sends a message to a scene object; false when no active object of
    // that name takes it.
    static bool SendMessage(std::string_view objectName, std::string_view method, std::string_view argument);

    // The process's activity: a headless one until replaced.
    static IAndroidActivity& Current();
    static void SetCurrent(std::shared_ptr<IAndroidActivity> activity);

private:
    struct MessageAnswer {
        std::string objectName, objectMethod, argument;
    };
    std::map<std::string, std::string, std::less<>> _answers;
    // The image share reports back as the link share does; shared unless scripted.
    std::map<std::string, MessageAnswer, std::less<>> _messageAnswers{
        {"ShareImg", {"AndroidNative", "OnLaunchNativeShareComplete", "0"}}};
    std::vector<std::string> _throws;
    std::vector<Call_> _calls;
};

// Apple sign-in cannot run on this platform: every request is refused at once.
class AppleSignInHeadless {
public:
    struct Result {
        bool success = false;
        std::string errorCode;
    };
    // The native result as the iOS part sends it: a JSON object.
    static std::string SignIn();
    static int Requests();
    static void Reset();
};

// The app's store page: opening it is recorded, nothing else happens.
class StorePageHeadless {
public:
    static void Open(std::string_view address);
    static const std::vector<std::string>& Opened();
    static void Reset();
};

}  // namespace platform
