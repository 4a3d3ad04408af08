#pragma once
// The rewarded-advert SDK: initialised once with a completion callback, it makes one
// advert object per ad unit, which loads once and shows once. The object's events
// (loaded, failed to load, opening, failed to show, earned, closed, paid) and the
// initialisation callback may come on threads of the SDK's own.
//
// RewardedAdsHeadless plays scripted loads and shows, delivering each event from a
// thread of its own (joined before the call returns, so a test sees the event's
// engine-thread work queued when the call is back). Thread-safe.

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace platform {

struct AdValue {
    std::int64_t value = 0;
    std::string currencyCode;
};

struct RewardedAdEvents {
    std::function<void()> loaded;
    std::function<void(const std::string& error)> failedToLoad;
    std::function<void()> opening;
    std::function<void(const std::string& error)> failedToShow;
    std::function<void(const std::string& type, double amount)> earned;
    std::function<void()> closed;
    std::function<void(const AdValue& value)> paid;
};

// One advert object of the SDK.
class IRewardedAd {
public:
    virtual ~IRewardedAd() = default;
    virtual void Subscribe(RewardedAdEvents events) = 0;
    // With the SDK's default request (nothing added).
    virtual void Load() = 0;
    virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;
    // The class name of the mediation adapter that served the advert, "" before.
    virtual std::string AdapterClassName() const = 0;
};

class IRewardedAds {
public:
    virtual ~IRewardedAds() = default;
    virtual void Initialize(std::function<void()> onComplete) = 0;
    virtual std::shared_ptr<IRewardedAd> CreateRewardedAd(const std::string& unitId) = 0;
    // The SDK's diagnostic screen for its mediation partners.
    virtual void OpenAdInspector() = 0;

    // The SDK in use: the headless one unless another is installed.
    static std::shared_ptr<IRewardedAds> Instance();
    static void Install(std::shared_ptr<IRewardedAds> sdk);
    static void Reset();
};

class RewardedAdsHeadless final : public IRewardedAds, public std::enable_shared_from_this<RewardedAdsHeadless> {
public:
    enum class Load { Loaded, Failed, Never };
    struct LoadScript {
        Load outcome = Load::Loaded;
        std::string error;
    };
    enum class Show {
        Complete,     // opening, earned, closed
        ClosedEarly,  // opening, closed
        Failed,       // failed to show
        NeverOpens,   // nothing
        NeverCloses,  // opening only
    };
    struct ShowScript {
        Show outcome = Show::Complete;
        std::string error;
        // A paid event after the opening, served by this adapter.
        std::optional<AdValue> paid;
        std::string adapter = "HeadlessAdapter";
        // The close of a failed show, as some networks send it.
        bool closeAfterFailure = false;
    };

    // Scripted answers for the next loads and shows, before the defaults.
    void QueueLoads(std::vector<LoadScript> loads);
    void QueueShows(std::vector<ShowScript> shows);
    void SetDefaultLoad(LoadScript load);
    void SetDefaultShow(ShowScript show);
    // Initialisation completes at once unless held; Complete answers a held one.
    void HoldInitialization(bool hold);
    bool CompleteInitialization();

    void Initialize(std::function<void()> onComplete) override;
    std::shared_ptr<IRewardedAd> CreateRewardedAd(const std::string& unitId) override;
    void OpenAdInspector() override;

    // "Initialize", "Create:<unit>", "Load", "Show", "OpenAdInspector", in order.
    std::vector<std::string> Calls() const;
    int Count(const std::string& call) const;

    // Used by the advert objects.
    LoadScript NextLoad();
    ShowScript NextShow();
    void Record(std::string call);

private:
    mutable std::mutex mutex_;
    std::vector<std::string> calls_;
    std::deque<LoadScript> loads_;
    std::deque<ShowScript> shows_;
    LoadScript defaultLoad_;
    ShowScript defaultShow_;
    bool holdInit_ = false;
    std::function<void()> pendingInit_;
};

}  // namespace platform
