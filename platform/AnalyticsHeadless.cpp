/*
 * Records analytics calls in memory instead of sending them: each call becomes a line of text, and
 * logged events are also kept with their typed parameters. The static interface functions hand
 * over to one slot that holds the process's instance. Writers and readers take the same mutex, and
 * the readers return copies, so a caller can walk a result while other threads go on logging.
 */
#include "platform/IAnalytics.h"

#include "engine/Console.h"
#include "platform/ServiceSlot.h"

namespace platform {

namespace {
ServiceSlot<IAnalytics, AnalyticsHeadless> g_analytics;

std::string Text(const AnalyticsParameter& parameter) {
    // A value that is not a string must be a 64-bit integer; std::get throws for any other
    // alternative.
    if (const auto* text = std::get_if<std::string>(&parameter.value)) return *text;
    return std::to_string(std::get<std::int64_t>(parameter.value));
}
}  // namespace

std::shared_ptr<IAnalytics> IAnalytics::Instance() { return g_analytics.Instance(); }

void IAnalytics::Install(std::shared_ptr<IAnalytics> analytics) { g_analytics.Install(std::move(analytics)); }

void IAnalytics::Reset() { g_analytics.Reset(); }

void AnalyticsHeadless::SetAnalyticsCollectionEnabled(bool enabled) {
    std::lock_guard lock(mutex_);
    collection_ = enabled;
    calls_.push_back(std::string("SetAnalyticsCollectionEnabled:") + (enabled ? "true" : "false"));
}

void AnalyticsHeadless::SetUserId(const std::string& userId) {
    std::lock_guard lock(mutex_);
    calls_.push_back("SetUserId:" + userId);
}

void AnalyticsHeadless::LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) {
    // Held through the console write, so both lists and the console show concurrent events in the
    // same order.
    std::lock_guard lock(mutex_);
    std::string call = "LogEvent:" + name;
    // An event "level_up" with level 5 is recorded as "LogEvent:level_up level=5".
    for (const auto& parameter : parameters) call += " " + parameter.name + "=" + Text(parameter);
    calls_.push_back(std::move(call));
    // Keeps the types that the text loses: the number 5 and the string "5" look alike in calls_.
    events_.push_back({name, parameters});
    // The name only: parameters may carry the player's id.
    engine::Console::Log("[AnalyticsHeadless] LogEvent " + name);
}

std::vector<std::string> AnalyticsHeadless::Calls() const {
    std::lock_guard lock(mutex_);
    return calls_;
}

std::vector<AnalyticsHeadless::Logged> AnalyticsHeadless::Events() const {
    std::lock_guard lock(mutex_);
    return events_;
}

bool AnalyticsHeadless::collectionEnabled() const {
    std::lock_guard lock(mutex_);
    return collection_;
}

}  // namespace platform
