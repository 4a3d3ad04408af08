#pragma once
// What the layers below the guide feature ask of it: whether a guide runs, the pet
// guide and guide targets. Until the guide feature provides it, no guide runs and no
// target is kept.

#include <any>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/EngineFwd.h"
#include "state/GuideTargets.h"

namespace game {

class IGuide {
public:
    static constexpr std::string_view ServiceName = "IGuide";
    static IGuide& Null();
    virtual ~IGuide() = default;

    // Any guide runs, optional ones included.
    virtual bool IsGuidingIncludeOptional() = 0;
    // A guide that is not optional runs and is not complete.
    virtual bool IsGuideing() const { return false; }
    // A forced guide other than the tutorial runs.
    virtual bool IsNotNoviceGuideing() = 0;
    // The current guide has that id, is not complete and is forced.
    virtual bool IsForceGuideingById(int guideId) = 0;
    // The forced pet guide's id.
    virtual int PetGuideId() = 0;
    // The seabed entry effect was shown during the forced pet guide.
    virtual void SetPetEnterEffectShown() = 0;
    // Registers the object as the target of that id, replacing an earlier one.
    virtual void SetTarget(GuideTargetID targetId, engine::Transform* target, GuideTargetType targetType) = 0;
    // Starts the guide of that id with its arguments, unless it is finished.
    virtual void ActiveGuide(int /*guideId*/, const std::vector<std::any>& /*args*/) {}
    // The reels started (true) or stopped (false) turning.
    virtual void InvokeWheelRotating(bool /*rotating*/) {}
    // A push banner came up (true) or went (false).
    virtual void InvokeUIInformActive(bool /*active*/) {}
};

}  // namespace game
