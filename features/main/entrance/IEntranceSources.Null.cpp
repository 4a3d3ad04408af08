/*
 * Answers for the features behind the entrances while none provides them, with values that the
 * interface defines as nothing to show. Setters ignore their argument, so nothing written here can
 * be read back, and callers must accept null data objects and empty texts as normal answers.
 */
#include "features/main/entrance/IEntranceSources.h"

#include "core/NullService.h"

namespace game {

namespace {

class NullEntranceSources final : public NullService<IEntranceSources> {
public:
    std::int32_t NewInvitedNum() override { return Missing("NewInvitedNum", 0); }
    std::vector<EntranceProgressStage> GetEntranceProgressStages() override {
        return Missing<std::vector<EntranceProgressStage>>("GetEntranceProgressStages");
    }
    std::int64_t LastDispayScoreNum() override { return Missing("LastDispayScoreNum", 0); }
    // The score is not kept, so LastDispayScoreNum still answers 0 afterwards.
    void SetLastDispayScoreNum(std::int64_t) override { Missing("SetLastDispayScoreNum"); }
    std::int64_t SelfScore() override { return Missing("SelfScore", 0); }
    std::string UnionChampionshipRank() override { return Missing<std::string>("UnionChampionshipRank"); }
    // Below 0 means the time left is unknown; 0 would read as a championship with no seconds left.
    std::int64_t UnionChampionshipEndTime() override { return Missing("UnionChampionshipEndTime", -1); }
    bool UnionChampionshipHasReward() override { return Missing("UnionChampionshipHasReward", false); }
    // The callback is dropped and never called, so a caller gets no status change from here.
    void SetUnionChampionStatusChange(std::function<void()>) override { Missing("SetUnionChampionStatusChange"); }
    std::int32_t ChampionshipStatus() override { return Missing("ChampionshipStatus", 0); }
    // Ranks count from 1, so 0 says the player has none.
    std::int32_t SelfRankIndex() override { return Missing("SelfRankIndex", 0); }
    std::int64_t ChampionshipLeftTime() override { return Missing("ChampionshipLeftTime", 0); }
    bool ChampionshipHasReward() override { return Missing("ChampionshipHasReward", false); }
    std::int64_t NoChampionshipTime() override { return Missing("NoChampionshipTime", 0); }
    // This and the three data getters below return null for "no data yet", so a caller has to test
    // the pointer before reading through it.
    GrowBoxEntranceData* GrowBoxData() override { return Missing("GrowBoxData", nullptr); }
    LunaProgressData* LunaData() override { return Missing("LunaData", nullptr); }
    SmashEggsProgressData* SmashEggsData() override { return Missing("SmashEggsData", nullptr); }
    PassProgressData* PassData() override { return Missing("PassData", nullptr); }
    bool EarningOnlineHasEntranceNotice() override { return Missing("EarningOnlineHasEntranceNotice", false); }
    std::shared_ptr<engine::assets::Sprite> EarningOnlineSkinSprite(const std::string&) override {
        return Missing("EarningOnlineSkinSprite", nullptr);
    }
    std::string WheelEventEntranceIconUrl() override { return Missing<std::string>("WheelEventEntranceIconUrl"); }
    void RegisterPetFlyTarget(engine::Transform*) override { Missing("RegisterPetFlyTarget"); }
};

}  // namespace

IEntranceSources& IEntranceSources::Null() { return NullInstance<NullEntranceSources>(); }

ISLAND_SERVICE(IEntranceSources);

}  // namespace game
