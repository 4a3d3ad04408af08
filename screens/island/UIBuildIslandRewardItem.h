/*
 * Pairs a small data record with the component that displays it; the record's type decides whether
 * a countdown runs.
 */
#pragma once
// One reward row of the build window's gift-box bubble: the pass-island reward, or the
// planet-upgrade offer's extra reward with its countdown.

#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/EngineFwd.h"
#include "engine/Routine.h"

namespace game {
class RewardData;
}

namespace game::island {

enum class BuildIslandRewardItemType : int { RushIsland = 0, PassIsland = 1 };

// A null Reward is allowed and shows no items. Title is a language key, not finished text.
struct BuildRewardPreviewData {
    std::shared_ptr<RewardData> Reward;
    std::string Title;
    BuildIslandRewardItemType Type = BuildIslandRewardItemType::PassIsland;
};

class UIBuildIslandRewardItem : public engine::Component {
public:
    static constexpr float TwoRewardsSpace = 72;
    static constexpr float MoreThanTwoRewardsSpace = 42;

    void Awake() override;
    void OnEnable() override;
    // Can be called while the object is inactive; drawing then waits for OnEnable.
    void Initialized(BuildRewardPreviewData data);
    void SetContent();

    const std::vector<engine::GameObject*>& Items() const { return _itemList; }
    engine::ui::HorizontalLayoutGroup* Layout() const { return _layout; }
    engine::ui::Text* TimeText() const { return _timeText; }

private:
    void FindParts();
    engine::Routine TimeRoutine();

    // The object the pointers below were looked up for.
    engine::GameObject* _partsOwner = nullptr;
    engine::GameObject* _template = nullptr;
    engine::ui::Text* _title = nullptr;
    engine::ui::Text* _timeText = nullptr;
    engine::GameObject* _rewardsPreviewContainer = nullptr;
    engine::ui::HorizontalLayoutGroup* _layout = nullptr;
    // Grows to the largest number of details shown so far; surplus items stay inactive.
    std::vector<engine::GameObject*> _itemList;
    BuildRewardPreviewData _rewardPreiviewData;
    // Keeps OnEnable from drawing before any data has arrived.
    bool _hasData = false;
    engine::RoutineHandle _timeRoutine;
};

}  // namespace game::island
