/*
 * Plays on the player's island what game events report. Awake finds the Island on the same object,
 * OnEnable subscribes the handlers, and each handler either acts at once or starts a routine. An
 * attack runs from OnSelfBeAttacked through SelfBeAttacked to ShowAttackedEffect, which ends in a
 * shield effect or in a bomb and a redrawn building. Camera changes can start the passage to the
 * next island.
 */
#include "client/IslandController.h"

#include "state/IIsland.h"
#include "state/INavigation.h"
#include "core/Services.h"
#include "state/GameCamera.h"
#include "state/GameStateMgr.h"
#include "state/GameStateUtils.h"
#include "state/Global.h"
#include "features/island/build/BuildMgr.h"
#include "core/IslandData.h"
#include "state/IIsland.h"
#include "assets/AudioPlayer.h"
#include "assets/GameAssets.h"
#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/IslandData.h"
#include "core/KTDebug.h"
#include "core/UserData.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/assets/Prefab.h"
#include "interface.pb.h"
#include "features/island/scene/BuildEffects.h"
#include "features/island/scene/Island.h"
#include "features/island/scene/Shield.h"

namespace game {

namespace {

constexpr const char* kBombPath = "Effects/Effect_Bomb/BuildingBomb";

// Buildings are counted from 0 to 4; the event handlers check this before an index reaches the
// build effect.
bool IsBuildingIndex(int index) { return index >= 0 && index <= 4; }

}  // namespace

void IslandController::Awake() {
    _island = engine::Ref<Island>(gameObject().GetComponent<Island>());
    Global::selfIsland = _island;
}

// Each listener is bound with WhileEnabled(), and there is no matching removal code in this class.
// A new listener needs the same argument, or enabling the component again would add it twice.
void IslandController::OnEnable() {
    EventCenter::AddListener(EventNames::Build, {this, &IslandController::OnBuild}, WhileEnabled());
    EventCenter::AddListener(EventNames::RecoverBuilding, {this, &IslandController::OnRecoverBuilding}, WhileEnabled());
    EventCenter::AddListener(EventNames::GetShield, {this, &IslandController::OnGetShield}, WhileEnabled());
    EventCenter::AddListener(EventNames::BuildEffect, {this, &IslandController::OnBuildEffect}, WhileEnabled());
    EventCenter::AddListener(EventNames::SelfBeAttacked, {this, &IslandController::OnSelfBeAttacked}, WhileEnabled());
    EventCenter::AddListener(EventNames::CameraStatus, {this, &IslandController::OnCameraChange}, WhileEnabled());
}

void IslandController::OnBuild(const island::ShowBuildInfo& info) {
    const int index = info.BuildingIndex;
    if (!IsBuildingIndex(index)) {
        KTDebug::LogError(LogTag, "Build failed." + std::to_string(index));
        return;
    }
    StartRoutine(IslandBuildEffect::ShowBuildEffect(_island.get(), index, true, info.IsShowStar));
}

// Same effect as a build, but without stars, and a bad index is dropped without a log entry.
void IslandController::OnRecoverBuilding(const std::int32_t& index) {
    if (!IsBuildingIndex(index)) return;
    StartRoutine(IslandBuildEffect::ShowBuildEffect(_island.get(), index, true, false));
}

void IslandController::OnGetShield() {
    Shield* shield = _island ? _island->shield() : nullptr;
    if (!shield) return;
    // A shield that is already showing is hidden first, so the flicker starts from the same state
    // each time.
    if (shield->gameObject().activeSelf()) shield->gameObject().SetActive(false);
    // No building and a zero position here; an attack passes the building that was hit and its
    // bomb position.
    shield->TransformScale(nullptr, engine::Vector3{});
    shield->PlayFlicker(0, 0, {});
}

void IslandController::OnBuildEffect() {
    // One effect at a time: while _buildEffect is set, further events are ignored.
    if (_buildEffect || !canvas) return;
    _buildEffect = engine::Ref<BuildEffect>(canvas->gameObject().AddComponent<BuildEffect>());
    _buildEffect->Play();
}

// The new camera status itself is not read; the event is just the moment to check whether the
// island can be passed. This happens only on the build page, outside the novice guide and while no
// island search is playing.
void IslandController::OnCameraChange(const CameraStatus&) {
    if (!Services::Get<INavigation>().IsOnBuildPage() || !_island || !_island->Data() || Services::Get<IIsland>().IsPlayingFindIsland() ||
        Global::userData->IsOnNoviceGuide())
        return;
    const IslandData& island = *Global::islandData;
    // Only a finished island below the highest one is left: island 3 with a maximum of 5 goes on,
    // island 5 stays.
    if (!island.IsCompleted() || island.islandId >= Global::userData->maxIslandId) return;
    GameStateUtils::DisableContentUntil(TryPassIsland());
}

// Popups are held back on the FindNewIsland channel during the request. Both SetValue calls must
// use the same channel, or the block would stay.
engine::Routine IslandController::TryPassIsland() {
    GameStateMgr* states = GameStateMgr::Instance();
    if (states) states->UnderPopupEnabled().SetValue(false, GameStateChannel::FindNewIsland);
    co_await island::BuildMgr::RequestPlanetOperation(std::make_shared<pb::PlanetOperationReq>(), 0, {});
    // Looked up again because the manager may have gone during the request.
    if ((states = GameStateMgr::Instance())) states->UnderPopupEnabled().SetValue(true, GameStateChannel::FindNewIsland);
}

void IslandController::OnSelfBeAttacked(const std::shared_ptr<const pb::BroadcastFired>& info) {
    StartRoutine(SelfBeAttacked(info));
}

// Takes the pointer by value, so the coroutine keeps the message alive after the event that
// brought it has returned.
engine::Routine IslandController::SelfBeAttacked(std::shared_ptr<const pb::BroadcastFired> info) {
    if (!info) co_return;
    // Building ids in the message start at 1, indexes at 0: id 3 is index 2. Casting first makes
    // id 0 give -1 even if the field is unsigned.
    const int index = static_cast<int>(info->buildingid()) - 1;
    const bool defended = info->result() == pb::SlotFireResultTypeShield;
    co_await ShowAttackedEffect(index, defended, false);
}

engine::Routine IslandController::ShowAttackedEffect(int buildingIndex, bool isDefend, bool isMiniShieldDefend) {
    engine::GameObject* building = _island ? _island->GetBuilding(buildingIndex) : nullptr;
    if (!building) {
        KTDebug::LogError(LogTag, "User has no building to attack. index:" + std::to_string(buildingIndex));
        co_return;
    }
    Shield* shield = _island->shield();
    if (shield && shield->gameObject().activeSelf()) shield->gameObject().SetActive(false);
    GameCamera* camera = Global::Camera();
    if (camera) {
        // A shake still running is waited out before a new one starts. A camera that disappears
        // also ends the wait, which is why it is fetched again below.
        co_await engine::Until([] {
            GameCamera* c = Global::Camera();
            return !c || !c->IsShaking();
        });
        if ((camera = Global::Camera())) GameStateUtils::DisableInputUntil(camera->Shake(0.4f));
    }
    const engine::Vector3 bomb = Island::GetBombConfig(Global::islandData->islandId, buildingIndex);
    // A defended attack ends inside this block: no bomb prefab is loaded and the building is not
    // redrawn.
    if (isDefend) {
        if (shield) {
            if (isMiniShieldDefend) {
                // The break point is offset from the bomb: a bomb at (2, 0, 1) gives (3, 1, 2) for
                // the mini shield and (2, 1, 3) for the full one.
                shield->set_breakPosition(bomb + engine::Vector3{1, 1, 1});
                shield->TransformMiniShieldScale(building, bomb);
                shield->PlayMiniShieldBreakEffect();
            } else {
                shield->set_breakPosition(bomb + engine::Vector3{0, 1, 2});
                shield->TransformScale(building, bomb);
                shield->PlayFlicker(0, 0, {});
            }
            shield->PlayBomb(nullptr);
        }
        if (AudioPlayer::HasInstance()) AudioPlayer::Play("AttackShieldCrack.mp3");
        co_return;
    }
    std::shared_ptr<GameAssetRequest> request = GameAssets::LoadAsync<engine::assets::Prefab>(kBombPath);
    co_await request;
    engine::Ref<engine::GameObject> instance;
    // A prefab that failed to load leaves instance empty; the building is still redrawn below,
    // only without the bomb.
    if (auto prefab = std::dynamic_pointer_cast<engine::assets::Prefab>(request->Asset()); prefab && prefab->gameObject()) {
        instance = engine::Ref<engine::GameObject>(engine::Instantiate(*prefab->gameObject(), &_island->transform()));
        // A local position, since the bomb was made a child of the island.
        instance->transform().set_localPosition(bomb);
    }
    // Not awaited, so the building changes while the bomb is still playing.
    StartRoutine(_island->CreatBuilding(buildingIndex, true));
    // The bomb counts as finished when its object turns inactive or is gone. An empty instance
    // ends the wait at once.
    co_await engine::Until([&instance] { return !instance || !instance->activeSelf(); });
    if (instance) engine::Destroy(instance.get());
    // Released last, after the instance made from the asset has been destroyed.
    request->Unload();
}

}  // namespace game
