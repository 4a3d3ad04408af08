#pragma once
// The cash-out event's activity record ("earningOnline"): its data set-up starts the
// manager, its red point asks the manager; it shows while the event waits to start, too.
// Its entrance opens the waiting window while the event waits to start, the invitation
// window from the activity list, and otherwise reports the click and opens the main
// window.

#include "features/activity/ActivityData.h"

namespace game::cashout {

class ActDataEarningOnline : public activity::ActivityData {
public:
    explicit ActDataEarningOnline(const pb::ActData& row);

    void OnInitData() override;
    bool IsShowNotice() const override;
    bool IsShowAble() const override;
    engine::Routine HandleEntranceClick(ActivityPosition position, activity::BeforeEnter beforeEnter) override;
};

}  // namespace game::cashout
