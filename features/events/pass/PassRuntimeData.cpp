/*
 * Holds the pass's model: levels with their rewards and claim marks, event scores, and the level
 * worked out from the medal total. The total itself lives in the user's PassMedal property, so it
 * is shared with whatever else uses that property, and CurrentLevel and CurrentExp follow it only
 * when CalculateLevelAndExp runs. ParseLevelConfig must run before ParseData, which marks those
 * levels and walks them. Levels count from 1 while LevelData is indexed from 0, and the claim
 * methods look only at levels already reached.
 */
#include "features/events/pass/PassRuntimeData.h"

#include <algorithm>

#include "core/KTDebug.h"
#include "core/UserData.h"
#include "features/reward/RewardData.h"
#include "features/reward/RewardDisplayInfo.h"
#include "features/reward/RewardMgr.h"
#include "interface.pb.h"
#include "state/Global.h"
#include "struct.pb.h"
#include "table.pb.h"

namespace game::pass {

namespace {

// Coins grow with the island; without the reward manager the item stays as it is.
CommonRewardItemPtr Scaled(const pb::CommonRewardItem& item) {
    auto copy = std::make_shared<const pb::CommonRewardItem>(item);
    if (RewardMgr* rewards = RewardMgr::Instance()) return rewards->GetRewardByIslandCoefficient(copy);
    return copy;
}

std::shared_ptr<RewardDisplayInfo> ScaledDisplay(const google::protobuf::RepeatedPtrField<pb::CommonRewardItem>& items) {
    pb::CommonRewardData data;
    for (const pb::CommonRewardItem& item : items) *data.add_reward() = *Scaled(item);
    return RewardMgr::GetRewardDisplayInfo(&data);
}

// A level with no reward on a track adds nothing.
void MergeInto(RewardData& into, const std::shared_ptr<RewardDisplayInfo>& info) {
    if (info && info->commonRewardData) into.Merge(*info->commonRewardData, true);
}

bool ClaimedIn(const google::protobuf::Map<std::uint32_t, bool>& marks, int id) {
    // A negative id would turn into a large unsigned key, so it is refused first. An entry that is
    // present but false counts as unclaimed.
    if (id < 0) return false;
    auto it = marks.find(static_cast<std::uint32_t>(id));
    return it != marks.end() && it->second;
}

}  // namespace

PassLevelData::PassLevelData(const pb::PassRewardConfig& row)
    : _id(row.id()), _needExp(row.needmedal()), _isBigReward(row.bigprize() == 1), _isNeedPopup(row.popup() == 1) {
    FreeRewardData = ScaledDisplay(row.reward().free());
    PassRewardData = ScaledDisplay(row.reward().pay());
}

// ---- tables ----

void PassRuntimeData::ParseBaseConfig(const google::protobuf::Message* config) {
    const auto* ary = dynamic_cast<const pb::PassBaseConfigAry*>(config);
    if (!ary || ary->ary_size() == 0) return;
    // Only the first row is used.
    const pb::PassBaseConfig& row = ary->ary(0);
    MaxPopTime = row.poptime();
    // An empty list in the table keeps the rewards already held; otherwise the old ones are
    // cleared so a second load does not double them.
    if (row.specialreward_size() > 0) {
        SpecialRewardList.clear();
        for (const pb::CommonRewardItem& item : row.specialreward()) SpecialRewardList.push_back(Scaled(item));
    }
    if (row.has_upgradeprops()) UpgradeProp = std::make_shared<const pb::upgradeProp>(row.upgradeprops());
}

void PassRuntimeData::ParseLevelConfig(const google::protobuf::Message* config) {
    const auto* ary = dynamic_cast<const pb::PassRewardConfigAry*>(config);
    if (!ary) return;
    // Rebuilding drops the claim marks and invalidates pointers got from CurrentLevelData or
    // NextLevelData; ParseData has to follow to set the marks again.
    LevelData.clear();
    for (const pb::PassRewardConfig& row : ary->ary()) LevelData.emplace_back(row);
    // Other code finds a level by position, taking level n as entry n - 1, so the rows must be in
    // id order, with ids running from 1 without gaps.
    std::stable_sort(LevelData.begin(), LevelData.end(),
                     [](const PassLevelData& a, const PassLevelData& b) { return a.ID() < b.ID(); });
}

void PassRuntimeData::ParseExpConfig(const google::protobuf::Message* config) {
    const auto* ary = dynamic_cast<const pb::PassMedalScoreConfigAry*>(config);
    if (!ary) return;
    ScoreConfigDict.Clear();
    _eventScoreList.clear();
    for (const pb::BaseEventScoreConfig& row : ary->ary()) {
        if (row.online() != 1) continue;
        ScoreConfigDict.Add(row);
        // Add files the row under its group, so the group's last item is read straight afterwards
        // to fill the flat list.
        const activity::WheelEventScoreItemConfig* group = ScoreConfigDict.Find(row.group());
        if (group && !group->itemList.empty()) _eventScoreList.push_back(group->itemList.back());
    }
}

// ---- the record and the walk ----

void PassRuntimeData::ParseData(const pb::passDetail& record) {
    PassUnlock = record.paylock() == 1;
    // Starts the walk from level 1 with no medals, so CalculateLevelAndExp stores these as the
    // last level and exp rather than values from before this record.
    CurrentExp = 0;
    SetTotalExp(0);
    CurrentLevel = 1;
    LastLevel = 1;
    // A record without the reward part leaves the claim marks as they are.
    if (record.has_reward()) {
        for (PassLevelData& level : LevelData)
            level.SetRewardStatus(ClaimedIn(record.reward().free(), level.ID()),
                                  ClaimedIn(record.reward().pay(), level.ID()));
    }
    // The whole paid track, claimed or not and without the free rewards.
    AllPassReward = GetAllRewardByLevel(MaxLevel(), 0, false, false);
    CalculateLevelAndExp(static_cast<int>(std::min<std::uint32_t>(record.passmedal(), INT32_MAX)));
    ApplyLevelAndExp();
    // Set only while it has no level yet, so reading the pass again does not move it.
    if (LastShowLv <= 0) LastShowLv = CurrentLevel;
}

// Pays for levels in order until the medals run out. With needs of 10, 20 and 30, a total of 35
// pays 10 and 20, giving level 2 with 5 left. A total below the first need is level 0, and medals
// beyond the last level stay in CurrentExp.
void PassRuntimeData::CalculateLevelAndExp(int totalExp) {
    SetTotalExp(totalExp);
    int rest = totalExp;
    int count = 0;
    for (const PassLevelData& level : LevelData) {
        if (rest < level.NeedExp()) break;
        rest -= level.NeedExp();
        ++count;
    }
    // The old values must be saved before the new ones replace them.
    LastLevel = CurrentLevel;
    LastExp = CurrentExp;
    CurrentLevel = count;
    CurrentExp = rest;
    KTDebug::LogInfo(LogTag, "CalculateLevelAndExp CurrentExp:" + std::to_string(CurrentExp) +
                                 " CurrentLevel:" + std::to_string(CurrentLevel));
}

int PassRuntimeData::TotalExp() const {
    if (!Global::userData) return 0;
    auto medal = Global::userData->PassMedal();
    return medal ? medal->ValueInt() : 0;
}

void PassRuntimeData::SetTotalExp(int total) {
    if (!Global::userData) return;
    auto medal = Global::userData->PassMedal();
    if (medal && medal->Value() != total) medal->set_Value(total);
}

// At level 3 this is entry 2 and NextLevelData is entry 3. At level 0 there is no current level
// and the next is the first; at the last level there is no next.
PassLevelData* PassRuntimeData::CurrentLevelData() {
    if (CurrentLevel < 1 || CurrentLevel > MaxLevel()) return nullptr;
    return &LevelData[static_cast<std::size_t>(CurrentLevel - 1)];
}

PassLevelData* PassRuntimeData::NextLevelData() {
    if (CurrentLevel < 0 || CurrentLevel >= MaxLevel()) return nullptr;
    return &LevelData[static_cast<std::size_t>(CurrentLevel)];
}

// ---- claims ----

int PassRuntimeData::RewardsNumToCliam() const {
    int count = 0;
    const int reached = std::min(CurrentLevel, MaxLevel());
    for (int i = 0; i < reached; ++i) {
        const PassLevelData& level = LevelData[static_cast<std::size_t>(i)];
        if (!level.GotFreeReward()) ++count;
        if (PassUnlock && !level.GotPassReward()) ++count;
    }
    return count;
}

int PassRuntimeData::GetMinRewardLevel() const {
    const int reached = std::min(CurrentLevel, MaxLevel());
    for (int i = 0; i < reached; ++i) {
        const PassLevelData& level = LevelData[static_cast<std::size_t>(i)];
        if (!level.GotFreeReward() || (PassUnlock && !level.GotPassReward())) return i + 1;
    }
    // With nothing left to claim, falls back to the current level, or 1 at level 0.
    return CurrentLevel > 0 ? CurrentLevel : 1;
}

// Both bounds are entries, not level numbers, and both are included: start 2 and end 4 cover
// levels 3 to 5. PassUnlock plays no part, so paid rewards are summed for a locked pass too.
std::shared_ptr<RewardData> PassRuntimeData::GetAllRewardByLevel(int endLevel, int startLevel, bool checkIsGot,
                                                                 bool includeFree) const {
    auto reward = std::make_shared<RewardData>();
    for (int i = std::max(startLevel, 0); i <= endLevel && i < MaxLevel(); ++i) {
        const PassLevelData& level = LevelData[static_cast<std::size_t>(i)];
        if (!checkIsGot || !level.GotPassReward()) MergeInto(*reward, level.PassRewardData);
        if (includeFree && (!checkIsGot || !level.GotFreeReward())) MergeInto(*reward, level.FreeRewardData);
    }
    return reward;
}

// Sets marks on the device only and sends nothing. Paid rewards stay unmarked while the pass is
// locked, so they can be claimed after it is unlocked.
void PassRuntimeData::ClaimAllRewards() {
    const int reached = std::min(CurrentLevel, MaxLevel());
    for (int i = 0; i < reached; ++i) {
        PassLevelData& level = LevelData[static_cast<std::size_t>(i)];
        level.SetGotFreeReward(true);
        if (PassUnlock) level.SetGotPassReward(true);
    }
}

}  // namespace game::pass
