#include "features/main/entrance/IEntranceSources.h"

#include "core/Services.h"

namespace game {

namespace {

class NullEntranceSources final : public IEntranceSources {
public:
    std::int32_t NewInvitedNum() override {
        Services::LogMissing(ServiceName, "NewInvitedNum");
        return 0;
    }
    std::vector<EntranceProgressStage> GetEntranceProgressStages() override {
        Services::LogMissing(ServiceName, "GetEntranceProgressStages");
        return {};
    }
    std::int64_t LastDispayScoreNum() override {
        Services::LogMissing(ServiceName, "LastDispayScoreNum");
        return 0;
    }
    void SetLastDispayScoreNum(std::int64_t) override { Services::LogMissing(ServiceName, "SetLastDispayScoreNum"); }
    std::int64_t SelfScore() override {
        Services::LogMissing(ServiceName, "SelfScore");
        return 0;
    }
    std::string UnionChampionshipRank() override {
        Services::LogMissing(ServiceName, "UnionChampionshipRank");
        return {};
    }
    std::int64_t UnionChampionshipEndTime() override {
        Services::LogMissing(ServiceName, "UnionChampionshipEndTime");
        return -1;
    }
    bool UnionChampionshipHasReward() override {
        Services::LogMissing(ServiceName, "UnionChampionshipHasReward");
        return false;
    }
    void SetUnionChampionStatusChange(std::function<void()>) override {
        Services::LogMissing(ServiceName, "SetUnionChampionStatusChange");
    }
    std::int32_t ChampionshipStatus() override {
        Services::LogMissing(ServiceName, "ChampionshipStatus");
        return 0;
    }
    std::int32_t SelfRankIndex() override {
        Services::LogMissing(ServiceName, "SelfRankIndex");
        return 0;
    }
    std::int64_t ChampionshipLeftTime() override {
        Services::LogMissing(ServiceName, "ChampionshipLeftTime");
        return 0;
    }
    bool ChampionshipHasReward() override {
        Services::LogMissing(ServiceName, "ChampionshipHasReward");
        return false;
    }
    std::int64_t NoChampionshipTime() override {
        Services::LogMissing(ServiceName, "NoChampionshipTime");
        return 0;
    }
    GrowBoxEntranceData* GrowBoxData() override {
        Services::LogMissing(ServiceName, "GrowBoxData");
        return nullptr;
    }
    LunaProgressData* LunaData() override {
        Services::LogMissing(ServiceName, "LunaData");
        return nullptr;
    }
    SmashEggsProgressData* SmashEggsData() override {
        Services::LogMissing(ServiceName, "SmashEggsData");
        return nullptr;
    }
    PassProgressData* PassData() override {
        Services::LogMissing(ServiceName, "PassData");
        return nullptr;
    }
    bool EarningOnlineHasEntranceNotice() override {
        Services::LogMissing(ServiceName, "EarningOnlineHasEntranceNotice");
        return false;
    }
    std::shared_ptr<engine::assets::Sprite> EarningOnlineSkinSprite(const std::string&) override {
        Services::LogMissing(ServiceName, "EarningOnlineSkinSprite");
        return nullptr;
    }
    std::string WheelEventEntranceIconUrl() override {
        Services::LogMissing(ServiceName, "WheelEventEntranceIconUrl");
        return {};
    }
    void RegisterPetFlyTarget(engine::Transform*) override { Services::LogMissing(ServiceName, "RegisterPetFlyTarget"); }
};

}  // namespace

IEntranceSources& IEntranceSources::Null() {
    static NullEntranceSources instance;
    return instance;
}

ISLAND_SERVICE(IEntranceSources);

}  // namespace game
