#pragma once
// The scratch-card event's activity record ("scratchCard"): its parse starts the
// manager; its red point shows until the detail was opened today, then asks the manager.

#include "features/activity/ActivityData.h"

namespace game::scratchcard {

class ActDataScratchCard : public activity::ActivityData {
public:
    explicit ActDataScratchCard(const pb::ActData& row);

    void OnInitData() override;
    bool IsShowNotice() const override;
};

}  // namespace game::scratchcard
