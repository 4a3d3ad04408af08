#pragma once
// The pass's model: the level ladder from the reward table, the claim marks from the
// server's pass record, and the medal score rules. The medal total is the player's
// "passMedal" property; the level is always walked again from it, never stored.
//
// Read first: CalculateLevelAndExp, ParseData, RewardsNumToCliam.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "features/activity/wheel/WheelEventScoreItemConfig.h"

namespace google::protobuf {
class Message;
}  // namespace google::protobuf

namespace pb {
class CommonRewardItem;
class PassRewardConfig;
class passDetail;
class upgradeProp;
}  // namespace pb

namespace game {
class RewardData;
class RewardDisplayInfo;
}  // namespace game

namespace game::pass {

using CommonRewardItemPtr = std::shared_ptr<const pb::CommonRewardItem>;

// One level of the ladder; the windows share it by reference.
class PassLevelData {
public:
    // Rewards are scaled by the island the player is on now.
    explicit PassLevelData(const pb::PassRewardConfig& row);

    int ID() const { return _id; }
    void SetID(int id) { _id = id; }
    int NeedExp() const { return _needExp; }
    void SetNeedExp(int need) { _needExp = need; }
    bool GotFreeReward() const { return _gotFreeReward; }
    void SetGotFreeReward(bool got) { _gotFreeReward = got; }
    bool GotPassReward() const { return _gotPassReward; }
    void SetGotPassReward(bool got) { _gotPassReward = got; }
    bool IsBigReward() const { return _isBigReward; }
    bool IsNeedPopup() const { return _isNeedPopup; }

    void SetRewardStatus(bool freeReceive, bool payReceive) {
        _gotFreeReward = freeReceive;
        _gotPassReward = payReceive;
    }
    void SetGotReward(bool isFree) { (isFree ? _gotFreeReward : _gotPassReward) = true; }

    std::shared_ptr<RewardDisplayInfo> FreeRewardData;
    std::shared_ptr<RewardDisplayInfo> PassRewardData;

private:
    int _id = 0;
    int _needExp = 0;
    bool _gotFreeReward = false;
    bool _gotPassReward = false;
    bool _isBigReward = false;
    bool _isNeedPopup = false;
};

class PassRuntimeData {
public:
    static constexpr const char* LogTag = "PassRuntimeData";

    // Table handlers; a table of another kind is ignored.
    void ParseBaseConfig(const google::protobuf::Message* config);
    void ParseLevelConfig(const google::protobuf::Message* config);
    void ParseExpConfig(const google::protobuf::Message* config);

    // The server's pass record: unlock, claim marks, then the walk of its medal total.
    // A fresh record starts no progress animation.
    void ParseData(const pb::passDetail& record);
    // Stores the total as the player's property and walks the ladder; the previous
    // level and remainder stay in LastLevel/LastExp for the progress animations.
    void CalculateLevelAndExp(int totalExp);
    // The animations have shown the change.
    void ApplyLevelAndExp() {
        LastLevel = CurrentLevel;
        LastExp = CurrentExp;
    }
    void ActivePass() { PassUnlock = true; }

    // Unclaimed rewards of the reached levels (paid ones only with the pass).
    int RewardsNumToCliam() const;
    // 1-based position of the first reached level with something to claim, else the level.
    int GetMinRewardLevel() const;
    // List positions startLevel..endLevel (inclusive), paid rewards and optionally free ones.
    std::shared_ptr<RewardData> GetAllRewardByLevel(int endLevel, int startLevel, bool checkIsGot,
                                                    bool includeFree) const;
    // After the server granted a claim-all; the caller refreshes the activity record's notice.
    void ClaimAllRewards();
    std::int32_t GetEventScore(std::string_view eventType) const { return ScoreConfigDict.GetScore(eventType); }
    const std::vector<activity::ScoreItem>& GetScoreItems() const { return _eventScoreList; }

    int TotalExp() const;
    void SetTotalExp(int total);
    int MaxLevel() const { return static_cast<int>(LevelData.size()); }
    bool IsLvUp() const { return LastLevel < CurrentLevel; }
    bool IsReachMaxLevel() const { return CurrentLevel >= MaxLevel(); }
    // The last completed level; null below level 1.
    PassLevelData* CurrentLevelData();
    PassLevelData* GetCurrentLevelData() { return CurrentLevelData(); }
    // The level being filled; null once the top is reached.
    PassLevelData* NextLevelData();

    bool PassUnlock = false;
    int CurrentExp = 0;
    int CurrentLevel = 0;
    int LastLevel = 0;
    int LastExp = 0;
    int MaxPopTime = 0;
    int LastShowLv = 0;
    std::vector<PassLevelData> LevelData;
    std::shared_ptr<RewardData> AllPassReward;
    activity::ScoreConfigDict ScoreConfigDict;
    std::vector<CommonRewardItemPtr> SpecialRewardList;
    std::shared_ptr<const pb::upgradeProp> UpgradeProp;

private:
    std::vector<activity::ScoreItem> _eventScoreList;
};

}  // namespace game::pass
