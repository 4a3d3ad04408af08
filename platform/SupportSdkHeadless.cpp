/*
 * Stands in for a customer-support SDK by recording what the client asks of it: calls go into one
 * list in order, and their arguments into lists of their own. The two callbacks the client
 * registers are stored, and run only when FinishInitialization or DeliverUnreadCount is called, on
 * that caller's thread. One mutex guards all the state. Getters return copies, so a caller can go
 * through a result while other threads go on recording.
 */
#include "platform/ISupportSdk.h"

#include <utility>

#include "platform/ServiceSlot.h"

namespace platform {

namespace {
ServiceSlot<ISupportSdk, SupportSdkHeadless> g_instance;

const char* Name(SupportPushPlatform platform) {
    switch (platform) {
        case SupportPushPlatform::Apns: return "Apns";
        case SupportPushPlatform::Firebase: return "Firebase";
        case SupportPushPlatform::Jpush: return "Jpush";
        case SupportPushPlatform::Geitui: return "Geitui";
    }
    // Reached only by a value that is none of the enumerators above.
    return "?";
}
}  // namespace

std::shared_ptr<ISupportSdk> ISupportSdk::Instance() { return g_instance.Instance(); }

void ISupportSdk::Install(std::shared_ptr<ISupportSdk> sdk) { g_instance.Install(std::move(sdk)); }

void ISupportSdk::Reset() { g_instance.Reset(); }

void SupportSdkHeadless::RegisterInitializationListener(std::function<void()> onInitialized) {
    std::lock_guard lock(mutex_);
    calls_.emplace_back("RegisterInitializationListener");
    // One listener is kept; registering again replaces it.
    onInitialized_ = std::move(onInitialized);
}

void SupportSdkHeadless::Initialize(const std::string& appKey, const std::string& domain, const std::string& appId) {
    std::lock_guard lock(mutex_);
    calls_.emplace_back("Initialize");
    // Repeated calls add up rather than overwrite. The listener is not run here but waits for
    // FinishInitialization.
    inits_.push_back({appKey, domain, appId});
}

void SupportSdkHeadless::UpdateSDKLanguage(const std::string& languageCode) {
    std::lock_guard lock(mutex_);
    calls_.push_back("UpdateSDKLanguage:" + languageCode);
    language_ = languageCode;
}

void SupportSdkHeadless::SetPushTokenAndPlatform(const std::string& pushToken, SupportPushPlatform platform) {
    std::lock_guard lock(mutex_);
    // The entry names the platform, as in "SetPushTokenAndPlatform:Firebase"; the token itself is
    // found only through PushTokens.
    calls_.push_back(std::string("SetPushTokenAndPlatform:") + Name(platform));
    pushTokens_.push_back(pushToken);
}

void SupportSdkHeadless::StartUnreadMessageCountPolling(std::function<void(int)> onCount) {
    std::lock_guard lock(mutex_);
    calls_.emplace_back("StartUnreadMessageCountPolling");
    // No polling starts: counts reach the callback only through DeliverUnreadCount.
    onCount_ = std::move(onCount);
}

void SupportSdkHeadless::UpdateUserInfo(const SupportUserConfig& user) {
    std::lock_guard lock(mutex_);
    calls_.emplace_back("UpdateUserInfo");
    users_.push_back(user);
}

void SupportSdkHeadless::ResetUserInfo() {
    std::lock_guard lock(mutex_);
    // Only the call is noted. Users already recorded stay, so Users still lists the updates made
    // before a reset.
    calls_.emplace_back("ResetUserInfo");
}

bool SupportSdkHeadless::IsAIHelpShowing() {
    std::lock_guard lock(mutex_);
    return showing_;
}

void SupportSdkHeadless::ShowAllFAQSections(const SupportFaqConfig& config) {
    std::lock_guard lock(mutex_);
    calls_.emplace_back("ShowAllFAQSections");
    // Showing the sections does not touch showing_; a test that wants IsAIHelpShowing to answer
    // true calls SetShowing.
    faqs_.push_back(config);
}

void SupportSdkHeadless::ShowConversation(const SupportConversationConfig& config) {
    std::lock_guard lock(mutex_);
    calls_.emplace_back("ShowConversation");
    conversations_.push_back(config);
}

bool SupportSdkHeadless::FinishInitialization() {
    std::function<void()> callback;
    {
        std::lock_guard lock(mutex_);
        // Copied, not moved, so the listener can be run again by a second call. It runs after the
        // lock is released, which leaves it free to call the SDK, as a client does once
        // initialisation is done.
        callback = onInitialized_;
    }
    if (callback) callback();
    return static_cast<bool>(callback);
}

bool SupportSdkHeadless::DeliverUnreadCount(int count) {
    std::function<void(int)> callback;
    {
        std::lock_guard lock(mutex_);
        callback = onCount_;
    }
    if (callback) callback(count);
    // False means nobody had registered and the count went nowhere; it is not kept for a later
    // listener.
    return static_cast<bool>(callback);
}

void SupportSdkHeadless::SetShowing(bool showing) {
    std::lock_guard lock(mutex_);
    showing_ = showing;
}

std::vector<std::string> SupportSdkHeadless::Calls() const {
    std::lock_guard lock(mutex_);
    return calls_;
}
std::vector<SupportSdkHeadless::Account> SupportSdkHeadless::Initializations() const {
    std::lock_guard lock(mutex_);
    return inits_;
}
std::string SupportSdkHeadless::language() const {
    std::lock_guard lock(mutex_);
    return language_;
}
std::vector<std::string> SupportSdkHeadless::PushTokens() const {
    std::lock_guard lock(mutex_);
    return pushTokens_;
}
std::vector<SupportUserConfig> SupportSdkHeadless::Users() const {
    std::lock_guard lock(mutex_);
    return users_;
}
std::vector<SupportFaqConfig> SupportSdkHeadless::FaqShows() const {
    std::lock_guard lock(mutex_);
    return faqs_;
}
std::vector<SupportConversationConfig> SupportSdkHeadless::ConversationShows() const {
    std::lock_guard lock(mutex_);
    return conversations_;
}

}  // namespace platform
