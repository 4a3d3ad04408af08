#pragma once
// The cash-out entrance guide (55): a finger on the event's main-screen entrance without
// the dark mask until it is tapped. Optional; every exit, also one a pause causes,
// reports it finished. The manager's ActiveEntranceGuide starts it.

#include "engine/Routine.h"
#include "features/events/common/EventGuide.h"
#include "features/guide/GuideBase.h"

namespace game::cashout {

class EarningOnlineEntranceGuide
    : public EventGuide<EarningOnlineEntranceGuide, GuideID::EarningOnlineEntrance, OptionalGuideBase> {
public:
    engine::Routine MainGuide() override;
    bool IsPause() override;
    void OnGuideExit() override;
};

}  // namespace game::cashout
