/*
 * Runs the player's cannon in the boss raid: holding charges the shot and swings a pointer,
 * releasing fires. DungeonClickController passes the press to Handle, which starts Click, and on
 * release clears OnHandle, which ends Click's loop. Click then requests the shot and awaits Shoot,
 * which plays the firing and shows the shell. DungeonSelfShellFlight hides the shell's first child
 * when the flight time is over; Shoot polls for that and then announces the hit. OnHandle spans
 * the hold and onShoot the whole shot, and Handle refuses a press while either is set.
 */
#include "features/events/bossraid/DungeonAttackController.h"

#include <cmath>

#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/ReportDataBase.h"
#include "core/Services.h"
#include "features/shop/IShopWindows.h"
#include "report.pb.h"
#include "engine/GameObject.h"
#include "engine/Remap.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/anim/Skeleton.h"
#include "features/events/bossraid/DungeonMgr.h"
#include "features/events/bossraid/DungeonSceneManager.h"

namespace game::dungeon {

namespace {

constexpr const char* kIdle = "huxi";
constexpr const char* kPress = "press";
constexpr const char* kPressLoop = "press_loop";
constexpr const char* kFire = "dapao";

engine::GameObject* ImageChild(engine::GameObject* go) {
    if (!go || go->transform().childCount() == 0) return nullptr;
    return &go->transform().GetChild(0)->gameObject();
}

}  // namespace

// curve() takes its input modulo period, so this must have run before the first press.
void DungeonAttackController::Awake() {
    period = linearAddTime + linearSubTime;
    if (shell) shell->SetActive(false);
    if (cannonShootEffect) cannonShootEffect->SetActive(false);
}

void DungeonAttackController::OnEnable() { PlayCannon(kIdle, true); }

void DungeonAttackController::RemapReferences(const engine::CloneMap& map) {
    engine::Remap(map, pointer);
    engine::Remap(map, dial);
    engine::Remap(map, circle);
    engine::Remap(map, shell);
    engine::Remap(map, cannonShootEffect);
    engine::Remap(map, cannonAni);
}

// Moves from -1 up to 1 along a power curve, then straight back down. The constants fit particular
// times: the rise reaches 1 after about 0.576 seconds and the fall takes 2 / 13.333 = 0.15.
// Changing linearAddTime or linearSubTime alone makes the pointer jump.
float DungeonAttackController::curve(float inputX) const {
    const float m = std::fmod(inputX, period);
    if (m < linearAddTime) return 4.098215f * std::pow(m, 1.3f) - 1.0f;
    return (m - linearAddTime) * -13.333333f + 1.0f;
}

bool DungeonAttackController::CannonPlays(const char* name) const {
    if (!cannonAni || !cannonAni->animationState()) return false;
    const auto* entry = cannonAni->animationState()->GetCurrent(0);
    return entry && entry->name() == name;
}

void DungeonAttackController::PlayCannon(const char* name, bool loop) {
    if (cannonAni && cannonAni->animationState()) cannonAni->animationState()->SetAnimation(0, name, loop);
}

float DungeonAttackController::CannonDuration(const char* name) const {
    if (!cannonAni || !cannonAni->skeletonDataAsset()) return 0;
    const auto* animation = cannonAni->skeletonDataAsset()->FindAnimation(name);
    return animation ? animation->duration : 0;
}

void DungeonAttackController::Handle() {
    DungeonMgr* mgr = DungeonMgr::Instance();
    if (!mgr) return;
    if (DungeonData::shellNum() < 1) {
        if (!mgr->Data.isGuiding)
            Services::Get<IShopWindows>().ShowQuickBuy("dungeongun", ReportModules(pb::ReportMod1Dungeon));
        return;
    }
    if (OnHandle || onShoot || mgr->Data.JoinBattleRemainTime() <= 0 || mgr->Data.joinRemainHp <= 0) return;
    // Set before the routine starts, because Click loops only while it is true.
    OnHandle = true;
    StartRoutine(Click());
}

engine::Routine DungeonAttackController::Click() {
    // The object can be destroyed during any wait, so self is tested after resuming and before
    // members are touched.
    engine::Ref<DungeonAttackController> self(this);
    onShoot = true;
    StartRoutine(HoldAni());
    const float start = engine::Time::time();
    holdTime = 0;
    while (OnHandle) {
        const float now = engine::Time::time();
        holdTime = now - start;
        // The curve starts at -1, so the pointer begins at -startAngle and swings towards
        // +startAngle.
        if (pointer) pointer->set_localEulerAngles({0, 0, startAngle * curve(now - start)});
        co_await engine::NextFrame{};
        if (!self) co_return;
    }
    const float shotZone = zone();
    if (DungeonSceneManager* view = DungeonSceneManager::Instance()) view->RequestShoot(shotZone, holdTime);
    co_await Shoot();
    if (!self) co_return;
    onShoot = false;
}

engine::Routine DungeonAttackController::HoldAni() {
    engine::Ref<DungeonAttackController> self(this);
    PlayCannon(kPress, false);
    co_await engine::Seconds{CannonDuration(kPress)};
    co_await engine::EndOfFrame{};
    if (!self) co_return;
    // A quick release may already have started the firing animation, which the loop must not
    // replace. Otherwise this switch takes "press" off the track, and that is what Shoot waits
    // for.
    if (!CannonPlays(kFire)) PlayCannon(kPressLoop, true);
}

engine::Routine DungeonAttackController::Shoot() {
    engine::Ref<DungeonAttackController> self(this);
    while (CannonPlays(kPress)) {
        co_await engine::NextFrame{};
        if (!self) co_return;
    }
    co_await engine::EndOfFrame{};
    if (!self) co_return;
    PlayCannon(kFire, false);
    co_await engine::Seconds{0.3f * CannonDuration(kFire)};
    if (!self) co_return;
    if (cannonShootEffect) {
        // Switching off first makes the effect start again even if it was still active. For the
        // shell below, it also triggers OnEnable, which starts the flight.
        cannonShootEffect->SetActive(false);
        cannonShootEffect->SetActive(true);
    }
    DungeonSceneManager* view = DungeonSceneManager::Instance();
    if (view) view->ShootAudio();
    if (shell) {
        shell->SetActive(false);
        shell->SetActive(true);
    }
    if (view) co_await view->SetBossLayer();
    if (!self) co_return;
    engine::Vector3 last = shell ? shell->transform().position() : engine::Vector3{};
    engine::GameObject* image = ImageChild(shell.get());
    while (image && image->activeSelf()) {
        // Keeps the latest position while the image is visible, for use as the place of the hit.
        last = shell->transform().position();
        co_await engine::NextFrame{};
        if (!self) co_return;
    }
    if (cannonShootEffect) cannonShootEffect->SetActive(false);
    if (shell) shell->SetActive(false);
    // The image must be active again before the next shot, or the wait above would end at once.
    if (image) image->SetActive(true);
    co_await engine::EndOfFrame{};
    if (!self) co_return;
    PlayCannon(kIdle, true);
    EventCenter::Invoke(EventNames::DungeonShellBomb, DungeonShellBombInfo{zone(), last, true});
}

void DungeonClickController::RemapReferences(const engine::CloneMap& map) { engine::Remap(map, controller); }
void DungeonClickController::OnPointerDown(engine::ui::PointerEventData&) {
    if (controller) controller->Handle();
}
void DungeonClickController::OnPointerUp(engine::ui::PointerEventData&) {
    if (controller) controller->OnHandle = false;
}

void DungeonSelfShellFlight::OnEnable() { StartRoutine(Fly()); }

engine::Routine DungeonSelfShellFlight::Fly() {
    engine::Ref<DungeonSelfShellFlight> self(this);
    co_await engine::Seconds{FlySeconds};
    if (!self) co_return;
    // Hides the child and not this object; the child's state is the signal that the shell has
    // landed.
    if (transform().childCount() > 0) transform().GetChild(0)->gameObject().SetActive(false);
}

}  // namespace game::dungeon
