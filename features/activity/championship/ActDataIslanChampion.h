#pragma once
// The island championship's activity record ("starComp"): its sub id is the
// championship's type and its creation starts the manager's initialisation. Shown while
// the championship may be joined or, for a participant, until its reward time has
// passed; marked while a final or stage reward waits.

#include "features/activity/ActivityData.h"

namespace game::activity {

class ActDataIslanChampion : public ActivityData {
public:
    static constexpr std::int32_t ReportModule = 79;  // Competition
    static constexpr std::int32_t ClickModule = 79;   // IslandChampion

    explicit ActDataIslanChampion(const pb::ActData& row);
    // The manager's type and its initialisation; separate from the constructor, which
    // cannot hand itself out.
    void Start();

    bool IsShowAble() const override;
    bool IsShowNotice() const override;
    engine::Routine HandleEntranceClick(ActivityPosition position, BeforeEnter beforeEnter) override;
};

}  // namespace game::activity
