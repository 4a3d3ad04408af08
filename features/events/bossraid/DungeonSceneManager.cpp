/*
 * Runs the battle view: it loads and clones the prefab, moves the boss through its animations,
 * sends the player's shots and shows where own and friends' shells land. A shot goes from
 * RequestShoot to the server and its reply into the manager's data, while the shell flies on its
 * own; the bomb event then brings both together in BossBeAttack, which updates the bar, shows the
 * number and tests for defeat. Update derives the weak and rage phases from that data once a
 * frame. Waits can outlive the view, so routines hold a Ref to themselves and test it after
 * resuming.
 */
#include "features/events/bossraid/DungeonSceneManager.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "assets/AudioPlayer.h"
#include "assets/GameAssets.h"
#include "assets/TopTip.h"
#include "core/CoroutineProxy.h"
#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/KTDebug.h"
#include "core/Language.h"
#include "core/ProcessState.h"
#include "core/Services.h"
#include "core/Utils.Time.h"
#include "core/WWWForm.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Remap.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/anim/Skeleton.h"
#include "engine/assets/Prefab.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "features/events/bossraid/DungeonInviteGuide.h"
#include "features/events/bossraid/DungeonMgr.h"
#include "features/events/bossraid/IDungeonOverlays.h"
#include "features/guide/GuideMgr.h"
#include "state/GameStateUtils.h"
#include "state/NewDays.h"
#include "ui/WindowIds.h"
#include "ui/WindowManager.h"

