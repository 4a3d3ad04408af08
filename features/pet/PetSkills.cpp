// The species' skills in attacks and raids: what each pet does with the scene's actors
// when the skill bar, the shot or the result starts it.

#include <any>
#include <stdexcept>
#include <string>
#include <utility>

#include "assets/AudioPlayer.h"
#include "assets/GameAssets.h"
#include "core/CoroutineProxy.h"
#include "core/EventCenter.h"
#include "core/KTDebug.h"
#include "core/Services.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Tween.h"
#include "engine/assets/Asset.h"
#include "engine/assets/Prefab.h"
#include "engine/assets/Renderer.h"
#include "features/attack/AttackActionMgr.h"
#include "features/attack/AttackController.h"
#include "features/attack/StealController.h"
#include "features/attack/AttackPets.h"
#include "features/island/scene/Island.h"
#include "features/pet/PetMgr.h"
#include "features/pet/PetSpecies.h"
#include "features/pet/PetText.h"
#include "state/GameCamera.h"
#include "state/GameStateUtils.h"
#include "state/Global.h"

namespace game::pet {

namespace {

using engine::Vector3;

engine::Vector3 UniformScale(float scale) { return {scale, scale, scale}; }

// Null without a manager or an effect for the id, so callers test the result. A copy made without
// a parent does not go with the pet: whoever made it has to destroy it.
engine::GameObject* EffectCopy(int id, engine::Transform* parent = nullptr) {
    PetMgr* mgr = PetMgr::Instance();
    engine::GameObject* effect = mgr ? mgr->GetEffect(id) : nullptr;
    return effect ? engine::Instantiate(*effect, parent, false) : nullptr;
}

// Null when the key is missing and also when the value has another type: the pointer form of
// any_cast needs the exact type and does not throw, so an int stored as "delay" is not found as a
// float. The result points into the map and is valid only as long as that entry is.
template <class T>
const T* Arg(const PetModel::SkillArgs& ht, const char* key) {
    auto it = ht.find(key);
    return it == ht.end() ? nullptr : std::any_cast<T>(&it->second);
}

engine::Camera* GameCameraComponent() {
    GameCamera* rig = Global::Camera();
    return rig ? rig->CameraComponent() : nullptr;
}

void FaceGameCamera(engine::Transform& t, bool yawOnly) {
    engine::Camera* camera = GameCameraComponent();
    if (!camera) return;
    t.LookAt(camera->transform().position());
    // Keeps the model upright by dropping tilt and roll: angles of {20, 135, 0} become {0, 135,
    // 0}.
    if (yawOnly) t.set_eulerAngles({0, t.eulerAngles().y, 0});
}

// A caller may pass fewer steps than the skill has, or leave some empty; those are skipped.
void Call(const PetModel::StepCallbacks& steps, std::size_t index) {
    if (index < steps.size() && steps[index]) steps[index]();
}

}  // namespace

// ---- gold fish ----

engine::Routine GoldFish::UseSkill(SkillArgs, StepCallbacks) {
    engine::Transform& t = transform();
    // The parent comes before the pose: the numbers below are local to the camera, which keeps the
    // fish at a fixed place in the picture. The routine ends at once and the fish stays until
    // DripCoins removes it.
    if (engine::Camera* camera = GameCameraComponent()) t.SetParent(&camera->transform(), true);
    t.set_localPosition({1.3f, -3.73f, 8.42f});
    t.set_localEulerAngles({1.158f, -119.233f, 17.86f});
    t.set_localScale(UniformScale(0.68265f));
    PlaySpecialMotion();
    co_return;
}

engine::Routine GoldFish::ShowTime() {
    throw std::logic_error("the gold fish has no entrance");
    co_return;
}

// The goal is local, so it relies on the camera being the parent, as UseSkill arranges.
void GoldFish::Move2StealTargetPos() { engine::anim::TweenLocalMove(transform(), {0.7f, -2.39f, 5.96f}, 1.333f); }

engine::Routine GoldFish::DripCoins() {
    engine::Ref<GoldFish> self(this);
    AudioPlayer::Play("PetGoldFishSkill.mp3");
    PlaySkillMotion();
    // The coins are a child of the fish and go with it, 1.667 + 0.5 = 2.167 seconds after the
    // start.
    EffectCopy(PetID::goldFish, &transform());
    co_await engine::Seconds{1.667f};
    if (self) engine::Destroy(&self->gameObject(), 0.5);
}

// ---- electric eel ----

void ElectricEel::OnEnabled() {
    ResetRotation();
    if (elec) elec->SetActive(false);
    // No light exists yet; this call is for the moving parts, which return to the head and are
    // switched off.
    HideAttackEffect(nullptr);
    if (attackTar) attackTar->SetActive(false);
    if (attackEffectOnBody) attackEffectOnBody->SetActive(false);
    if (animAttackLight) animAttackLight->set_enabled(false);
    SetLightness(0);
}

void ElectricEel::OnDestroyed() {
    // The splash has no parent and would stay behind without this; the second's delay lets it play
    // on after the eel has gone.
    if (splash) engine::Destroy(splash.get(), 1);
}

void ElectricEel::SetLightness(float value) {
    if (!animAttackLight) return;
    auto* renderer = animAttackLight->gameObject().GetComponent<engine::MeshRenderer>();
    if (!renderer || !renderer->material()) return;
    renderer->material()->SetFloat(LightnessName, value);
}

// Ends a strike. The parts that flew to the target go back to the head before they are switched
// off, so the next strike starts from there. `light` is the caller's own effect copy and may be
// null.
void ElectricEel::HideAttackEffect(engine::GameObject* light) {
    const Vector3 at = head ? head->position() : transform().position();
    if (camFollower) {
        camFollower->set_position(at);
        camFollower->gameObject().SetActive(false);
    }
    if (attackTar) {
        attackTar->transform().set_position(at);
        attackTar->SetActive(false);
    }
    if (light) engine::Destroy(light);
}

// The entrance from the water: a splash 0.53 seconds after the start, another at 0.97, and the
// swimming motion from 2.55 on. The eel can be destroyed during any of the waits, so each is
// followed by a test before a member is touched.
engine::Routine ElectricEel::ShowTime() {
    engine::Ref<ElectricEel> self(this);
    // Started alongside and not awaited, so loading does not hold up the entrance.
    StartRoutine(LoadExtraModel());
    if (attackEffectOnBody) attackEffectOnBody->SetActive(true);
    SetLightness(0.5f);
    if (animAttackLight) animAttackLight->set_enabled(true);
    // CancelSkill plays the counterpart, the refloat animation, when the player backs out.
    if (AttackActionMgr* action = AttackActionMgr::Instance()) action->PlaySinkAnimation();
    engine::Transform& t = transform();
    t.set_position(WaterPosition);
    t.set_localScale(UniformScale(WaterScale));
    t.set_eulerAngles(WaterAngles);
    PlaySkillMotion();
    AudioPlayer::Play("PetEelSkill1.mp3");
    co_await engine::Seconds{0.53f};
    if (!self) co_return;
    StartRoutine(SetSplashPos());
    co_await engine::Seconds{0.44f};
    if (!self) co_return;
    StartRoutine(SetSplashPos());
    co_await engine::Seconds{1.58f};
    if (!self) co_return;
    PlaySwimMotion();
}

// Both splashes of the entrance use one copy. Switching it off, waiting a frame and switching it
// on again lets the effect start afresh at the new place, which is the head's x and z at the
// height of the sea.
engine::Routine ElectricEel::SetSplashPos() {
    engine::Ref<ElectricEel> self(this);
    if (!splash) splash = EffectCopy(PetID::octopus);
    if (!splash) co_return;
    splash->SetActive(false);
    co_await engine::NextFrame{};
    if (!self || !splash) co_return;
    const Vector3 at = head ? head->position() : transform().position();
    splash->transform().set_position({at.x, Global::seaPlaneY, at.z});
    splash->SetActive(true);
}

engine::Routine ElectricEel::UseSkill(SkillArgs ht, StepCallbacks actNodeCallback) {
    // The strike runs on the caller's host: the steps are the attack's and must all come
    // even when the eel goes early.
    engine::Ref<ElectricEel> self(this);
    // The pointer is into the argument map, so the value is copied out; without a "pos" the strike
    // goes to the origin.
    const Vector3* given = Arg<Vector3>(ht, "pos");
    const Vector3 pos = given ? *given : Vector3{};
    PlaySpecialMotion();
    // Counted from the start, the steps come at 0.5, 0.75, 1.45 and 1.5 seconds. The waits stand
    // outside the tests of `self`, so the timing is the same whether or not the eel is still
    // there.
    co_await engine::Seconds{0.45f};
    if (self) {
        const Vector3 at = self->head ? self->head->position() : self->transform().position();
        if (self->camFollower) {
            self->camFollower->set_position(at);
            self->camFollower->gameObject().SetActive(true);
            // Leaves at 0.45 seconds and arrives at 1.25, before the parts are hidden at 1.5. The
            // target part below needs just 0.1 and arrives as the light appears, at 0.55.
            engine::anim::TweenMove(*self->camFollower, pos, 0.8f);
        }
        if (self->attackTar) {
            self->attackTar->transform().set_position(at);
            self->attackTar->SetActive(true);
            engine::anim::TweenMove(self->attackTar->transform(), pos, 0.1f);
        }
    }
    AudioPlayer::Play("PetEelBomb.mp3");
    co_await engine::Seconds{0.05f};
    Call(actNodeCallback, 0);
    co_await engine::Seconds{0.05f};
    engine::Ref<engine::GameObject> light(EffectCopy(PetID::electricEel));
    if (light) light->transform().set_position(pos);
    // Scheduled in the middle of the strike: 0.55 + 4.35 = 4.9 seconds after the start. The
    // remaining steps fall well before that.
    if (self) engine::Destroy(&self->gameObject(), 4.35);
    co_await engine::Seconds{0.2f};
    Call(actNodeCallback, 1);
    co_await engine::Seconds{0.7f};
    Call(actNodeCallback, 2);
    co_await engine::Seconds{0.05f};
    // With the eel gone, its own parts need no hiding and just the light, which has no parent, is
    // left to remove.
    if (self) {
        self->HideAttackEffect(light.get());
    } else if (light) {
        engine::Destroy(light.get());
    }
    Call(actNodeCallback, 3);
    AudioPlayer::Play("PetEelSkill2.mp3");
}

void ElectricEel::CancelSkill() {
    engine::Destroy(&gameObject());
    if (AttackActionMgr* action = AttackActionMgr::Instance()) action->PlayRefloatAnimation();
}

// ---- shark ----

engine::Routine Shark::UseSkill(SkillArgs, StepCallbacks) { co_return; }
engine::Routine Shark::ShowTime() { co_return; }

engine::Routine SnowBall::UseSkill(SkillArgs, StepCallbacks) { co_return; }
engine::Routine SnowBall::ShowTime() { co_return; }

// The pet does not fly itself: its mesh and texture are put on the attack's shell, at ShellScale.
// The routine ends once the extra model has loaded, so a caller that awaits it also waits for that
// load.
engine::Routine SharkShell::UseSkill(SkillArgs, StepCallbacks) {
    if (AttackActionMgr* action = AttackActionMgr::Instance()) action->ReplaceShellWithPet(_mesh, _mainTexture, ShellScale);
    AudioPlayer::Play("PetSharkSkill.mp3");
    AttackController::Change2GoldBubble();
    engine::Routine load = LoadExtraModel();
    co_await std::move(load);
}

engine::Routine SharkShell::ShowTime() { co_return; }

// ---- turtle ----

void Turtle::PlayAnimScale() {
    // The animator runs just for the growth. UseSkill stops it again 0.716 seconds after the skill
    // motion begins, and an asset without one skips both calls.
    if (!animScale) return;
    animScale->set_enabled(true);
    animScale->SetTrigger("Scale");
}

void Turtle::StopAnimScale() {
    if (animScale) animScale->set_enabled(false);
}

// Counted from the end of the optional delay: the skill motion at 0.2 seconds, the end of the
// growth at 0.916, the happy motion at 3.033 and the turtle's removal at 6.033. The turtle may be
// destroyed earlier, hence the test after each wait.
engine::Routine Turtle::UseSkill(SkillArgs ht, StepCallbacks) {
    engine::Ref<Turtle> self(this);
    if (const float* delay = Arg<float>(ht, "delay")) {
        co_await engine::Seconds{*delay};
        if (!self) co_return;
    }
    AudioPlayer::Play("PetTurtleSkill.mp3");
    PlayAnimScale();
    StartRoutine(ShowTime());
    // The search includes inactive children. The collider is switched on as the rise begins, not
    // when the turtle is in place.
    if (auto* collider = gameObject().GetComponentInChildren<engine::Collider>(true)) collider->set_enabled(true);
    co_await engine::Seconds{0.2f};
    if (!self) co_return;
    PlaySkillMotion();
    co_await engine::Seconds{0.716f};
    if (!self) co_return;
    StopAnimScale();
    co_await engine::Seconds{2.117f};
    if (!self) co_return;
    PlayHappyMotion();
    co_await engine::Seconds{3.0f};
    if (self) engine::Destroy(&self->gameObject());
}

engine::Routine Turtle::ShowTime() {
    engine::Transform& t = transform();
    // Starts one unit below its place and rises in 0.18 seconds, so it has arrived when UseSkill
    // plays the skill motion at 0.2.
    t.set_localPosition(attckPosition + Vector3{0, -1, 0});
    t.set_localEulerAngles({0, 180, 0});
    engine::anim::TweenLocalMove(t, attckPosition, 0.18f).SetEase(engine::anim::Ease::Linear);
    co_return;
}

// ---- starfish ----

void Starfish::OnCreated() {
    PetModel::OnCreated();
    // Set after the base has run, so that this id is the one that stays; Repair later builds its
    // effect path from it.
    id = PetID::starFish;
    EventCenter::AddListener(EventNames::AttackStatus, {this, &Starfish::OnAttackStatusChange}, this);
}

// Remembers a camera return that comes before UseSkill has added its own listener.
void Starfish::OnAttackStatusChange(const AttackStatus& status) {
    if (status == AttackStatus::Backing) _isAttackCamBack = true;
}

// Has two courses. With "modelPos" the starfish makes its entrance first and the repairs follow
// unless the attack camera is already returning; without it the repairs start at once and are
// awaited. Nothing happens when the repair list or the island is missing.
engine::Routine Starfish::UseSkill(SkillArgs ht, StepCallbacks) {
    const auto* steps = Arg<std::vector<StarFishRepair>>(ht, "repairList");
    Island* const* target = Arg<Island*>(ht, "island");
    if (!steps || !target) co_return;
    engine::Ref<Starfish> self(this);
    repairList = *steps;
    island = *target;
    const std::vector<StarFishRepair> list = repairList;
    const engine::Ref<Island> where = island;
    const int petId = id;
    if (const Vector3* at = Arg<Vector3>(ht, "modelPos")) {
        modelPos = *at;
        // The entrance ends with the starfish destroyed: what comes after reads locals.
        auto camBack = std::make_shared<bool>(false);
        auto watch = [camBack](const AttackStatus& status) {
            if (status == AttackStatus::Backing) *camBack = true;
        };
        *camBack = _isAttackCamBack;
        EventCenter::TypedListener<AttackStatus> listener(watch);
        // Owned by the routine's state, not the starfish: it outlives the starfish.
        EventCenter::AddListener(EventNames::AttackStatus, listener, camBack.get());
        engine::Routine show = ShowTime();
        co_await std::move(show);
        co_await engine::Seconds{0.4f};
        EventCenter::RemoveListener(EventNames::AttackStatus, listener);
        // The repairs are given up as a whole: the buildings' health and level stay as they were
        // too, since Repair is what sets them.
        if (*camBack) co_return;
        AudioPlayer::Play("PetStarFishRepair.mp3");
        // The starfish is gone by now, so the repairs need another host. They start together and
        // are not awaited here.
        for (const StarFishRepair& step : list) CoroutineProxy::Start(Repair(where, step, 0.2f, petId));
        co_return;
    }
    engine::Transform& t = transform();
    // Without an entrance the model is moved 100 units up, not destroyed at once. It goes after 3
    // seconds, which a repair can outlast: five stars take 1 + 5 * 0.2 + 1 = 3 seconds, not
    // counting the loads.
    t.set_position(t.position() + Vector3{0, 100, 0});
    engine::Destroy(&gameObject(), 3);
    AudioPlayer::Play("PetStarFishRepair.mp3");
    std::vector<engine::RoutineHandle> repairs;
    for (const StarFishRepair& step : list) repairs.push_back(CoroutineProxy::Start(Repair(where, step, 0, petId)));
    // The own island's repair holds the input for its whole length.
    for (engine::RoutineHandle& handle : repairs) co_await handle;
}

engine::Routine Starfish::ShowTime() {
    engine::Ref<Starfish> self(this);
    AudioPlayer::Play("PetStarFishAppear.mp3");
    engine::Transform& t = transform();
    t.set_position(modelPos);
    FaceGameCamera(t, false);
    t.set_localScale(UniformScale(AppearScale));
    PlaySkillMotion();
    co_await engine::Seconds{2.95f};
    if (!self) co_return;
    // The farewell effect appears 0.067 seconds before the model goes, so the two overlap and
    // leave no gap. It has no parent and stays after the starfish.
    if (engine::GameObject* farewell = EffectCopy(PetID::starFish)) farewell->transform().set_position(t.position());
    co_await engine::Seconds{0.067f};
    if (self) engine::Destroy(&self->gameObject());
}

// Repairs one building: the data changes first, then the building is rebuilt and hidden, the
// effect and the stars play, and the building grows back into view. Island, step and id are taken
// by value because the routine can outlive the starfish that started it.
engine::Routine Starfish::Repair(engine::Ref<Island> island, StarFishRepair repair, float delay, int petId) {
    if (!island || !island->Data()) co_return;
    const std::shared_ptr<IslandData> data = island->Data();
    const int index = repair.Index();
    if (index < 0 || static_cast<std::size_t>(index) >= data->buildingDataList.size()) {
        KTDebug::LogError(LogTag, "no building " + std::to_string(index) + " to repair");
        co_return;
    }
    // Worked out before the first wait, so the effect and the stars have their place even if the
    // island goes meanwhile.
    const Vector3 goal = island->transform().TransformPoint(Island::GetBombConfig(data->islandId, index));
    // This reference is used only before the first co_await; after a wait the list may have
    // changed and the reference could dangle.
    IslandBuildingData& building = data->buildingDataList[static_cast<std::size_t>(index)];
    building.hp = repair.HpTo();
    int stars = 0;
    if (repair.LevelTo() > 0) {
        // One star for each level regained: from level 1 to 3 gives 2. A target level of 0 leaves
        // the level alone and gives no stars.
        stars = repair.LevelTo() - building.level;
        building.level = repair.LevelTo();
    }
    engine::Routine rebuild = island->CreatBuilding(index, true);
    co_await std::move(rebuild);
    // Asked for after the rebuild, as the island may have gone during it; a missing building ends
    // the repair here.
    engine::Ref<engine::GameObject> rebuilt(island ? island->GetBuilding(index) : nullptr);
    if (!rebuilt) {
        KTDebug::LogError(LogTag, "Creat building failed.");
        co_return;
    }
    rebuilt->SetActive(false);
    co_await engine::Seconds{delay};
    auto request = GameAssets::LoadAsync<engine::assets::Prefab>(FormatText(RepairEffectPath, petId));
    co_await request;
    engine::Ref<engine::GameObject> effect;
    if (auto prefab = request->Get<engine::assets::Prefab>(); prefab && prefab->gameObject()) {
        effect = engine::Instantiate(*prefab->gameObject());
        effect->SetActive(true);
        effect->transform().set_position(goal);
    }
    co_await engine::Seconds{1.0f};
    for (int star = 0; star < stars; ++star) {
        EventCenter::Invoke(EventNames::StarFly, goal);
        co_await engine::Seconds{0.2f};
    }
    if (rebuilt) {
        rebuilt->SetActive(true);
        engine::Transform& t = rebuilt->transform();
        // The building's own scale is read before it shrinks, as it is the goal of the growth: a
        // scale of 1 drops to 0.3 and returns to 1 in half a second, within the wait that follows.
        const Vector3 own = t.localScale();
        t.set_localScale(own * 0.3f);
        engine::anim::TweenScale(t, own, 0.5f);
    }
    co_await engine::Seconds{1.0f};
    if (effect) engine::Destroy(effect.get());
    // The asset is held until the effect's copy has been told to go.
    request->Unload();
}

// ---- octopus ----

void Octopus::OnDestroyed() {
    // The splash hangs on the raid, not on the octopus, so it needs its own removal; the delay
    // lets a last splash play out.
    if (_effect) engine::Destroy(&_effect->gameObject(), 1.5);
}

// The point on the sea below the model. It follows the first child's first child, then the first
// child, then the root, whichever is there: a moving part shows where the body is better than the
// root does.
engine::Vector3 Octopus::SplashPoint() const {
    engine::Transform& t = transform();
    engine::Transform* first = t.childCount() > 0 ? t.GetChild(0) : nullptr;
    engine::Transform* grandchild = first && first->childCount() > 0 ? first->GetChild(0) : first;
    const Vector3 at = grandchild ? grandchild->position() : t.position();
    return {at.x, Global::seaPlaneY, at.z};
}

engine::Routine Octopus::UseSkill(SkillArgs ht, StepCallbacks) {
    // Input stays off for the whole skill: the wait for the request's answer and then the rise or
    // the clean-up.
    engine::RoutineHandle hold = GameStateUtils::DisableInputUntil(UseSkillInternal(std::move(ht)));
    co_await hold;
}

engine::Routine Octopus::UseSkillInternal(SkillArgs) {
    engine::Ref<Octopus> self(this);
    transform().set_localScale(UniformScale(2));
    InitAndListenSkillRequest();
    if (StealController* raid = StealController::Instance()) raid->OnSelect(0);
    float waited = 0;
    // Waits for the answer, but no longer than the limit: input is off meanwhile, and a lost
    // answer would otherwise block the player.
    while (self && !self->isUseRequestBack && waited < SkillRequestTimeLimit) {
        co_await engine::NextFrame{};
        waited += engine::Time::deltaTime();
    }
    if (!self) co_return;
    if (!isUseRequestBack) {
        KTDebug::LogWarning("PetModel", "the octopus's skill request was never answered; it counts as failed");
        // Goes through the ordinary result path, so that a timeout is handled like a refusal from
        // here on.
        OnUseSkillResult(-1);
    }
    if (useSkillSucc) {
        PlaySkillMotion();
        engine::Routine rise = ShowTime();
        co_await std::move(rise);
        co_return;
    }
    // The bar is a screen's, reached through the attack's pet services.
    IAttackPets& bar = Services::Get<IAttackPets>();
    // On failure the skill bar is freed and hidden before the octopus goes, so that it does not
    // keep a pet in use that is no longer there.
    bar.CleanUsing();
    bar.ShowSkills(false);
    if (self) engine::Destroy(&self->gameObject());
}

// Brings the octopus from out at sea to 3 units above the raided island in one second, turned to
// the camera all the way, then waits 1.067 seconds more before it ends.
engine::Routine Octopus::ShowTime() {
    engine::Ref<Octopus> self(this);
    StartRoutine(LoadExtraModel());
    AudioPlayer::Play("PetOctopusSkill1.mp3");
    StealController* raid = StealController::Instance();
    Island* raided = raid ? raid->island.get() : nullptr;
    engine::Transform& t = transform();
    // Keeps the world position, and the path below is set in world coordinates too, so the parent
    // does not shift it.
    if (raided) t.SetParent(&raided->transform(), true);
    const Vector3 start{0, Global::seaPlaneY, -25};
    // An island at {10, 0, 5} gives {10, 3, 5}; without one the goal is {0, 3, 0}.
    const Vector3 target = (raided ? raided->transform().position() : Vector3{}) + Vector3{0, 3, 0};
    t.set_rotation(engine::Quaternion::identity());
    if (engine::GameObject* splashCopy = EffectCopy(PetID::octopus, raid ? &raid->transform() : nullptr)) {
        splashCopy->SetActive(false);
        _effect = &splashCopy->transform();
    }
    const float duration = 1;
    float time = 0;
    while (time < duration) {
        // The splash comes an eighth of the way in, at 0.125 seconds. Testing that it is still off
        // makes it come once, not on each frame after that.
        if (_effect && !_effect->gameObject().activeSelf() && time / duration >= 0.125f) {
            _effect->set_position(SplashPoint());
            _effect->gameObject().SetActive(true);
            AudioPlayer::Play("WaterSplash.mp3");
        }
        t.set_position(Vector3::Lerp(start, target, time / duration));
        FaceGameCamera(t, true);
        co_await engine::NextFrame{};
        if (!self) co_return;
        time += engine::Time::deltaTime();
    }
    // The loop ends before it draws the full time, so the exact goal is set here.
    t.set_position(target);
    co_await engine::Seconds{1.067f};
}

void Octopus::SetIslandIndex(const Json&) {
    islandIndex = 1;
    if (StealController* raid = StealController::Instance()) raid->OnSelect(islandIndex);
}

engine::Routine Octopus::OnSelected() {
    engine::Ref<Octopus> self(this);
    PlaySpecialMotion();
    AudioPlayer::Play("PetOctopusSkill2.mp3");
    // Switched off now so that switching it on again below starts a new splash, at the place the
    // motion has reached after 1.7 seconds.
    if (_effect) _effect->gameObject().SetActive(false);
    co_await engine::Seconds{1.7f};
    if (!self) co_return;
    if (_effect) {
        _effect->set_position(SplashPoint());
        _effect->gameObject().SetActive(true);
        AudioPlayer::Play("WaterSplash.mp3");
    }
    GameCamera* rig = Global::Camera();
    engine::Camera* dynamic = rig ? rig->GetCamera(GameCamera::Dynamic) : nullptr;
    // Runs on the proxy, so the reward's show does not depend on the octopus as its host. Its
    // parent is null when there is no dynamic camera.
    CoroutineProxy::Start(ShowExtraReward(dynamic ? &dynamic->transform() : nullptr));
}

}  // namespace game::pet
