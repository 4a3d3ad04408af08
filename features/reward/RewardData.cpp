/*
 * Builds a reward's entry list from JSON, protobuf items or single values, then merges, scales,
 * queries and edits it. Parsing appends, so several replies can gather in one reward. Entries are
 * shared pointers, and the queries return the listed entries themselves, so a change to one shows
 * in this reward. An entry with sub-rewards counts as split: neither merge folds it into another
 * entry, and a multiplier reaches its sub-rewards instead of its own amounts.
 */
#include "features/reward/RewardData.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "features/reward/PropertyNames.h"
#include "struct.pb.h"

namespace game {

namespace {

// The product in double precision, truncated toward zero: exact for every amount a
// single-precision product is exact for, and no coins lost above 2^24.
std::int64_t Scale(std::int64_t amount, float coefficient) {
    return static_cast<std::int64_t>(std::trunc(static_cast<double>(amount) * static_cast<double>(coefficient)));
}

}  // namespace

RewardData::RewardData(const google::protobuf::RepeatedPtrField<pb::CommonRewardItem>* items) {
    if (!items) return;
    std::vector<const pb::CommonRewardItem*> list;
    list.reserve(static_cast<std::size_t>(items->size()));
    for (const auto& item : *items) list.push_back(&item);
    Parse(list);
}

// Goes through the value constructor, so the replacement and the construct action both work on the
// amounts the source holds now.
RewardData::RewardData(const RewardData& reward) {
    for (const auto& entry : reward.DetailRwardList)
        DetailRwardList.push_back(std::make_shared<RewardDetailData>(entry->PropertyKey(), entry->minNum,
                                                                     entry->maxNum, entry->SubKey(), entry->SpecialImg()));
}

RewardData::RewardData(std::string key, int value, int specificParam) {
    // Minimum and maximum are the same value, and the key is not checked against PropertyNames as
    // it is in the parsers.
    DetailRwardList.push_back(std::make_shared<RewardDetailData>(std::move(key), value, value, specificParam));
}

RewardData::RewardData(RewardDetailPtr detail) {
    if (detail) DetailRwardList.push_back(std::move(detail));
}

void RewardData::Parse(const Json& json) {
    if (!json.is_array() || json.empty()) return;
    for (const Json& element : json) {
        // Tested before the entry is built, so an unknown key runs no construct action.
        if (!PropertyNames::IsKnown(JsonUtils::GetString(element, "type"))) continue;
        DetailRwardList.push_back(std::make_shared<RewardDetailData>(element));
    }
}

void RewardData::Parse(const std::vector<const pb::CommonRewardItem*>& items) {
    for (const pb::CommonRewardItem* item : items) {
        if (!item || !PropertyNames::IsKnown(item->type())) continue;
        DetailRwardList.push_back(std::make_shared<RewardDetailData>(*item));
    }
}

void RewardData::Merge(const RewardData& otherReward, bool isClone) {
    for (const auto& entry : otherReward.DetailRwardList) {
        if (!entry) continue;
        if (!entry->actualRewardList.empty()) {
            // Without isClone both rewards hold the same entry, and amounts added later through
            // one show in the other.
            DetailRwardList.push_back(isClone ? entry->Clone() : entry);
            continue;
        }
        bool absorbed = false;
        for (const auto& mine : DetailRwardList)
            if (mine && mine->Merge(entry.get())) absorbed = true;
        // An entry appended here can take in a later one: from 5 and 3 of a new key the list gets
        // one entry of 8.
        if (!absorbed) DetailRwardList.push_back(isClone ? entry->Clone() : entry);
    }
}

void RewardData::Merge() {
    // Walks from the end, so an erase shifts only entries already visited. Amounts 5, 3 and 2 of
    // one key become 7 and 3, then 10, all in the first entry.
    for (int i = RewardCount() - 1; i >= 1; --i) {
        const RewardDetailPtr& entry = DetailRwardList[static_cast<std::size_t>(i)];
        if (!entry || !entry->actualRewardList.empty()) continue;
        for (int j = 0; j < i; ++j) {
            const RewardDetailPtr& earlier = DetailRwardList[static_cast<std::size_t>(j)];
            if (earlier && earlier->Merge(entry.get())) {
                DetailRwardList.erase(DetailRwardList.begin() + i);
                // `entry` refers to the erased slot, so the inner loop must end at once.
                break;
            }
        }
    }
}

void RewardData::MakeMultiplier(int multiple, std::initializer_list<std::string_view> propNames) {
    MakeMultiplier(multiple, std::vector<std::string>(propNames.begin(), propNames.end()));
}

void RewardData::MakeMultiplier(int multiple, const std::vector<std::string>& propNames) {
    auto apply = [&](RewardDetailData& entry) {
        if (!propNames.empty() && std::find(propNames.begin(), propNames.end(), entry.PropertyKey()) == propNames.end())
            return;
        entry.minNum *= multiple;
        entry.maxNum *= multiple;
    };
    for (const auto& entry : DetailRwardList) {
        if (!entry) continue;
        if (entry->actualRewardList.empty()) {
            apply(*entry);
        } else {
            // Goes one level down: the split entry's own amounts and any deeper sub-rewards stay
            // as they are.
            for (const auto& inner : entry->actualRewardList)
                if (inner) apply(*inner);
        }
    }
}

std::int32_t RewardData::PieceCount() const { return GetRewardNumByType(PropertyNames::Piece); }

RewardDetailPtr RewardData::GetRewardByIndex(int index) const {
    if (index < 0 || index >= RewardCount()) return std::make_shared<RewardDetailData>();
    return DetailRwardList[static_cast<std::size_t>(index)];
}

bool RewardData::SetRewardByIndex(int index, RewardDetailPtr detailData) {
    if (index < 0 || index >= RewardCount() || !detailData) return false;
    DetailRwardList[static_cast<std::size_t>(index)] = std::move(detailData);
    return true;
}

bool RewardData::IsContainReward(std::string_view propertyKey) const {
    return std::any_of(DetailRwardList.begin(), DetailRwardList.end(),
                       [&](const RewardDetailPtr& e) { return e && e->PropertyKey() == propertyKey; });
}

std::vector<RewardDetailPtr> RewardData::GetRewardsByType(std::string_view propertyKey) const {
    std::vector<RewardDetailPtr> out;
    for (const auto& e : DetailRwardList)
        if (e && e->PropertyKey() == propertyKey) out.push_back(e);
    return out;
}

std::int32_t RewardData::GetRewardNumByType(std::string_view propertyKey) const {
    // Summed in 64 bits and narrowed at the end; a range counts by its lower end, so 5~10 adds 5.
    std::int64_t sum = 0;
    for (const auto& e : DetailRwardList)
        if (e && e->PropertyKey() == propertyKey) sum += e->minNum;
    return static_cast<std::int32_t>(sum);
}

void RewardData::RemoveRewardByType(std::string_view propertyKey) {
    std::erase_if(DetailRwardList, [&](const RewardDetailPtr& e) { return e && e->PropertyKey() == propertyKey; });
}

void RewardData::RemoveRewardByIndex(int index) {
    if (index < 0 || index >= RewardCount()) return;
    DetailRwardList.erase(DetailRwardList.begin() + index);
}

void RewardData::SetIslandCoefficient(float coefficient) {
    for (const auto& e : DetailRwardList) {
        if (!e || e->PropertyKey() != PropertyNames::Money) continue;
        // With 1.5, a range of 101~200 becomes 151~151, since 151.5 is truncated. Coins inside
        // sub-rewards are not scaled.
        e->minNum = Scale(e->minNum, coefficient);
        e->maxNum = e->minNum;
    }
}

void RewardData::ExcuteEachReward(const ExcuteRewardHandler& handler) const {
    // The count from the start leaves out entries the handler appends, and the live count ends the
    // walk early if it removes some.
    const int count = RewardCount();
    for (int i = 0; i < count && i < RewardCount(); ++i) handler(i, DetailRwardList[static_cast<std::size_t>(i)]);
}

}  // namespace game
