#pragma once
// The guide as a test scripts it: guiding (optional guides included) when told, a guide
// that is not optional when told, a forced guide other than the tutorial running unless
// told, no forced guide by id; every target it is given kept, the last one by id and all
// of them in order; the push banner's comings and goings in order.

#include <map>
#include <utility>
#include <vector>

#include "state/IGuide.h"

namespace game::test {

class TestGuide : public IGuide {
public:
    bool IsGuidingIncludeOptional() override { return guiding || forced; }
    bool IsGuideing() const override { return forced; }
    bool IsNotNoviceGuideing() override { return otherForcedGuide; }
    bool IsForceGuideingById(int) override { return false; }
    int PetGuideId() override { return 0; }
    void SetPetEnterEffectShown() override {}
    void SetTarget(GuideTargetID id, engine::Transform* target, GuideTargetType) override {
        targets[static_cast<int>(id)] = target;
        given.emplace_back(id, target);
    }
    void InvokeUIInformActive(bool active) override { informActive.push_back(active); }
    // The targets given for `id`, in order.
    std::vector<engine::Transform*> TargetsOf(GuideTargetID id) const {
        std::vector<engine::Transform*> out;
        for (const auto& [given_id, target] : given)
            if (given_id == id) out.push_back(target);
        return out;
    }

    bool guiding = false;
    bool forced = false;  // a guide that is not optional runs
    bool otherForcedGuide = true;
    std::map<int, engine::Transform*> targets;
    std::vector<std::pair<GuideTargetID, engine::Transform*>> given;
    std::vector<bool> informActive;
};

}  // namespace game::test
