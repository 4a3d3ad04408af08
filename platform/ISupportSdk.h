#pragma once
// The customer-support SDK: initialised once with the support account's key, domain and
// app id, it takes the language code, the push token, the player's profile, opens its
// FAQ and conversation screens and polls the count of unread support messages. Its
// callbacks (initialised, unread count) come on threads of its own.

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace platform {

enum class SupportPushPlatform { Apns, Firebase, Jpush, Geitui };
enum class SupportConversationIntent { BotSupport, HumanSupport };
enum class SupportConversationMoment { Never, Always, OnlyFromAnswers, AfterMarkingUnhelpful };

struct SupportUserConfig {
    std::string userId;
    std::string userName;
    std::string serverId;
    std::string userTags;    // joined with ","
    std::string customData;  // JSON text
    bool syncCrmInfo = false;
};

struct SupportConversationConfig {
    SupportConversationIntent conversationIntent = SupportConversationIntent::BotSupport;
    bool alwaysShowHumanSupportButtonInBotPage = false;
    std::string storyNode;
};

struct SupportFaqConfig {
    SupportConversationMoment showConversationMoment = SupportConversationMoment::Never;
    SupportConversationConfig conversationConfig;
};

class ISupportSdk {
public:
    virtual ~ISupportSdk() = default;
    virtual void RegisterInitializationListener(std::function<void()> onInitialized) = 0;
    virtual void Initialize(const std::string& appKey, const std::string& domain, const std::string& appId) = 0;
    virtual void UpdateSDKLanguage(const std::string& languageCode) = 0;
    virtual void SetPushTokenAndPlatform(const std::string& pushToken, SupportPushPlatform platform) = 0;
    virtual void StartUnreadMessageCountPolling(std::function<void(int count)> onCount) = 0;
    virtual void UpdateUserInfo(const SupportUserConfig& user) = 0;
    virtual void ResetUserInfo() = 0;
    virtual bool IsAIHelpShowing() = 0;
    virtual void ShowAllFAQSections(const SupportFaqConfig& config) = 0;
    virtual void ShowConversation(const SupportConversationConfig& config) = 0;

    // The SDK in use: the headless one unless another is installed.
    static std::shared_ptr<ISupportSdk> Instance();
    static void Install(std::shared_ptr<ISupportSdk> sdk);
    static void Reset();
};

// Records every call; initialisation finishes and unread counts arrive when a test
// says, from whichever thread it calls on. Thread-safe.
class SupportSdkHeadless final : public ISupportSdk {
public:
    void RegisterInitializationListener(std::function<void()> onInitialized) override;
    void Initialize(const std::string& appKey, const std::string& domain, const std::string& appId) override;
    void UpdateSDKLanguage(const std::string& languageCode) override;
    void SetPushTokenAndPlatform(const std::string& pushToken, SupportPushPlatform platform) override;
    void StartUnreadMessageCountPolling(std::function<void(int)> onCount) override;
    void UpdateUserInfo(const SupportUserConfig& user) override;
    void ResetUserInfo() override;
    bool IsAIHelpShowing() override;
    void ShowAllFAQSections(const SupportFaqConfig& config) override;
    void ShowConversation(const SupportConversationConfig& config) override;

    // As the SDK does when its start has finished; false when nobody listens.
    bool FinishInitialization();
    // As the SDK's polling does; false before polling started.
    bool DeliverUnreadCount(int count);
    void SetShowing(bool showing);

    // "RegisterInitializationListener", "Initialize", "UpdateSDKLanguage:<code>",
    // "SetPushTokenAndPlatform:Firebase", "StartUnreadMessageCountPolling",
    // "UpdateUserInfo", "ResetUserInfo", "ShowAllFAQSections", "ShowConversation".
    // Account values and tokens are not written into the call texts.
    std::vector<std::string> Calls() const;
    struct Account {
        std::string appKey, domain, appId;
    };
    std::vector<Account> Initializations() const;
    std::string language() const;
    std::vector<std::string> PushTokens() const;
    std::vector<SupportUserConfig> Users() const;
    std::vector<SupportFaqConfig> FaqShows() const;
    std::vector<SupportConversationConfig> ConversationShows() const;

private:
    mutable std::mutex mutex_;
    std::vector<std::string> calls_;
    std::vector<Account> inits_;
    std::string language_;
    std::vector<std::string> pushTokens_;
    std::vector<SupportUserConfig> users_;
    std::vector<SupportFaqConfig> faqs_;
    std::vector<SupportConversationConfig> conversations_;
    std::function<void()> onInitialized_;
    std::function<void(int)> onCount_;
    bool showing_ = false;
};

}  // namespace platform
