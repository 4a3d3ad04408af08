#pragma once
// Stage rewards of progress bars: one stage's record, their order, and the one shared
// bubble, loaded on demand, that pops up at the stage box the player tapped last.

#include <memory>
#include <vector>

#include "core/ComponentSingleton.h"
#include "engine/Component.h"
#include "engine/EngineFwd.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace game {

class GameAssetRequest;
class TapShowItem;

class RewardData;

// One stage of a progress bar: its id, the amount needed, whether it was claimed and its
// reward (the reward feature's record).
struct StageRewardItemData {
    StageRewardItemData(int stageId, int needNum, bool hasClaim, std::shared_ptr<const RewardData> reward = nullptr)
        : StageId(stageId), NeedNum(needNum), HasClaim(hasClaim), Reward(std::move(reward)) {}
    void UpdateClaimStatus(bool claimed) { HasClaim = claimed; }

    int StageId = 0;
    int NeedNum = 0;
    bool HasClaim = false;
    std::shared_ptr<const RewardData> Reward;
};

// Stages by id, ascending.
struct StageRewardItemDataCompare {
    static const StageRewardItemDataCompare Instance;
    int Compare(const StageRewardItemData& a, const StageRewardItemData& b) const { return a.StageId - b.StageId; }
    bool operator()(const StageRewardItemData& a, const StageRewardItemData& b) const { return a.StageId < b.StageId; }
};
inline const StageRewardItemDataCompare StageRewardItemDataCompare::Instance{};

class StageRewardBubble : public ComponentSingleton<StageRewardBubble> {
public:
    static constexpr const char* AssetPath = "UI/StageRewardBubble";
    static constexpr int NoShowingIndex = -1;

    // Pops the bubble up at `target` for the stage `index`, loading it on first use.
    static engine::Routine Show(engine::Transform* target, int index);
    // The same, then the bubble's row lists the stage's rewards (items made from the
    // row's first one as needed, extra ones hidden; all hidden without a reward).
    static engine::Routine Show(engine::Transform* target, std::shared_ptr<const RewardData> data, int index);
    static engine::Routine Initialize(engine::Transform* target, int index);
    static void Hide();
    static bool IsShowing();
    // The bubble's tap-outside action.
    static void OnTapEmpty();
    static int showingIndex() { return s_showingIndex; }
    // Back to the process's first state (tests).
    static void Reset();

    engine::Transform* rewardParent() const { return _rewardParentTrans.get(); }
    engine::GameObject* rewardItemPrefab() const { return _rewardItemPrefab.get(); }

    // The one bubble, once loaded, is Instance().
    void OnAwake() override;
    void OnDestroyed() override;

private:
    engine::Ref<engine::Transform> _transform;
    engine::Ref<engine::GameObject> _gameObject;
    engine::Ref<engine::Transform> _rewardParentTrans;
    engine::Ref<engine::GameObject> _rewardItemPrefab;
    std::vector<engine::Ref<engine::GameObject>> _rewardItemList;
    engine::Ref<TapShowItem> _tapShowItem;

    static inline std::shared_ptr<GameAssetRequest> s_request;
    static inline int s_showingIndex = NoShowingIndex;
};

}  // namespace game
