#pragma once
// The game's one link to the customer-support service: initialises its SDK once per
// process, keeps its language in step with the game's, gives it the player's profile at
// each game login (and forgets it at logout), opens the FAQ or a conversation, and
// counts unread support messages, raising "UpdateNoticeNum" and
// "RefreshActivityNotice" ("earningOnline") on the engine thread when the count comes.
// Push messages marked for support count as an unread message.
//
// A manager of the game controller, the last one made at each login; it provides
// ISupportDesk to the SDK network reporter. The SDKs' callbacks may come on their own
// threads: the count is atomic and the events hop to the engine thread.

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/ComponentSingleton.h"
#include "core/ProcessState.h"
#include "net/ISupportDesk.h"

namespace platform {
struct PushMessage;
}  // namespace platform

namespace game {

class UserData;

class AIHelpFacade : public ComponentSingleton<AIHelpFacade>, public ISupportDesk {
public:
    // The codes the support SDK accepts, in the order they are matched.
    static const std::vector<std::string>& AI_HELP_VALID_LANGUAGE_CODES();

    static bool hasNewMessage() { return messageCount.load() > 0; }
    static int newMessageCount() { return messageCount.load(); }

    void OnGamePlayerLogin(std::shared_ptr<UserData> userData) override;
    void OnGamePlayerLogout() override;
    void ShowFAQ();
    void ShowConversation(const std::optional<std::string>& storyNode = std::nullopt);
    // The game language's support code (through the language controller's server key
    // for the current language); no code leaves the SDK's language as it is.
    void UpdateSDKLanguage(const std::string& language);
    static std::optional<std::string> ValidateLanguageCode(std::string_view language);

    void OnTokenReceived(const std::string& token);
    void OnMessageReceived(const platform::PushMessage& message);
    static void OnAIHelpInitializedCallback();
    static void OnMessageCountArrivedCallback(int msgCount);

    // The profile's custom data for the player at `nowSeconds` (JSON text; the device
    // token appears only as its SHA-256 digest in hex).
    static std::string CustomData(UserData& userData, std::int64_t nowSeconds);
    static std::string DeviceTokenDigest(std::string_view deviceToken);

    void OnAwake() override;

    // Back to a process that never initialised the SDK (tests).
    static void ResetForTests();

private:
    static inline std::atomic<int> messageCount{0};
    static inline std::atomic<bool> isInitialized{false};
    static inline const bool s_joined = ProcessState::Join("AIHelpFacade", &ResetForTests);
};

}  // namespace game
