/*
 * Plays a rewarded-ad SDK from scripts: a load or an accepted show takes the next queued outcome,
 * or the default once the queue is empty, and raises the matching events. An ad shares ownership
 * of the SDK object that created it, records its calls there and draws its scripts from it. Events
 * run on a new thread that is joined at once, so handlers run off the caller's thread yet finish
 * before the call returns. The SDK object and the ad guard their state with separate mutexes,
 * released before an event is raised so that handlers can call back in.
 */
#include "platform/IRewardedAds.h"

#include <algorithm>
#include <thread>
#include <utility>

#include "platform/ServiceSlot.h"

namespace platform {

namespace {

ServiceSlot<IRewardedAds, RewardedAdsHeadless> g_rewardedAds;

// The SDK's events come from threads of its own.
void FromAdsThread(const std::function<void()>& event) {
    // An empty std::function would throw inside the new thread, and an exception that leaves a
    // thread ends the process.
    if (!event) return;
    // The join keeps events in the order raised. A handler that waits for a lock the calling
    // thread holds would deadlock.
    std::thread(event).join();
}

class HeadlessRewardedAd final : public IRewardedAd {
public:
    explicit HeadlessRewardedAd(std::shared_ptr<RewardedAdsHeadless> sdk) : sdk_(std::move(sdk)) {}

    void Subscribe(RewardedAdEvents events) override {
        std::lock_guard lock(mutex_);
        events_ = std::move(events);
    }

    void Load() override {
        sdk_->Record("Load");
        const RewardedAdsHeadless::LoadScript script = sdk_->NextLoad();
        // One copy serves the whole call, so a Subscribe made inside a handler takes effect from
        // the next Load or Show.
        const RewardedAdEvents events = Events();
        switch (script.outcome) {
            case RewardedAdsHeadless::Load::Loaded:
                {
                    std::lock_guard lock(mutex_);
                    // Set before the event, so a handler that asks IsLoaded gets true.
                    loaded_ = true;
                }
                FromAdsThread(events.loaded);
                break;
            case RewardedAdsHeadless::Load::Failed:
                if (events.failedToLoad) FromAdsThread([&] { events.failedToLoad(script.error); });
                break;
            case RewardedAdsHeadless::Load::Never: break;
        }
    }

    bool IsLoaded() const override {
        std::lock_guard lock(mutex_);
        // An ad shows once: nothing clears shown_, so a further Load does not make it ready again.
        return loaded_ && !shown_;
    }

    void Show() override {
        sdk_->Record("Show");
        {
            std::lock_guard lock(mutex_);
            // A refused show is recorded but uses no script: two Show calls on one loaded ad leave
            // two "Show" records and take one ShowScript.
            if (!loaded_ || shown_) return;
            // Set under the same lock as the test, so of two concurrent calls only one goes on. A
            // failed show uses up the ad too.
            shown_ = true;
        }
        const RewardedAdsHeadless::ShowScript script = sdk_->NextShow();
        const RewardedAdEvents events = Events();
        using S = RewardedAdsHeadless::Show;
        if (script.outcome == S::NeverOpens) return;
        if (script.outcome == S::Failed) {
            if (events.failedToShow) FromAdsThread([&] { events.failedToShow(script.error); });
            if (script.closeAfterFailure) FromAdsThread(events.closed);
            return;
        }
        {
            std::lock_guard lock(mutex_);
            // Stored before the opening event, so its handler can already read the adapter; a
            // failed show leaves the name as it was.
            adapter_ = script.adapter;
        }
        FromAdsThread(events.opening);
        if (script.paid && events.paid) FromAdsThread([&] { events.paid(*script.paid); });
        if (script.outcome == S::NeverCloses) return;
        // A complete show raises opening, paid, earned, closed in that order; the paid event needs
        // a scripted value.
        if (script.outcome == S::Complete && events.earned) FromAdsThread([&] { events.earned("coins", 1.0); });
        FromAdsThread(events.closed);
    }

