#pragma once
// The octopus's guide, started when the attack's skill bar shows the octopus: the finger
// on its option without the dark mask, reported once tapped. An octopus that cannot act
// (or has no option on the bar) ends it unreported, so the next showing tries again.

#include "engine/Routine.h"
#include "features/guide/GuideBase.h"

namespace game::pet {

class UseOctopusGuide : public ForceGuideBase {
public:
    UseOctopusGuide() : ForceGuideBase(GuideID::Usectopus) {}
    engine::Routine MainGuide() override;

    static void Register();
};

}  // namespace game::pet
