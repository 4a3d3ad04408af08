#pragma once
// The order missions' activity record ("fruit"): its notice is the manager's.

#include "features/activity/ActivityData.h"

namespace game::ordermission {

class ActDataIndentMission : public activity::ActivityData {
public:
    explicit ActDataIndentMission(const pb::ActData& row);

    bool IsShowNotice() const override;
};

}  // namespace game::ordermission
