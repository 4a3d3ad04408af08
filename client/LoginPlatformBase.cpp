/*
 * Turns each login type (none, guest, Facebook, Apple) into one flow: a sign-in reports through a
 * success or a fail callback, and the platform object then builds the login or bind request from
 * the identity it holds. Guest, Apple and the empty platform answer before Login returns, while
 * Facebook may have to wait for its SDK to initialize and for the user to answer. The requests
 * read whatever token or user data is present when they are built, so they belong after the
 * success callback. The Facebook platform also carries sharing, invitations, head images and the
 * deletion of handled app requests.
 */
#include "client/LoginPlatformBase.h"

#include <nlohmann/json.hpp>

#include "client/FacebookUtil.h"
#include "client/GameManager.h"
#include "client/NativeInterface.h"
#include "core/KTDebug.h"
#include "core/Language.h"
#include "core/StringUtils.h"
#include "engine/JsonParse.h"
#include "enum.pb.h"
#include "features/social/PlatformSocialHandlerFacebook.h"
#include "interface.pb.h"
#include "platform/AndroidActivity.h"
#include "platform/FacebookSdk.h"

namespace game {

namespace {
platform::IFacebookSdk& Sdk() { return platform::FacebookSdkHeadless::Current(); }

// Keeps empty parts and always returns at least one: "12,,34" gives "12", "" and "34", and an
// empty text gives a single empty part. Callers have to filter the parts themselves.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) return parts;
        start = end + 1;
    }
}

// A text of nothing but whitespace returns early, so the last-character search below always finds
// something and the length cannot wrap around.
std::string Trim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}
}  // namespace

// ---- base ----

std::unique_ptr<pb::AccountLoginReq> LoginPlatformBase::CreateBaseLoginReq() {
    // The type is set in every case; the token is added only for a non-guest platform that has
    // one. A request without a token is therefore a normal result here and not an error.
    auto req = std::make_unique<pb::AccountLoginReq>();
    req->set_logintype(LoginPlatformType());
    const std::string token = AccessToken();
    if (LoginPlatformType() != pb::LoginTypeGuest && !token.empty()) {
        req->set_accesstoken(token);
        Log("CreateBaseLoginReq: access token set");
    }
    return req;
}

// Follows the same token rule as CreateBaseLoginReq, but for binding an account to the current
// game data.
std::unique_ptr<pb::GameBindReq> LoginPlatformBase::GameBindParam() {
    auto req = std::make_unique<pb::GameBindReq>();
    req->set_logintype(LoginPlatformType());
    const std::string token = AccessToken();
    if (LoginPlatformType() != pb::LoginTypeGuest && !token.empty()) req->set_accesstoken(token);
    return req;
}

void LoginPlatformBase::Log(const std::string& message) const { KTDebug::LogInfo(LogTag(), message); }
void LoginPlatformBase::LogError(const std::string& message) const { KTDebug::LogError(LogTag(), message); }

// ---- none ----

pb::LoginType LoginPlatformNone::LoginPlatformType() const { return pb::LoginTypeNone; }

// Reports a failure that is not a cancel and carries no text, so a caller still gets an answer for
// a type without a platform.
void LoginPlatformNone::Login(SuccessCallback, FailCallback onFail, bool) {
    LogError("no login platform for this login type");
    if (onFail) onFail(false, "");
}

// ---- guest ----

pb::LoginType LoginPlatformGuest::LoginPlatformType() const { return pb::LoginTypeGuest; }

// A guest has nothing to sign in to, so success is reported inside the call and the fail callback
// is never used.
void LoginPlatformGuest::Login(SuccessCallback onSuccess, FailCallback, bool) {
    if (onSuccess) onSuccess();
}

// ---- social network ----

pb::LoginType LoginPlatformFacebook::LoginPlatformType() const { return pb::LoginTypeFacebook; }

std::string LoginPlatformFacebook::AccessToken() const { return Sdk().AccessToken(); }

