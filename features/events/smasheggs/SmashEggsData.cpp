/*
 * Keeps the state of one run beside the level, prize and score tables, and answers questions about
 * both. The Parse calls come first; RefreshInfo then copies a server reply into the public fields
 * and derives the welfare levels and the top prize from the tables, so it needs them loaded. A
 * prize list is found in two steps: level and loot index give a loot id, and the id gives the
 * list. The current level's rewards are scaled by the island coefficient when a RewardMgr exists.
 */
#include "features/events/smasheggs/SmashEggsData.h"

#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/UserData.h"
#include "core/UserPropertyData.h"
#include "features/activity/ActivityName.h"
#include "features/adverts/SceneSubsidyMgr.h"
#include "features/adverts/SceneSubsidyType.h"
#include "features/reward/RewardMgr.h"
#include "interface.pb.h"
#include "state/Global.h"
#include "table.pb.h"

namespace game::smasheggs {

namespace {

// Without a RewardMgr the table's own, unscaled entry is returned.
RewardDetailPtr Scaled(const RewardDetailPtr& reward) {
    if (!reward) return nullptr;
    if (RewardMgr* rewards = RewardMgr::Instance()) return rewards->GetRewardByIslandCoefficient(*reward);
    return reward;
}

const SmashEggsData::LootConfig* LootAt(const SmashEggsData::LevelConfig& level, std::int32_t lootIndex,
                                        const std::map<std::int32_t, SmashEggsData::LootConfig>& loots) {
    // The test for a negative index comes before the cast to size_t, which would turn -1 into a
    // huge number.
    if (lootIndex < 0 || static_cast<std::size_t>(lootIndex) >= level.lootID.size()) return nullptr;
    auto found = loots.find(static_cast<std::int32_t>(level.lootID[static_cast<std::size_t>(lootIndex)]));
    return found == loots.end() ? nullptr : &found->second;
}

}  // namespace

std::string RevivePropertyName(SmashEggsReviveType type) {
    switch (type) {
        case SmashEggsReviveType::ReviveByDiamond: return "diamond";
        case SmashEggsReviveType::ReviveByTili: return "tili";
        case SmashEggsReviveType::ReviveByMoney: return "money";
        default: return {};
    }
}

RewardDetailPtr SmashEggsData::LevelConfig::GetMaxReward(std::int32_t lootIndex,
                                                         const std::map<std::int32_t, LootConfig>& loots) const {
    const LootConfig* loot = LootAt(*this, lootIndex, loots);
    return loot ? loot->MaxReward() : nullptr;
}

// ---- server state ----

void SmashEggsData::RefreshInfo(const pb::GuessBasicSync* basic) {
    // A reply without this block keeps the last known state and sends no notice event.
    if (!basic) return;
    Reset();
    CurRound = static_cast<std::int32_t>(basic->round());
    // Levels count from 1, and this floor keeps the CurLevel - 1 index below from going under 0.
    CurLevel = std::max<std::int32_t>(1, static_cast<std::int32_t>(basic->level()));
    CurStatus = static_cast<SmashEggsStatus>(static_cast<std::int32_t>(basic->status()));
    CurTicketNum = static_cast<std::int32_t>(basic->curticket());
    NeedTicketNum = static_cast<std::int32_t>(basic->needticket());
    SetupReviveInfo(static_cast<SmashEggsReviveType>(static_cast<std::int32_t>(basic->nextrevivetype())),
                    basic->nextrevivenum());
    LastSmashEggPos = static_cast<EggPosition>(static_cast<std::int32_t>(basic->lastopen()));
    CumulativeReward = std::make_shared<RewardData>(&basic->totalreward());
    MaxLevel = static_cast<std::int32_t>(_levelList.size());
    if (CurLevel <= MaxLevel) IsWelfareLevel = _levelList[static_cast<std::size_t>(CurLevel - 1)].IsSpecial;
    // Past the current level; with none special the earlier number stands.
    for (std::size_t i = static_cast<std::size_t>(CurLevel); i < _levelList.size(); ++i)
        if (_levelList[i].IsSpecial) {
            // Index i holds level i + 1: at level 3 the search starts at index 3, which is level
            // 4, and if that one is special IsNextWelfare becomes true.
            NextWelfareLevel = static_cast<std::int32_t>(i) + 1;
            break;
        }
    CurLootIndex = static_cast<std::int32_t>(basic->curlootindex());
    // Needs the CurLevel and CurLootIndex just stored. The event goes out last, so that listeners
    // read a finished state.
    SetupMaxReward();
    EventCenter::Invoke(EventNames::RefreshActivityNotice, std::string(activity::ActivityName::SmashEggs));
}

// ---- tables ----

void SmashEggsData::ParseLevelConfig(const ConfigCenterMgr::Table& table) {
    const auto rows = ConfigCenterMgr::As<pb::GuessLevelsConfigAry>(table);
    if (!rows) return;
    for (const pb::GuessLevelsConfig& row : rows->ary()) {
        LevelConfig level;
        level.IsSpecial = row.special() == 1;
        level.lootID.assign(row.lootid().begin(), row.lootid().end());
        _levelList.push_back(std::move(level));
    }
}

void SmashEggsData::ParseLootConfig(const ConfigCenterMgr::Table& table) {
    const auto rows = ConfigCenterMgr::As<pb::GuessLootConfigAry>(table);
    if (!rows) return;
    // Rows sharing a loot id build one list in table order: ids 5, 5, 7 give two rewards under 5
    // and one under 7. The order matters, since the server's reward index counts along it.
    for (const pb::GuessLootConfig& row : rows->ary())
        _lootTable[static_cast<std::int32_t>(row.lootid())].rewardList.push_back(
            std::make_shared<RewardDetailData>(row.rewards()));
}

void SmashEggsData::ParseEventScoreConfig(const ConfigCenterMgr::Table& table) {
    const auto rows = ConfigCenterMgr::As<pb::GuessEventConfigAry>(table);
    if (!rows) return;
    // Rows that are not online are dropped here, which is why IsScoreConfigOnline only has to look
    // for an entry.
    for (const pb::BaseEventScoreConfig& row : rows->ary())
        if (row.online() == 1) _scoreConfig.Add(row);
}

// ---- queries ----

const SmashEggsData::LootConfig* SmashEggsData::GetCurrentLootConfig() const {
    // Before the first reply CurLevel is 0, which ends here as null. Level 3 with loot index 1
    // reads _levelList[2].lootID[1] and looks that id up in the loot table.
    if (CurLevel < 1 || static_cast<std::size_t>(CurLevel) > _levelList.size()) return nullptr;
    return LootAt(_levelList[static_cast<std::size_t>(CurLevel - 1)], CurLootIndex, _lootTable);
}

std::vector<RewardDetailPtr> SmashEggsData::GetCurrentRewardList() const {
    std::vector<RewardDetailPtr> list;
    if (const LootConfig* loot = GetCurrentLootConfig())
        for (const RewardDetailPtr& reward : loot->GetRewardList()) list.push_back(Scaled(reward));
    return list;
}

void SmashEggsData::SetupMaxReward() {
    const LootConfig* loot = GetCurrentLootConfig();
    // With no list found, the earlier top prize stays.
    if (!loot) return;
    CurLevelMaxReward = Scaled(loot->MaxReward());
}

RewardDetailPtr SmashEggsData::GetReviveConsume() const {
    return std::make_shared<RewardDetailData>(ReviveNeedPropertyName, ReviveConsume, ReviveConsume, 0, std::string());
}

bool SmashEggsData::IsReviveProptyEnough() const {
    // Missing user data or a missing property counts as holding 0, which is enough only for a cost
    // of 0 or less.
    std::int64_t held = 0;
    if (Global::userData)
        if (std::shared_ptr<UserPropertyData> property = Global::userData->GetUserPropertyData(ReviveNeedPropertyName))
            held = property->Value();
    return held >= ReviveConsume;
}

bool SmashEggsData::IsAdEnable() const {
    SceneSubsidyMgr* subsidies = SceneSubsidyMgr::Instance();
    return subsidies && subsidies->IsTriggerAble(SceneSubsidyType::GuessRevive);
}

bool SmashEggsData::IsScoreConfigOnline(const std::string& slotResultType) const {
    return _scoreConfig.Find(slotResultType) != nullptr;
}

std::vector<const activity::WheelEventScoreItemConfig*> SmashEggsData::GetScoreConfigList() const {
    std::vector<const activity::WheelEventScoreItemConfig*> list;
    for (const activity::WheelEventScoreItemConfig& group : _scoreConfig.Groups()) list.push_back(&group);
    return list;
}

// ---- changes ----

void SmashEggsData::SetupReviveInfo(SmashEggsReviveType type, std::int64_t amount) {
    SetReviveType(type);
    ReviveConsume = amount;
}

// Kind and property name change together, because the cost, the balance check and the payment in
// ReviveByProperty go by the name.
void SmashEggsData::SetReviveType(SmashEggsReviveType type) {
    ReviveType = type;
    ReviveNeedPropertyName = RevivePropertyName(type);
}

}  // namespace game::smasheggs
