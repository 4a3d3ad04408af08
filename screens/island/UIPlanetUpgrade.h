#pragma once
// The planet-upgrade offer's window: the extra reward, the time left and a button that
// leads to the build view (or claims, when opened with a reward waiting).

#include <optional>
#include <vector>

#include "engine/Routine.h"
#include "ui/WindowBase.h"

namespace engine {
class GameObject;
namespace ui {
class Text;
}
}  // namespace engine

namespace game {
class RewardPreviewItem;
}

namespace game::island {

class UIPlanetUpgrade : public UIWinOf<std::optional<bool>> {
public:
    static constexpr const char* AssetPath = "PlanetUpgrade/UI_PlanetUpgrade";

    void OnAwake() override;
    void OnStart() override;
    // Opened with true when a reward waits: the button claims instead of leading to the build view.
    void OnOpen(const std::optional<bool>& hasReward) override;
    void OnBtn2BuildClick();

    bool HasRewardParam() const { return _hasReward; }
    engine::GameObject* RewardContainer() const { return _rewardContainer; }
    engine::GameObject* Loading() const { return _loading; }
    engine::ui::Text* RemainTimeText() const { return _remainTime; }
    engine::ui::Text* ButtonLabel() const { return _btnLabel; }

private:
    engine::Routine RewardRoutine();
    engine::Routine CountdownRoutine();
    static engine::Routine JumpToBuild(UIPlanetUpgrade* self);
    void OnCloseBtn();

    engine::ui::Text* _btnLabel = nullptr;
    engine::GameObject* _rewardContainer = nullptr;
    engine::ui::Text* _remainTime = nullptr;
    engine::GameObject* _loading = nullptr;
    bool _hasReward = false;
    std::vector<RewardPreviewItem*> _items;
};

}  // namespace game::island