    std::string AdapterClassName() const override {
        std::lock_guard lock(mutex_);
        return adapter_;
    }

private:
    RewardedAdEvents Events() const {
        std::lock_guard lock(mutex_);
        return events_;
    }

    std::shared_ptr<RewardedAdsHeadless> sdk_;
    mutable std::mutex mutex_;
    RewardedAdEvents events_;
    bool loaded_ = false;
    bool shown_ = false;
    std::string adapter_;
};

}  // namespace

std::shared_ptr<IRewardedAds> IRewardedAds::Instance() { return g_rewardedAds.Instance(); }

void IRewardedAds::Install(std::shared_ptr<IRewardedAds> sdk) { g_rewardedAds.Install(std::move(sdk)); }

void IRewardedAds::Reset() { g_rewardedAds.Reset(); }

void RewardedAdsHeadless::QueueLoads(std::vector<LoadScript> loads) {
    std::lock_guard lock(mutex_);
    for (LoadScript& load : loads) loads_.push_back(std::move(load));
}

void RewardedAdsHeadless::QueueShows(std::vector<ShowScript> shows) {
    std::lock_guard lock(mutex_);
    for (ShowScript& show : shows) shows_.push_back(std::move(show));
}

void RewardedAdsHeadless::SetDefaultLoad(LoadScript load) {
    std::lock_guard lock(mutex_);
    defaultLoad_ = std::move(load);
}

void RewardedAdsHeadless::SetDefaultShow(ShowScript show) {
    std::lock_guard lock(mutex_);
    defaultShow_ = std::move(show);
}

void RewardedAdsHeadless::HoldInitialization(bool hold) {
    std::lock_guard lock(mutex_);
    holdInit_ = hold;
}

bool RewardedAdsHeadless::CompleteInitialization() {
    std::function<void()> pending;
    {
        std::lock_guard lock(mutex_);
        pending = std::move(pendingInit_);
        // A moved-from function has unspecified content; clearing it makes a second call return
        // false.
        pendingInit_ = {};
    }
    if (!pending) return false;
    FromAdsThread(pending);
    return true;
}

void RewardedAdsHeadless::Initialize(std::function<void()> onComplete) {
    bool hold = false;
    {
        std::lock_guard lock(mutex_);
        calls_.emplace_back("Initialize");
        hold = holdInit_;
        // One callback is held: a second Initialize during the hold replaces the first.
        if (hold) pendingInit_ = onComplete;
    }
    if (!hold) FromAdsThread(onComplete);
}

std::shared_ptr<IRewardedAd> RewardedAdsHeadless::CreateRewardedAd(const std::string& unitId) {
    Record("Create:" + unitId);
    // The unit id lives on only in the record. shared_from_this needs this object to be owned by a
    // shared_ptr already.
    return std::make_shared<HeadlessRewardedAd>(shared_from_this());
}

void RewardedAdsHeadless::OpenAdInspector() { Record("OpenAdInspector"); }

std::vector<std::string> RewardedAdsHeadless::Calls() const {
    std::lock_guard lock(mutex_);
    return calls_;
}

int RewardedAdsHeadless::Count(const std::string& call) const {
    std::lock_guard lock(mutex_);
    // Whole entries are compared, so "Create" does not count "Create:abc".
    return static_cast<int>(std::count(calls_.begin(), calls_.end(), call));
}

RewardedAdsHeadless::LoadScript RewardedAdsHeadless::NextLoad() {
    std::lock_guard lock(mutex_);
    if (loads_.empty()) return defaultLoad_;
    LoadScript next = std::move(loads_.front());
    loads_.pop_front();
    return next;
}

RewardedAdsHeadless::ShowScript RewardedAdsHeadless::NextShow() {
    std::lock_guard lock(mutex_);
    if (shows_.empty()) return defaultShow_;
    ShowScript next = std::move(shows_.front());
    shows_.pop_front();
    return next;
}

void RewardedAdsHeadless::Record(std::string call) {
    std::lock_guard lock(mutex_);
    calls_.push_back(std::move(call));
}

}  // namespace platform
