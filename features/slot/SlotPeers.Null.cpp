/*
 * Answers the slot's questions with fixed values while no feature implements the five services.
 * Each `Null()` returns an instance by reference, so a caller can ask without a null check.
 * Queries reply quietly, while the two commands that would start something go through `Missing`.
 */
#include "features/slot/SlotPeers.h"

#include "core/NullService.h"

namespace game::slot {

namespace {

class NullScoreEvent final : public NullService<IScoreEvent> {
public:
    bool IsScoreEventOnline() override { return false; }
};

class NullSlotTutorial final : public NullService<ISlotTutorial> {
public:
    bool IsInNoviceGuide() override { return false; }
    // True because a false would withhold the spin from a caller that asks, and nothing in this
    // class could grant it later.
    bool CanPlayWheel() override { return true; }
    void ForbidNextSpin() override {}
};

class NullAutoPlayGuide final : public NullService<IAutoPlayGuide> {
public:
    void StartGuide(const WheelAutoPlayGuideConfigData&) override { Missing("StartGuide"); }
    bool IsGuideFinishedOrRunning() override { return false; }
};

class NullEnergyShortcut final : public NullService<IEnergyShortcut> {
public:
    void CheckEnergy() override { Missing("CheckEnergy"); }
    // The "BetChangeAni" task waits for this to be false, so a true would hold it back for good.
    bool IsExcuteProcess() override { return false; }
};

class NullDeviceEffects final : public NullService<IDeviceEffects> {
public:
    bool SupportsLightEffect() override { return true; }
};

}  // namespace

IScoreEvent& IScoreEvent::Null() { return NullInstance<NullScoreEvent>(); }
ISlotTutorial& ISlotTutorial::Null() { return NullInstance<NullSlotTutorial>(); }
IAutoPlayGuide& IAutoPlayGuide::Null() { return NullInstance<NullAutoPlayGuide>(); }
IEnergyShortcut& IEnergyShortcut::Null() { return NullInstance<NullEnergyShortcut>(); }
IDeviceEffects& IDeviceEffects::Null() { return NullInstance<NullDeviceEffects>(); }

ISLAND_SERVICE(IScoreEvent);
ISLAND_SERVICE(ISlotTutorial);
ISLAND_SERVICE(IAutoPlayGuide);
ISLAND_SERVICE(IEnergyShortcut);
ISLAND_SERVICE(IDeviceEffects);

}  // namespace game::slot
