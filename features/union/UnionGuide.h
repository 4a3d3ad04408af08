#pragma once
// The forced guide that runs when the union feature ("family") unlocks: the finger on the
// navigation's union button, then a short pause; its exit tells the unlock flow.

#include "engine/Routine.h"
#include "features/guide/GuideBase.h"

namespace game {

class UnionGuide : public ForceGuideBase {
public:
    static constexpr float EndPause = 0.3f;

    UnionGuide() : ForceGuideBase(GuideID::Union) {}
    engine::Routine MainGuide() override;
    void OnGuideExit() override;

    // Makes guide id 15 build this guide.
    static void Register();
};

}  // namespace game
