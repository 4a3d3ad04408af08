#pragma once
// The forced guide the slingshot view starts on entering while guided shots remain: one
// line on the dark mask. The view waits for it to end and then shows its drag hint.

#include "engine/Routine.h"
#include "features/events/common/EventGuide.h"
#include "features/guide/GuideBase.h"

namespace game::slingshot {

class AngryBirdPlayGuide : public EventGuide<AngryBirdPlayGuide, GuideID::AngryBirdPlay> {
public:
    static constexpr int Dialog = 60;

    engine::Routine MainGuide() override;
};

}  // namespace game::slingshot
