#pragma once
// The forced guide the feature unlock of the guard cards starts: the lines on the dark
// mask, the finger on the cards' tab, the first group the player holds cards of (when
// there is one) and the group's reward. It is reported finished when it exits, however
// it ends, and tells the unlock flow.

#include "engine/Routine.h"
#include "features/guide/GuideBase.h"

namespace game {

class GuardCardGuide : public ForceGuideBase {
public:
    static constexpr int IntroDialog = 210;
    static constexpr int TabDialog = 211;
    static constexpr int GroupDialog = 212;
    static constexpr int RewardDialogs[] = {213, 214};
    static constexpr int RewardTargetDialog = 215;

    GuardCardGuide() : ForceGuideBase(GuideID::GuardCard) {}
    engine::Routine MainGuide() override;
    void Exit() override;

    static void Register();
};

}  // namespace game
