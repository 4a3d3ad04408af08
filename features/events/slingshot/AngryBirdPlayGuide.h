#pragma once
// The forced guide the slingshot view starts on entering while guided shots remain: one
// line on the dark mask. The view waits for it to end and then shows its drag hint.

#include "engine/Routine.h"
#include "features/guide/GuideBase.h"

namespace game::slingshot {

class AngryBirdPlayGuide : public ForceGuideBase {
public:
    static constexpr int Dialog = 60;

    AngryBirdPlayGuide() : ForceGuideBase(GuideID::AngryBirdPlay) {}
    engine::Routine MainGuide() override;

    // Makes guide id 26 build this guide.
    static void Register();
};

}  // namespace game::slingshot
