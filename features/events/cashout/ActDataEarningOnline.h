#pragma once
// The cash-out event's activity record ("earningOnline"): its data set-up starts the
// manager, its red point asks the manager.

#include "features/activity/ActivityData.h"

namespace game::cashout {

class ActDataEarningOnline : public activity::ActivityData {
public:
    explicit ActDataEarningOnline(const pb::ActData& row);

    void OnInitData() override;
    bool IsShowNotice() const override;
};

}  // namespace game::cashout
