/*
 * Connects the game to the in-app support SDK: sets it up, keeps its language, user and push token
 * current, and opens the FAQ or a chat. OnAwake comes first, since it registers the callbacks the
 * rest depends on. When the SDK reports that it is ready, polling for unread messages starts;
 * polled counts and flagged push messages both end in OnMessageCountArrivedCallback, which stores
 * messageCount and raises the notice events on the main thread. Opening a chat sets that count
 * back to zero. Languages pass through ValidateLanguageCode, so only codes from the supported list
 * reach the SDK.
 */
#include "features/ads/AIHelpFacade.h"

#include <algorithm>
#include <cctype>

#include <nlohmann/json.hpp>
#include <openssl/evp.h>

#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/ExcuteMainThreadTask.h"
#include "core/LanguageController.h"
#include "core/Listen.h"
#include "core/PlayerBaseData.h"
#include "core/Services.h"
#include "core/UserData.h"
#include "engine/JsonParse.h"
#include "features/ads/AdsSettings.h"
#include "platform/IPushMessaging.h"
#include "platform/ISupportSdk.h"
#include "sdk/core/KTLogger.h"
#include "state/NewDays.h"

namespace game {

namespace {

// The key whose presence in a push message's JSON marks it as a support message; its value is not
// read.
constexpr const char* kNewMessageFlag = "elva";

std::shared_ptr<pivotra::IKTLogger> Logger() { return pivotra::KTLogger::GetLogger("AIHelpFacade"); }
void Info(const std::string& text) {
    if (Logger()->canLogInfo()) Logger()->Info(text);
}
void Event(const std::string& text) {
    if (Logger()->canLogEvent()) Logger()->Event(text);
}

platform::ISupportSdk& Sdk() { return *platform::ISupportSdk::Instance(); }

// Cuts at each underscore and gives at least one part, so parts[0] can be read without a check:
// "zh_TW" gives "zh" and "TW", and an empty text gives one empty part.
std::vector<std::string> Split(std::string_view text) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = text.find('_', start);
        parts.emplace_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) return parts;
        start = at + 1;
    }
}

// The sizes are compared first because std::equal reads as many characters from b as a has. The
// casts keep negative char values away from std::tolower, where they would be undefined behaviour.
bool IEquals(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

platform::SupportConversationConfig HumanConversation() {
    platform::SupportConversationConfig config;
    config.conversationIntent = platform::SupportConversationIntent::HumanSupport;
    config.alwaysShowHumanSupportButtonInBotPage = true;
    return config;
}

// The game language as the support SDK names languages: the current language's server
// key ("zh-TW" becomes "zh_TW"); any other text is taken as it is.
std::string SupportLanguageOf(const std::string& language) {
    // Only the current language has a server key to look up here, so without a controller, for
    // another language or with an empty key the text goes back unchanged.
    auto controller = LanguageController::Instance();
    if (!controller || language != controller->CurrentLanguage()) return language;
    std::string key = controller->GetCurrentServerLanguageKey();
    if (key.empty()) return language;
    std::replace(key.begin(), key.end(), '-', '_');
    return key;
}

}  // namespace

// The order matters to ValidateLanguageCode when codes share a language: a bare "zh" takes zh_TW,
// the first, while an unknown region such as "zh_HK" takes zh_CN, the last.
const std::vector<std::string>& AIHelpFacade::AI_HELP_VALID_LANGUAGE_CODES() {
    static const std::vector<std::string> codes = {
        "en",    "ru",    "ja",    "zh_TW", "zh_CN", "ar",    "de",    "fr",    "ko",    "pt",    "th",
        "tr",    "id",    "es",    "vi",    "it",    "pl",    "nl",    "fa",    "ro",    "tl_PH", "ms_MY",
        "cs_CZ", "el_GR", "hu_HU", "sv_SE", "hi_IN", "te_IN", "bn_IN", "ta_IN", "nb",    "my_MM"};
    return codes;
}

void AIHelpFacade::OnAwake() {
    // The exchange lets only the first call set up the SDK and the push listeners; the language
    // update and the service registration below run on each call.
    if (!isInitialized.exchange(true)) {
        const AdsSettings& settings = AdsSettings::Instance();
        // Registered before Initialize, so the ready callback cannot be missed even if it comes at
        // once.
        Sdk().RegisterInitializationListener(&AIHelpFacade::OnAIHelpInitializedCallback);
        Sdk().Initialize(settings.supportAppKey, settings.supportDomain, settings.supportAppId);
        const auto messaging = platform::IPushMessaging::Instance();
        Listen(messaging->TokenReceived, {this, &AIHelpFacade::OnTokenReceived}, this);
        Listen(messaging->MessageReceived, {this, &AIHelpFacade::OnMessageReceived}, this);
    }
    if (auto controller = LanguageController::Instance()) UpdateSDKLanguage(controller->CurrentLanguage());
    Services::Provide<ISupportDesk>(*this, this);
}

void AIHelpFacade::ResetForTests() {
    messageCount = 0;
    isInitialized = false;
}

void AIHelpFacade::OnAIHelpInitializedCallback() {
    Event("AIHelp initialized.");
    Sdk().StartUnreadMessageCountPolling(&AIHelpFacade::OnMessageCountArrivedCallback);
}

void AIHelpFacade::OnMessageCountArrivedCallback(int msgCount) {
    Event("AIHelp message count received: " + std::to_string(msgCount));
    // The new count replaces the old one and is stored before the events are queued, so listeners
    // that read it find it in place.
    messageCount = msgCount;
    // The listeners are engine-thread code, wherever the count came from.
    ExcuteMainThreadTask([] {
        EventCenter::Invoke(EventNames::UpdateNoticeNum);
        EventCenter::Invoke(EventNames::RefreshActivityNotice, std::string("earningOnline"));
    }).Invoke();
}

