#include "features/slot/SlotPeers.h"

#include "core/Services.h"

namespace game::slot {

namespace {

class NullScoreEvent final : public IScoreEvent {
public:
    bool IsScoreEventOnline() override { return false; }
};

class NullSlotTutorial final : public ISlotTutorial {
public:
    bool IsInNoviceGuide() override { return false; }
    bool CanPlayWheel() override { return true; }
    void ForbidNextSpin() override {}
};

class NullAutoPlayGuide final : public IAutoPlayGuide {
public:
    void StartGuide(const WheelAutoPlayGuideConfigData&) override { Services::LogMissing(ServiceName, "StartGuide"); }
    bool IsGuideFinishedOrRunning() override { return false; }
};

class NullEnergyShortcut final : public IEnergyShortcut {
public:
    void CheckEnergy() override { Services::LogMissing(ServiceName, "CheckEnergy"); }
    bool IsExcuteProcess() override { return false; }
};

class NullDeviceEffects final : public IDeviceEffects {
public:
    bool SupportsLightEffect() override { return true; }
};

}  // namespace

IScoreEvent& IScoreEvent::Null() {
    static NullScoreEvent instance;
    return instance;
}
ISlotTutorial& ISlotTutorial::Null() {
    static NullSlotTutorial instance;
    return instance;
}
IAutoPlayGuide& IAutoPlayGuide::Null() {
    static NullAutoPlayGuide instance;
    return instance;
}
IEnergyShortcut& IEnergyShortcut::Null() {
    static NullEnergyShortcut instance;
    return instance;
}
IDeviceEffects& IDeviceEffects::Null() {
    static NullDeviceEffects instance;
    return instance;
}

ISLAND_SERVICE(IScoreEvent);
ISLAND_SERVICE(ISlotTutorial);
ISLAND_SERVICE(IAutoPlayGuide);
ISLAND_SERVICE(IEnergyShortcut);
ISLAND_SERVICE(IDeviceEffects);

}  // namespace game::slot
