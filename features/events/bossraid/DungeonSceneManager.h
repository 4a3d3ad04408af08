#pragma once
// The boss raid's battle view, on the root of "DynamicModules/Dungeon/MainView/Dungeon":
// the boss and its hit-point bar, the cannon, the player's and the other participants'
// shells, damage numbers and hit texts, the weak and rage phases. It turns the release
// of the hold bar into the damage and the signed attack request, plays each burst, and
// leaves the raid's state to the manager. Companions: the boss, the bar and another
// participant's shell flight.
//
// Read first: RequestShoot, CountDamage, BossBeAttack, Update.

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/ComponentSingleton.h"
#include "core/JsonUtils.h"
#include "engine/Component.h"
#include "engine/EngineFwd.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace game::dungeon {

class DungeonData;

// What "DungeonShellBomb" carries: a shell's burst. Only the player's own shell (`own`,
// raised by the hold bar) has a zone and a place; another participant's has neither.
struct DungeonShellBombInfo {
    float zone = 0;
    engine::Vector3 pos;
    bool own = false;
};

enum class BossStatus : std::int32_t {
    None = 0, Awake = 1, Weak = 2, Dead = 3, Fly = 4, Hit_1 = 5, Hit_2 = 6, Hit_3 = 7, Sleep = 8, Laugh = 9
};

class DungeonHpManager : public engine::Component {
public:
    engine::Ref<engine::GameObject> hpObj;
    engine::Ref<engine::ui::Text> Hp;
    float totalHp = 0;
    std::int32_t remainHp = 0;
    float maxSize = 0;

    void Awake() override;
    void RemapReferences(const engine::CloneMap& map) override;
    void UpdateLength();
    float Width() const;

private:
    engine::Ref<engine::Transform> _hpRect;
};

class DungeonBossController : public engine::Component {
public:
    engine::Ref<engine::anim::SkeletonAnimation> _skeleton;
    BossStatus CurrentStatus = BossStatus::None;
    engine::Ref<DungeonHpManager> BossHp;
    engine::Ref<engine::ui::Text> _bossNameTxt;

    void RemapReferences(const engine::CloneMap& map) override;
    engine::Routine PlayAnimation(BossStatus status, bool loop, float timeSpeed = 1);
    // Starts PlayAnimation on this component.
    void Play(BossStatus status, bool loop);
    static std::string GetAnimationName(BossStatus status);
    float GetAnimationTime(BossStatus status) const;
    bool IsStatus(BossStatus status) const { return CurrentStatus == status; }
    bool IsHiting() const;
    void RefreshBossHp();
    void SetBossName(const std::string& name);
};

// Another participant's shell: flies to its burst point and bursts.
class DungeonShellPath : public engine::Component {
public:
    static constexpr float FlySeconds = 0.75f;
    engine::Ref<engine::GameObject> boomEffect;
    engine::Vector3 parentPos;

    void RemapReferences(const engine::CloneMap& map) override;
    void StartFly();

private:
    engine::Routine Fly();
};

class DungeonSceneManager : public ComponentSingleton<DungeonSceneManager> {
public:
    static constexpr const char* LogTag = "DungeonSceneManager";
    static constexpr const char* SceneRootPath = "DynamicModules/Dungeon/MainView/";
    static constexpr const char* DungeonPath = "DynamicModules/Dungeon/MainView/Dungeon";
    static constexpr const char* SleepSound = "DungeonBossSleep.mp3";
    static constexpr const char* PerfectPath = "DynamicModules/Dungeon/MainView/Perfect";
    static constexpr const char* BossWeakEffectPath = "DynamicModules/Dungeon/MainView/BossWeakEffect";
    static constexpr std::int32_t MinNormalDamage = 50;
    static constexpr std::int32_t MaxNormalDamage = 80;
    static constexpr std::int32_t MinPerfectDamage = 95;
    static constexpr std::int32_t MaxPerfectDamage = 100;
    static constexpr float MissL = 0.966f;
    static constexpr float MissH = 1.0f;
    static constexpr float MaxPerfectDamageValue = 0.884f;
    static constexpr float PerfectAngleZone = 0.037f;
    static constexpr std::int32_t WeakMultiple = 2;
    static constexpr std::int32_t RageMultiple = 2;
    // The own boss's failure detail is asked on every this many frames.
    static constexpr int FailCheckFrames = 30;

