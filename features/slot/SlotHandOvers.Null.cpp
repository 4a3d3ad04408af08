/*
 * Answers the three hand-over services when no feature provides them: each call reports through
 * Missing and returns a refusal or an empty value. With Initialize false, SlotMgr marks an attack
 * or raid result as not valid, and with IsTriggerAble false it makes no low-energy offer.
 */
#include "features/slot/SlotHandOvers.h"

#include "core/NullService.h"

namespace game {

namespace {

class NullAttackHandOver final : public NullService<ISlotAttackHandOver> {
public:
    bool Initialize(const pb::SlotFireInfo&) override { return Missing("Initialize", false); }
    void MoveToAttack() override { Missing("MoveToAttack"); }
};

class NullStealHandOver final : public NullService<ISlotStealHandOver> {
public:
    bool Initialize(const pb::SlotStealTarget&) override { return Missing("Initialize", false); }
};

class NullSceneSubsidy final : public NullService<ISceneSubsidy> {
public:
    bool IsTriggerAble(std::string_view) override { return Missing("IsTriggerAble", false); }
    std::string GetSceneData(std::string_view) override { return Missing<std::string>("GetSceneData"); }
    void Trigger(std::string_view, const std::string&, bool, std::function<void()> onDone) override {
        Missing("Trigger");
        // The interface promises onDone also when no offer was made, so a caller waiting for it
        // can go on. The default argument is an empty function, and calling that would throw.
        if (onDone) onDone();
    }
    void TryTriggerNoEnergyScene() override { Missing("TryTriggerNoEnergyScene"); }
};

}  // namespace

ISlotAttackHandOver& ISlotAttackHandOver::Null() { return NullInstance<NullAttackHandOver>(); }
ISlotStealHandOver& ISlotStealHandOver::Null() { return NullInstance<NullStealHandOver>(); }
ISceneSubsidy& ISceneSubsidy::Null() { return NullInstance<NullSceneSubsidy>(); }

ISLAND_SERVICE(ISlotAttackHandOver);
ISLAND_SERVICE(ISlotStealHandOver);
ISLAND_SERVICE(ISceneSubsidy);

}  // namespace game
