#include "features/slot/SlotHandOvers.h"

#include "core/Services.h"

namespace game {

namespace {

class NullAttackHandOver final : public ISlotAttackHandOver {
public:
    bool Initialize(const pb::SlotFireInfo&) override {
        Services::LogMissing(ServiceName, "Initialize");
        return false;
    }
    void MoveToAttack() override { Services::LogMissing(ServiceName, "MoveToAttack"); }
};

class NullStealHandOver final : public ISlotStealHandOver {
public:
    bool Initialize(const pb::SlotStealTarget&) override {
        Services::LogMissing(ServiceName, "Initialize");
        return false;
    }
};

class NullSceneSubsidy final : public ISceneSubsidy {
public:
    bool IsTriggerAble(std::string_view) override {
        Services::LogMissing(ServiceName, "IsTriggerAble");
        return false;
    }
    std::string GetSceneData(std::string_view) override {
        Services::LogMissing(ServiceName, "GetSceneData");
        return {};
    }
    void Trigger(std::string_view, const std::string&) override { Services::LogMissing(ServiceName, "Trigger"); }
    void TryTriggerNoEnergyScene() override { Services::LogMissing(ServiceName, "TryTriggerNoEnergyScene"); }
};

}  // namespace

ISlotAttackHandOver& ISlotAttackHandOver::Null() {
    static NullAttackHandOver instance;
    return instance;
}
ISlotStealHandOver& ISlotStealHandOver::Null() {
    static NullStealHandOver instance;
    return instance;
}
ISceneSubsidy& ISceneSubsidy::Null() {
    static NullSceneSubsidy instance;
    return instance;
}

ISLAND_SERVICE(ISlotAttackHandOver);
ISLAND_SERVICE(ISlotStealHandOver);
ISLAND_SERVICE(ISceneSubsidy);

}  // namespace game
