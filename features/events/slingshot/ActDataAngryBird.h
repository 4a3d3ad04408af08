#pragma once
// The slingshot game's activity record ("slingshot"): its entrance's red point asks the
// game's data.

#include "features/activity/ActivityData.h"

namespace game::slingshot {

class ActDataAngryBird : public activity::ActivityData {
public:
    explicit ActDataAngryBird(const pb::ActData& row);
    bool IsShowNotice() const override;
};

}  // namespace game::slingshot
