/*
 * Supplies the fallback guide behind IGuide::Null(): questions answer that no guide runs, and
 * commands only pass their names to Missing, so a target given to SetTarget here is not kept.
 */
#include "state/IGuide.h"

#include "core/NullService.h"

namespace game {

namespace {

class NullGuide final : public NullService<IGuide> {
public:
    bool IsGuidingIncludeOptional() override { return Missing("IsGuidingIncludeOptional", false); }
    bool IsGuideing() const override { return Missing("IsGuideing", false); }
    bool IsNotNoviceGuideing() override { return Missing("IsNotNoviceGuideing", false); }
    bool IsForceGuideingById(int) override { return Missing("IsForceGuideingById", false); }
    int PetGuideId() override { return Missing("PetGuideId", 0); }
    void SetPetEnterEffectShown() override { Missing("SetPetEnterEffectShown"); }
    void SetTarget(GuideTargetID, engine::Transform*, GuideTargetType) override { Missing("SetTarget"); }
    // The interface already gives this method and the two below empty bodies; overriding them
    // sends the call through Missing as well.
    void ActiveGuide(int, const std::vector<std::any>&) override { Missing("ActiveGuide"); }
    void InvokeWheelRotating(bool) override { Missing("InvokeWheelRotating"); }
    void InvokeUIInformActive(bool) override { Missing("InvokeUIInformActive"); }
};

}  // namespace

IGuide& IGuide::Null() { return NullInstance<NullGuide>(); }
ISLAND_SERVICE(IGuide);

}  // namespace game