void AIHelpFacade::OnTokenReceived(const std::string& token) {
    Sdk().SetPushTokenAndPlatform(token, platform::SupportPushPlatform::Firebase);
}

void AIHelpFacade::OnMessageReceived(const platform::PushMessage& message) {
    if (message.data.empty()) return;
    Event("[fcm]:OnMessageReceived: " + message.data);
    const auto data = engine::TryParseJson<nlohmann::json>(message.data);
    // The push gives no number, so 1 just says that something is unread, until the next count
    // replaces it.
    if (data.is_object() && data.contains(kNewMessageFlag)) OnMessageCountArrivedCallback(1);
}

// A language with no supported code leaves the SDK's language as it was.
void AIHelpFacade::UpdateSDKLanguage(const std::string& language) {
    Info("UpdateSDKLanguage->" + language);
    const std::optional<std::string> code = ValidateLanguageCode(SupportLanguageOf(language));
    if (!code) return;
    Event("UpdateSDKLanguage->" + *code);
    Sdk().UpdateSDKLanguage(*code);
}

// Matches without regard to case, in list order. A one-part code accepts any region, so "en_US"
// gives "en". A two-part code needs both parts to match, or a bare language: "ms" gives "ms_MY".
// If only the language fits, it becomes the fallback. Parts are split at underscores only, so
// "en-US" finds nothing unless its hyphen was replaced first.
std::optional<std::string> AIHelpFacade::ValidateLanguageCode(std::string_view language) {
    if (language.empty()) return std::nullopt;
    const std::vector<std::string> parts = Split(language);
    std::optional<std::string> fallback;
    for (const std::string& code : AI_HELP_VALID_LANGUAGE_CODES()) {
        const std::vector<std::string> codeParts = Split(code);
        if (codeParts.size() == 1) {
            if (parts.size() <= 2 && IEquals(parts[0], codeParts[0])) return code;
        } else if (codeParts.size() == 2) {
            if (parts.size() == 1 && IEquals(parts[0], codeParts[0])) return code;
            if (parts.size() == 2 && IEquals(parts[0], codeParts[0]) && IEquals(parts[1], codeParts[1])) return code;
            // Later codes overwrite the fallback, and it is used only when the loop ends without a
            // full match.
            if (IEquals(parts[0], codeParts[0])) fallback = code;
        }
    }
    return fallback;
}

void AIHelpFacade::ShowFAQ() {
    Info("ShowFAQ");
    // A second request while the support window is open does nothing.
    if (Sdk().IsAIHelpShowing()) return;
    platform::SupportFaqConfig config;
    config.showConversationMoment = platform::SupportConversationMoment::Always;
    config.conversationConfig = HumanConversation();
    Sdk().ShowAllFAQSections(config);
}

void AIHelpFacade::ShowConversation(const std::optional<std::string>& storyNode) {
    Info("ShowConversation->" + storyNode.value_or(""));
    if (Sdk().IsAIHelpShowing()) return;
    platform::SupportConversationConfig config = HumanConversation();
    if (storyNode && !storyNode->empty()) config.storyNode = *storyNode;
    // Opening the chat counts as reading the messages; this comes after the check above, so an
    // ignored request leaves the count alone.
    messageCount = 0;
    Sdk().ShowConversation(config);
}

// Gives the SHA-256 of the token as 64 lowercase hex characters, so the token itself does not go
// into the custom data. The high half of each byte comes first: 0xAF becomes "af". An empty token
// also gives 64 characters.
std::string AIHelpFacade::DeviceTokenDigest(std::string_view deviceToken) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    EVP_Digest(deviceToken.data(), deviceToken.size(), digest, &size, EVP_sha256(), nullptr);
    static constexpr char kHex[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(size * 2);
    for (unsigned int i = 0; i < size; ++i) {
        hex.push_back(kHex[digest[i] >> 4]);
        hex.push_back(kHex[digest[i] & 0xf]);
    }
    return hex;
}

// Builds the JSON text in insertion order. Without base data the gender is "unknown", the union
// name is empty and the numbers are 0.
std::string AIHelpFacade::CustomData(UserData& userData, std::int64_t nowSeconds) {
    const std::shared_ptr<PlayerBaseData> base = userData.BaseData();
    nlohmann::ordered_json data;
    data["user_country"] = userData.Country();
    // Whole days only, as the division drops the rest: 172799 seconds give "1".
    data["register_days"] = std::to_string((nowSeconds - userData.RegisterTimestamp) / 86400);
    data["device_token"] = DeviceTokenDigest(userData.UserDeviceToken());
    std::string gender = "unknown";
    if (base && base->HasGender) gender = base->Sex == PlayerBaseData::Man ? "Man" : "WoMan";
    data["gender"] = gender;
    data["union_name"] = base ? base->UnionName : std::string();
    data["planet_id"] = base ? base->PlanetID : 0;
    data["star"] = base ? base->StarNum : 0;
    // Names are player text and may hold broken UTF-8, on which dump would throw by default; the
    // replace handler puts a substitute character there instead.
    return data.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

void AIHelpFacade::OnGamePlayerLogin(std::shared_ptr<UserData> userData) {
    if (!userData) return;
    platform::SupportUserConfig user;
    user.userId = std::to_string(userData->uid);
    user.userName = userData->Nick();
    // The server id repeats the user id.
    user.serverId = user.userId;
    user.userTags = userData->IsNewer ? "newer" : "";
    user.customData = CustomData(*userData, NewDays::LocalTimeStamp());
    user.syncCrmInfo = true;
    Sdk().UpdateUserInfo(user);
}

void AIHelpFacade::OnGamePlayerLogout() { Sdk().ResetUserInfo(); }

}  // namespace game
