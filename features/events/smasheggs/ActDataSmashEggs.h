#pragma once
// The activity centre's record of smash eggs ("guess"): whether the player still holds
// event data, which keeps the event shown past its closing island.

#include "features/activity/ActivityData.h"

namespace game::smasheggs {

class ActDataSmashEggs : public activity::ActivityData {
public:
    static constexpr std::int32_t ReportModule = 100;  // ReportMod2 Guess
    static constexpr std::int32_t ClickModule = 106;   // SmashEggs

    explicit ActDataSmashEggs(const pb::ActData& row);

    const google::protobuf::Message* DetailParser() const override;
    bool IsShowAble() const override;
    bool IsShowNotice() const override;
    void OnInitData() override;

    bool HasData = false;
};

}  // namespace game::smasheggs
