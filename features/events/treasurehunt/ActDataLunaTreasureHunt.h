#pragma once
// The treasure hunt's activity record ("luna"): its parse hands it to the manager, its
// entrance's red point asks the manager.

#include "features/activity/ActivityData.h"

namespace game::treasurehunt {

class ActDataLunaTreasureHunt : public activity::ActivityData {
public:
    explicit ActDataLunaTreasureHunt(const pb::ActData& row);

    void OnInitData() override { Init(); }
    void Init();
    bool IsShowNotice() const override { return IsShowRedNotice(); }
    bool IsShowRedNotice() const;
};

}  // namespace game::treasurehunt
