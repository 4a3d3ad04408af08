/*
 * Answers the main-screen entrances by asking the feature managers anew at each call, so no
 * manager pointer is kept between calls. Plain values are read straight from the manager, with a
 * neutral answer such as 0, false or an empty text when it is absent. Features with several
 * related values are reached through small adapter objects, which EntranceSources owns and hands
 * out as raw pointers. ProvideEntranceSources puts the whole set into the service registry under
 * an owner.
 */
#include "client/EntranceSources.h"

#include <memory>
#include <string>
#include <utility>

#include "core/Services.h"
#include "engine/Transform.h"
#include "features/activity/championship/IslandChampionshipMgr.h"
#include "features/activity/invite/InviteMgr.h"
#include "features/activity/wheel/WheelEventMgr.h"
#include "features/events/cashout/EarningOnlineMgr.h"
#include "features/events/smasheggs/SmashEggsMgr.h"
#include "features/events/pass/PassMgr.h"
#include "features/events/treasurehunt/LunaTreasureHuntMgr.h"
#include "features/main/entrance/IEntranceSources.h"
#include "features/shop/GrowBoxMgr.h"
#include "features/union/championship/UnionChampionshipMgr.h"
#include "screens/pet/UIPetMgr.h"

namespace game {

namespace {

// The hammers of the smash-eggs manager of the moment.
class SmashEggsProgress final : public SmashEggsProgressData {
public:
    // The getters fetch the model themselves, so an adapter that outlives its manager answers 0
    // instead of reading old data.
    std::int64_t CurTicketNum() const override { return Model() ? Model()->CurTicketNum : 0; }
    std::int64_t NeedTicketNum() const override { return Model() ? Model()->NeedTicketNum : 0; }
    std::int64_t LastDispayTicketNum() const override { return Model() ? Model()->LastDispayTicketNum : 0; }
    // The model keeps this count in 32 bits, so the caller must stay within that range. Without a
    // manager the count is dropped.
    void SetLastDispayTicketNum(std::int64_t count) override {
        if (smasheggs::SmashEggsData* model = Model()) model->LastDispayTicketNum = static_cast<std::int32_t>(count);
    }

private:
    // The pointer is borrowed through the manager and is meant for the current call only; storing
    // it would tie the adapter to a manager that may go.
    static smasheggs::SmashEggsData* Model() {
        smasheggs::SmashEggsMgr* mgr = smasheggs::SmashEggsMgr::Instance();
        return mgr ? &mgr->GetSmashEggsData() : nullptr;
    }
};

// The treasure hunt's hanger reads the model of the manager of the moment.
class LunaProgress final : public LunaProgressData {
public:
    std::int64_t Score() const override { return Model() ? Model()->Score() : 0; }
    // The score is narrowed to int before the lookup, so it must fit that type. Level 0 is also
    // the answer without a manager.
    std::int32_t GetCurrentLevelByScore(std::int64_t score) const override {
        return Model() ? Model()->GetCurrentLevelByScore(static_cast<int>(score)) : 0;
    }
    std::int64_t GetStageScoreByLevel(std::int32_t level) const override {
        return Model() ? Model()->GetStageScoreByLevel(level) : 0;
    }

private:
    // Points at a member of the manager, so it is valid only as long as that manager lives.
    static const treasurehunt::LunaTreasureHuntData* Model() {
        const treasurehunt::LunaTreasureHuntMgr* mgr = treasurehunt::LunaTreasureHuntMgr::Instance();
        return mgr ? &mgr->TreasureHuntData : nullptr;
    }
};

// The pass entrance's hanger reads the pass manager of the moment.
class PassProgress final : public PassProgressData {
public:
    std::int32_t LastLevel() const override { return Data() ? Data()->LastLevel : 0; }
    std::int64_t LastExp() const override { return Data() ? Data()->LastExp : 0; }
    std::int32_t CurrentLevel() const override { return Data() ? Data()->CurrentLevel : 0; }
    std::int64_t CurrentExp() const override { return Data() ? Data()->CurrentExp : 0; }
    // False has two meanings here: there is no pass manager, or the pass has no level after the
    // current one.
    bool HasNextLevel() const override { return Data() && Data()->NextLevelData() != nullptr; }
    // The level is a zero-based index into LevelData. With a MaxLevel() of 10, levels 0 to 9 are
    // looked up, while -1 and 10 give 0. The check relies on LevelData holding at least MaxLevel()
    // entries.
    std::int64_t NeedExp(std::int32_t level) const override {
        pass::PassRuntimeData* data = Data();
        if (!data || level < 0 || level >= data->MaxLevel()) return 0;
        return data->LevelData[static_cast<std::size_t>(level)].NeedExp();
    }
    void ApplyLevelAndExp() override {
        if (pass::PassRuntimeData* data = Data()) data->ApplyLevelAndExp();
    }

private:
    // Null while there is no pass manager; the callers above test for that before they read or
    // change anything.
    static pass::PassRuntimeData* Data() {
        pass::PassMgr* mgr = pass::PassMgr::Instance();
        return mgr ? &mgr->Data() : nullptr;
    }
};

// Each call asks the feature's manager of the moment: managers come and go with a login.
// The "starBox" record as its entrance reads it; it holds the record while it is read.
class GrowBoxEntrance final : public GrowBoxEntranceData {
public:
    bool hasCheck() const override { return _data && _data->hasCheck(); }
    bool hasProgressTips() const override { return _data && _data->hasProgressTips(); }
    bool HasCheckDetailToday() const override { return _data && _data->HasCheckDetailToday(); }
    // Without a record the answer is -1, which cannot be mistaken for the first index, 0.
    std::int32_t CurrentReachTargetIndex() const override { return _data ? _data->CurrentReachTargetIndex() : -1; }
    std::shared_ptr<GrowBoxData> _data;
};

// One object serves all entrances, and its adapters are members. A pointer it returns to one of
// them therefore stays valid as long as this object does, even when the feature's manager is
// replaced.
class EntranceSources final : public IEntranceSources {
public:
    std::int32_t NewInvitedNum() override {
        auto* invite = activity::InviteMgr::Instance();
        return invite ? invite->NewInvitedNum : 0;
    }
    // Copies the needed number and the id of each stage in the order of the list. A missing list
    // gives an empty result, and empty entries are left out, so positions in the result can differ
    // from those in the source.
    std::vector<EntranceProgressStage> GetEntranceProgressStages() override {
        std::vector<EntranceProgressStage> out;
        auto* champion = activity::IslandChampionshipMgr::Instance();
        if (!champion) return out;
        if (auto stages = champion->Data().GetEntranceProgressStages())
            for (const auto& stage : *stages)
                if (stage) out.push_back({stage->NeedNum, stage->StageId});
        return out;
    }
    std::int64_t LastDispayScoreNum() override {
        auto* champion = activity::IslandChampionshipMgr::Instance();
        return champion ? champion->Data().LastDispayScoreNum : 0;
    }
    // Stored in 32 bits like the hammer count above, and dropped when there is no championship
    // manager.
    void SetLastDispayScoreNum(std::int64_t score) override {
        if (auto* champion = activity::IslandChampionshipMgr::Instance())
            champion->Data().LastDispayScoreNum = static_cast<std::int32_t>(score);
    }
    std::int64_t SelfScore() override {
        auto* champion = activity::IslandChampionshipMgr::Instance();
        return champion ? champion->Data().SelfScore() : 0;
    }
    // The manager is tested only to choose between the adapter and the null object's answer. The
    // adapter looks the manager up again at each read, so a caller that keeps the pointer past a
    // logout gets zeros.
    PassProgressData* PassData() override {
        return pass::PassMgr::Instance() ? &pass_ : Null().PassData();
    }
    SmashEggsProgressData* SmashEggsData() override {
        return smasheggs::SmashEggsMgr::Instance() ? &smashEggs_ : Null().SmashEggsData();
    }
    LunaProgressData* LunaData() override {
        return treasurehunt::LunaTreasureHuntMgr::Instance() ? &luna_ : Null().LunaData();
    }
    // The status leaves as a plain number, so this interface does not depend on the feature's
    // enumeration; 0 also stands for an absent manager.
    std::int32_t ChampionshipStatus() override {
        auto* champion = activity::IslandChampionshipMgr::Instance();
        return champion ? static_cast<std::int32_t>(champion->ChampionshipStatus()) : 0;
    }
    std::int32_t SelfRankIndex() override {
        auto* champion = activity::IslandChampionshipMgr::Instance();
        return champion ? champion->SelfRankIndex() : 0;
    }
    std::int64_t ChampionshipLeftTime() override {
        auto* champion = activity::IslandChampionshipMgr::Instance();
        return champion ? champion->ChampionshipLeftTime() : 0;
    }
    bool ChampionshipHasReward() override {
        auto* champion = activity::IslandChampionshipMgr::Instance();
        return champion && champion->HasReward();
    }
    std::int64_t NoChampionshipTime() override {
        auto* champion = activity::IslandChampionshipMgr::Instance();
        return champion ? champion->Data().NoChampionshipTime : 0;
    }
    // Each call puts the current record into the one shared adapter, so pointers from earlier
    // calls then read the new record too. The adapter shares ownership, which keeps the record
    // alive until the next call replaces it. Callers must expect null when there is no record.
    GrowBoxEntranceData* GrowBoxData() override {
        _growBox._data = GrowBoxMgr::Data();
        return _growBox._data ? &_growBox : nullptr;
    }
    // An empty text means that there is no manager, which keeps it apart from any rank, since a
    // rank is always written as a number.
    std::string UnionChampionshipRank() override {
        auto* union_ = UnionChampionshipMgr::Instance();
        return union_ ? std::to_string(union_->UnionChampionshipRank()) : std::string();
    }
    // Absence is -1 here, unlike the island championship's left time above, which falls back to 0.
    std::int64_t UnionChampionshipEndTime() override {
        auto* union_ = UnionChampionshipMgr::Instance();
        return union_ ? union_->UnionChampionshipEndTime() : -1;
    }
    bool UnionChampionshipHasReward() override {
        auto* union_ = UnionChampionshipMgr::Instance();
        return union_ && union_->UnionChampionshipHasReward();
    }
    // The assignment replaces the callback set before, so there is one listener at a time. Without
    // a manager the callback is not remembered, and it must be set again once a manager exists.
    void SetUnionChampionStatusChange(std::function<void()> callback) override {
        if (auto* union_ = UnionChampionshipMgr::Instance()) union_->unionChampionStatusChange = std::move(callback);
    }
    bool EarningOnlineHasEntranceNotice() override {
        auto* cashOut = cashout::EarningOnlineMgr::Instance();
        return cashOut && cashOut->HasEntranceNotice();
    }
    std::shared_ptr<engine::assets::Sprite> EarningOnlineSkinSprite(const std::string& spriteName) override {
        auto* cashOut = cashout::EarningOnlineMgr::Instance();
        return cashOut ? cashOut->EarningSkinMgr.GetSprite(spriteName) : nullptr;
    }
    std::string WheelEventEntranceIconUrl() override {
        auto* wheel = activity::WheelEventMgr::Instance();
        return wheel ? wheel->EntranceIconUrl() : std::string();
    }
    void RegisterPetFlyTarget(engine::Transform* target) override { pet::UIPetMgr::Instance()->RegisterFlyTarget(target); }

private:
    SmashEggsProgress smashEggs_;

private:
    PassProgress pass_;

private:
    LunaProgress luna_;

private:
    GrowBoxEntrance _growBox;
};

}  // namespace

// The service shares ownership of a new object, whose adapters live and go with it.
void ProvideEntranceSources(Owner owner) {
    Services::Provide<IEntranceSources>(std::make_shared<EntranceSources>(), owner);
}

}  // namespace game
