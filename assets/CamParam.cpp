/*
 * Turns a camera status into a transition request and plays the request's animations. The factory
 * picks a kind, whose constructor fills in the covers and animations it needs; whatever it leaves
 * alone keeps the base defaults, so an untouched animation has an empty trigger and is skipped.
 * Playing sets a trigger on one of the three rig animators and waits for that animator to report a
 * state's end. Animations are held through pointers to their base, which lets the steal request
 * substitute its own way of playing.
 */
#include "assets/CamParam.h"

#include "state/INavigation.h"
#include "core/Services.h"

#include <memory>
#include <string_view>

#include "state/Global.h"
#include "engine/anim/Animator.h"

namespace game {

namespace {

using Handler = CamParam::AnimHandler;

// Without a trigger the handler names a camera but has no animation, so playing it ends at once.
std::shared_ptr<Handler> Anim(int index, std::string trigger = {}) {
    return std::make_shared<Handler>(index, std::move(trigger));
}

}  // namespace

engine::Routine CamParam::AnimHandler::Play(const CameraAnimators& anims) {
    if (!HasAnim()) co_return;
    // The handler's index selects the animator, so an index outside the array or an empty slot
    // ends the routine before anything is triggered.
    if (HandleIndex < 0 || HandleIndex >= static_cast<int>(anims.size()) || !anims[HandleIndex]) co_return;
    engine::Ref<engine::anim::Animator> animator = anims[HandleIndex];
    // The flag is shared because the listener and the wait condition each keep a copy, so neither
    // depends on this routine's own locals.
    auto done = std::make_shared<bool>(false);
    const decltype(animator->stateEnded)::Listener onEnded = [done](engine::anim::Animator&, std::string_view) {
        *done = true;
    };
    // Subscribe before setting the trigger, so that an end reported straight away is not missed.
    // The listener ignores the state's name: the first end reported after this point finishes the
    // wait, whichever state it belongs to.
    animator->stateEnded += onEnded;
    animator->SetTrigger(Trigger);
    const engine::Until ended{[done, animator] { return *done || !animator; }};
    co_await ended;
    // Taking the listener off keeps later plays on the same animator from calling it again; if the
    // wait ended because the animator went away, there is nothing to detach from.
    if (animator) animator->stateEnded -= onEnded;
}

engine::Routine CamParamStealTarget::AnimParamSteal::Play(const CameraAnimators& anims) {
    if (HandleIndex >= 0 && HandleIndex < static_cast<int>(anims.size()) && anims[HandleIndex])
        anims[HandleIndex]->SetInteger("stealIndex", _stealIndex);
    // The base sets the trigger, so the integer above is already in place when the state machine
    // picks its transition.
    co_await AnimHandler::Play(anims);
}

CamParamDisable::CamParamDisable() : CamParam(CameraStatus::Disable) { PlayLeaf = true; }

// Page and rig are read once, at construction, so a request that waits before playing keeps the
// choice made here. The leaf cover is left out only when a rig exists and already shows the wheel
// or island side; with no rig it plays.
CamParamMain::CamParamMain() {
    const bool onBuildPage = Services::Get<INavigation>().CurrentPageIndex() == NavigationPageIndex::Build;
    const GameCamera* rig = Global::Camera();
    FinalStatus = onBuildPage ? CameraStatus::Build : CameraStatus::Wheel;
    PlayLeaf = !(rig && rig->IsAlmostPlayOrIsland());
    AnimAfter = onBuildPage ? Anim(GameCamera::Build, "toIsland") : Anim(GameCamera::Wheel, "toWheel");
}

CamParamBuild::CamParamBuild() : CamParam(CameraStatus::Build) { AnimAfter = Anim(GameCamera::Build, "toIsland"); }

CamParamBrokeProtect::CamParamBrokeProtect() : CamParam(CameraStatus::Build) {
    AnimAfter = Anim(GameCamera::Build, "toBrokeProtect");
}

CamParamFinishIslandShare::CamParamFinishIslandShare() : CamParam(CameraStatus::FinishIslandShare) {
    AnimAfter = Anim(GameCamera::Build, "finishShare");
}

CamParamFindNewIsland::CamParamFindNewIsland() : CamParam(CameraStatus::FindNewIsland) {
    AnimAfter = Anim(GameCamera::Build, "findNewIsland");
}

CamParamNoviceIslandAppear::CamParamNoviceIslandAppear() : CamParam(CameraStatus::Build) {
    AnimAfter = Anim(GameCamera::Build);
}

CamParamWheel::CamParamWheel() : CamParam(CameraStatus::Wheel) { AnimAfter = Anim(GameCamera::Wheel, "toWheel"); }

CamParamSeabed::CamParamSeabed() : CamParam(CameraStatus::Seabed) { AnimAfter = Anim(GameCamera::Wheel, "toSeabed"); }

CamParamAttackPrepare::CamParamAttackPrepare() : CamParam(CameraStatus::AttackPrepare) {
    AnimPre = Anim(GameCamera::Wheel, "attackPrepare");
    PlayCloud = true;
    AnimAfter = Anim(GameCamera::Dynamic, "attackPrepare");
}

CamParamAttackTarget::CamParamAttackTarget() : CamParam(CameraStatus::AttackTarget) {
    AnimAfter = Anim(GameCamera::Dynamic, "attack");
}

// The opening animation is the same wheel camera trigger as for an attack; only the closing one on
// the dynamic camera differs.
CamParamStealPrepare::CamParamStealPrepare() : CamParam(CameraStatus::StealPrepare) {
    AnimPre = Anim(GameCamera::Wheel, "attackPrepare");
    PlayCloud = true;
    AnimAfter = Anim(GameCamera::Dynamic, "stealPrepare");
}

CamParamStealTarget::CamParamStealTarget(int stealIndex) : CamParam(CameraStatus::StealTarget) {
    AnimAfter = std::make_shared<AnimParamSteal>(GameCamera::Dynamic, "steal", stealIndex);
}

CamParamHelp::CamParamHelp() : CamParam(CameraStatus::Help) {
    PlayCloud = true;
    AnimAfter = Anim(GameCamera::Dynamic, "help");
}

CamParamSavingPot::CamParamSavingPot() : CamParam(CameraStatus::SavingPot) {
    PlayLeaf = true;
    AnimAfter = Anim(GameCamera::Dynamic, "savingPot");
}

CamParamCheckIsland::CamParamCheckIsland() : CamParam(CameraStatus::CheckIsland) {
    PlayLeaf = true;
    AnimAfter = Anim(GameCamera::Dynamic, "checkIsland");
}

std::shared_ptr<CamParam> CamParamFactory::Create(CameraStatus status, const std::any& obj) {
    using S = CameraStatus;
    switch (status) {
        case S::Disable: return std::make_shared<CamParamDisable>();
        case S::Main: return std::make_shared<CamParamMain>();
        case S::Build: return std::make_shared<CamParamBuild>();
        case S::BrokeProtect: return std::make_shared<CamParamBrokeProtect>();
        case S::FinishIslandShare: return std::make_shared<CamParamFinishIslandShare>();
        case S::FindNewIsland: return std::make_shared<CamParamFindNewIsland>();
        case S::NoviceIslandAppear: return std::make_shared<CamParamNoviceIslandAppear>();
        case S::Wheel: return std::make_shared<CamParamWheel>();
        case S::Seabed: return std::make_shared<CamParamSeabed>();
        case S::AttackPrepare: return std::make_shared<CamParamAttackPrepare>();
        case S::AttackTarget: return std::make_shared<CamParamAttackTarget>();
        case S::StealPrepare: return std::make_shared<CamParamStealPrepare>();
        case S::StealTarget: {
            // The pointer form of any_cast gives null instead of throwing. It needs an exact int:
            // an empty value, or a long holding 2, gives index 0.
            const int* index = std::any_cast<int>(&obj);
            return std::make_shared<CamParamStealTarget>(index ? *index : 0);
        }
        case S::Help: return std::make_shared<CamParamHelp>();
        case S::SavingPot: return std::make_shared<CamParamSavingPot>();
        case S::CheckIsland: return std::make_shared<CamParamCheckIsland>();
        // Such a request carries only its final status: no cover and no animation.
        default: return std::make_shared<CamParam>(status);
    }
}

}  // namespace game
