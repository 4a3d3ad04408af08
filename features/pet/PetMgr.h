#pragma once
// The player's pets from the server: records by id and in display order, the three
// carry slots, the trial-card table, the model and effect assets kept per pet, and the
// root object of pet scenes. The list is not loaded at game start: the pet window asks
// for it, and a failed load retries after 2 s, 1.5 times longer each time, eight loads
// in all. Feeding, the free-heart pool and the presentation of experience gains
// (PetMgr.Feed.cpp) are the manager's too.
//
// Lookups never fail: an id without a record, an empty slot and any id while a load is
// in flight give a fresh placeholder record that is never stored.
//
// Read first: LoadDatas and ApplyList, then Feed (PetMgr.Feed.cpp).

#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/ComponentSingleton.h"
#include "engine/EngineFwd.h"
#include "engine/Routine.h"
#include "features/pet/PetData.h"
#include "features/pet/StarFishRepair.h"
#include "net/IPetGains.h"
#include "proto/ConfigKeys.h"

namespace pb {
class CommonRewardData;
class PetExperienceCardConfigAry;
class PetFeedRpcRsp;
class PetItem;
class PetListRpcRsp;
class PetMagic;
class PetRecoveryBuild;
class PetTakeItem;
enum LoginType : int;
}  // namespace pb

namespace game::pet {

enum class PetStatus : std::int32_t { carry0 = 0, carry1 = 1, carry2 = 2 };
inline constexpr int CarrySlotCount = 3;

enum class PetFeedType : std::int32_t { freeMp = 1, mp = 2, exp = 3 };

// One row of "PetExperienceCard.bytes".
struct PetTrailCardInfo {
    int PetID = 0;
    int OnesheetTime = 0;  // seconds of trial one card adds
    int MaxTime = 0;       // the cap of the trial time left
};

// The argument of the gain window (UIPetGainExp): the record before, one made from the
// new item, and the stars the gain grants.
struct PetGainExpOpenParam {
    std::shared_ptr<PetData> FirstData;
    std::shared_ptr<PetData> LastData;
    std::int64_t TotalRwdStar = 0;
};

class PetMgr : public ComponentSingleton<PetMgr>, public IPetGains {
public:
    using PetPtr = std::shared_ptr<PetData>;
    // success, and the extra object: the repaired buildings (std::vector of
    // pb::PetRecoveryBuild) after a starfish feed that repaired, the pb::PetUpgradeInfo
    // of an experience feed, else empty.
    using FeedCallback = std::function<void(bool success, const std::any& extra)>;

    static constexpr const char* Tag = "PetMgr";
    static constexpr const char* TrailCardConfigKey = pb::ConfigKeys::PetExperienceCard;
    static constexpr const char* ModelPath = "Sync/Sync_Pet{0}/Model";
    static constexpr const char* EffectPath = "Sync/Sync_Pet{0}/Effect";
    static constexpr const char* RootName = "Pet";
    static constexpr float FirstReloadGap = 2;
    static constexpr float ReloadGapLimit = 30;
    static constexpr int MigrationTaskPriority = 100;
    static constexpr float RefusalTipSeconds = 2;

    void OnAwake() override;
    void OnDestroyed() override;
    void ClearDataAndStatus() override;

    // ---- loading ----
    // Requests the whole list; ignored while IsLoading. A boxed true asks for list kind 1.
    void LoadDatas(const std::any& obj = {});
    // Requests one pet behind the loading cover; ignored while IsLoading.
    void RequestFreshPetData(int petID);
    // Sends the three slots; nothing without records.
    void RequestStatusChange();
    bool IsLoading() const { return _isLoading; }
    bool IsCarring() const { return _isCarring; }

    // A successful list reply, in the order the server's list asks for.
    void ApplyList(const pb::PetListRpcRsp& rsp);
    // The slot table from carried pets; the carried records take their mana and timers.
    void SetSocketStatus(const std::vector<pb::PetTakeItem>& take);
    void ApplyTrailCardTable(const pb::PetExperienceCardConfigAry& table);

    // ---- lookups ----
    const std::vector<PetPtr>& GetAllPets() const { return _petsList; }
    PetPtr GetData(int id);
    PetPtr GetData(PetStatus status);
    bool CheckID(int id) const;
    bool OwnPet(int id) const;
    bool IsCarried(int id) const;
    // The slot's pet id, or -1 when it is empty.
    int CarriedId(PetStatus status) const;
    void SetCarryStatus(int id, PetStatus status);
    std::vector<int> GetUseSceneList(PetUseScene scene, PetSkillType skillType) const;
    std::vector<int> AttackShows() const { return GetUseSceneList(PetUseScene::attack, PetSkillType::initiative); }
    std::vector<int> StealShows() const { return GetUseSceneList(PetUseScene::steal, PetSkillType::initiative); }
    bool IsShowActPetRedPoint() const;
    bool IsAllOwnPetCanUseSkill(PetUseScene useScene) const;

    // ---- assets ----
    // The model (effect) template of the pet, loaded at once on first request and kept
    // until logout; null when it cannot be loaded (asked again next time).
    engine::GameObject* GetModel(int id);
    engine::GameObject* GetEffect(int id);
    engine::Transform& Root();

    // ---- trial cards ----
    const std::map<int, PetTrailCardInfo>& TrailCards() const { return _trailCardDict; }
    std::string GetTrailCardTime(int cardId) const;
    // True when it started a refresh instead of extending locally.
    bool AddTrailCardTime(int petId);