namespace game::dungeon {

namespace {

using J = JsonUtils;

// Holds the load requests of the view for as long as their assets are in use. The list is static
// rather than a member because Init adds the prefab's own request before a view exists;
// OnDestroyed or the next Init unloads them.
std::vector<std::shared_ptr<GameAssetRequest>>& RequestList() {
    static std::vector<std::shared_ptr<GameAssetRequest>> list;
    // The static flag makes the registration happen once, on the first call, however often the
    // list is fetched.
    [[maybe_unused]] static const bool joined =
        ProcessState::Join("DungeonSceneManager RequestList", [] { list.clear(); });
    return list;
}

DungeonMgr* Mgr() { return DungeonMgr::Instance(); }

bool InBattle() {
    DungeonMgr* mgr = Mgr();
    return mgr && mgr->IsInBattle();
}

bool InviteGuideRuns() {
    GuideMgr* guide = GuideMgr::Existing();
    return guide && guide->IsForceGuideingById(GuideID::DungeonInvite);
}

// Switching off and on again replays an effect that is still active from the previous shot;
// setting it active alone would change nothing.
void Restart(engine::GameObject* go) {
    if (!go) return;
    go->SetActive(false);
    go->SetActive(true);
}

void SetActive(engine::GameObject* go, bool active) {
    if (go) go->SetActive(active);
}

// Null for a missing parent or an index past the last child, which the SetActive helper above
// accepts, so callers can chain the two without a test.
engine::GameObject* ChildOf(engine::GameObject* go, int index) {
    if (!go || index >= go->transform().childCount()) return nullptr;
    return &go->transform().GetChild(index)->gameObject();
}

// A 32-bit float as general-format text, "." as decimal separator whatever the culture.
std::string FloatText(float value) { return fmt::format("{:.7g}", value); }

std::string AttackSound() { return fmt::format("AttackBoss_{}.mp3", engine::Random::Range(1, 4)); }

// Phase ends are built with the rounded-down second and the time left with the rounded-up one, so
// a countdown never shows more than what really remains.
int FrameSeconds() { return static_cast<int>(std::floor(engine::Time::time())); }
int FrameSecondsCeil() { return static_cast<int>(std::ceil(engine::Time::time())); }

}  // namespace

// ---- the bar ----

void DungeonHpManager::Awake() {
    if (hpObj) _hpRect = &hpObj->transform();
}

float DungeonHpManager::Width() const {
    auto* rect = _hpRect ? dynamic_cast<engine::ui::RectTransform*>(_hpRect.get()) : nullptr;
    return rect ? rect->sizeDelta().x : 0;
}

// Scales the bar by remaining over total. With a full width of 600, 250 of 1000 points give 600 *
// 250 / 1000 = 150. Without a positive total nothing changes, which also avoids the division by
// zero.
void DungeonHpManager::UpdateLength() {
    if (totalHp <= 0) return;
    auto* rect = _hpRect ? dynamic_cast<engine::ui::RectTransform*>(_hpRect.get()) : nullptr;
    if (rect) {
        // The full width is taken once, before the first resize. Reading it again later would take
        // the already shortened bar as full and shrink it further with each update.
        if (maxSize == 0) maxSize = rect->sizeDelta().x;
        // The bar is capped at its full width, while the text below prints the remaining points as
        // they are.
        const float shown = std::min(static_cast<float>(remainHp), totalHp);
        rect->set_sizeDelta({maxSize * shown / totalHp, rect->sizeDelta().y});
    }
    if (Hp) Hp->set_text(fmt::format("{}/{}", remainHp, static_cast<std::int64_t>(totalHp)));
}

// ---- the boss ----

std::string DungeonBossController::GetAnimationName(BossStatus status) {
    // A status without an animation gives an empty name; PlayAnimation then leaves the skeleton as
    // it is, and GetAnimationTime finds no animation to measure.
    switch (status) {
        case BossStatus::Awake: return "wakeup";
        case BossStatus::Weak: return "weak";
        case BossStatus::Dead: return "dead";
        case BossStatus::Fly: return "fly";
        case BossStatus::Hit_1: return "hit1";
        case BossStatus::Hit_2: return "hit2";
        case BossStatus::Hit_3: return "hit3";
        case BossStatus::Sleep: return "sleep";
        case BossStatus::Laugh: return "chaofeng";
        default: return {};
    }
}

// The length at normal speed, taken from the skeleton's data. It is 0 when the skeleton or the
// animation is missing, so routines waiting for it go on instead of hanging.
float DungeonBossController::GetAnimationTime(BossStatus status) const {
    if (!_skeleton || !_skeleton->skeletonDataAsset()) return 0;
    const auto* animation = _skeleton->skeletonDataAsset()->FindAnimation(GetAnimationName(status));
    return animation ? animation->duration : 0;
}

bool DungeonBossController::IsHiting() const {
    return CurrentStatus == BossStatus::Hit_1 || CurrentStatus == BossStatus::Hit_2 || CurrentStatus == BossStatus::Hit_3;
}

engine::Routine DungeonBossController::PlayAnimation(BossStatus status, bool loop, float timeSpeed) {
    CurrentStatus = status;
    engine::Ref<DungeonBossController> self(this);
    // The skeleton is changed at the end of the frame, but the status above is already set, so the
    // two may differ for the rest of this frame. Logic should ask IsStatus, not the skeleton.
    co_await engine::EndOfFrame{};
    if (!self || !_skeleton || !_skeleton->animationState()) co_return;
    const std::string name = GetAnimationName(status);
    if (name.empty()) co_return;
    if (auto* entry = _skeleton->animationState()->SetAnimation(0, name, loop)) entry->set_timeScale(timeSpeed);
}

void DungeonBossController::Play(BossStatus status, bool loop) {
    // Set here as well, so that a caller testing the status right after Play sees the new one,
    // whenever the routine gets to run.
    CurrentStatus = status;
    StartRoutine(PlayAnimation(status, loop));
}

void DungeonBossController::RefreshBossHp() {
    DungeonMgr* mgr = Mgr();
    if (!mgr) return;
    // The guide's boss name applies to the player's own boss. In another player's battle the usual
    // name is shown even while guiding.
    const bool ownStage = mgr->IsStage(DungeonStage::InMyBattle) || mgr->IsStage(DungeonStage::NotInBattle);
    SetBossName(Language::GetText(mgr->Data.isGuiding && ownStage ? "UI.Dungeon.BossName.Guide" : "UI.Dungeon.BossName"));
    if (!BossHp) return;
    BossHp->remainHp = mgr->GetCurrentBossHp();
    BossHp->totalHp = static_cast<float>(mgr->GetCurrentBossTotalHp());
    BossHp->UpdateLength();
    // The conditional covers the whole left side: a summoned own boss with points left is shown in
    // any stage; otherwise the bar shows just during a battle. An own boss at 0 points outside a
    // battle therefore hides it.
    const bool shown = mgr->IsSelfBossSummoned() && BossHp->remainHp > 0 ? true : mgr->IsInBattle();
    SetActive(&BossHp->gameObject(), shown);
}

void DungeonBossController::SetBossName(const std::string& name) {
    if (_bossNameTxt) _bossNameTxt->set_text(name);
}

// ---- another participant's shell ----

void DungeonShellPath::StartFly() { StartRoutine(Fly()); }

engine::Routine DungeonShellPath::Fly() {
    engine::Ref<DungeonShellPath> self(this);
    const engine::Vector3 from = transform().position();
    const float start = engine::Time::time();
    for (;;) {
        // Progress runs from 0 to 1 over FlySeconds and is capped, so the last step lands exactly
        // on the target even after a long frame.
        const float t = std::min(1.0f, (engine::Time::time() - start) / FlySeconds);
        transform().set_position(from + (parentPos - from) * t);
        if (t >= 1) break;
        co_await engine::NextFrame{};
        if (!self) co_return;
    }
    if (boomEffect) boomEffect->SetActive(true);
    EventCenter::Invoke(EventNames::DungeonShellBomb, DungeonShellBombInfo{});
    // Comes last: the routine belongs to this object, and the effect and the event need the shell
    // to have finished its flight.
    engine::Destroy(&gameObject());
}

// ---- the view's life ----

DungeonData& DungeonSceneManager::Data() const { return Mgr()->Data; }

engine::Routine DungeonSceneManager::Init() {
    // Requests left from an earlier view are released before the new one is added, so the list
    // describes the current view alone.
    for (const auto& request : RequestList()) request->Unload();
    RequestList().clear();
    auto request = GameAssets::LoadAsync<engine::assets::Prefab>(DungeonPath);
    RequestList().push_back(request);
    co_await request;
    auto prefab = request->Get<engine::assets::Prefab>();
    if (!request->Error().empty() || !prefab || !prefab->gameObject()) {
        KTDebug::LogError(LogTag, std::string("load failed: ") + DungeonPath);
        co_return;
    }
    engine::GameObject* go = engine::Instantiate(*prefab->gameObject());
    // The view starts hidden; Init loads and places it, and showing it is left to the caller.
    go->SetActive(false);
}

engine::Routine DungeonSceneManager::LoadResource() {
    engine::Ref<DungeonSceneManager> self(this);
    // Both loads are started before the first wait, so the second does not have to wait for the
    // first to finish.
    auto perfect = GameAssets::LoadAsync<engine::assets::Prefab>(PerfectPath);
    auto weak = GameAssets::LoadAsync<engine::assets::Prefab>(BossWeakEffectPath);
    RequestList().push_back(perfect);
    RequestList().push_back(weak);
    co_await perfect;
    if (!self) co_return;
    if (auto prefab = perfect->Get<engine::assets::Prefab>(); prefab && prefab->gameObject() && container) {
        // A second battle in the same view replaces the hit texts of the first, instead of
        // stacking another set in the container. The weak effect below gets the same result by
        // being added just to an empty parent.
        if (_perfectControllerTrans) engine::Destroy(_perfectControllerTrans.get());
        _perfectControllerTrans = engine::Instantiate(*prefab->gameObject(), &container->transform());
    }
    co_await weak;
    if (!self) co_return;
    if (auto prefab = weak->Get<engine::assets::Prefab>(); prefab && prefab->gameObject() && bossWeakEffect &&
                                                         bossWeakEffect->transform().childCount() == 0)
        engine::Instantiate(*prefab->gameObject(), &bossWeakEffect->transform());
    co_await Services::Get<IDungeonOverlays>().LoadBattleOverlay();
}

void DungeonSceneManager::UnloadResource() {
    if (DungeonSceneManager* view = Instance()) engine::Destroy(&view->gameObject());
}

void DungeonSceneManager::OnAwake() {
    EventCenter::AddListener(EventNames::DungeonShellBomb, {this, &DungeonSceneManager::BossBeAttack}, this);
    EventCenter::AddListener(EventNames::DungeonFriendAttack, {this, &DungeonSceneManager::FriendAttack}, this);
}

void DungeonSceneManager::OnDestroyed() {
    // The sleep sound loops and would play on after the view is gone. Existing is used so that the
    // player is not created during shutdown just to stop a sound.
    if (sleepAudioID && AudioPlayer::Existing()) AudioPlayer::Existing()->Stop(sleepAudioID);
    for (const auto& request : RequestList()) request->Unload();
    RequestList().clear();
}

// ---- stage ----

void DungeonSceneManager::RefreshSelfBossStatus() {
    DungeonMgr* mgr = Mgr();
    if (!bossCtrl || !mgr) return;
    bossCtrl->RefreshBossHp();
    bossCtrl->Play(mgr->IsSelfBossSummoned() ? BossStatus::Fly : BossStatus::Sleep, true);
}

engine::Routine DungeonSceneManager::CreateBattle() { co_await EnterBattle(false); }

// A joined boss may still sleep in the view: it flies once the battle's assets are in.
engine::Routine DungeonSceneManager::JoinBattle() { co_await EnterBattle(true); }

// Shared by an own and a joined battle. The bar and the listeners are refreshed before the load,
// so the new boss's points show while assets arrive. The guide and the battle event follow it,
// because their receivers expect the loaded parts.
engine::Routine DungeonSceneManager::EnterBattle(bool fly) {
    engine::Ref<DungeonSceneManager> self(this);
    BossHpUpdate();
    EventCenter::Invoke(EventNames::DungeonBattleViewUpdate);
    co_await LoadResource();
    if (!self) co_return;
    if (fly && bossCtrl) bossCtrl->Play(BossStatus::Fly, true);
    if (GuideMgr* guide = GuideMgr::Existing()) guide->InvokeEvent(GuideEvent::EnterDungeonBattle, {true});
    EventCenter::Invoke(EventNames::EnterDungeonBattle);
    ShowBossHp();
}

engine::Routine DungeonSceneManager::ExitBattle() {
    engine::Ref<DungeonSceneManager> self(this);
    if (GuideMgr* guide = GuideMgr::Existing()) guide->InvokeEvent(GuideEvent::EnterDungeonBattle, {false});
    // The guide event was set to false first, so a guide waiting for the next battle does not go
    // through on the old value.
    OnExitBattle();
    co_return;
}

void DungeonSceneManager::OnExitBattle() {
    DungeonMgr* mgr = Mgr();
    if (!mgr) return;
    if (mgr->IsSelfBossSummoned()) {
        if (BossHp) {
            // Reads the player's own boss directly, not GetCurrentBossHp: the view goes back to
            // the own boss, whichever battle was just left.
            BossHp->remainHp = mgr->Data.remainHp;
            BossHp->totalHp = static_cast<float>(mgr->Data.totalHp);
            BossHp->UpdateLength();
            SetActive(&BossHp->gameObject(), true);
        }
        if (bossCtrl) bossCtrl->Play(BossStatus::Fly, true);
    } else {
        if (BossHp) SetActive(&BossHp->gameObject(), false);
        if (bossCtrl) bossCtrl->Play(BossStatus::Sleep, true);
    }
    mgr->Data.damageList.clear();
    SetActive(rageContainer.get(), false);
    EventCenter::Invoke(EventNames::ExitDungeonBattle);
}

engine::Routine DungeonSceneManager::Shake(float seconds) { co_await engine::Seconds{seconds}; }

// The steps add up to 1 + 0.5 + 0.5 seconds before the boss wakes, the wake-up itself (2 seconds
// in the built skeleton) and 0.5 of flying, about 4.5 seconds in all. A caller that awaits this
// continues with a flying boss.
engine::Routine DungeonSceneManager::PlaySummonEffect() {
    engine::Ref<DungeonSceneManager> self(this);
    AudioPlayer::Play("SummonBoss.mp3");
    Services::Get<IDungeonOverlays>().PlaySummonEffect();
    co_await engine::Seconds{1};
    if (!self) co_return;
    co_await Shake(0.5f);
    co_await engine::Seconds{0.5};
    co_await engine::EndOfFrame{};
    if (!self || !bossCtrl) co_return;
    bossCtrl->Play(BossStatus::Awake, false);
    const float t = bossCtrl->GetAnimationTime(BossStatus::Awake);
    co_await engine::Seconds{t};
    if (!self || !bossCtrl) co_return;
    bossCtrl->Play(BossStatus::Fly, true);
    co_await engine::Seconds{0.5};
}

// ---- shots ----

std::int32_t DungeonSceneManager::CountMultiple() const {
    // The phases multiply rather than add up, and a phase counts while its remaining whole seconds
    // are above 0. Update refreshes those, so the factor stays the same for all calls within one
    // shot.
    return (IsBossWeak() ? WeakMultiple : 1) * (_rageRemainTime > 0 ? RageMultiple : 1);
}

// Turns the pointer's position into damage and also queues the shot for its landing, so call it
// exactly once per shot. The perfect band is tested first and wins where it overlaps the miss
// band; its edges are excluded.
std::int32_t DungeonSceneManager::CountDamage(float zone) {
    const float low = MaxPerfectDamageValue - PerfectAngleZone;
    const float high = MaxPerfectDamageValue + PerfectAngleZone;
    const bool perfect = zone > low && zone < high;
    const bool miss = !perfect && zone >= MissL;
    std::int32_t damage = 0;
    // The bonus is 5 in the centre of the band and falls evenly towards 0 at its edges. Halfway
    // out it is (-0.5 + 1) * 5 = 2.5, added to MinPerfectDamage before rounding down.
    if (perfect)
        damage = static_cast<std::int32_t>(
            std::floor((std::fabs(MaxPerfectDamageValue - zone) / -PerfectAngleZone + 1.0f) * 5.0f + MinPerfectDamage));
    else if (!miss)
        damage = static_cast<std::int32_t>(std::floor(zone * 30.0f + MinNormalDamage));
    damage *= CountMultiple();
    // The phases are stored as they are at firing, so the text shown at landing fits the damage
    // sent, even when weak or rage ends during the flight.
    _hurtList.push_back({damage, perfect, _weakRemainTime > 0, _rageRemainTime > 0, zone >= MissL});
    return damage;
}

void DungeonSceneManager::ShowPointerEffect(float zone) {
    if (zone > MaxPerfectDamageValue - PerfectAngleZone && zone < MaxPerfectDamageValue + PerfectAngleZone)
        Restart(pointerPeferctEffect.get());
}

void DungeonSceneManager::RequestShoot(float zone, float holdTime) {
    DungeonMgr* mgr = Mgr();
    if (!mgr) return;
    // Set until the shell lands. Meanwhile the reply is stored but not shown, and a defeat waits.
    isShooting = true;
    const std::int32_t damage = CountDamage(zone);
    ShowPointerEffect(zone);
    const std::string payload = DungeonData::AttackDataEncryption(damage, CountMultiple());
    const DungeonData& data = mgr->Data;
    auto form = std::make_shared<WWWForm>();
    form->AddField("dungeon_id", data.joinId);
    form->AddField("data", payload);
    // Signs the very payload string sent in "data", together with the same id as "dungeon_id"; the
    // three have to change together.
    form->AddField("sign", DungeonData::Sign(payload, data.joinId));
    form->AddField("ClientTime", Utils::GetNowStrWithMS(false).substr(0, 19));
    form->AddField("ProgressBarTime", FloatText(holdTime * 1000.0f));
    form->AddField("ProgressBarNumber", FloatText(zone * 1000.0f));
    engine::Ref<DungeonSceneManager> self(this);
    // Runs on the manager, so closing the view does not cut the request short; the Ref then keeps
    // the late reply from reaching a destroyed view.
    mgr->StartRoutine(mgr->Request("dungeon/attack", form, [self](const Json& reply) {
        if (self) self->CallbackShootRequest(reply);
    }));
}

void DungeonSceneManager::CallbackShootRequest(const Json& reply) {
    DungeonMgr* mgr = Mgr();
    if (!mgr) return;
    const std::int32_t ret = J::GetRequestRet(reply);
    if (ret == DungeonMgr::E_DUNGEON_ATTACK_BOSS_DIE) {
        TopTip::ShowTopTip(Language::GetText("E.E_DUNGEON_ATTACK_BOSS_DIE", Language::GetText("UI.Dungeon.BossName")),
                           DungeonMgr::TipSeconds);
        return;
    }
    if (ret == DungeonMgr::E_DUNGEON_REMAIN_ATTACK_ZERO) {
        DungeonData::set_shellNum(0);
        return;
    }
    if (ret != 0) return;
    mgr->Data.ParseAttackData(reply);
    // Usually the reply is faster than the shell and BossBeAttack shows the new points on impact.
    // If the shell has already landed, nobody else would, so the view is updated here.
    if (!isShooting) {
        EventCenter::Invoke(EventNames::DungeonBattleViewUpdate);
        BossHpUpdate();
        CheckBossDead();
    }
    // A rage with 2 seconds or less left is not worth starting, since the display counts whole
    // seconds rounded down.
    if (mgr->Data.remainRageTime > 2 && !IsRage()) {
        EventCenter::Invoke(EventNames::DungeonRage);
        BecomeRage();
    }
}

void DungeonSceneManager::ShootAudio() {
    if (_hurtList.empty()) return;
    // Looks at the oldest shot still in flight without taking it; BossBeAttack removes it at the
    // landing.
    AudioPlayer::Play(_hurtList.front().miss ? "DungeonAttackMiss.mp3" : AttackSound());
}

engine::Routine DungeonSceneManager::SetBossLayer() {
    // Changes the boss's parent for a miss alone, half a second into the flight. BossBeAttack puts
    // the boss back beside the background on the next impact.
    if (_hurtList.empty() || !_hurtList.front().miss) co_return;
    engine::Ref<DungeonSceneManager> self(this);
    co_await engine::Seconds{0.5};
    if (!self || !bossCtrl || !cannon) co_return;
    bossCtrl->transform().SetParent(&cannon->transform(), true);
}

// The landing of any shell, own or a friend's. The order matters: the invite guide adjusts the
// boss's points first, then the bar is drawn from them and defeat is tested, and the shot's text
// and number come last.
void DungeonSceneManager::BossBeAttack(const DungeonShellBombInfo& bomb) {
    DungeonMgr* mgr = Mgr();
    if (!mgr) return;
    if (bossCtrl && background && bossCtrl->transform().parent() != background->transform().parent())
        bossCtrl->transform().SetParent(background->transform().parent(), true);
    const DungeonShellBombInfo* own = bomb.own ? &bomb : nullptr;
    // The invite guide's replay takes its shells off the boss as they land.
    if (InviteGuideRuns()) DungeonInviteGuideData::Instance()->OnShellBomb();
    EventCenter::Invoke(EventNames::DungeonBattleViewUpdate);
    BossHpUpdate();
    CheckBossDead();
    bool miss = false;
    if (own) {
        // Without a queued shot there is nothing to show, but the shooting state still has to end,
        // or the defeat routine would wait on it.
        if (_hurtList.empty()) {
            isShooting = false;
            return;
        }
        const Shot shot = _hurtList.front();
        _hurtList.erase(_hurtList.begin());
        // Must run before the effect is placed below, since it chooses between the normal and the
        // perfect explosion.
        ShowBombText(shot);
        miss = shot.miss;
        if (!miss) {
            if (_boomEffectGO) {
                _boomEffectGO->transform().set_position(own->pos);
                Restart(_boomEffectGO.get());
            }
            ShowNumber(fmt::format("-{}", shot.damage), own->pos, true);
        }
    } else {
        std::int32_t damage = 0;
        // Friends' shells fly equally long, so they land in the order they were fired and the
        // front entries of both queues belong to this one.
        if (!friendShellAttackDamage.empty()) {
            damage = friendShellAttackDamage.front();
            friendShellAttackDamage.erase(friendShellAttackDamage.begin());
        }
        engine::Vector3 at{};
        if (!friendShellBoomPos.empty()) {
            at = friendShellBoomPos.front();
            friendShellBoomPos.erase(friendShellBoomPos.begin());
        }
        miss = damage < 1;
        ShowNumber(miss ? "Miss" : fmt::format("-{}", damage), at, false);
    }
    // The killing hit plays no hit animation, which would otherwise compete with the dying one
    // started by CheckBossDead.
    if (mgr->GetCurrentBossHp() > 0) StartRoutine(BossBeAttackAni(miss));
}

void DungeonSceneManager::ShowBombText(const Shot& shot) {
    _boomEffectGO = shot.perfect || _rageRemainTime >= 1 ? shellBombPerfectEffect : shellBombEffect;
    isShooting = false;
    engine::GameObject* texts = _perfectControllerTrans.get();
    // 1 without a phase, 2 with one, 4 with both. It selects the text and the sound.
    const int multiple = (shot.rage ? 2 : 1) * (shot.weak ? 2 : 1);
    if (shot.miss) {
        SetActive(ChildOf(texts, 4), true);
        return;
    }
    if (shot.perfect) {
        // A perfect shot can show two texts: at a factor of 4 children 1 and 3, at 2 children 0
        // and 2. Its own sound plays at factor 1 alone, because the double and fourfold sounds
        // have a perfect variant.
        SetActive(ChildOf(texts, multiple == 4 ? 1 : 0), true);
        if (multiple == 1) AudioPlayer::Play("AttackPerfect.mp3");
    }
    if (multiple == 2) {
        SetActive(ChildOf(texts, 2), true);
        AudioPlayer::Play(shot.perfect ? "DoubleDamagePerfect.mp3" : "DoubleDamageNoPerfect.mp3");
    } else if (multiple == 4) {
        SetActive(ChildOf(texts, 3), true);
        AudioPlayer::Play(shot.perfect ? "FouthDamagePerfect.mp3" : "FouthDamageNoPerfect.mp3");
    }
}

void DungeonSceneManager::ShowNumber(const std::string& text, engine::Vector3 at, bool isSelf) {
    // Recorded before the test below, so the list also holds numbers that could not be displayed.
    _shownNumbers.push_back(text);
    if (!damageNumber || !damageDisplay) return;
    engine::GameObject* number = engine::Instantiate(*damageNumber, &damageDisplay->transform());
    number->SetActive(true);
    number->transform().set_position(at);
    const float scale = isSelf ? 1.0f : 0.7f;
    number->transform().set_localScale({scale, scale, scale});
    if (auto* label = number->GetComponentInChildren<engine::ui::Text>(true)) label->set_text(text);
    engine::Destroy(number, 1.2);
}

// Plays the boss's answer to a shell and then settles on weak, laughing or flying. Several of
// these may run at once, one per landed shell, so after each wait the status is tested again.
engine::Routine DungeonSceneManager::BossBeAttackAni(bool miss) {
    engine::Ref<DungeonSceneManager> self(this);
    if (!bossCtrl || bossCtrl->IsStatus(BossStatus::Sleep) || bossCtrl->IsStatus(BossStatus::Dead)) co_return;
    if (!miss) {
        if (_laughAudio && AudioPlayer::Existing()) AudioPlayer::Existing()->Stop(_laughAudio);
        _laughAudio = 0;
        // Counts the hit animations still running, so the last to end sends the boss flying. With
        // "hit1" at 0.4 seconds and hits at 0.0 and 0.2, the first ends at 0.4 and finds 1 left;
        // the second ends at 0.6 and restores the flight.
        ++_hitReferenceCount;
        const int multiple = CountMultiple();
        const BossStatus hit = multiple >= 4 ? BossStatus::Hit_3 : multiple == 2 ? BossStatus::Hit_2 : BossStatus::Hit_1;
        bossCtrl->Play(hit, false);
        co_await engine::Seconds{bossCtrl->GetAnimationTime(hit)};
        if (!self || !bossCtrl) co_return;
        --_hitReferenceCount;
    } else if (bossCtrl->IsStatus(BossStatus::Laugh)) {
        co_return;
    }
    if (bossCtrl->IsStatus(BossStatus::Sleep)) co_return;
    if (IsBossWeak()) {
        EventCenter::Invoke(EventNames::DungeonBossWeak);
        DungeonBossWeak();
        co_return;
    }
    // The boss laughs just when no hit is still playing, so a miss does not cut off the reaction
    // to a shell that struck.
    if (miss && _hitReferenceCount == 0) {
        EventCenter::Invoke(EventNames::DungeonMiss);
        if (!_laughAudio) _laughAudio = AudioPlayer::Play("DungeonBossChaofeng.mp3");
        bossCtrl->Play(BossStatus::Laugh, false);
        co_await engine::Seconds{bossCtrl->GetAnimationTime(BossStatus::Laugh)};
        if (!self || !bossCtrl) co_return;
        // The status may have changed during the laugh. A new hit brings the boss back to flying
        // by itself, and a sleeping or dying boss must not be woken by this routine.
        if (bossCtrl->IsHiting() || bossCtrl->IsStatus(BossStatus::Sleep) || bossCtrl->IsStatus(BossStatus::Dead)) co_return;
    }
    if (!bossCtrl->IsStatus(BossStatus::Fly) && !bossCtrl->IsStatus(BossStatus::Dead) && _hitReferenceCount <= 0) {
        bossCtrl->Play(BossStatus::Fly, true);
        _hitReferenceCount = 0;
    }
}

void DungeonSceneManager::FriendAttack(const std::int32_t& damageArg) {
    // Returns before anything is queued: a shell not shown now will never land, and its entry
    // would shift the damage of the later ones.
    if (!bossCtrl || bossCtrl->IsStatus(BossStatus::Awake) || bossCtrl->IsStatus(BossStatus::Sleep)) return;
    const std::int32_t* damage = &damageArg;
    AudioPlayer::Play(AttackSound());
    engine::Vector3 burst{};
    engine::GameObject* lane = ChildOf(shellParent.get(), engine::Random::Range(0, 2));
    if (engine::GameObject* mark = ChildOf(lane, 0)) burst = mark->transform().position();
    if (shell && lane) {
        engine::Transform* parent = *damage < 1 && background ? &background->transform() : &lane->transform();
        engine::GameObject* flying = engine::Instantiate(*shell, parent);
        flying->SetActive(true);
        flying->transform().set_localPosition({});
        if (auto* path = flying->GetComponent<DungeonShellPath>()) {
            path->parentPos = burst;
            if (*damage >= 1 && friendShellBoomEffect) {
                engine::GameObject* boom = engine::Instantiate(*friendShellBoomEffect, &lane->transform());
                // The explosion waits hidden at the burst point until the flight ends and
                // DungeonShellPath activates it. A shot below 1 damage gets none.
                boom->SetActive(false);
                boom->transform().set_position(burst);
                path->boomEffect = boom;
            }
            path->StartFly();
        }
    }
    // Damage and position are pushed as a pair, because BossBeAttack takes one from the front of
    // each list per landing.
    friendShellAttackDamage.push_back(*damage);
    friendShellBoomPos.push_back(burst);
}

void DungeonSceneManager::CheckBossDead() {
    DungeonMgr* mgr = Mgr();
    // Both a reply and a landing lead here, so _defeating keeps the defeat from starting twice
    // before the status turns to Dead.
    if (!mgr || !bossCtrl || bossCtrl->IsStatus(BossStatus::Dead) || _defeating) return;
    if (mgr->GetCurrentBossHp() >= 1) return;
    if (BossHp) SetActive(&BossHp->gameObject(), false);
    _defeating = true;
    // Input is off during the defeat, so the player cannot shoot at or leave a dying boss.
    GameStateUtils::DisableInputUntil(DefeatRoutine());
}

engine::Routine DungeonSceneManager::DefeatRoutine() {
    engine::Ref<DungeonSceneManager> self(this);
    // The points can reach 0 in the data while the own shell is still in the air. Waiting for it
    // shows the explosion before the boss falls; a destroyed view ends the wait too.
    const engine::Until burst{[self] { return !self || !self->isShooting; }};
    co_await burst;
    if (!self) co_return;
    co_await engine::EndOfFrame{};
    if (!self || !bossCtrl) co_return;
    // Asked before the manager hears of the defeat, so the answer is the one from the battle
    // itself. In the guide the reward window is left out.
    const bool guide = InviteGuideRuns();
    AudioPlayer::Play("BossDeafeat.mp3");
    bossCtrl->Play(BossStatus::Dead, false);
    co_await engine::Seconds{bossCtrl->GetAnimationTime(BossStatus::Dead)};
    if (!self) co_return;
    if (DungeonMgr* mgr = Mgr()) mgr->OnBossDeafeat();
    // Shells of the finished battle must not pass their damage on to the first shells of the next.
    ClearShellData();
    _defeating = false;
    if (guide) co_return;
    if (UIManager* ui = UIManager::Instance()) co_await ui->OpenWin(WinID::UIDungeonReward);
    if (!self) co_return;
    // The battle is over by now; the view returns to the own boss, flying or asleep, unless the
    // stage has moved on.
    if (DungeonMgr* mgr = Mgr(); mgr && mgr->IsStage(DungeonStage::NotInBattle)) RefreshSelfBossStatus();
}

void DungeonSceneManager::BecomeRage() {
    // Guards the time until the next Update as well: IsRage still says no then, as the remaining
    // seconds are not yet computed, and a second reply would otherwise extend the phase.
    if (_rageOverTime > 0) return;
    if (!rageAudioId) rageAudioId = AudioPlayer::Play("CannonRage.mp3");
    _rageOverTime = FrameSeconds() + Data().remainRageTime;
}

void DungeonSceneManager::DungeonBossWeak() {
    if (!bossCtrl || bossCtrl->IsStatus(BossStatus::Weak) || !InBattle()) return;
    if (!weakAudioId) weakAudioId = AudioPlayer::Play("BossWeak.mp3");
    bossCtrl->Play(BossStatus::Weak, true);
}

// The bar is activated first, but RefreshBossHp has the last word on whether it stays visible.
void DungeonSceneManager::ShowBossHp() {
    if (!BossHp) return;
    SetActive(&BossHp->gameObject(), true);
    BossHpUpdate();
}

void DungeonSceneManager::BossHpUpdate() {
    if (bossCtrl) bossCtrl->RefreshBossHp();
}

// Once per failure: the next request only after the reply, so a refusing server is asked
// every 30th frame at most, never with several requests in flight.
void DungeonSceneManager::RequestFailDetail() {
    DungeonMgr* mgr = Mgr();
    if (!mgr || _failDetailInFlight) return;
    _failDetailInFlight = true;
    auto form = std::make_shared<WWWForm>();
    // Asks about the player's own boss, unlike a shot, which names the joined one.
    form->AddField("dungeon_id", mgr->Data.id);
    engine::Ref<DungeonSceneManager> self(this);
    mgr->StartRoutine(mgr->Request("dungeon/detail", form, [self](const Json& reply) {
        if (!self) return;
        self->_failDetailInFlight = false;
        DungeonMgr* m = Mgr();
        // The player may have left the battle while the request was on its way, so the stage is
        // tested again before the failure is shown.
        if (!m || J::GetRequestRet(reply) != 0 || !m->IsInBattle()) return;
        m->OnSelfBossTimeOut();
        if (UIManager* ui = UIManager::Instance())
            CoroutineProxy::Start(ui->OpenWin(WindowIds::UIDungeonFailed, {},
                                              DungeonFailInfo(m->Data.joinRemainHp, m->Data.joinTotalHp)));
    }));
}

void DungeonSceneManager::ClearShellData() {
    friendShellAttackDamage.clear();
    friendShellBoomPos.clear();
}

// Needs both the status from the server and the local countdown, so the double damage ends on time
// even before another reply arrives.
bool DungeonSceneManager::IsBossWeak() const { return Mgr() && Data().IsBossWeak() && _weakRemainTime > 0; }

bool DungeonSceneManager::IsRage() {
    const DungeonSceneManager* view = Instance();
    return view && view->_rageRemainTime > 0;
}

bool DungeonSceneManager::IsBossDeafeat() const { return Mgr() && Data().IsBossDeafeat() && InBattle(); }

// Hours are not wrapped into days: 3725 gives "01:02:05", 90000 gives "25:00:00". Negative input
// counts as 0, so an expired timer stays at "00:00:00".
std::string DungeonSceneManager::SecondsText(std::int64_t seconds) {
    seconds = std::max<std::int64_t>(0, seconds);
    return fmt::format("{:02d}:{:02d}:{:02d}", seconds / 3600, seconds / 60 % 60, seconds % 60);
}

std::string DungeonSceneManager::GetBattleExpireStr() const { return SecondsText(Data().JoinBattleRemainTime()); }

std::string DungeonSceneManager::GetFreeSummonTime() const {
    // The stored value is a point in time on the NewDays clock, not a duration, so the current
    // time has to be taken off.
    return SecondsText(Data().freeSummonGetTimeRemain - NewDays::LocalTimeStamp());
}

void DungeonSceneManager::Update() {
    DungeonMgr* mgr = Mgr();
    if (!mgr) return;
    DungeonData& data = mgr->Data;
    const bool inBattle = mgr->IsInBattle();
    const float now = engine::Time::time();
    // Weak phase.
    if (data.joinRemainHp > 0 && data.IsBossWeak() && _weakOverTime == 0)
        _weakOverTime = FrameSeconds() + static_cast<std::int32_t>(data.remainWeakTime);
    // A weak time of 10 seen at 20.7 ends at 20 + 10 = 30. At 25.2 the time left is 30 - 26 = 4;
    // from just after 29 it is 0 while this branch still runs, which leaves it the last second to
    // send the boss flying.
    if (now < static_cast<float>(_weakOverTime) && data.joinRemainHp > 0 && inBattle) {
        _weakRemainTime = _weakOverTime - FrameSecondsCeil();
        if (_weakRemainTime <= 0 && bossCtrl && !bossCtrl->IsStatus(BossStatus::Fly)) {
            // Cleared before the other branch sets _weakOverTime back to 0; a status still reading
            // weak at that point would start the phase again.
            data.bossStatus = 0;
            bossCtrl->Play(BossStatus::Fly, true);
        }
    } else {
        _weakOverTime = _weakRemainTime = 0;
        if (weakAudioId && AudioPlayer::Existing()) AudioPlayer::Existing()->Stop(weakAudioId);
        weakAudioId = 0;
    }
    // Tied to the Weak animation as well as to the countdown, so the glow goes off while the boss
    // plays a hit and returns with the weak pose.
    SetActive(bossWeakEffect.get(), _weakRemainTime > 0 && data.joinRemainHp > 0 && bossCtrl &&
                                        bossCtrl->IsStatus(BossStatus::Weak));
    // Rage phase.
    if (now < static_cast<float>(_rageOverTime) && data.joinRemainHp > 0 && inBattle) {
        _rageRemainTime = _rageOverTime - FrameSecondsCeil();
        // Kept from the first frame of the phase, as later replies may change remainRageTime while
        // the phase runs.
        if (_rageTotalTime == 0) _rageTotalTime = data.remainRageTime;
        SetActive(rageContainer.get(), true);
    } else {
        SetActive(rageContainer.get(), false);
        _rageOverTime = _rageRemainTime = _rageTotalTime = 0;
        if (rageAudioId && AudioPlayer::Existing()) AudioPlayer::Existing()->Stop(rageAudioId);
        rageAudioId = 0;
    }
    SetActive(cannon.get(), inBattle);
    // The sleep loop plays exactly while the boss sleeps.
    const bool asleep = bossCtrl && bossCtrl->IsStatus(BossStatus::Sleep);
    // An id of 0 means no loop is playing, so the sound starts and stops once per change instead
    // of once per frame.
    if (asleep && !sleepAudioID) {
        sleepAudioID = AudioPlayer::Instance().Play(AudioParms(SleepSound).Loop());
    } else if (!asleep && sleepAudioID) {
        if (AudioPlayer::Existing()) AudioPlayer::Existing()->Stop(sleepAudioID);
        sleepAudioID = 0;
    }
    // The own boss ran out of time.
    if (engine::Time::frameCount() % FailCheckFrames == 0 && mgr->IsStage(DungeonStage::InMyBattle) &&
        data.SelfBossRemainTime() < 1 && !data.IsBossDeafeat())
        RequestFailDetail();
}

// ---- references into the view's own tree ----

void DungeonHpManager::RemapReferences(const engine::CloneMap& map) {
    // Cloning copies the references as they are. Remapping turns those that point into the
    // template's tree to the matching objects of the clone; otherwise the clone would resize the
    // template's bar.
    engine::Remap(map, hpObj);
    engine::Remap(map, Hp);
}

void DungeonBossController::RemapReferences(const engine::CloneMap& map) {
    engine::Remap(map, _skeleton);
    engine::Remap(map, BossHp);
    engine::Remap(map, _bossNameTxt);
}

void DungeonShellPath::RemapReferences(const engine::CloneMap& map) { engine::Remap(map, boomEffect); }

void DungeonSceneManager::RemapReferences(const engine::CloneMap& map) {
    // A new reference into the view's tree has to be added to this list. _perfectControllerTrans
    // and _boomEffectGO are left out because they are assigned during a battle, after the view was
    // cloned.
    for (engine::Ref<engine::GameObject>* ref :
         {&container, &damageNumber, &damageDisplay, &cannon, &shell, &selfShell, &shellParent, &shellBombEffect,
          &shellBombPerfectEffect, &friendShellBoomEffect, &bossWeakEffect, &pointerPeferctEffect, &rageImg,
          &rageContainer, &background})
        engine::Remap(map, *ref);
    engine::Remap(map, BossHp);
    engine::Remap(map, bossCtrl);
}

}  // namespace game::dungeon
