#pragma once
// Recruitment's activity record ("recruitment"): made from its row, it asks the manager
// for the cards; its red point shows until the detail was looked at today, then while a
// card waits to be confirmed.

#include "features/activity/ActivityData.h"

namespace game::recruitment {

class ActDataRecruitment : public activity::ActivityData {
public:
    static constexpr std::int32_t ReportModule = 76;  // ReportMod2 Recuritment

    explicit ActDataRecruitment(const pb::ActData& row);

    bool IsShowNotice() const override;
};

}  // namespace game::recruitment
