#pragma once
// The union's tables ("FamilyLevel.bytes", "FamilyRankReward.bytes"), its constants that
// "family/getConfig" may override, and the last union level the player has seen.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "core/JsonUtils.h"
#include "core/PlainSingleton.h"
#include "features/union/UnionTypes.h"
#include "state/DataCDTime.h"
#include "proto/ConfigKeys.h"

namespace pb {
class FamilyLevelConfig;
class FamilyLevelConfigAry;
class FamilyRankRewardConfig;
class FamilyRankRewardConfigAry;
}  // namespace pb

namespace game {

class UnionConfig : public PlainSingleton<UnionConfig> {
public:
    static constexpr const char* LevelTable = pb::ConfigKeys::FamilyLevelConfig;
    static constexpr const char* RankRewardTable = pb::ConfigKeys::FamilyRankRewardConfig;

    // Asks the configuration centre for both tables (each replaces the held one whole).
    void SetRequestConfig();
    void Init() { SetRequestConfig(); }
    // An absent table keeps the held one.
    void SetupFamilyLevelConfig(const pb::FamilyLevelConfigAry* table);
    void SetUpFamilyRankRewardConfig(const pb::FamilyRankRewardConfigAry* table);

    const pb::FamilyLevelConfig* GetUnionLevelConfigByLevel(std::int32_t level) const;
    // The first row in file order with minRank <= rank and (maxRank 0 or rank <= maxRank).
    const pb::FamilyRankRewardConfig* GetUnionRankRewardConfigByRankNum(std::int32_t rank) const;
    int GetUnionLevelMaxCount() const { return static_cast<int>(_unionLevelConfigs.size()); }

private:
    std::map<std::int32_t, std::shared_ptr<const pb::FamilyLevelConfig>> _unionLevelConfigs;
    std::vector<std::shared_ptr<const pb::FamilyRankRewardConfig>> _unionRankRewardConfigs;
};

struct UnionDefine {
    static constexpr const char* ConfigPath = "family/getConfig";

    static inline bool IsUnionOpen = true;
    static inline DataCDTime StartTime;
    static inline std::int32_t UnionDefaultFlag = 1;
    static inline UnionApproveType UnionDefaultApprove = UnionApproveType::AnyOne;
    static inline UnionApproveType UnionMinApprove = UnionApproveType::NeedApprove;
    static inline UnionApproveType UnionMaxApprove = UnionApproveType::NotAllow;
    static inline std::int32_t UnionMinNeedStarIndex = 0;
    static inline std::int32_t UnionMaxMemberNum = 30;
    static inline std::int32_t UnionMaxMemberType = 1;
    static inline std::int32_t UnionMinMemberType = 4;
    static inline std::int32_t UnionDefaultNeedStar = 0;
    static inline std::int32_t DeptyFireNum = 10;
    static inline std::int32_t ElderFireNum = 5;
    static inline std::int32_t UnionDailGiftConfig = 200;
    static inline std::vector<std::int32_t> UnionWeekGiftConfig = {100, 200, 300};
    static inline std::vector<std::int32_t> UnionStarConfig = {90, 150, 200, 300, 400, 500, 600, 700, 800};
    static inline std::int32_t UnionDeputiseLimit = 2;

    // The reply of "family/getConfig" (null when the request failed): its "data" object.
    static void Refresh(const Json* reply);
    // Back to the built-in values (tests, a new process).
    static void Reset();
};

class UnionLevelUp {
public:
    static constexpr const char* LocalLevelKey = "UnionLocalSaveLevelKey";
    static int GetLocalLevel();
    static void SaveLocalLevel(int level);
    // The level-up notice: only while the union page shows and the level is new.
    void CheckLevelUp(std::int32_t level);
};

}  // namespace game
