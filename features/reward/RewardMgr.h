#pragma once
// The one place through which features show a reward: an info with nothing to show is
// applied at once, one that arrives while a reward window is open waits in the display
// queue, any other opens the reward display window. While any reward window is open a
// property's new value waits (this manager serves the properties' deferral). Pushed
// rewards gather into groups that show, one game task each, while the player idles on
// the wheel page; after a reward's icons have flown its special windows follow. It also
// scales coins by the island coefficient and applies the reward replacement rules.

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>

#include "core/ComponentSingleton.h"
#include "core/IFeatureQueries.h"
#include "core/JsonUtils.h"
#include "core/UserPropertyData.h"
#include "engine/Routine.h"
#include "features/reward/PushRewardInfo.h"
#include "features/reward/RewardDisplayInfo.h"
#include "ui/IRewards.h"

namespace pb {
class CommonRewardItem;
class CommonRewardData;
enum LoginType : int;
}  // namespace pb

namespace game {

class RewardMgr : public ComponentSingleton<RewardMgr>, public IPropertyDeferral {
public:
    static constexpr const char* LogTag = "RewardMgr";

    void OnAwake() override;

    // Requests the reward replacement table (the game controller, at game start).
    static void InitConfig();
    // Shows a reply's rewards with a bottom text, in a box titled `boxTitle`, and ends
    // when the display has completed.
    static engine::Routine DisplayReward(Json data, std::string bottomText, std::string boxTitle);
    // DisplayReward on the manager; without one the info is applied at once.
    static void DisplayRewardOf(const RewardDisplayInfoPtr& displayParams);
    void DisplayReward(RewardDisplayInfoPtr displayParams);
    // The oldest waiting info, or null; the display window asks after each info.
    RewardDisplayInfoPtr GetNextRewardDisplayInfo();
    std::size_t QueuedRewardCount() const { return _rewardDisplayQueue.size(); }

    static RewardDisplayInfoPtr GetRewardDisplayInfo(const Json& reply) { return RewardDisplayInfo::Make(reply); }
    static RewardDisplayInfoPtr GetRewardDisplayInfo(const pb::CommonRewardData* reply);
    void ShowRewardDirectly(const Json& reply) { DisplayReward(GetRewardDisplayInfo(reply)); }
    static RewardDisplayInfoPtr GetDisplayParamsForStar(int star);
    static RewardDisplayInfoPtr GetDisplayParamsForContribution(int contribution);
    // Each member's amount applied at once as an increment.
    static void SyncPropertyByIncrement(const Json& json);
    static void SyncPropertyByRealValue(const Json& json);

    // Any reward window is open (tested in the windows' fixed order).
    bool IsDisplayingReward() const override;
    void RegisterResumePropValueAction(const std::string& propertyKey, std::int64_t targetValue,
                                       std::function<void(std::int64_t)> action) override;

    // The coin coefficient of the player's current island, from the island
    // configuration unless one is set here.
    float IslandCoefficient() const;
    void SetIslandCoefficient(float coefficient) { _islandCoefficient = coefficient; }
    RewardDetailPtr GetRewardByIslandCoefficient(const RewardDetailData& reward) const;
    // The item itself unless it is coins.
    std::shared_ptr<const pb::CommonRewardItem> GetRewardByIslandCoefficient(
        std::shared_ptr<const pb::CommonRewardItem> reward) const;

    // Requests the replacement table (one request in flight at a time).
    void RequestReplacementConfig();

    // ---- pushed rewards ----
    // Joins the oldest queued group that takes it, or starts a group with a game task
    // of its own.
    void ShowPushReward(PushRewardInfoPtr info);
    // No guide runs, the wheel page shows, the content is enabled and auto-play is off.
    static bool PushRewardShowPredicate();
    std::size_t QueuedPushRewardCount() const { return _pushRewardQueue.size(); }
    const std::deque<PushRewardShowParamPtr>& PushRewardQueue() const { return _pushRewardQueue; }

    // ---- after the icons have flown ----
    // The collect effect of the reward, then the windows of its pets, cards, head frames
    // and boxes by key, then onDisplayDone.
    static engine::Routine TryShowSpecialRewardDisplay(std::shared_ptr<RewardData> reward,
                                                       std::function<void()> onDisplayDone);
    static engine::Routine TryShowSpecialRewardDisplay(RewardDetailPtr reward);
    // A top tip per splittable entry with sub-rewards, a frame apart.
    static engine::Routine ShowRewardSplitTips(std::shared_ptr<const RewardData> reward);
    // The keys with windows of their own, in the order they show.
    static const std::vector<std::string>& SpecialRewardKeys();

protected:
    // The reward window seams: the windows' own library answers them.
    virtual bool IsAnyRewardWindowOpen() const;
    virtual void OpenDisplayWindow(const RewardDisplayInfoPtr& displayParams);

private:
    // The services the layers below ask of the reward display and the property table;
    // the preview items' service is the reward screens'.
    class Provided final : public IRewardDisplay, public IRewards {
    public:
        explicit Provided(RewardMgr& mgr) : _mgr(mgr) {}
        void RegisterRewardDisplayAction(const std::string& key, RewardDisplayAction action) override;
        bool IsDisplayingReward() override { return _mgr.IsDisplayingReward(); }
        std::string GetPropertyNameText(const std::string& propertyKey, int propId) override;
        engine::Routine SetPropertyIcon(engine::ui::Image* image, std::string propertyKey) override;

    private:
        RewardMgr& _mgr;
    };

    void OnLogout(const ::pb::LoginType&);
    void OnWheelCardPush(const Json& frame);
    void OnAddAssetPush(const Json& frame);
    // A task's action: the oldest queued group in its window.
    void ShowOldestPushReward();

    std::unique_ptr<Provided> _provided;

    std::deque<RewardDisplayInfoPtr> _rewardDisplayQueue;
    std::deque<PushRewardShowParamPtr> _pushRewardQueue;
    std::optional<float> _islandCoefficient;
};

}  // namespace game
