#pragma once
// The build window's top part: the island title, the bar of built levels and the gift
// box whose bubble previews the rewards for finishing the island and, while the
// planet-upgrade offer runs, its extra reward and time left.

#include <any>

#include "core/GameComponent.h"
#include "engine/Component.h"
#include "engine/EngineFwd.h"
#include "engine/Routine.h"

namespace game {
class RewardData;
struct SelectPageChangeParam;
}

namespace game::island {

class UIBuildIslandRewardItem;
enum class BuildIslandRewardItemType : int;

class UIBuildProgress : public GameComponent {
public:
    static constexpr float FillSeconds = 0.5f;

    void Awake() override;
    void OnComponentDestroy() override;

    void SetContent();
    void SetProgress();
    void SetIslandTitle();
    void OnGiftBoxBtnClick();
    bool HasInit() const { return _hasInit; }
    // The bar's target fill: (built - 1) / total, 0.75 / total for one built level.
    static float TargetFill(int built, int total);

    engine::ui::Image* ProgressImage() const { return _progress; }
    engine::ui::Text* ProgressText() const { return _progressText; }
    engine::ui::Text* IslandText() const { return _islandText; }
    engine::GameObject* Bubble() const { return _rewardsPreivew; }
    engine::ui::Text* CountDown() const { return _countDownText; }
    UIBuildIslandRewardItem* RushRow() const { return _rushIslandRewardItem; }
    UIBuildIslandRewardItem* PassRow() const { return _passIslandRewardItem; }

private:
    static bool CanShowPlateUpgrade();
    void SetRewardItem(BuildIslandRewardItemType type, std::shared_ptr<RewardData> reward);
    void SetRushIslandRewardItem();
    void SetCountdownVisible();
    engine::Routine CountDownRoutine();
    engine::Routine RewardInfoRoutine();

    void OnStarFlyComplete();
    void OnActivityDataReady();
    void OnSelectedPageChange(const SelectPageChangeParam& change);
    void OnNewIsland();

    engine::ui::Text* _islandText = nullptr;
    engine::ui::Image* _progress = nullptr;
    engine::ui::Text* _progressText = nullptr;
    engine::ui::Text* _countDownText = nullptr;
    engine::GameObject* _rewardsPreivew = nullptr;
    UIBuildIslandRewardItem* _rushIslandRewardItem = nullptr;
    UIBuildIslandRewardItem* _passIslandRewardItem = nullptr;
    bool _hasInit = false;
};

}  // namespace game::island
