#pragma once
// The treasure hunt's model: the cost and bet rules, the board of every bet, the score
// ladder of stages with their chests, the player's claimed stages and score, and the
// rules derived from them. Filled from the configuration (305000) and info (305002)
// replies; stage claims advance it locally. The score is the player property
// "lunaScore"; the chosen bet the per-player preference "LunaTreasureHuntBet".
//
// Read first: ParseConfig, CalculateMaxOpenBet, CurrentBet.

#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/EngineFwd.h"
#include "features/reward/RewardData.h"

namespace pb {
class LunaBaseConfig;
class LunaConfigRsp;
class LunaData;
class LunaPlayRsp;
class LunaRewardConfig;
class LunaStageRewardConfig;
}  // namespace pb

namespace game {
class RewardDisplayInfo;
}

namespace game::treasurehunt {

enum class LunaPlayPropType : std::int32_t {
    LunaPlayPropNone = 0,
    LunaPlayPropDiamond = 1,
    LunaPlayPropTili = 2,
    LunaPlayPropMoney = 3,
};

// The view's play kinds; sent as LunaPlayType (LunaPlayNormal 0, LunaPlayADFree 1).
enum class PlayType : std::int32_t { Props = 0, Video = 1 };

struct LunaBaseConfigData {
    LunaBaseConfigData() = default;
    explicit LunaBaseConfigData(const pb::LunaBaseConfig& config);
    std::int64_t BaseCostNum = 0;
    LunaPlayPropType CostType = LunaPlayPropType::LunaPlayPropNone;
    int BaseBetNum = 0;
    int GroupID = 0;
};

struct LunaGridItemData {
    explicit LunaGridItemData(const pb::LunaRewardConfig& row);
    int BetNum = 0;
    int GrideID = 0;
    std::shared_ptr<RewardData> Reward;
    bool IsNeedBroadcast = false;
};

// The board of one bet.
struct LunaGirdeGroupData {
    std::map<int, LunaGridItemData> GridItemDataDict;
    void AddItemData(const pb::LunaRewardConfig& row);
};

class LunaStageRewardItemData {
public:
    // `download` queues the chest's bundle (none for the standard chest).
    LunaStageRewardItemData(const pb::LunaStageRewardConfig& row, int preScore, bool download = true);
    // Its download's handler holds it by address.
    LunaStageRewardItemData(const LunaStageRewardItemData&) = delete;
    LunaStageRewardItemData& operator=(const LunaStageRewardItemData&) = delete;

    int LevelID = 0;
    int Score = 0;
    int PreScore = 0;
    std::shared_ptr<RewardData> Reward;
    int MaxOpenBet = 0;
    bool HasReward = false;
    std::shared_ptr<engine::assets::AssetBundle> Bundle;
    // 1 the standard chest, also for a text that is not a decimal number.
    int SourceID = 1;

    // The chest bundle's name, empty for the standard look.
    std::string BundleName() const;
    static int ParseSourceID(const std::string& text);

private:
    void OnBundleLoaded(const std::any& id, std::shared_ptr<engine::assets::AssetBundle> bundle);
    // Ends with the record, so a download that lands later finds it gone.
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};
using LunaStageRewardItemPtr = std::shared_ptr<LunaStageRewardItemData>;

struct LunaPlayResultData;

struct LunaPlayParam {
    LunaPlayParam(PlayType type, int betNum, std::function<void(std::shared_ptr<LunaPlayResultData>)> callback);
    PlayType Type = PlayType::Props;
    int BetNum = 0;
    std::function<void(std::shared_ptr<LunaPlayResultData>)> PlayCompleteCallback;
};

struct LunaPlayResultData {
    LunaPlayResultData(bool isSuccess, const pb::LunaPlayRsp* rsp);
    bool IsSuccess = false;
    // The reply was lost: the server may have taken the play's cost, which the read-back
    // sets, so it is not given back.
    bool OutcomeUnknown = false;
    std::shared_ptr<RewardDisplayInfo> Reward;
    int TargetGridID = 0;
};

class LunaTreasureHuntData {
public:
    LunaBaseConfigData BaseConfigData;
    std::vector<LunaStageRewardItemPtr> LunaStageRewardDataList;
    LunaStageRewardItemPtr BigRewardData;
    int CurrentStageLevel = 0;
    std::string CostPropertyName;

    void ParseConfig(const pb::LunaConfigRsp& rsp);
    // Null: no progress (level and score 0).
    void ParseInfoData(const pb::LunaData* data);

    int Score() const;
    void SetScore(int score);
    int MaxOpenBet() const { return CalculateMaxOpenBet(); }
    int CalculateMaxOpenBet() const;
    int CurrentBet() const;
    void SetCurrentBet(int bet);
    std::vector<int> GetSwitchBetList() const;
    std::vector<int> SwitchBetList() const { return GetSwitchBetList(); }
    // The board of CurrentBet; empty when the configuration has none for it.
    const std::map<int, LunaGridItemData>& LunaGridDataDict() const;
    LunaStageRewardItemData* CurrentStageItemData() const;
    LunaStageRewardItemData* StageAt(int index) const;
    void SetCurrentLevel();
    bool HasStageRewardUnClaimed() const;
    bool IsAbleToUpgradeBet() const;
    bool IsUnlockNewBetStage(const LunaStageRewardItemData& stage) const;
    int GetCurrentLevelByScore(int score) const;
    int GetStageScoreByLevel(int level) const;

    // Builds stage records without queueing chest downloads (tests of the rules).
    bool DownloadChests = true;

private:
    std::map<int, LunaGirdeGroupData> _configDict;
};

}  // namespace game::treasurehunt
