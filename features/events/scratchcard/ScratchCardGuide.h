#pragma once
// The scratch-card hint: a finger, without the mask, on the first item of the card that can
// be scratched. It stays while that item shows and a scratch-card window is on top, and
// ends in the first frame either stops holding.

#include <optional>

#include "engine/Routine.h"
#include "features/events/common/EventGuide.h"
#include "features/guide/GuideBase.h"
#include "features/guide/GuideMgr.h"

namespace game::scratchcard {

class ScratchCardGuide : public EventGuide<ScratchCardGuide, GuideID::ScratchCard, OptionalGuideBase> {
public:
    ScratchCardGuide();
    engine::Routine MainGuide() override;
    bool IsPause() override;
    void Exit() override;

private:
    std::optional<GuideTarget> _target;
};

}  // namespace game::scratchcard
