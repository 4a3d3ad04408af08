#pragma once
// The wheel event's novice guide: the main screen's interface hidden for one frame on the
// wheel event's channel and shown again. Nothing starts it.

#include "engine/Routine.h"
#include "features/guide/GuideBase.h"

namespace game::activity {

class WheelEventNoviceGuide : public ForceGuideBase {
public:
    WheelEventNoviceGuide() : ForceGuideBase(GuideID::WheelEventNovice) {}
    engine::Routine MainGuide() override;

    static void Register();
};

}  // namespace game::activity
