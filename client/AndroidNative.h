#pragma once
// The bridge to the app's Android activity: static calls of its methods, and the
// component that takes the activity's messages and turns them into events of the bus.
// The native side addresses the object "AndroidNative".

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/Application.h"
#include "engine/Component.h"

namespace game {

class AndroidNative : public engine::Component {
public:
    static constexpr const char* LogTag = "AndroidNative";
    static constexpr const char* NodeName = "AndroidNative";
    enum class VibrateType : int { Short = 30, Middle = 100, Long = 300 };
    using ShareCallback = std::function<void(bool success, const std::string& result)>;

    // -1: setup not finished; 0: supported; any other value: the setup's error code.
    static inline int SupportCode = -1;
    // A language code for GetSystemLanguage; nothing in the client changes it.
    static inline std::string language = "Unknown";
    // Indonesian for "id_id" or "in_id" (any case), otherwise unknown.
    static engine::SystemLanguage GetSystemLanguage();
    static bool IsSupported() { return SupportCode == 0; }

    static bool IsAppInstalled(const std::string& packageName);
    static void CopyTextToClipboard(const std::string& text);
    static std::string GetTextFromClipboard();
    static bool IsPushPermissionOn();
    static void Vibrate(VibrateType type);
    static void Quit();
    static void LaunchNativeShare(const std::string& url, ShareCallback callback);
    // The image's bytes to the activity's share sheet; the callback hears whether it was
    // shared (false at once off Android). Answered like LaunchNativeShare.
    static void ShareImg(const std::string& bytes, std::function<void(bool success)> callback);
    static void ShareText(const std::string& subject, const std::string& body);
    // The system's notification permission prompt.
    static void OpenPushAuthUI();
    // The local payment plug-in's start, once per run on Android.
    static void BluePayInit();
    static bool IsBluePayInited() { return isBluePayInited; }
    // The plug-in's class, whose static "init" BluePayInit calls.
    static inline const std::string BluePayClassName = "BluePay";
    static void SendMsg(const std::string& number, const std::string& text);

    // The store's billing: setup, prices, purchases and their consumption. The results
    // come back as the messages below.
    static void PaymentInit();
    // Asks once per list of ids; the same list again is answered from the last reply.
    // Before the setup has succeeded the query waits for it.
    static void QueryProductInfo(const std::vector<std::string>& ids);
    static void Query(const std::string& joinedIds);
    // "orderId", "sku" and "productType" are needed; without one the purchase ends at
    // once with the result "ret" -1.
    static void PayGoogle(const std::map<std::string, std::string>& ht);
    static void FinishTransaction(const std::string& token, bool isSubscr);

    // The activity's message; false for an unknown one.
    bool OnMessage(std::string_view method, std::string_view argument) override;
    void Awake() override;

    static void Reset();

private:
    // Calls the activity; a native exception is logged and gives "".
    static std::string Call(std::string_view method, const std::vector<std::string>& args = {});
    static inline ShareCallback _currentNativeShareCallback;
    static inline bool isBluePayInited = false;
    static inline std::string s_pids;
    static inline std::shared_ptr<nlohmann::json> s_products;
};

}  // namespace game
