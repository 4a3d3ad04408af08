/*
 * Requests to the activity go through Call, which hands back the activity's text at once; what
 * takes longer arrives afterwards in OnMessage. That method stores the setup's code and the last
 * price list, ends the waiting share, and passes the rest on as events. For billing the order is
 * PaymentInit, then OnSetupComplete, then a product query, and QueryProductInfo waits if it is
 * called too early. The state is static, so it is shared by the static callers and the component,
 * and Reset returns it to its starting values.
 */
#include "client/AndroidNative.h"

#include <cctype>
#include <charconv>
#include <optional>

#include <nlohmann/json.hpp>

#include "core/CoroutineProxy.h"
#include "core/EventCenter.h"
#include "core/KTDebug.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "platform/AndroidActivity.h"
#include "engine/JsonParse.h"
#include "engine/Routine.h"
#include "state/Global.h"
#include "core/ProcessState.h"

namespace game {

ISLAND_PROCESS_STATE("AndroidNative", &AndroidNative::Reset);

namespace {
bool OnAndroid() { return engine::Application::platform() == engine::RuntimePlatform::Android; }

// Accepts a number only if it fills the whole text: "12" gives 12, while "", "12a", " 12" and
// "+12" give nothing, as does a value too large for an int. Callers can thus tell a real 0, which
// means success for both setup and share, from a broken message.
std::optional<int> ParseInt(std::string_view text) {
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}
}  // namespace

void AndroidNative::Awake() {
    if (!OnAndroid()) {
        // Off Android no activity will send messages, so the component removes itself. The return
        // matters: the object must not also be marked to outlive its scene.
        engine::Destroy(this);
        return;
    }
    engine::DontDestroyOnLoad(&gameObject());
}

// Off Android and after a native exception the answer is the same empty text. Callers that compare
// with "true" therefore read both as "no", and callers that ignore the answer go on undisturbed.
std::string AndroidNative::Call(std::string_view method, const std::vector<std::string>& args) {
    if (!OnAndroid()) return {};
    try {
        return platform::AndroidActivityHeadless::Current().Call(method, args);
    } catch (const std::exception& e) {
        KTDebug::LogError(LogTag, std::string(method) + ": " + e.what());
        return {};
    }
}

bool AndroidNative::IsAppInstalled(const std::string& packageName) { return Call("isAppInstalled", {packageName}) == "true"; }
void AndroidNative::CopyTextToClipboard(const std::string& text) { Call("copyTextToClipboard", {text}); }
std::string AndroidNative::GetTextFromClipboard() { return Call("getTextFromClipboard"); }
bool AndroidNative::IsPushPermissionOn() { return Call("isNotificationEnabled") == "true"; }
// The enum's value itself is sent as text, so Short goes out as "30". Changing a value in the enum
// changes what the activity receives.
void AndroidNative::Vibrate(VibrateType type) { Call("vibrate", {std::to_string(static_cast<int>(type))}); }
void AndroidNative::Quit() { Call("OnExitGame"); }

void AndroidNative::SendMsg(const std::string& number, const std::string& text) {
    // Both parts are needed; with either one empty the activity is not called.
    if (number.empty() || text.empty()) return;
    Call("JumpToSendSMS", {number, text});
}

void AndroidNative::LaunchNativeShare(const std::string& url, ShareCallback callback) {
    // A share still waiting ends as a failure.
    if (auto waiting = std::move(_currentNativeShareCallback)) waiting(false, {});
    // Stored before the call, so that an answer arriving during the call already finds it. There
    // is one slot for both LaunchNativeShare and ShareImg, hence at most one share waits at a
    // time.
    _currentNativeShareCallback = std::move(callback);
    Call("LaunchNativeShare", {url});
}

void AndroidNative::ShareImg(const std::string& bytes, std::function<void(bool success)> callback) {
    // Answered here and not through the slot, so a share that is already waiting is left alone.
    if (!OnAndroid()) {
        if (callback) callback(false);
        return;
    }
    if (auto waiting = std::move(_currentNativeShareCallback)) waiting(false, {});
    // The wrapper fits the shorter callback to the shared slot by dropping the result text. It is
    // set even for an empty callback, which is why the check sits inside.
    _currentNativeShareCallback = [callback = std::move(callback)](bool success, const std::string&) {
        if (callback) callback(success);
    };
    Call("ShareImg", {bytes});
}

void AndroidNative::ShareText(const std::string& subject, const std::string& body) { Call("shareText", {subject, body}); }
void AndroidNative::OpenPushAuthUI() { Call("requestPermission"); }

void AndroidNative::BluePayInit() {
    // The flag holds until Reset, so repeated calls reach the plug-in once. Off Android it stays
    // false.
    if (isBluePayInited || !OnAndroid()) return;
    Call(BluePayClassName + ".init");
    isBluePayInited = true;
}

// The return value tells whether the method name is known, not whether its argument was good: a
// broken number or JSON text is logged and still gives true.
bool AndroidNative::OnMessage(std::string_view method, std::string_view argument) {
    const std::string text(argument);
    if (method == "OnSetupComplete") {
        if (auto code = ParseInt(argument)) {
            // This is the value a waiting QueryProductInfo polls: 0 lets its query go out, another
            // code ends the wait without one.
            SupportCode = *code;
            if (*code != 0) KTDebug::LogError(LogTag, "[AndroidNative]Setup Failed.");
        } else {
            KTDebug::LogError(LogTag, "OnSetupComplete: not a number");
        }
    } else if (method == "OnProductInfoBack" || method == "OnTransactionComplete") {
        if (!OnAndroid()) return true;
        auto document = engine::TryParseJson<nlohmann::json>(text);
        if (method == "OnProductInfoBack") {
            KTDebug::LogInfo(LogTag, "OnProductInfoBack: " + text);
            // Kept before the event goes out, so a listener that asks for the same list again is
            // already served from here. A reply that does not parse leaves the earlier one in
            // place.
            if (!document.is_discarded()) s_products = std::make_shared<nlohmann::json>(document);
        } else {
            // A purchase carries its token and receipt: only its result and product are logged.
            std::string summary = "?";
            // Looking up "ret" with a default throws on JSON that is not an object, so an array or
            // a bare number is logged as "?". For {"ret":0,"sku":"a"} the summary is "0, sku=a".
            if (document.is_object()) {
                // Read as it comes: a product id that is not a text must not end the app.
                const auto sku = document.find("sku");
                summary = document.value("ret", nlohmann::json()).dump() + ", sku=" +
                          (sku == document.end() ? std::string() : sku->is_string() ? sku->get<std::string>() : sku->dump());
            }
            KTDebug::LogInfo(LogTag, "OnTransactionComplete: ret=" + summary);
        }
        if (document.is_discarded()) {
            KTDebug::LogError(LogTag, std::string(method) + ": the JSON does not parse");
            return true;
        }
        // Both messages share this exit; the method name chooses the event. Listeners get whatever
        // JSON parsed, which need not be an object.
        EventCenter::Invoke(method == "OnProductInfoBack" ? EventNames::ProductInfoBack : EventNames::PlatformDelivery,
                            document);
    } else if (method == "OnLaunchNativeShareComplete") {
        auto code = ParseInt(argument);
        if (!code) KTDebug::LogError(LogTag, "OnLaunchNativeShareComplete Error result:" + text);
        // An argument that is not a number becomes -1 and so ends the share as a failure; the
        // waiting callback still gets its answer, along with the raw text.
        const int result = code.value_or(-1);
        KTDebug::LogInfo(LogTag, "OnLaunchNativeShareComplete " + std::to_string(result));
        if (auto waiting = std::move(_currentNativeShareCallback)) {
            // Emptied before the callback runs, because a moved-from std::function has no
            // guaranteed state and the callback may start another share. Clearing the slot
            // afterwards would wipe out that new share.
            _currentNativeShareCallback = nullptr;
            waiting(result == 0, text);
        }
    } else if (method == "OnNewIntentLink") {
        EventCenter::Invoke(EventNames::NewIntentLink, text);
    } else if (method == "OnMessage") {
        if (OnAndroid()) KTDebug::LogInfo(LogTag, "OnMessage: " + text);
    } else if (method == "OnRegisterError") {
        if (OnAndroid()) KTDebug::LogError(LogTag, text);
    } else {
        return false;
    }
    return true;
}

void AndroidNative::PaymentInit() {
    Call("init", {"true"});
    Call("setup");
}

void AndroidNative::QueryProductInfo(const std::vector<std::string>& ids) {
    std::string joined;
    for (const std::string& id : ids) joined += (joined.empty() ? "" : ",") + id;
    // The joined text is the key of the kept reply, so order counts: {"a","b"} gives "a,b" and
    // {"b","a"} gives "b,a", which drops the reply and asks again. The same list asked before a
    // reply has come also sends a new query.
    if (joined != s_pids) s_products = nullptr;
    s_pids = joined;
    if (s_products) {
        EventCenter::Invoke(EventNames::ProductInfoBack, *s_products);
        return;
    }
    if (SupportCode == 0) {
        Query(joined);
        return;
    }
    // The list is passed as a parameter and not captured: the coroutine's frame keeps its own
    // copy, whereas captures would be gone with the lambda object when this method returns.
    auto waitForSetup = [](std::string pids) -> engine::Routine {
        while (SupportCode == -1) co_await engine::NextFrame{};
        // A setup that ended with an error code sends nothing, so no ProductInfoBack event follows
        // from this wait.
        if (SupportCode == 0) Query(pids);
    };
    CoroutineProxy::Start(waitForSetup(joined));
}

void AndroidNative::Query(const std::string& joinedIds) { Call("loadProductList", {joinedIds}); }

void AndroidNative::PayGoogle(const std::map<std::string, std::string>& ht) {
    const auto orderId = ht.find("orderId"), sku = ht.find("sku"), productType = ht.find("productType");
    if (orderId == ht.end() || sku == ht.end() || productType == ht.end()) {
        KTDebug::LogError(LogTag, "GooglePay prepare failed");
        // Uses the same event as OnTransactionComplete, so listeners learn of a purchase that
        // never began in the same way as of one that came back. Here "ret" is the text "-1", not a
        // number.
        EventCenter::Invoke(EventNames::PlatformDelivery, nlohmann::json{{"ret", "-1"}});
        return;
    }
    KTDebug::LogInfo(LogTag, "PayGoogle orderId: " + orderId->second + ", sku: " + sku->second);
    // Without user data the purchase still goes out, with the uid "0" and an empty channel.
    const std::string uid = Global::userData ? std::to_string(Global::userData->uid) : std::string("0");
    const std::string channel = Global::userData ? Global::userData->Channel() : std::string();
    Call("makePurchase", {orderId->second, sku->second, uid, channel, productType->second});
}

void AndroidNative::FinishTransaction(const std::string& token, bool isSubscr) {
    // The purchase token is a credential of the purchase: never logged.
    KTDebug::LogInfo(LogTag, std::string("FinishTransaction, isSubscr: ") + (isSubscr ? "True" : "False"));
    // The second argument is the reverse of isSubscr: a subscription sends "false", another
    // product "true".
    Call("consume", {token, isSubscr ? "false" : "true"});
}

// A waiting share is dropped without an answer here, unlike when a new share replaces it. Setting
// SupportCode back to -1 makes later product queries wait for a new setup.
void AndroidNative::Reset() {
    s_pids.clear();
    s_products = nullptr;
    SupportCode = -1;
    language = "Unknown";
    _currentNativeShareCallback = nullptr;
    isBluePayInited = false;
}

engine::SystemLanguage AndroidNative::GetSystemLanguage() {
    std::string code = language;
    // Works on a copy, so the stored code keeps its case: "ID_id" is compared as "id_id". The cast
    // to unsigned char is needed because tolower is undefined for negative char values.
    for (char& c : code) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return code == "id_id" || code == "in_id" ? engine::SystemLanguage::Indonesian : engine::SystemLanguage::Unknown;
}

}  // namespace game
