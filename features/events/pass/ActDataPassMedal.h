#pragma once
// The battle pass's activity record ("passMedal"): its parse starts the manager, its red
// point shows while rewards wait to be claimed.

#include "features/activity/ActivityData.h"

namespace game::pass {

class ActDataPassMedal : public activity::ActivityData {
public:
    explicit ActDataPassMedal(const pb::ActData& row);

    void OnInitData() override;
    bool IsShowNotice() const override;
};

}  // namespace game::pass