void LoginPlatformFacebook::InitializePlatform() {
    std::weak_ptr<bool> alive = _alive;
    FacebookUtil::InitSdk([this, alive] {
        if (alive.lock()) OnInitComplete();
    });
    // DestroyPlatform has to name the same object and method to take this listener off again.
    GameManager::AddGamePauseEvent(GameManager::PauseListener(this, &LoginPlatformFacebook::OnPause));
}

void LoginPlatformFacebook::DestroyPlatform() {
    GameManager::RemoveGamePauseEvent(GameManager::PauseListener(this, &LoginPlatformFacebook::OnPause));
    *_alive = false;
}

void LoginPlatformFacebook::OnPause(bool paused) {
    // Reports activation on resume only. A resume before the SDK is ready is skipped, because
    // OnInitComplete reports the activation itself.
    if (!paused && Sdk().IsInitialized()) Sdk().ActivateApp();
}

void LoginPlatformFacebook::OnInitComplete() {
    Sdk().ActivateApp();
    if (_initCallback) {
        // The parked sign-in is moved to a local and the member cleared before the call: the
        // sign-in can end in Logout, which resets _initCallback, and a running function must not
        // be destroyed under itself. The explicit null is needed because a moved-from
        // std::function has no guaranteed state.
        auto waiting = std::move(_initCallback);
        _initCallback = nullptr;
        waiting();
    }
}

void LoginPlatformFacebook::Login(SuccessCallback onSuccess, FailCallback onFail, bool isUseLocalRecord) {
    // There is one pair of callbacks per platform object, so a second Login replaces the first
    // one's pair, and an answer that arrives later goes to the newer pair.
    _onSuccess = std::move(onSuccess);
    _onFail = std::move(onFail);
    if (Sdk().IsInitialized()) {
        LoginInternal(isUseLocalRecord);
    } else {
        // The SDK's completion runs the sign-in with the stored session allowed.
        _initCallback = [this] { LoginInternal(true); };
    }
}

void LoginPlatformFacebook::LoginInternal(bool isUseLocalRecord) {
    Log(StringUtils::Format("LoginInternal, FB.IsLoggedIn={0}, isUseLocalRecord={1}", Sdk().IsLoggedIn(),
                            isUseLocalRecord));
    // A stored session answers at once without a dialog, but only if the caller allows it. With a
    // session present and isUseLocalRecord false, the permission login below still runs.
    if (Sdk().IsLoggedIn() && isUseLocalRecord) {
        // The callback is copied first, as it may lead to Logout or another Login, and both
        // overwrite the member while the call is still running.
        if (auto success = _onSuccess) success();
        return;
    }
    std::vector<std::string> permissions(std::begin(LoginPermissions), std::end(LoginPermissions));
    std::weak_ptr<bool> alive = _alive;
    Sdk().LogInWithReadPermissions(permissions, [this, alive](const platform::FacebookLoginResult& result) {
        if (!alive.lock()) return;
        Log(StringUtils::Format("LoginCallback: cancelled={0}, error={1}", result.cancelled,
                                result.error.empty() ? "none" : "yes"));
        // The outcome is read from the SDK's session state; the cancelled flag and the error text
        // only describe a failure to the caller.
        if (Sdk().IsLoggedIn()) {
            if (auto success = _onSuccess) success();
        } else {
            // Logout clears _onFail, so the caller is told first, through a copy, and the session
            // is dropped afterwards.
            auto fail = _onFail;
            if (fail) fail(result.cancelled, result.error);
            Logout();
        }
    });
}

// Also forgets a sign-in still waiting for SDK initialization. An answer that comes in after this
// finds no callback and is reported to nobody.
void LoginPlatformFacebook::Logout() {
    _onSuccess = nullptr;
    _onFail = nullptr;
    _initCallback = nullptr;
    Sdk().LogOut();
}

