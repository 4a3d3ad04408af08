/*
 * Turns the lottery's server messages into the data its screens read. ParseData is the entry
 * point: it rebuilds the lists, orders the grid cells and products, and hands the stage rewards to
 * ParseStageRewardData, which cuts them into groups of MaxBoxNum. The lookups and the claim check
 * then work on those containers, so they find nothing new until a parse has run.
 */
#include "features/events/lottery/HammyLotteryData.h"

#include <algorithm>
#include <charconv>

#include "core/Language.h"
#include "features/reward/RewardData.h"
#include "features/unlock/FucUnlockItemData.h"
#include "features/unlock/FucUnlockMgr.h"
#include "interface.pb.h"
#include "struct.pb.h"

namespace game::lottery {

namespace {

// Narrows the protocol's 64-bit numbers to the 32 bits used here, with no range check.
std::int32_t Int(std::int64_t value) { return static_cast<std::int32_t>(value); }

// A quick-buy offer's product id as the catalogue's id: decimal digits only, else none.
bool CatalogueId(const std::string& text, std::int32_t& id) {
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    auto [at, error] = std::from_chars(text.data(), end, id);
    // Parsing stops at the first character that is no digit, so the end must be reached as well:
    // "1204" gives 1204, "12a" stops at the "a" and is refused, and a number too large for 32 bits
    // returns an error.
    return error == std::errc() && at == end;
}

}  // namespace

HammyLotteryItemData::HammyLotteryItemData(const pb::HammyLottery& config)
    : Multiple(Int(config.multiple())), CostCakeNum(Int(config.cost())) {}

HammyGridItemData::HammyGridItemData(const pb::HammyTableReward& data, std::int32_t foucsIndex)
    : FoucsIndex(foucsIndex), Id(Int(data.id())), Level(Int(data.level())) {
    SetReward(data);
}

void HammyGridItemData::SetReward(const pb::HammyTableReward& data) {
    // A cell without a reward gets a blank one, so Reward is not null and ParseData can ask it for
    // its PropertyKey. Only the first reward of a cell is used.
    Reward = data.reward_size() > 0 ? std::make_shared<RewardDetailData>(data.reward(0))
                                    : std::make_shared<RewardDetailData>(std::string(), 0, 0, 0);
}

HammyStageRewardGroupData::HammyStageRewardGroupData(std::vector<StageRewardItemData> stages)
    : StageRewardItemList(std::move(stages)) {
    // Takes the last stage as the highest, which relies on the stages arriving in ascending order.
    if (!StageRewardItemList.empty()) MaxGroupStageLevel = StageRewardItemList.back().StageId;
}

// An empty group counts as fully claimed, since all_of is true for no elements.
bool HammyStageRewardGroupData::IsClaimedAll() const {
    return std::all_of(StageRewardItemList.begin(), StageRewardItemList.end(),
                       [](const StageRewardItemData& stage) { return stage.HasClaim; });
}

HammyFucunlockTipData::HammyFucunlockTipData(std::string propertyName) : PropertyName(std::move(propertyName)) {
    const std::string feature = PropertyName == "pet" ? "pet" : "";
    IsPet = feature == "pet";
    const FucUnlockMgr* unlock = FucUnlockMgr::Instance();
    FucUnlockItemPtr item = unlock ? unlock->GetUnlockDataById(feature) : nullptr;
    // Without a manager or an unlock entry, the tip is still built from a blank item carrying just
    // the id, and FucIsUnlock keeps its default.
    if (!item) {
        FucUnlockItemData none;
        none.Id = feature;
        Tips = GetTips(none);
        return;
    }
    FucIsUnlock = item->IsUnlock;
    Tips = GetTips(*item);
}

std::string HammyFucunlockTipData::GetTips(const FucUnlockItemData& data) {
    // The id is part of the text key: "pet" reads "HammyLotteryFucunlockTips.pet.unReachisland",
    // with the unlock island as its argument.
    return Language::GetText("HammyLotteryFucunlockTips." + data.Id + ".unReachisland", data.UnlockIsland);
}

// Only the first lottery step decides the grid id, 0 when there is none. The reward is copied, so
// it outlives the response.
HammyLotteryRspData::HammyLotteryRspData(const pb::HammyLotteryRsp& rsp, std::vector<bool> rareList)
    : RewardGridId(rsp.lotterysteps_size() > 0 ? Int(rsp.lotterysteps(0)) : 0),
      RewardData(std::make_shared<pb::CommonRewardData>(rsp.reward())),
      RareList(std::move(rareList)),
      HasBigPrize(rsp.isbigprize()) {}

void HammyLotteryData::ParseData(const pb::HammyInfoRsp& rsp) {
    LotteryTimes = Int(rsp.lotterytimes());
    // The lists below are appended to, so a repeated parse would double them without this.
    // FinalStageRewardItemList is refilled in ParseStageRewardData, which therefore has to run
    // after the clearing.
    HammyLotteryConfigDataList.clear();
    HammyBoardDataList.clear();
    HammyGridDataDict.clear();
    HammyLotteryPidList.clear();
    FinalStageRewardItemList.clear();
    CanReplacePrizePropertyNameList.clear();
    for (const pb::HammyLottery& entry : rsp.lottery()) HammyLotteryConfigDataList.emplace_back(entry);
    // One board row per reward item: a user who won three items appears three times.
    for (const pb::HammyBoard& entry : rsp.broad())
        for (const pb::CommonRewardItem& item : entry.reward())
            HammyBoardDataList.emplace_back(std::make_shared<RewardDetailData>(item), entry.username());

    std::vector<const pb::HammyTableReward*> cells;
    for (const pb::HammyTableReward& entry : rsp.tablereward()) cells.push_back(&entry);
    // The position after sorting becomes the focus index, so ids may have gaps: cells 7, 3, 5 get
    // indexes 2, 0, 1. Pointers are sorted to avoid copying messages.
    std::stable_sort(cells.begin(), cells.end(), [](const auto* a, const auto* b) { return a->id() < b->id(); });
    for (std::size_t k = 0; k < cells.size(); ++k) {
        HammyGridItemData cell(*cells[k], static_cast<std::int32_t>(k));
        // Read before the next statement moves the cell away.
        if (cells[k]->canreplace()) CanReplacePrizePropertyNameList.push_back(cell.Reward->PropertyKey());
        HammyGridDataDict.insert_or_assign(cell.Id, std::move(cell));
    }

    ParseStageRewardData(rsp);

    std::vector<const pb::HammyProduct*> products;
    for (const pb::HammyProduct& entry : rsp.product()) products.push_back(&entry);
    std::stable_sort(products.begin(), products.end(), [](const auto* a, const auto* b) { return a->sort() < b->sort(); });
    for (const pb::HammyProduct* product : products) {
        std::int32_t id = 0;
        // Products whose id is not a plain number are left out; the rest keep their sort order.
        if (CatalogueId(product->productid(), id)) HammyLotteryPidList.push_back(id);
    }
}

void HammyLotteryData::ParseStageRewardData(const pb::HammyInfoRsp& rsp) {
    const int n = rsp.stagereward_size();
    std::int32_t claimed = 0;
    std::vector<StageRewardItemData> group;
    for (int i = 0; i < n; ++i) {
        const pb::HammyStageReward& e = rsp.stagereward(i);
        auto reward = std::make_shared<const RewardData>(&e.reward());
        group.emplace_back(Int(e.id()), Int(e.num()), e.received(), std::move(reward));
        // Ends as the id of the last received stage in message order, or 0 when none is.
        if (e.received()) claimed = Int(e.id());
        // Closes a group when it is full or the stages run out. If MaxBoxNum were 5, twelve stages
        // would close at i = 4, 9 and 11, giving groups 0, 1 and 2, the last holding two stages.
        if ((i + 1) % MaxBoxNum == 0 || i == n - 1) {
            HammyStageRewardGroupDataDict.insert_or_assign(i / MaxBoxNum, HammyStageRewardGroupData(std::move(group)));
            // A moved-from vector has unspecified contents; clearing makes it a known empty start
            // for the next group.
            group.clear();
        }
        if (i == n - 1) {
            for (const pb::CommonRewardItem& item : e.reward())
                FinalStageRewardItemList.push_back(std::make_shared<RewardDetailData>(item));
            ToatalStageLevel = Int(e.id());
        }
    }
    CurrentStageLevel = claimed;
}

// The pointer leads into the dictionary itself, so it must not be kept across a ParseData, which
// clears it.
HammyGridItemData* HammyLotteryData::GetHammyTableItemDataById(std::int32_t id) {
    auto found = HammyGridDataDict.find(id);
    return found == HammyGridDataDict.end() ? nullptr : &found->second;
}

std::int32_t HammyLotteryData::GetFocusIndexById(std::int32_t id) const {
    auto found = HammyGridDataDict.find(id);
    // -1 marks an unknown id, because 0 is a real index.
    return found == HammyGridDataDict.end() ? -1 : found->second.FoucsIndex;
}

HammyLotteryItemData HammyLotteryData::GetLotteryConfigItemDataByIndex(std::int32_t index) const {
    if (index >= 0 && index < static_cast<std::int32_t>(HammyLotteryConfigDataList.size()))
        return HammyLotteryConfigDataList[static_cast<std::size_t>(index)];
    // An index out of range yields a default item, so callers get a value in either case.
    return {};
}

HammyStageRewardGroupData* HammyLotteryData::GetStageRewardGroupDataByGroupId(std::int32_t id) {
    auto found = HammyStageRewardGroupDataDict.find(id);
    return found == HammyStageRewardGroupDataDict.end() ? nullptr : &found->second;
}

// Marks one stage claimed locally, matching `level` against StageId. An unknown group or level
// changes nothing, and CurrentStageLevel is not touched.
void HammyLotteryData::UpdateStageRewardData(std::int32_t level, std::int32_t groupId) {
    HammyStageRewardGroupData* group = GetStageRewardGroupDataByGroupId(groupId);
    if (!group) return;
    for (StageRewardItemData& stage : group->StageRewardItemList) {
        if (stage.StageId != level) continue;
        stage.UpdateClaimStatus(true);
        return;
    }
}

bool HammyLotteryData::HasRewardClaim() const {
    // Looks only at the group that follows from the last claimed stage. With ids counted from 1
    // and a MaxBoxNum of 5, level 4 gives group 0 and level 5 moves on to group 1; past the last
    // group the answer is false.
    auto found = HammyStageRewardGroupDataDict.find(CurrentStageLevel / MaxBoxNum);
    if (found == HammyStageRewardGroupDataDict.end()) return false;
    for (const StageRewardItemData& stage : found->second.StageRewardItemList)
        if (!stage.HasClaim && LotteryTimes >= stage.NeedNum) return true;
    return false;
}

}  // namespace game::lottery
