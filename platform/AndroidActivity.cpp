#include "platform/AndroidActivity.h"

#include <algorithm>
#include <stdexcept>

#include "engine/Application.h"
#include "engine/Engine.h"
#include "platform/StoreBillingHeadless.h"

namespace platform {

namespace {
// Built on first use, so it also works during another file's static initialisation. The reference
// lets SetCurrent replace what it holds.
std::shared_ptr<IAndroidActivity>& Slot() {
    static std::shared_ptr<IAndroidActivity> activity;
    return activity;
}
int& AppleRequests() {
    static int count = 0;
    return count;
}
std::vector<std::string>& StoreOpened() {
    static std::vector<std::string> opened;
    return opened;
}
}  // namespace

std::string AndroidActivityHeadless::Call(std::string_view method, const std::vector<std::string>& args) {
    // Recorded before anything can throw or return early, so Calls() also shows failed calls and
    // those billing answers.
    _calls.push_back({std::string(method), args});
    if (std::find(_throws.begin(), _throws.end(), method) != _throws.end())
        throw std::runtime_error("native exception in " + std::string(method));
    // A method that billing handles returns here, so a set answer or scripted message for it has
    // no effect while a billing object is current.
    if (StoreBillingHeadless* billing = StoreBillingHeadless::Current(); billing && StoreBillingHeadless::Handles(method))
        return billing->Call(method, args);
    // The activity finishes on the game's exit, which ends the app as the engine's quit.
    if (method == "OnExitGame") engine::Application::Quit(0);
    auto it = _answers.find(method);
    // Copied before the message goes out: its receiver may set a new answer, and this call still
    // returns the old one.
    std::string answer = it == _answers.end() ? std::string() : it->second;
    if (auto message = _messageAnswers.find(method); message != _messageAnswers.end()) {
        // Also a copy, because the receiver may clear or replace this entry while SendMessage
        // still views its strings.
        const MessageAnswer reply = message->second;
        SendMessage(reply.objectName, reply.objectMethod, reply.argument);
    }
    return answer;
}

void AndroidActivityHeadless::SetMessageAnswer(std::string method, std::string objectName, std::string objectMethod,
                                               std::string argument) {
    _messageAnswers[std::move(method)] = {std::move(objectName), std::move(objectMethod), std::move(argument)};
}

void AndroidActivityHeadless::ClearMessageAnswer(std::string_view method) {
    // The lookup takes a string_view through the map's transparent comparison; a method without an
    // entry is left alone.
    if (auto it = _messageAnswers.find(method); it != _messageAnswers.end()) _messageAnswers.erase(it);
}

bool AndroidActivityHeadless::SendMessage(std::string_view objectName, std::string_view method,
                                          std::string_view argument) {
    engine::Engine* engine = engine::Engine::Current();
    // Without a running engine the message is dropped and the result is false.
    return engine && engine->SendMessageTo(objectName, method, argument);
}

IAndroidActivity& AndroidActivityHeadless::Current() {
    if (!Slot()) Slot() = std::make_shared<AndroidActivityHeadless>();
    return *Slot();
}

// Null empties the slot, and the next Current() creates a fresh headless activity with no recorded
// calls. References from an earlier Current() may dangle after a replacement.
void AndroidActivityHeadless::SetCurrent(std::shared_ptr<IAndroidActivity> activity) { Slot() = std::move(activity); }

std::string AppleSignInHeadless::SignIn() {
    ++AppleRequests();
    return R"({"success":false,"errorCode":"unsupported"})";
}
int AppleSignInHeadless::Requests() { return AppleRequests(); }
void AppleSignInHeadless::Reset() { AppleRequests() = 0; }

void StorePageHeadless::Open(std::string_view address) { StoreOpened().emplace_back(address); }
// Refers to the live list: later Open() calls show up in it and Reset() empties it.
const std::vector<std::string>& StorePageHeadless::Opened() { return StoreOpened(); }
void StorePageHeadless::Reset() { StoreOpened().clear(); }

}  // namespace platform