namespace {
// Folds the SDK's result into success, raw result and error. A cancelled request without an error
// arrives as false with an empty error text, so callers must test the flag and not the text. An
// empty callback is accepted.
platform::IFacebookSdk::ResultCallback Forward(LoginPlatformFacebook::ResultCallback callback) {
    return [callback = std::move(callback)](const platform::FacebookResult& result) {
        if (callback) callback(result.error.empty() && !result.cancelled, result.rawResult, result.error);
    };
}
}  // namespace

void LoginPlatformFacebook::AppRequest(const std::string& message, const std::vector<std::string>& to,
                                       const std::string& data, const std::string& title, ResultCallback callback) {
    platform::FacebookAppRequest request;
    request.message = message;
    request.to = to;
    request.data = data;
    request.title = title;
    Sdk().AppRequest(request, Forward(std::move(callback)));
}

void LoginPlatformFacebook::InviteRequest(const std::string& message, const std::vector<std::string>& filters,
                                          const std::string& title, ResultCallback callback) {
    platform::FacebookAppRequest request;
    request.message = message;
    request.filters = filters;
    // Recipients are narrowed by filters here instead of being named one by one as in AppRequest,
    // and the number that can be picked is capped at 100.
    request.maxRecipients = 100;
    request.title = title;
    Sdk().AppRequest(request, Forward(std::move(callback)));
}

void LoginPlatformFacebook::ShareLink(const std::string& feedUrl, const std::string& contentTitle,
                                      const std::string& contentDescription, const std::string& picPath,
                                      ResultCallback callback) {
    Log("ShareLink feedUrl:" + feedUrl);
    Log("ShareLink contentTitle:" + contentTitle);
    Log("ShareLink contentDescription:" + contentDescription);
    Log("ShareLink picPath:" + picPath);
    Sdk().ShareLink(feedUrl, contentTitle, contentDescription, picPath, Forward(std::move(callback)));
}

void LoginPlatformFacebook::FeedShare(const std::string& toId, const std::string& feedUrl,
                                      const std::string& linkName, const std::string& linkCaption,
                                      const std::string& linkDescription, const std::string& picPath,
                                      ResultCallback callback) {
    Log("FeedShare toId:" + toId);
    Log("FeedShare feedUrl:" + feedUrl);
    Log("FeedShare linkName:" + linkName);
    Log("FeedShare linkCaption:" + linkCaption);
    Log("FeedShare linkDescription:" + linkDescription);
    Log("FeedShare picPath:" + picPath);
    Sdk().FeedShare(toId, feedUrl, linkName, linkCaption, linkDescription, picPath, Forward(std::move(callback)));
}

void LoginPlatformFacebook::GetHeadImg(const std::string& userID,
                                       std::function<void(std::optional<std::string>)> callBack, int size) {
    // The id goes into a graph path: the social layer's rule, and an answer at once.
    if (!PlatformSocialHandlerFacebook::IsPlatformId(userID) || size <= 0) {
        LogError("Get user head error. not a platform id");
        if (callBack) callBack(std::nullopt);
        return;
    }
    // The image is requested as a square: size 128 gives "/<id>/picture?height=128&width=128".
    const std::string path =
        "/" + userID + "/picture?height=" + std::to_string(size) + "&width=" + std::to_string(size);
    std::weak_ptr<bool> alive = _alive;
    // Each request keeps its own callback: a second one must not take the first's answer.
    Sdk().GraphGet(path, [this, alive, callback = std::move(callBack)](const platform::FacebookResult& result) {
        if (!alive.lock()) return;
        // A cancelled request counts as a failure too, so the caller receives either the unchanged
        // raw result or nullopt.
        if (!result.error.empty() || result.cancelled) {
            LogError("Get user head error. " + result.error);
            if (callback) callback(std::nullopt);
        } else if (callback) {
            callback(result.rawResult);
        }
    });
}

