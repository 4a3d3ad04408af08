#pragma once
// The attribution SDK: started once with the app's token, it sends events (each named by
// a token of the attribution account, with callback parameters), knows its own device
// id, the install's tracker name and the advertising ids, and delivers deferred deep
// links. The push token is handed over so that uninstalls can be measured.
//
// The SDK lives on a scene object as a component (AttributionComponent): a second start
// on the same object is the caller's to avoid. Callbacks may come on any thread the SDK
// likes; the headless SDK calls them on the thread of the test step that delivers them.

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Component.h"

namespace platform {

enum class AttributionEnvironment { Sandbox, Production };
enum class AttributionLogLevel { Verbose, Info, Warn, Error, Suppress };

struct AttributionConfig {
    std::string appToken;
    AttributionEnvironment environment = AttributionEnvironment::Sandbox;
    AttributionLogLevel logLevel = AttributionLogLevel::Info;
    bool allowSuppressLogLevel = false;
    bool sendInBackground = false;
    bool eventBufferingEnabled = false;
    bool launchDeferredDeeplink = true;
    std::function<void(const std::string& deeplink)> deferredDeeplinkDelegate;
};

// The SDK's component on a scene object, set up before a manual start.
class AttributionComponent : public engine::Component {
public:
    bool startManually = true;
    std::string appToken;
    AttributionEnvironment environment = AttributionEnvironment::Sandbox;
    AttributionLogLevel logLevel = AttributionLogLevel::Info;
    bool sendInBackground = false;
    bool eventBuffering = false;
    bool launchDeferredDeeplink = true;
};

struct AttributionEvent {
    explicit AttributionEvent(std::string eventToken) : token(std::move(eventToken)) {}
    void AddCallbackParameter(std::string key, std::string value) {
        callbackParameters.emplace_back(std::move(key), std::move(value));
    }
    std::string token;
    std::vector<std::pair<std::string, std::string>> callbackParameters;
};

struct AttributionInfo {
    std::string trackerName;
};

class IAttribution {
public:
    virtual ~IAttribution() = default;
    virtual void SetDeviceToken(const std::string& pushToken) = 0;

    virtual void Start(const AttributionConfig& config) = 0;
    virtual void TrackEvent(const AttributionEvent& event) = 0;
    // The SDK's device id; empty until it has one.
    virtual std::string GetAdid() = 0;
    // The install's attribution, once the SDK knows it.
    virtual std::optional<AttributionInfo> GetAttribution() = 0;
    // The advertising id on iPhone.
    virtual std::string GetIdfa() = 0;
    // Asks for the Google advertising id (Android); `answer` comes later.
    virtual void GetGoogleAdId(std::function<void(const std::string& googleAdId)> answer) = 0;

    // The SDK in use: the headless one unless another is installed. Engine thread.
    static std::shared_ptr<IAttribution> Instance();
    static void Install(std::shared_ptr<IAttribution> attribution);
    static void Reset();
};

// Records every call; answers the ids it is given and delivers the advertising-id answer
// and deferred deep links when a test says. Thread-safe.
class AttributionHeadless final : public IAttribution {
public:
    struct Settings {
        std::string adid;
        std::optional<std::string> trackerName;
        std::string idfa;
    };
    AttributionHeadless() = default;
    explicit AttributionHeadless(Settings settings) : settings_(std::move(settings)) {}

    void SetDeviceToken(const std::string& pushToken) override;
    void Start(const AttributionConfig& config) override;
    void TrackEvent(const AttributionEvent& event) override;
    std::string GetAdid() override;
    std::optional<AttributionInfo> GetAttribution() override;
    std::string GetIdfa() override;
    void GetGoogleAdId(std::function<void(const std::string&)> answer) override;

    // As the SDK does once it learns its device id.
    void SetAdid(std::string adid);
    // Answers the advertising-id requests still waiting; false when none was.
    bool AnswerGoogleAdId(const std::string& googleAdId);
    // As the SDK does when the install came through a deferred link; false before a start.
    bool DeliverDeferredDeeplink(const std::string& deeplink);

    std::vector<std::string> DeviceTokens() const;
    // "Start", "TrackEvent:<token>", "GetAdid", "GetAttribution", "GetIdfa", "GetGoogleAdId".
    std::vector<std::string> Calls() const;
    std::vector<AttributionEvent> Events() const;
    std::vector<AttributionConfig> Starts() const;

private:
    mutable std::mutex mutex_;
    Settings settings_;
    std::vector<std::string> tokens_;
    std::vector<std::string> calls_;
    std::vector<AttributionEvent> events_;
    std::vector<AttributionConfig> starts_;
    std::vector<std::function<void(const std::string&)>> adIdWaiting_;
};

}  // namespace platform
