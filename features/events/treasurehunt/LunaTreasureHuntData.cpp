/*
 * Turns the configuration, info and play messages into a ladder of stages and a board for each
 * bet, and derives the betting rules from them. ParseConfig builds the stage records and has to
 * run before ParseInfoData, which marks claimed stages on them. The stage level then limits the
 * bet, and the bet picks the board. Score and chosen bet are kept in the user data and the
 * preferences, not in the model.
 */
#include "features/events/treasurehunt/LunaTreasureHuntData.h"

#include <algorithm>
#include <charconv>

#include "assets/PreDownloadMgr.h"
#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/PrefsKeys.h"
#include "core/UserData.h"
#include "core/UserPrefs.h"
#include "core/UserPropertyData.h"
#include "assets/AssetBundleManager.h"
#include "features/reward/PropertyNames.h"
#include "features/reward/RewardDetailData.h"
#include "features/reward/RewardDisplayInfo.h"
#include "interface.pb.h"
#include "state/Global.h"

namespace game::treasurehunt {

namespace {

// A static map, so that LunaGridDataDict can return a reference even when no board matches.
const std::map<int, LunaGridItemData>& NoSlots() {
    static const std::map<int, LunaGridItemData> empty;
    return empty;
}

}  // namespace

LunaBaseConfigData::LunaBaseConfigData(const pb::LunaBaseConfig& config)
    : BaseCostNum(config.cost()),
      CostType(static_cast<LunaPlayPropType>(config.type())),
      BaseBetNum(config.bet()),
      GroupID(config.groupid()) {}

LunaGridItemData::LunaGridItemData(const pb::LunaRewardConfig& row)
    : BetNum(row.bet()),
      GrideID(row.gridid()),
      Reward(std::make_shared<RewardData>(&row.reward())),
      IsNeedBroadcast(row.broadcast() == 1) {}

void LunaGirdeGroupData::AddItemData(const pb::LunaRewardConfig& row) {
    // A later row for the same grid replaces the earlier one.
    GridItemDataDict.insert_or_assign(row.gridid(), LunaGridItemData(row));
}

// ---- stages ----

int LunaStageRewardItemData::ParseSourceID(const std::string& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    auto [at, error] = std::from_chars(text.data(), end, value);
    // The whole text has to be consumed: "3" gives 3, while "3a", an empty text or a number too
    // large for int gives 1.
    return error == std::errc() && at == end && !text.empty() ? value : 1;
}

std::string LunaStageRewardItemData::BundleName() const {
    // Bundle numbers run one behind the source: source 3 uses "luckybox_2".
    return SourceID == 1 ? std::string() : "luckybox_" + std::to_string(SourceID - 1);
}

LunaStageRewardItemData::LunaStageRewardItemData(const pb::LunaStageRewardConfig& row, int preScore, bool download)
    : LevelID(row.levelid()),
      Score(row.score()),
      PreScore(preScore),
      Reward(std::make_shared<RewardData>(&row.reward())),
      MaxOpenBet(row.maxbet()),
      SourceID(ParseSourceID(row.sourceid())) {
    PreDownloadMgr* downloads = download ? PreDownloadMgr::Instance() : nullptr;
    if (SourceID == 1 || !downloads) return;
    auto item = std::make_shared<UnitermInfo_Bundle>(std::any(SourceID), BusinessType::LuckyBox, BundleName());
    // The download may outlive a configuration that replaced this stage: the record is
    // held weakly and a late bundle is let go.
    std::weak_ptr<int> alive = _alive;
    item->SetupBusinessStoreHandler(
        [this, alive, name = BundleName()](const std::any& id, std::shared_ptr<engine::assets::AssetBundle> bundle) {
            // Checked before the captured this is touched. The name is captured by value because
            // BundleName can't be called on a destroyed record.
            if (alive.expired()) {
                if (bundle) AssetBundleManager::Unload(name);
                return;
            }
            OnBundleLoaded(id, std::move(bundle));
        });
    downloads->Insert(std::move(item));
}

void LunaStageRewardItemData::OnBundleLoaded(const std::any& id, std::shared_ptr<engine::assets::AssetBundle> bundle) {
    // A failed download changes nothing and sends no event, so the stage keeps the look it had.
    if (!bundle) return;
    Bundle = std::move(bundle);
    // The pointer form of any_cast gives null on another type instead of throwing; the event then
    // carries the record's own SourceID.
    const auto* sourceId = std::any_cast<int>(&id);
    EventCenter::Invoke(EventNames::OnPropIconBundleLoaded,
                        PropertyItem{PropertyNames::LuckyBox, sourceId ? *sourceId : SourceID});
}

// ---- plays ----

LunaPlayParam::LunaPlayParam(PlayType type, int betNum, std::function<void(std::shared_ptr<LunaPlayResultData>)> callback)
    : Type(type), BetNum(type == PlayType::Video ? 1 : betNum), PlayCompleteCallback(std::move(callback)) {}

LunaPlayResultData::LunaPlayResultData(bool isSuccess, const pb::LunaPlayRsp* rsp)
    : IsSuccess(isSuccess),
      Reward(RewardDisplayInfo::Make(rsp && rsp->has_reward() ? &rsp->reward() : nullptr)),
      TargetGridID(rsp ? rsp->gridid() : 0) {}

// ---- model ----

void LunaTreasureHuntData::ParseConfig(const pb::LunaConfigRsp& rsp) {
    LunaStageRewardDataList.clear();
    BigRewardData.reset();
    _configDict.clear();
    BaseConfigData = LunaBaseConfigData(rsp.baseconfig());
    for (const pb::LunaRewardConfig& row : rsp.lunareward()) _configDict[row.bet()].AddItemData(row);
    std::vector<const pb::LunaStageRewardConfig*> rows;
    for (const pb::LunaStageRewardConfig& row : rsp.lunastagereward()) rows.push_back(&row);
    // PreScore and the index lookups need the stages in level order. The sorted pointers refer
    // into the reply, which outlives this call.
    std::stable_sort(rows.begin(), rows.end(), [](const auto* a, const auto* b) { return a->levelid() < b->levelid(); });
    int preScore = 0;
    for (const pb::LunaStageRewardConfig* row : rows) {
        // Each stage starts where the one before ends: scores 100, 250 and 600 get PreScore 0, 100
        // and 250.
        LunaStageRewardDataList.push_back(std::make_shared<LunaStageRewardItemData>(*row, preScore, DownloadChests));
        preScore = row->score();
    }
    // The highest level is the big reward. It is the same record as the last in the list, so a
    // claim shows in both.
    if (!LunaStageRewardDataList.empty()) BigRewardData = LunaStageRewardDataList.back();
    switch (BaseConfigData.CostType) {
        case LunaPlayPropType::LunaPlayPropTili: CostPropertyName = PropertyNames::Energy; break;
        case LunaPlayPropType::LunaPlayPropMoney: CostPropertyName = PropertyNames::Money; break;
        default: CostPropertyName.clear(); break;
    }
}

void LunaTreasureHuntData::ParseInfoData(const pb::LunaData* data) {
    if (!data) {
        CurrentStageLevel = 0;
        SetScore(0);
        return;
    }
    const int n = data->stagereward_size();
    // Claims are counted, not matched by level: three entries mark the first three stages, and the
    // last entry's value becomes the current level. Marks are set here but never cleared.
    for (int i = 0; i < n && i < static_cast<int>(LunaStageRewardDataList.size()); ++i)
        LunaStageRewardDataList[static_cast<std::size_t>(i)]->HasReward = true;
    CurrentStageLevel = n > 0 ? data->stagereward(n - 1) : 0;
    SetScore(data->score());
}

int LunaTreasureHuntData::Score() const {
    return Global::userData ? static_cast<int>(Global::userData->TreasureHuntScore()->Value()) : 0;
}

void LunaTreasureHuntData::SetScore(int score) {
    if (Global::userData) Global::userData->TreasureHuntScore()->set_Value(score);
}

LunaStageRewardItemData* LunaTreasureHuntData::StageAt(int index) const {
    if (index < 0 || index >= static_cast<int>(LunaStageRewardDataList.size())) return nullptr;
    return LunaStageRewardDataList[static_cast<std::size_t>(index)].get();
}

int LunaTreasureHuntData::CalculateMaxOpenBet() const {
    const int n = static_cast<int>(LunaStageRewardDataList.size());
    // Limiting the level to the number of stages keeps StageAt from returning null below. Level 3
    // reads index 2; level 0 falls back to the base bet.
    const int level = std::min(CurrentStageLevel, n);
    // With the big reward claimed the bet it opened stays open.
    if (level < 1) return BaseConfigData.BaseBetNum;
    return StageAt(level - 1)->MaxOpenBet;
}

int LunaTreasureHuntData::CurrentBet() const {
    const int stored = UserPrefs::GetInt(PrefsKeys::LunaTreasureHuntBet, BaseConfigData.BaseBetNum);
    // The stored bet is limited on reading, not rewritten. With a base of 1 and a limit of 10, a
    // stored 50 reads as 10. The limit is applied last, so it wins if it is below the base.
    return std::min(std::max(stored, BaseConfigData.BaseBetNum), CalculateMaxOpenBet());
}

void LunaTreasureHuntData::SetCurrentBet(int bet) {
    if (bet == CurrentBet()) return;
    // Stored without a check against the limit, which CurrentBet applies on each read.
    UserPrefs::SetInt(PrefsKeys::LunaTreasureHuntBet, bet);
}

std::vector<int> LunaTreasureHuntData::GetSwitchBetList() const {
    std::vector<int> bets;
    const int max = CalculateMaxOpenBet();
    // The map is ordered by bet, so the list comes out ascending.
    for (const auto& [bet, board] : _configDict)
        if (bet <= max) bets.push_back(bet);
    return bets;
}

const std::map<int, LunaGridItemData>& LunaTreasureHuntData::LunaGridDataDict() const {
    auto it = _configDict.find(CurrentBet());
    return it == _configDict.end() ? NoSlots() : it->second.GridItemDataDict;
}

LunaStageRewardItemData* LunaTreasureHuntData::CurrentStageItemData() const {
    if (LunaStageRewardDataList.empty()) return nullptr;
    const int last = static_cast<int>(LunaStageRewardDataList.size()) - 1;
    // Levels 0 and 1 both give the first stage, and a level past the end gives the last.
    return StageAt(std::clamp(CurrentStageLevel - 1, 0, last));
}

void LunaTreasureHuntData::SetCurrentLevel() {
    if (!BigRewardData) return;
    // Advances one stage locally after a claim. At the top level it stays there, so a repeated
    // call is harmless.
    CurrentStageLevel = std::min(CurrentStageLevel + 1, BigRewardData->LevelID);
    if (LunaStageRewardItemData* stage = StageAt(CurrentStageLevel - 1)) stage->HasReward = true;
}

bool LunaTreasureHuntData::HasStageRewardUnClaimed() const {
    for (const LunaStageRewardItemPtr& stage : LunaStageRewardDataList)
        if (stage->LevelID <= CurrentStageLevel && !stage->HasReward) return true;
    return false;
}

// Tells whether the current stage raised the bet limit over the stage before it. With limits 5, 5
// and 20, level 2 gives false and level 3 gives true. Below level 2 there is no earlier stage, so
// the base bet is the measure.
bool LunaTreasureHuntData::IsAbleToUpgradeBet() const {
    const int level = CurrentStageLevel;
    const int max = CalculateMaxOpenBet();
    if (level < 2 || !BigRewardData || level > BigRewardData->LevelID) return max > BaseConfigData.BaseBetNum;
    const LunaStageRewardItemData* before = StageAt(level - 2);
    return before ? max > before->MaxOpenBet : max > BaseConfigData.BaseBetNum;
}

bool LunaTreasureHuntData::IsUnlockNewBetStage(const LunaStageRewardItemData& stage) const {
    for (const LunaStageRewardItemPtr& entry : LunaStageRewardDataList)
        if (entry->MaxOpenBet == stage.MaxOpenBet)
            return entry->LevelID == stage.LevelID && entry->MaxOpenBet != BaseConfigData.BaseBetNum;
    return false;
}

int LunaTreasureHuntData::GetCurrentLevelByScore(int score) const {
    if (score <= 0 || !BigRewardData) return 0;
    if (score >= BigRewardData->Score) return BigRewardData->LevelID;
    for (const LunaStageRewardItemPtr& stage : LunaStageRewardDataList)
        if (stage->PreScore < score && score <= stage->Score) return stage->LevelID;
    return 0;
}

int LunaTreasureHuntData::GetStageScoreByLevel(int level) const {
    if (level < 1 || !BigRewardData) return 0;
    if (level < BigRewardData->LevelID) {
        const LunaStageRewardItemData* stage = StageAt(level - 1);
        return stage ? stage->Score : 0;
    }
    // Levels at or above the top share the big reward's score.
    return BigRewardData->Score;
}

}  // namespace game::treasurehunt
