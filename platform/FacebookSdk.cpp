/*
 * Plays a scripted social-network SDK in place of a real one. Calls are logged as text, and
 * answers are built from the session's settings. Requests, shares and graph calls take their
 * outcome from NextResult and pass it to Deliver, which runs the callback at once or queues it for
 * AnswerNext. Init and sign-in bypass that queue and use their own settings. One process-wide slot
 * holds the instance that Current returns.
 */
#include "platform/FacebookSdk.h"

namespace platform {

namespace {
// A function-local static is constructed on first use, so callers in other static initialisers
// still find a valid, empty pointer.
std::shared_ptr<IFacebookSdk>& Slot() {
    static std::shared_ptr<IFacebookSdk> sdk;
    return sdk;
}

std::string Join(const std::vector<std::string>& parts) {
    std::string text;
    for (const auto& part : parts) text += (text.empty() ? "" : ",") + part;
    return text;
}
}  // namespace

IFacebookSdk& FacebookSdkHeadless::Current() {
    if (!Slot()) Slot() = std::make_shared<FacebookSdkHeadless>();
    return *Slot();
}

// Passing null empties the slot, so the next Current creates a fresh headless SDK. References
// obtained earlier from Current stay valid only while something else still owns the old instance.
void FacebookSdkHeadless::SetCurrent(std::shared_ptr<IFacebookSdk> sdk) { Slot() = std::move(sdk); }

void FacebookSdkHeadless::Init(InitCallback onInitComplete) {
    _calls.push_back("Init()");
    ++_initRequests;
    // With initializesAtRequest 2, the first request returns here and its callback is dropped, not
    // kept; the second initialises and calls its own.
    if (_initialized || _session.initializesAtRequest <= 0 || _initRequests < _session.initializesAtRequest) return;
    _initialized = true;
    if (onInitComplete) onInitComplete();
}

void FacebookSdkHeadless::ActivateApp() { _calls.push_back("ActivateApp()"); }

void FacebookSdkHeadless::SetAdvertiserTrackingEnabled(bool enabled) {
    _calls.push_back(std::string("SetAdvertiserTrackingEnabled(") + (enabled ? "true" : "false") + ")");
}

void FacebookSdkHeadless::LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                                   LoginCallback callback) {
    _calls.push_back("LogInWithReadPermissions(" + Join(permissions) + ")");
    FacebookLoginResult result;
    // A cancelled or failing sign-in leaves loggedIn as it was, so an existing session survives
    // it.
    if (_session.loginSucceeds && !_session.loginCancelled && _session.loginError.empty()) {
        _session.loggedIn = true;
    } else {
        result.cancelled = _session.loginCancelled;
        result.error = _session.loginError;
    }
    if (callback) callback(result);
}

void FacebookSdkHeadless::LogOut() {
    _calls.push_back("LogOut()");
    // The token stays in the session; AccessToken hides it while loggedIn is false.
    _session.loggedIn = false;
}

FacebookResult FacebookSdkHeadless::NextResult(std::string successText) {
    FacebookResult result;
    // A scripted answer replaces both defaults, even when it is a plain success, and is used up by
    // one call.
    if (!_session.nextAnswers.empty()) {
        result.cancelled = _session.nextAnswers.front().cancelled;
        result.error = _session.nextAnswers.front().error;
        _session.nextAnswers.pop_front();
    } else {
        result.cancelled = _session.requestCancelled;
        result.error = _session.requestError;
    }
    if (result.error.empty() && !result.cancelled) result.rawResult = std::move(successText);
    return result;
}

void FacebookSdkHeadless::Deliver(ResultCallback callback, FacebookResult result) {
    // The outcome was fixed when the call was made, so later session changes don't alter a queued
    // answer.
    if (_session.deferAnswers) {
        _waiting.emplace_back(std::move(callback), std::move(result));
        return;
    }
    if (callback) callback(result);
}

bool FacebookSdkHeadless::AnswerNext() {
    if (_waiting.empty()) return false;
    // Moved out and popped before the callback runs, so the callback may itself make requests or
    // call AnswerNext.
    auto [callback, result] = std::move(_waiting.front());
    _waiting.pop_front();
    if (callback) callback(result);
    return true;
}

void FacebookSdkHeadless::Answer(const ResultCallback& callback) { Deliver(callback, NextResult("{}")); }

void FacebookSdkHeadless::AppRequest(const FacebookAppRequest& request, ResultCallback callback) {
    _calls.push_back("AppRequest(" + request.message + "," + Join(request.to) + "," + Join(request.filters) + ")");
    _appRequests.push_back(request);
    FacebookResult result = NextResult("{}");
    // Only a successful request names recipients: ids "1" and "2" come back as given, whatever
    // filterRecipients holds.
    if (!result.cancelled && result.error.empty() && !_session.appRequestsWithoutRecipients) {
        if (!request.to.empty())
            result.to = request.to;
        else
            result.to = _session.filterRecipients;
    }
    Deliver(std::move(callback), std::move(result));
}

void FacebookSdkHeadless::ShareLink(const std::string& contentUrl, const std::string&, const std::string&,
                                    const std::string& photoUrl, ResultCallback callback) {
    _calls.push_back("ShareLink(" + contentUrl + "," + photoUrl + ")");
    Answer(callback);
}

void FacebookSdkHeadless::FeedShare(const std::string& toId, const std::string& link, const std::string&,
                                    const std::string&, const std::string&, const std::string& picture,
                                    ResultCallback callback) {
    _calls.push_back("FeedShare(" + toId + "," + link + "," + picture + ")");
    Answer(callback);
}

void FacebookSdkHeadless::GraphGet(const std::string& path, ResultCallback callback) {
    _calls.push_back("GraphGet(" + path + ")");
    // On success the path is echoed, so "me" yields "picture:me".
    Deliver(std::move(callback), NextResult("picture:" + path));
}

void FacebookSdkHeadless::SetShareDialogMode(const std::string& mode) {
    _calls.push_back("SetShareDialogMode(" + mode + ")");
}

void FacebookSdkHeadless::GraphDelete(const std::string& path, ResultCallback callback) {
    _calls.push_back("GraphDelete(" + path + ")");
    Answer(callback);
}

}  // namespace platform