// Takes a comma-separated list and sends one delete per accepted id: "12,34" deletes "/12" and
// then "/34". Parts are checked as they stand, without trimming, and a rejected one does not stop
// the rest. The deletes are sent with an empty callback, so their results are not looked at.
void LoginPlatformFacebook::CleanRequestData(const std::string& ids) {
    for (const std::string& id : Split(ids, ',')) {
        // Request ids come from outside: anything but digits could reach another graph object.
        if (!PlatformSocialHandlerFacebook::IsPlatformId(id)) {
            LogError("request id dropped: not a decimal id");
            continue;
        }
        Sdk().GraphDelete("/" + id, {});
    }
}

// ---- Apple ----

PlatformUserDataApple::PlatformUserDataApple(std::string accessToken, std::string uid, std::string name,
                                             std::string email)
    : AccessToken(std::move(accessToken)), Uid(std::move(uid)), Name(std::move(name)), Email(std::move(email)) {
    // Logs from the members, since the parameters have already been moved from at this point.
    KTDebug::LogInfo("PlatformUserDataApple", ToString());
}

std::string PlatformUserDataApple::ToString() const {
    // Identities only masked, never the token.
    return "Parse credential:\nuid: " + NativeInterface::Masked(Uid) +
           "\nhas access token: " + (AccessToken.empty() ? "false" : "true") + "\nname: " + NativeInterface::Masked(Name) +
           "\nemail: " + NativeInterface::Masked(Email);
}

pb::LoginType LoginPlatformApple::LoginPlatformType() const { return pb::LoginTypeApple; }

void LoginPlatformApple::Login(SuccessCallback onSuccess, FailCallback onFail, bool) {
    Log("Begin apple login");
    // The sign-in hands back its whole answer as JSON text, so parsing and both callbacks happen
    // within this call. Anything that is not an object is treated as a failure, and missing fields
    // fall back to the defaults given below.
    const auto result = engine::TryParseJson<nlohmann::json>(platform::AppleSignInHeadless::SignIn());
    const bool success = result.is_object() && result.value("success", false);
    if (success) {
        // The user data must be in place before onSuccess runs, because the requests built
        // afterwards read it. Trim removes the joining space when half of the name is missing:
        // "Ann" with no family name becomes "Ann" instead of "Ann ".
        _userData.emplace(result.value("code", std::string()), result.value("user", std::string()),
                          Trim(result.value("givenName", std::string()) + " " +
                                            result.value("familyName", std::string())),
                          result.value("email", std::string()));
        if (onSuccess) onSuccess();
        return;
    }
    const std::string code = result.is_object() ? result.value("errorCode", std::string()) : std::string();
    // Code "-1" is the one passed on as a cancel; every other code is a plain failure. The message
    // is looked up by a key made from the code, such as "AppleSignIn.Error.-1".
    if (onFail) onFail(code == "-1", Language::GetText("AppleSignIn.Error." + code));
}

std::unique_ptr<pb::AccountLoginReq> LoginPlatformApple::CreateBaseLoginReq() {
    auto req = std::make_unique<pb::AccountLoginReq>();
    req->set_logintype(pb::LoginTypeApple);
    // Without a completed sign-in the request carries the login type alone. Token, id, name and
    // email come from the stored sign-in answer and not through AccessToken() as in the base
    // class.
    if (_userData) {
        req->set_accesstoken(_userData->AccessToken);
        req->set_openid(_userData->Uid);
        req->set_name(_userData->Name);
        req->set_email(_userData->Email);
    }
    return req;
}

std::unique_ptr<pb::GameBindReq> LoginPlatformApple::GameBindParam() {
    auto req = std::make_unique<pb::GameBindReq>();
    req->set_logintype(pb::LoginTypeApple);
    // Binding sends only the token; the id, name and email go with the login request.
    if (_userData) req->set_accesstoken(_userData->AccessToken);
    return req;
}

}  // namespace game
