#pragma once
// The recruitment tour: one line on the mask, the recruitment window opened, the finger on
// its recruit button. It counts as passed on the server from its creation, whether or not
// the player ever taps the button.

#include "engine/Routine.h"
#include "features/events/common/EventGuide.h"
#include "features/guide/GuideBase.h"

namespace game::recruitment {

class RecruitmentGuide : public EventGuide<RecruitmentGuide, GuideID::Recruitment> {
public:
    static constexpr int IntroDialog = 216;

    RecruitmentGuide();
    engine::Routine MainGuide() override;
};

}  // namespace game::recruitment
