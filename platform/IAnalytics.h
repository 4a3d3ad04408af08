#pragma once
// The analytics service: data collection on or off, the user id, and events logged by
// name with text or integer parameters. Some names are the service's own predefined
// events and parameters (the constants below).

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <variant>
#include <vector>

namespace platform {

struct AnalyticsParameter {
    std::string name;
    std::variant<std::string, std::int64_t> value;
};

// The service's predefined names.
namespace AnalyticsNames {
inline constexpr const char* EventLogin = "login";
inline constexpr const char* EventTutorialBegin = "tutorial_begin";
inline constexpr const char* EventTutorialComplete = "tutorial_complete";
inline constexpr const char* EventLevelUp = "level_up";
inline constexpr const char* ParameterCharacter = "character";
inline constexpr const char* ParameterLevel = "level";
}  // namespace AnalyticsNames

class IAnalytics {
public:
    virtual ~IAnalytics() = default;
    virtual void SetAnalyticsCollectionEnabled(bool enabled) = 0;
    virtual void SetUserId(const std::string& userId) = 0;
    virtual void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters = {}) = 0;

    // The service in use: the headless one unless another is installed.
    static std::shared_ptr<IAnalytics> Instance();
    static void Install(std::shared_ptr<IAnalytics> analytics);
    static void Reset();
};

// Records every call, and writes each event's name (never its parameters) to the
// console, so that a run shows what reached the service. Thread-safe.
class AnalyticsHeadless final : public IAnalytics {
public:
    struct Logged {
        std::string name;
        std::vector<AnalyticsParameter> parameters;
    };

    void SetAnalyticsCollectionEnabled(bool enabled) override;
    void SetUserId(const std::string& userId) override;
    void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters = {}) override;

    // "SetAnalyticsCollectionEnabled:true", "SetUserId:<id>", "LogEvent:<name>" (with
    // " name=value" for each parameter).
    std::vector<std::string> Calls() const;
    std::vector<Logged> Events() const;
    bool collectionEnabled() const;

private:
    mutable std::mutex mutex_;
    bool collection_ = false;
    std::vector<std::string> calls_;
    std::vector<Logged> events_;
};

}  // namespace platform
