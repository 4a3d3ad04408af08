/*
 * Plays an attribution SDK in memory: outgoing calls are recorded, simple queries are answered
 * from the settings, and callbacks are held until a test triggers them. A deferred deeplink needs
 * an earlier Start, whose configuration carries the delegate. One mutex guards the records,
 * settings and waiting callbacks, and it is released before a callback runs, so the callback may
 * call this object again.
 */
#include "platform/IAttribution.h"

#include "platform/ServiceSlot.h"

namespace platform {

namespace {
ServiceSlot<IAttribution, AttributionHeadless> g_instance;
}

std::shared_ptr<IAttribution> IAttribution::Instance() { return g_instance.Instance(); }

void IAttribution::Install(std::shared_ptr<IAttribution> attribution) { g_instance.Install(std::move(attribution)); }

void IAttribution::Reset() { g_instance.Reset(); }

void AttributionHeadless::SetDeviceToken(const std::string& pushToken) {
    std::lock_guard lock(mutex_);
    // Tokens go only into this list, repeats included; calls_ gets no entry for them.
    tokens_.push_back(pushToken);
}

void AttributionHeadless::Start(const AttributionConfig& config) {
    std::lock_guard lock(mutex_);
    calls_.emplace_back("Start");
    // The whole configuration is kept, since DeliverDeferredDeeplink later takes its switch and
    // delegate from it.
    starts_.push_back(config);
}

void AttributionHeadless::TrackEvent(const AttributionEvent& event) {
    std::lock_guard lock(mutex_);
    calls_.push_back("TrackEvent:" + event.token);
    events_.push_back(event);
}

std::string AttributionHeadless::GetAdid() {
    std::lock_guard lock(mutex_);
    calls_.emplace_back("GetAdid");
    return settings_.adid;
}

std::optional<AttributionInfo> AttributionHeadless::GetAttribution() {
    std::lock_guard lock(mutex_);
    calls_.emplace_back("GetAttribution");
    // No tracker name means no attribution yet. An empty name is still a name and yields an info
    // object.
    if (!settings_.trackerName) return std::nullopt;
    return AttributionInfo{*settings_.trackerName};
}

std::string AttributionHeadless::GetIdfa() {
    std::lock_guard lock(mutex_);
    calls_.emplace_back("GetIdfa");
    return settings_.idfa;
}

void AttributionHeadless::GetGoogleAdId(std::function<void(const std::string&)> answer) {
    std::lock_guard lock(mutex_);
    calls_.emplace_back("GetGoogleAdId");
    // Nothing is answered here; requests pile up until AnswerGoogleAdId serves them all with one
    // id.
    adIdWaiting_.push_back(std::move(answer));
}

void AttributionHeadless::SetAdid(std::string adid) {
    std::lock_guard lock(mutex_);
    settings_.adid = std::move(adid);
}

bool AttributionHeadless::AnswerGoogleAdId(const std::string& googleAdId) {
    std::vector<std::function<void(const std::string&)>> waiting;
    {
        std::lock_guard lock(mutex_);
        // The swap empties the queue under the lock, so each callback runs once. One that asks
        // again from inside its answer waits for the next AnswerGoogleAdId.
        waiting.swap(adIdWaiting_);
    }
    for (auto& answer : waiting)
        if (answer) answer(googleAdId);
    // Tells whether any request was waiting, even if its callback was empty.
    return !waiting.empty();
}

bool AttributionHeadless::DeliverDeferredDeeplink(const std::string& deeplink) {
    std::function<void(const std::string&)> deliver;
    {
        std::lock_guard lock(mutex_);
        // Only the latest Start counts: one with the deeplink switch on followed by one with it
        // off gives false. The empty test comes first because back() needs an element.
        if (starts_.empty() || !starts_.back().launchDeferredDeeplink) return false;
        // Copied, as another Start may move the stored configurations once the lock is released.
        deliver = starts_.back().deferredDeeplinkDelegate;
    }
    if (deliver) deliver(deeplink);
    return static_cast<bool>(deliver);
}

std::vector<std::string> AttributionHeadless::DeviceTokens() const {
    std::lock_guard lock(mutex_);
    return tokens_;
}

std::vector<std::string> AttributionHeadless::Calls() const {
    std::lock_guard lock(mutex_);
    return calls_;
}

std::vector<AttributionEvent> AttributionHeadless::Events() const {
    std::lock_guard lock(mutex_);
    return events_;
}

std::vector<AttributionConfig> AttributionHeadless::Starts() const {
    std::lock_guard lock(mutex_);
    return starts_;
}

}  // namespace platform
