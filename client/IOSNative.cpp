/*
 * Handles what the native iOS side sends: messages by method name, the Apple sign-in record, and
 * the owner's name hidden in a device name. OnMessage passes links on as events and gives sign-in
 * text to SignInResult::Parse, which turns bad input into a failed result with a message. The
 * device name and model are static and shared, and Awake clears them off iOS.
 */
#include "client/IOSNative.h"

#include <re2/re2.h>

#include <nlohmann/json.hpp>

#include "core/EventCenter.h"
#include "core/KTDebug.h"
#include "core/Language.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/JsonParse.h"
#include "core/ProcessState.h"

namespace game {

// Both strings are static and outlive any component, so they need a reset of their own.
ISLAND_PROCESS_STATE("IOSNative", [] {
    IOSNative::deviceName.clear();
    IOSNative::deviceModel.clear();
});

namespace {
std::string Trim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    // Text of nothing but whitespace has to leave here: substr would throw with npos as its start.
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}
}  // namespace

void IOSNative::Awake() {
    if (engine::Application::platform() != engine::RuntimePlatform::IPhonePlayer) {
        deviceName.clear();
        deviceModel.clear();
        // Removes the component only, and returns before the object is marked to survive scene
        // loads.
        engine::Destroy(this);
        return;
    }
    engine::DontDestroyOnLoad(&gameObject());
}

std::string IOSNative::GetVersion() { return engine::Application::version(); }

// The Android build's native side answers false, and an empty name is never installed.
bool IOSNative::IsAppInstalled(const std::string&) { return false; }

IOSNative::SignInResult IOSNative::SignInResult::Parse(const std::string& json) {
    SignInResult result;
    const auto document = engine::TryParseJson<nlohmann::json>(json);
    if (!document.is_object()) {
        // Same key as for a failure without an errorCode, since the code is appended to this
        // prefix.
        result.ErrorMsg = Language::GetText("AppleSignIn.Error.");
        return result;
    }
    auto text = [&](const char* key) {
        auto it = document.find(key);
        return it != document.end() && it->is_string() ? it->get<std::string>() : std::string();
    };
    // Anything but a true boolean is a failure: a text or number there must not end the app.
    const auto success = document.find("success");
    result.IsSuccess = success != document.end() && success->is_boolean() && success->get<bool>();
    if (result.IsSuccess) {
        // Trim covers a missing half of the name: familyName "Lee" alone gives " Lee" and then
        // "Lee".
        result.UserData.emplace(text("code"), text("user"), Trim(text("givenName") + " " + text("familyName")),
                                text("email"));
    } else {
        const std::string code = text("errorCode");
        // Only the text "-1" means cancelled. A numeric -1 is not a string, so text() returns an
        // empty code for it.
        result.IsCancel = code == "-1";
        result.ErrorMsg = Language::GetText("AppleSignIn.Error." + code);
    }
    return result;
}

// Tries the patterns in order; the whole name must match. "Anna's iPhone" with "iPhone" fails the
// quoted form and yields "Anna" from the second. Quoted forms come before their plain twins, which
// would keep the quotes in the owner's name.
std::string IOSNative::IOSDeviceName(const std::string& name, const std::string& model) {
    // The model goes into the patterns as it is, like the native side's own matcher; a
    // model that makes a pattern invalid leaves that pattern out.
    const std::string patterns[] = {
        "\"(.*)\"'s\\s+" + model,     "(.*)'s\\s+" + model,     "\"(.*)\"的\\s*" + model,
        "\u201c(.*)\u201d的\\s*" + model, "(.*)的\\s*" + model, model + "\\s+(?:of|de)\\s+(.*)",
    };
    std::string found;
    for (const std::string& pattern : patterns) {
        RE2 re(pattern, RE2::Quiet);
        std::string owner;
        if (!re.ok() || !RE2::FullMatch(name, re, &owner)) continue;
        found = owner;
        if (owner != name) break;
    }
    // An empty capture, as from "'s iPhone", also falls back to the full device name.
    return found.empty() ? name : found;
}

// True means the method is known, not that its content was good: a failed sign-in still returns
// true.
bool IOSNative::OnMessage(std::string_view method, std::string_view argument) {
    const std::string text(argument);
    if (method == "OnNewIntentLink") {
        EventCenter::Invoke(EventNames::NewIntentLink, text);
        return true;
    }
    if (method == "OnSignInWithAppleResult") {
        const SignInResult result = SignInResult::Parse(text);
        KTDebug::LogInfo(LogTag, std::string("OnSignInWithAppleResult Result = ") + (result.IsSuccess ? "true" : "false"));
        return true;
    }
    return false;
}

}  // namespace game
