#pragma once
// The layout root of the reward cards and push items: one child per card count (1 to 6)
// holding one slot node per card ("3/1" is the middle of three). It lives in the layer
// above the UI, outside the window that made it.

#include "engine/Component.h"
#include "engine/EngineFwd.h"

namespace game {

class RewardDisplayInfo;

class UIDisplayRewardPos : public engine::Component {
public:
    void Awake() override;

    // Lifts or lowers the row for what else the record shows.
    void Init(const RewardDisplayInfo& info);
    static float GetPosY(const RewardDisplayInfo& info);
    // The slot of card `index` of `count`; "1/0" when the layout has none.
    engine::Transform* GetTarTrans(int count, int index) const;
};

}  // namespace game