    // ---- feeding and free hearts (PetMgr.Feed.cpp) ----
    bool CanFeed(int id, PetFeedType type);
    void Feed(int id, PetFeedType type, FeedCallback callBack, int num = 1);
    int FreeHeart() const;
    void SetFreeHeart(int value);
    int FreeHeartMax() const { return _freeHeartMax; }
    std::int64_t FreeHeartRecoverCountdown() const;
    void ApplyMagic(const pb::PetMagic& magic);

    
    void GainExpTask(const pb::PetItem& newData, std::int64_t rwdStar) override;
    // The presentation of one gain; it asks for the current manager at every step, so
    // it may outlive the one that queued it. `shown` (when given) is set when the gain
    // window opened.
    static engine::Routine GainExp(std::shared_ptr<const pb::PetItem> newData, std::int64_t rwdStar,
                                   std::shared_ptr<bool> shown = nullptr);
    // The presentation of a newly gained pet (UINewPet): a pet not yet owned is loaded
    // again (the whole list during the forced pet guide), then the window shows and, once
    // it closes (or cannot open), `callBack` runs and the pet gets its new tag; an owned
    // pet calls back at once.
    void PlayGainEffect(int id, std::function<void()> callBack);
    // The reward display's hook for pet rewards: only calls back.
    static void OnPetRewardDisplay(const std::any& reward, const std::function<void()>& callBack);
    // The pets of a list reply with level-ups the player has not seen; the star
    // property is lowered by their award stars only when the replay starts.
    const std::vector<std::shared_ptr<const pb::PetItem>>& OfflineList() const { return _listOffline; }
    // The replay of the offline level-ups, once per manager (the game start runs it).
    static engine::Routine StartOfflineTask();
    static engine::Routine PlayOfflie();
    // Whether the game start has run StartOfflineTask for this manager.
    bool OfflineReplayAllowed() const { return _offlineReplayAllowed; }

    // ---- the starfish's repair of the own island (PetMgr.Repair.cpp) ----
    // Each is a routine the caller runs and waits for. A feed reply's `build` list, one
    // step per entry in order:
    static engine::Routine RepairSelfIsland(std::vector<pb::PetRecoveryBuild> petRecoverBuildData);
    // A JSON repair map; waits until the game plays; keys that are not decimal building
    // numbers are skipped.
    static engine::Routine RepairSelfIsland(std::shared_ptr<const Json> json);
    // The steps on the player's own island, played by a copy of the starfish with input
    // blocked until its skill ends.
    static engine::Routine RepairSelfIsland(std::vector<StarFishRepair> repairList);

    // ---- for tests and the debug console ----
    float ReloadGap() const { return _reloadGap; }
    bool IsRetryWaiting() const { return _cWaitAndReloadDatas.IsRunning(); }

private:
    class LoadGuard;
    // A feed on its way: what the read-back after a lost reply compares the server's pet
    // with, since no read tells the hearts or pet experience the player holds.
    struct SentFeed {
        int id = 0;
        PetFeedType type = PetFeedType::freeMp;
        int num = 1;
        PetData before;
    };
    engine::Routine ReadBackRoutine(std::optional<SentFeed> feed);
    void ApplyLostFeed(const SentFeed& feed);
    engine::Routine LoadList(std::int64_t type);
    engine::Routine WaitAndReLoadDatas();
    engine::Routine RefreshOne(int petID);
    engine::Routine SendStatus(std::vector<std::int64_t> news);
    engine::Routine FeedRoutine(int id, PetFeedType type, FeedCallback callBack, int num);
    void ApplyFeed(int id, PetFeedType type, const pb::PetFeedRpcRsp& rsp, const FeedCallback& callBack);
    void SetOfflineList(const pb::PetListRpcRsp& rsp);
    void QueueOfflineReplay();
    engine::Routine ShowNewPet(int id, std::function<void()> callBack);
    void CheckVersionReward(const pb::CommonRewardData* migrateRewardData);
    engine::Routine ShowMigrationReward(std::shared_ptr<const pb::CommonRewardData> reward);
    void RequestTrailCardTable();
    void OnLogout(const ::pb::LoginType&);
    engine::GameObject* Template(std::map<int, engine::GameObject*>& cache, const char* pattern, int id);
    void ReleaseAssets();

    std::map<int, PetPtr> _datas;
    std::vector<PetPtr> _petsList;
    std::map<PetStatus, int> _socketUseable;
    bool _isLoading = false;
    int _freeHeart = 0;
    int _freeHeartMax = 0;
    std::int64_t _freeHeartRecoverTimestamp = 0;
    std::int64_t _freeHeartRecoverInterval = 0;
    engine::Ref<engine::GameObject> _root;
    float _reloadGap = FirstReloadGap;
    engine::RoutineHandle _cWaitAndReloadDatas;
    std::vector<std::shared_ptr<const pb::PetItem>> _listOffline;
    std::map<int, engine::GameObject*> _models;
    std::map<int, engine::GameObject*> _petEffects;
    std::vector<std::string> _loadedPaths;  // every template load, released at logout
    bool _isCarring = false;
    std::map<int, PetTrailCardInfo> _trailCardDict;
    bool _trailCardRequested = false;
    bool _offlineReplayAllowed = false;
    bool _offlineReplayQueued = false;
    std::optional<SentFeed> _sentFeed;
    int _listsApplied = 0;
    // Slots the player set that no status change has sent yet: the server's list does not
    // know them, so a read-back puts them back over its slots.
    std::map<PetStatus, int> _unsentCarry;
};

}  // namespace game::pet
