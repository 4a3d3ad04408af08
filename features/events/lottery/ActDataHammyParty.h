#pragma once
// The lottery board party's activity record ("hammyParty"): its parse starts the
// manager, its entrance's red point asks the manager.

#include "features/activity/ActivityData.h"

namespace game::lottery {

class ActDataHammyParty : public activity::ActivityData {
public:
    explicit ActDataHammyParty(const pb::ActData& row);

    void OnInitData() override;
    bool IsShowNotice() const override;
};

}  // namespace game::lottery