    // Set in the view's asset.
    engine::Ref<engine::GameObject> container;
    engine::Ref<engine::GameObject> damageNumber;
    engine::Ref<engine::GameObject> damageDisplay;
    engine::Ref<engine::GameObject> cannon;
    engine::Ref<engine::GameObject> shell;
    engine::Ref<engine::GameObject> selfShell;
    engine::Ref<engine::GameObject> shellParent;
    engine::Ref<engine::GameObject> shellBombEffect;
    engine::Ref<engine::GameObject> shellBombPerfectEffect;
    engine::Ref<engine::GameObject> friendShellBoomEffect;
    engine::Ref<engine::GameObject> bossWeakEffect;
    engine::Ref<engine::GameObject> pointerPeferctEffect;
    engine::Ref<engine::GameObject> rageImg;
    engine::Ref<engine::GameObject> rageContainer;
    engine::Ref<engine::GameObject> background;
    engine::Ref<DungeonHpManager> BossHp;
    engine::Ref<DungeonBossController> bossCtrl;

    // ---- life ----
    // Loads and instantiates the view (inactive until the manager activates it).
    static engine::Routine Init();
    engine::Routine LoadResource();
    static void UnloadResource();
    void OnAwake() override;
    void OnDestroyed() override;
    void Update() override;
    void RemapReferences(const engine::CloneMap& map) override;

    // ---- stage ----
    void RefreshSelfBossStatus();
    engine::Routine CreateBattle();
    engine::Routine JoinBattle();
    engine::Routine ExitBattle();
    void OnExitBattle();
    engine::Routine PlaySummonEffect();

    // ---- shots ----
    void RequestShoot(float zone, float holdTime);
    std::int32_t CountDamage(float zone);
    std::int32_t CountMultiple() const;
    void ShowPointerEffect(float zone);
    void ShootAudio();
    engine::Routine SetBossLayer();
    void BossBeAttack(const DungeonShellBombInfo& bomb);
    void FriendAttack(const std::int32_t& damage);
    void CheckBossDead();
    void BecomeRage();
    void DungeonBossWeak();
    void ShowBossHp();
    void BossHpUpdate();
    void RequestFailDetail();
    void ClearShellData();

    bool IsBossWeak() const;
    static bool IsRage();
    bool IsBossDeafeat() const;
    bool IsShooting() const { return isShooting; }
    bool IsDefeating() const { return _defeating; }
    std::string GetBattleExpireStr() const;
    std::string GetFreeSummonTime() const;
    std::int32_t RageRemainTime() const { return _rageRemainTime; }
    std::int32_t WeakRemainTime() const { return _weakRemainTime; }
    std::size_t QueuedShots() const { return _hurtList.size(); }
    std::size_t QueuedFriendShells() const { return friendShellAttackDamage.size(); }
    // The sleeping boss's loop while it plays, else 0.
    int SleepAudioId() const { return sleepAudioID; }
    // The damage numbers shown so far, oldest first ("-98", "Miss"; a miss of the player's
    // own shows none).
    const std::vector<std::string>& ShownNumbers() const { return _shownNumbers; }

    static std::string SecondsText(std::int64_t seconds);

private:
    struct Shot {
        std::int32_t damage = 0;
        bool perfect = false;
        bool weak = false;
        bool rage = false;
        bool miss = false;
    };
    engine::Routine EnterBattle(bool fly);
    void CallbackShootRequest(const Json& reply);
    void ShowBombText(const Shot& shot);
    void ShowNumber(const std::string& text, engine::Vector3 at, bool isSelf);
    engine::Routine BossBeAttackAni(bool miss);
    engine::Routine DefeatRoutine();
    engine::Routine Shake(float seconds);
    DungeonData& Data() const;

    engine::Ref<engine::GameObject> _boomEffectGO;
    engine::Ref<engine::GameObject> _perfectControllerTrans;
    std::vector<std::int32_t> friendShellAttackDamage;
    std::vector<engine::Vector3> friendShellBoomPos;
    bool isShooting = false;
    bool _defeating = false;
    bool _failDetailInFlight = false;
    std::vector<Shot> _hurtList;
    int _hitReferenceCount = 0;
    int _laughAudio = 0;
    std::int32_t _weakOverTime = 0;
    std::int32_t _weakRemainTime = 0;
    std::int32_t _rageOverTime = 0;
    std::int32_t _rageRemainTime = 0;
    std::int32_t _rageTotalTime = 0;
    int rageAudioId = 0;
    int sleepAudioID = 0;
    int weakAudioId = 0;
    std::vector<std::string> _shownNumbers;
};

}  // namespace game::dungeon
