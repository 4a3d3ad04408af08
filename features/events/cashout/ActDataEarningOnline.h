#pragma once
// The cash-out event's activity record ("earningOnline"): its data set-up starts the
// manager, its red point asks the manager. Its entrance opens the waiting window while
// the event waits to start, the invitation window from the activity list, and the main
// window otherwise.

#include "features/activity/ActivityData.h"

namespace game::cashout {

class ActDataEarningOnline : public activity::ActivityData {
public:
    explicit ActDataEarningOnline(const pb::ActData& row);

    void OnInitData() override;
    bool IsShowNotice() const override;
    engine::Routine HandleEntranceClick(ActivityPosition position, activity::BeforeEnter beforeEnter) override;
};

}  // namespace game::cashout
