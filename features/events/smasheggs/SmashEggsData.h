#pragma once
// The smash-eggs run as the server last sent it ("guess"): status, level, hammers, the
// revive's kind and cost and the rewards gathered, plus the three tables the windows
// read (levels, their prize lists, the hammer rules). Every reply replaces the state;
// only a hammer gain changes it between replies (SmashEggsMgr::GainIncrease).
//
// Read first: RefreshInfo, GetCurrentLootConfig.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/ConfigCenterMgr.h"
#include "features/activity/wheel/WheelEventScoreItemConfig.h"
#include "features/reward/RewardData.h"
#include "features/reward/RewardDetailData.h"

namespace pb {
class GuessBasicSync;
}

namespace game::smasheggs {

enum class SmashEggsStatus : std::int32_t {
    InCollectingHammer = 0,
    WaitStart = 1,
    WaitRevive = 2,
    ReviveSuccess = 3,
    RemainReward = 4,
};

enum class EggPosition : std::int32_t { None = 0, Top = 1, Right = 2, Bottom = 3, Left = 4 };

enum class SmashEggsReviveType : std::int32_t {
    ReviveByAd = -1,
    ReviveByDiamond = 0,
    ReviveByTili = 1,
    ReviveByMoney = 2,
};

// The property a revive of this kind costs; empty for the advert and unknown kinds.
std::string RevivePropertyName(SmashEggsReviveType type);

class SmashEggsData {
public:
    // One prize list: its rewards in table order; the first is the top prize.
    class LootConfig {
    public:
        const std::vector<RewardDetailPtr>& GetRewardList() const { return rewardList; }
        RewardDetailPtr MaxReward() const { return rewardList.empty() ? nullptr : rewardList.front(); }
        std::vector<RewardDetailPtr> rewardList;
    };

    // One level of a run; its number is its position in the table.
    class LevelConfig {
    public:
        // The top prize of the list at `lootIndex`; null when it has none.
        RewardDetailPtr GetMaxReward(std::int32_t lootIndex, const std::map<std::int32_t, LootConfig>& loots) const;
        bool IsSpecial = false;
        std::vector<std::uint32_t> lootID;
    };

    // ---- server state ----
    void RefreshInfo(const pb::GuessBasicSync* basic);

    // ---- tables (each ignores a table of another container) ----
    void ParseLevelConfig(const ConfigCenterMgr::Table& table);
    void ParseLootConfig(const ConfigCenterMgr::Table& table);
    void ParseEventScoreConfig(const ConfigCenterMgr::Table& table);

    // ---- queries ----
    const LootConfig* GetCurrentLootConfig() const;
    // The current level's rewards, coins scaled by the island; empty without a list.
    std::vector<RewardDetailPtr> GetCurrentRewardList() const;
    void SetupMaxReward();
    RewardDetailPtr GetReviveConsume() const;
    bool IsReviveProptyEnough() const;
    bool IsFirstLevel() const { return CurLevel == 1; }
    bool IsFinalLevel() const { return CurStatus == SmashEggsStatus::RemainReward; }
    bool IsNextWelfare() const { return NextWelfareLevel - CurLevel == 1; }
    bool IsAdEnable() const;
    bool IsScoreConfigOnline(const std::string& slotResultType) const;
    std::int32_t GetEventScore(const std::string& eventType) const { return _scoreConfig.GetScore(eventType); }
    std::vector<const activity::WheelEventScoreItemConfig*> GetScoreConfigList() const;
    const std::vector<LevelConfig>& LevelList() const { return _levelList; }
    const std::map<std::int32_t, LootConfig>& LootTable() const { return _lootTable; }

    // ---- changes ----
    void SetupReviveInfo(SmashEggsReviveType type, std::int64_t amount);
    void SetReviveType(SmashEggsReviveType type);
    void Reset() { CumulativeReward.reset(); }

    SmashEggsStatus CurStatus = SmashEggsStatus::InCollectingHammer;
    std::int32_t CurRound = 0;
    std::int32_t CurTicketNum = 0;
    std::int32_t NeedTicketNum = 0;
    std::int32_t CurLevel = 0;
    std::int32_t CurLootIndex = 0;
    std::int32_t MaxLevel = 0;
    bool IsWelfareLevel = false;
    std::int32_t NextWelfareLevel = 0;
    RewardDetailPtr CurLevelMaxReward;
    std::shared_ptr<RewardData> CumulativeReward;
    EggPosition LastSmashEggPos = EggPosition::None;
    // Written only by the main screen's hammer progress when its fill ends.
    std::int32_t LastDispayTicketNum = 0;
    SmashEggsReviveType ReviveType = SmashEggsReviveType::ReviveByDiamond;
    std::string ReviveNeedPropertyName;
    std::int64_t ReviveConsume = 0;

private:
    std::vector<LevelConfig> _levelList;
    std::map<std::int32_t, LootConfig> _lootTable;
    activity::ScoreConfigDict _scoreConfig;
};

}  // namespace game::smasheggs
