#pragma once
// The bet multiplier's guides: both point at the multiplier button beside the spin
// button. BetNewGuide explains it on the dark mask; BetUnlockMultipleGuide, started when
// the feature unlock opens the multiplier, only points, and a watchdog ends it when the
// player leaves it untouched.

#include "engine/Routine.h"
#include "features/guide/GuideBase.h"

namespace game {

class BetNewGuide : public ForceGuideBase {
public:
    static constexpr int Dialog = 151;

    BetNewGuide() : ForceGuideBase(GuideID::Bet) {}
    engine::Routine MainGuide() override;

    static void Register();
};

class BetUnlockMultipleGuide : public ForceGuideBase {
public:
    static constexpr float ShowTimeLimit = 10;

    BetUnlockMultipleGuide();
    engine::Routine MainGuide() override;
    void OnGuideExit() override;

    static void Register();

private:
    static engine::Routine ExitWaitForSeconds(std::weak_ptr<GuideBase> guide);

    float _startTime = 0;
};

}  // namespace game
