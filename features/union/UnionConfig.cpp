/*
 * Holds the union's level and rank tables, its tunable constants and the last level announced on
 * this device. The tables arrive through coroutines and are copied row by row, so lookups answer
 * null until then. Refresh overwrites the constants from a server reply, and Reset restores them.
 * CheckLevelUp compares a level with the stored one and announces a difference once.
 */
#include "features/union/UnionConfig.h"

#include <nlohmann/json.hpp>

#include "core/ConfigCenterMgr.h"
#include "core/CoroutineProxy.h"
#include "features/union/UnionText.h"
#include "core/UserPrefs.h"
#include "features/chat/MyChatMgr.h"
#include "features/union/UnionGroup.h"
#include "features/union/UnionManager.h"
#include "table.pb.h"
#include "core/ProcessState.h"

namespace game {

void UnionConfig::SetRequestConfig() {
    auto* centre = ConfigCenterMgr::Instance();
    if (!centre) return;
    // The callback runs later and looks the singleton up again, so it captures nothing.
    CoroutineProxy::Start(centre->RequestConfig(LevelTable, [](const ConfigCenterMgr::Table& table) {
        UnionConfig::Instance()->SetupFamilyLevelConfig(ConfigCenterMgr::As<pb::FamilyLevelConfigAry>(table).get());
    }, [] {}));
    CoroutineProxy::Start(centre->RequestConfig(RankRewardTable, [](const ConfigCenterMgr::Table& table) {
        UnionConfig::Instance()->SetUpFamilyRankRewardConfig(
            ConfigCenterMgr::As<pb::FamilyRankRewardConfigAry>(table).get());
    }, [] {}));
}

// Rows are copied, so the table may go afterwards. If two rows share a level, the later one wins.
// Pointers handed out by the getters are only good until the next setup.
void UnionConfig::SetupFamilyLevelConfig(const pb::FamilyLevelConfigAry* table) {
    if (!table) return;
    _unionLevelConfigs.clear();
    for (const auto& row : table->ary()) _unionLevelConfigs[row.level()] = std::make_shared<pb::FamilyLevelConfig>(row);
}

void UnionConfig::SetUpFamilyRankRewardConfig(const pb::FamilyRankRewardConfigAry* table) {
    if (!table) return;
    _unionRankRewardConfigs.clear();
    for (const auto& row : table->ary()) _unionRankRewardConfigs.push_back(std::make_shared<pb::FamilyRankRewardConfig>(row));
}

const pb::FamilyLevelConfig* UnionConfig::GetUnionLevelConfigByLevel(std::int32_t level) const {
    auto it = _unionLevelConfigs.find(level);
    return it == _unionLevelConfigs.end() ? nullptr : it->second.get();
}

// Row order decides when ranges overlap. With rows 1-1, 2-3 and 4-0, rank 3 gets the second row
// and rank 50 the third, since a maximum of 0 has no upper end.
const pb::FamilyRankRewardConfig* UnionConfig::GetUnionRankRewardConfigByRankNum(std::int32_t rank) const {
    for (const auto& row : _unionRankRewardConfigs)
        if (row->minrank() <= rank && (row->maxrank() == 0 || row->maxrank() >= rank)) return row.get();
    return nullptr;
}

void UnionDefine::Refresh(const Json* reply) {
    static const Json none;
    const Json& data = reply ? JsonUtils::GetJson(*reply, "data") : none;
    UnionMaxMemberNum = JsonUtils::GetInt(data, "maxMembers");
    UnionDeputiseLimit = JsonUtils::GetInt(data, "deputiseLimit");
    const std::int32_t join = JsonUtils::GetInt(data, "defaultJoin");
    UnionDefaultApprove = join == 0 ? UnionApproveType::AnyOne : static_cast<UnionApproveType>(join);
    UnionDefaultNeedStar = JsonUtils::GetInt(data, "defaultNeedStar");
    // The current value is the fallback here, so a reply without these two keys leaves them as
    // they are.
    DeptyFireNum = JsonUtils::GetInt(data, "deptyFireNum", DeptyFireNum);
    ElderFireNum = JsonUtils::GetInt(data, "elderFireNum", ElderFireNum);
    UnionGroupMgr::Instance()->GroupData.ParseBindGroupReward(data);
    const Json& stars = JsonUtils::GetArray(data, "starConfig");
    // A missing or empty list keeps the held star steps; otherwise the new list replaces them
    // whole.
    if (stars.is_array() && !stars.empty()) {
        std::vector<std::int32_t> values;
        for (const Json& star : stars) values.push_back(JsonUtils::ToInt(star));
        UnionStarConfig = std::move(values);
    }
}

ISLAND_PROCESS_STATE("UnionDefine", &UnionDefine::Reset);

// These values repeat the initialisers in the header, so change both together. The fields left out
// are ones Refresh doesn't write.
void UnionDefine::Reset() {
    IsUnionOpen = true;
    StartTime = DataCDTime();
    UnionDefaultFlag = 1;
    UnionDefaultApprove = UnionApproveType::AnyOne;
    UnionMaxMemberNum = 30;
    UnionDefaultNeedStar = 0;
    DeptyFireNum = 10;
    ElderFireNum = 5;
    UnionStarConfig = {90, 150, 200, 300, 400, 500, 600, 700, 800};
    UnionDeputiseLimit = 2;
}

int UnionLevelUp::GetLocalLevel() { return UserPrefs::GetInt(LocalLevelKey, 0); }
void UnionLevelUp::SaveLocalLevel(int level) { UserPrefs::SetInt(LocalLevelKey, level); }

void UnionLevelUp::CheckLevelUp(std::int32_t level) {
    // While the union page is hidden the level is not saved either, so the notice stays due for a
    // later call.
    if (level == GetLocalLevel() || !UnionManager::Instance()->IsUnionPanel()) return;
    // Saved before the text is looked up: a level without a text is still marked as seen and isn't
    // tried again. Level 3 looks up "Union.levelup.chat.tip3".
    SaveLocalLevel(level);
    const std::string text = UnionText("Union.levelup.chat.tip" + std::to_string(level), level);
    if (text.empty()) return;
    if (MyChatMgr* chat = MyChatMgr::Instance()) chat->ExternalAddUnionSystemMsg(ChatRoomType::Union, text);
    UnionManager::Instance()->ShowLevelUpPanel();
}

}  // namespace game
