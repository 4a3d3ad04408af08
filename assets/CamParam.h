#pragma once
// The camera rig's transition requests: what plays before the screen cover, which
// covers show, which cameras render and which closing animation leads to the final
// status. One kind per status; `CamParamFactory::Create` picks it.

#include <any>
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "state/GameCamera.h"
#include "engine/EngineFwd.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace game {

using CameraAnimators = std::array<engine::Ref<engine::anim::Animator>, 3>;

class CamParam {
public:
    // One animation of a rig camera: a trigger on that camera's state machine, played
    // until the state it leads to has ended.
    class AnimHandler {
    public:
        AnimHandler() = default;
        AnimHandler(int handleIndex, std::string trigger) : HandleIndex(handleIndex), Trigger(std::move(trigger)) {}
        virtual ~AnimHandler() = default;

        int HandleIndex = GameCamera::None;
        std::string Trigger;

        virtual bool HasAnim() const { return !Trigger.empty(); }
        // Ends at once without an animation. An animator that is missing or goes away
        // ends the wait too, so the queue is never held by nothing.
        virtual engine::Routine Play(const CameraAnimators& anims);
    };

    CamParam() = default;
    explicit CamParam(CameraStatus finalStatus) : FinalStatus(finalStatus) {}
    virtual ~CamParam() = default;

    std::shared_ptr<AnimHandler> AnimPre = std::make_shared<AnimHandler>();
    bool PlayLeaf = false;
    bool PlayCloud = false;
    std::shared_ptr<AnimHandler> AnimAfter = std::make_shared<AnimHandler>();
    CameraStatus FinalStatus = CameraStatus::Disable;
    std::function<void()> callback;
};

class CamParamDisable : public CamParam {
public:
    CamParamDisable();
};
// Back from a feature view: to the page the navigation shows, read when asked.
class CamParamMain : public CamParam {
public:
    CamParamMain();
};
class CamParamBuild : public CamParam {
public:
    CamParamBuild();
};
class CamParamBrokeProtect : public CamParam {
public:
    CamParamBrokeProtect();
};
class CamParamFinishIslandShare : public CamParam {
public:
    CamParamFinishIslandShare();
};
class CamParamFindNewIsland : public CamParam {
public:
    CamParamFindNewIsland();
};
class CamParamNoviceIslandAppear : public CamParam {
public:
    CamParamNoviceIslandAppear();
};
class CamParamWheel : public CamParam {
public:
    CamParamWheel();
};
class CamParamSeabed : public CamParam {
public:
    CamParamSeabed();
};
class CamParamAttackPrepare : public CamParam {
public:
    CamParamAttackPrepare();
};
class CamParamAttackTarget : public CamParam {
public:
    CamParamAttackTarget();
};
class CamParamStealPrepare : public CamParam {
public:
    CamParamStealPrepare();
};
class CamParamStealTarget : public CamParam {
public:
    // Sets the state machine's "stealIndex" before the trigger.
    class AnimParamSteal : public AnimHandler {
    public:
        AnimParamSteal(int handleIndex, std::string trigger, int stealIndex)
            : AnimHandler(handleIndex, std::move(trigger)), _stealIndex(stealIndex) {}
        engine::Routine Play(const CameraAnimators& anims) override;

    private:
        int _stealIndex;
    };
    explicit CamParamStealTarget(int stealIndex);
};
class CamParamHelp : public CamParam {
public:
    CamParamHelp();
};
class CamParamSavingPot : public CamParam {
public:
    CamParamSavingPot();
};
class CamParamCheckIsland : public CamParam {
public:
    CamParamCheckIsland();
};

class CamParamFactory {
public:
    // None and values outside 1..16 give a plain request for that status. StealTarget
    // takes its steal index from `obj` (an int; anything else counts as 0).
    static std::shared_ptr<CamParam> Create(CameraStatus status, const std::any& obj = {});
};

}  // namespace game
