#pragma once
// The mining event's activity record ("minecraft"): its creation starts the icon load,
// its entrance shows a notice while a trade message waits.

#include "features/activity/ActivityData.h"

namespace game::mining {

class ActDataMinecraft : public activity::ActivityData {
public:
    explicit ActDataMinecraft(const pb::ActData& row);

    void OnInitData() override;
    bool IsShowNotice() const override;
};

}  // namespace game::mining
