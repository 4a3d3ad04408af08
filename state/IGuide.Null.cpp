#include "state/IGuide.h"

#include "core/Services.h"

namespace game {

namespace {

class NullGuide final : public IGuide {
public:
    bool IsGuidingIncludeOptional() override { return Missing("IsGuidingIncludeOptional"); }
    bool IsGuideing() const override { return Missing("IsGuideing"); }
    bool IsNotNoviceGuideing() override { return Missing("IsNotNoviceGuideing"); }
    bool IsForceGuideingById(int) override { return Missing("IsForceGuideingById"); }
    int PetGuideId() override {
        Missing("PetGuideId");
        return 0;
    }
    void SetPetEnterEffectShown() override { Missing("SetPetEnterEffectShown"); }
    void SetTarget(GuideTargetID, engine::Transform*, GuideTargetType) override { Missing("SetTarget"); }
    void ActiveGuide(int, const std::vector<std::any>&) override { Missing("ActiveGuide"); }
    void InvokeWheelRotating(bool) override { Missing("InvokeWheelRotating"); }

private:
    static bool Missing(std::string_view method) {
        Services::LogMissing(ServiceName, method);
        return false;
    }
};

}  // namespace

IGuide& IGuide::Null() {
    static NullGuide null;
    return null;
}
ISLAND_SERVICE(IGuide);

}  // namespace game
