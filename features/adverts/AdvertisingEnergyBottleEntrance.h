#pragma once
// The 3D energy bottle of the no-energy offer ("tili"): the scene-subsidy manager asks for
// it whenever the offer may trigger; one creation task, queued under the push-reward
// predicate, loads "Advertising/EnergyBottleEntrance" and places it under "Main Scene".
// A tap triggers the offer; the bottle removes itself once the offer may no longer
// trigger. The task and the load are forgotten once the task has run and when the bottle
// goes, so an offer that opens again brings a new bottle.
//
// The asset sets `_bottleGo` (the model, with the animator) and `_idleEffectGO`; the
// bottle's 3D button sits among its children. Engine thread only.

#include <memory>
#include <string>

#include "core/GameComponent.h"
#include "engine/Component.h"
#include "engine/EngineFwd.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace game {

class GameAssetRequest;
class GameTask;

class AdvertisingEnergyBottleEntrance : public GameComponent {
public:
    static constexpr const char* AssetPath = "Advertising/EnergyBottleEntrance";
    static constexpr const char* MainSceneName = "Main Scene";
    static constexpr const char* ANI_SHOW = "Show";
    static constexpr const char* ANI_CLICK = "Click";

    static bool IsTriggerAble();
    // Queues the bottle's creation unless it is queued, loading or there.
    static engine::Routine ShowEntrance();
    // At logout the queue and its routines go: a queued creation or a load in flight is
    // forgotten (a standing bottle releases its load when it goes).
    static void Forget();

    // Tests read these.
    static const std::shared_ptr<GameTask>& Task();
    static const std::shared_ptr<GameAssetRequest>& Request();

    engine::Ref<engine::GameObject> _bottleGo;
    engine::Ref<engine::GameObject> _idleEffectGO;

    void Awake() override;
    void OnComponentDestroy() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    static engine::Routine CreateEntrance();
    void OnPointerDown();
    void OnEntranceClick();
    void RefreshSceneSubsidyStatus();
    void OnSubsidyReward(const std::string& type);

    engine::Transform* _transform = nullptr;
    engine::Ref<engine::anim::Animator> _animator;
};

}  // namespace game
