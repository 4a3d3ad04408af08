/*
 * Builds one reward entry, with its property, amount range, image and sub-rewards, and compares,
 * merges and replaces it. The constructors taking values, JSON or protobuf end in OnConstruct,
 * where the entry may be replaced and is then handed to the construct action of its key. Clone
 * skips that step. RewardData adds amounts through Merge, while PushRewardInfo first asks the
 * stricter IsSameRewardType.
 */
#include "features/reward/RewardDetailData.h"

#include <nlohmann/json.hpp>

#include "core/StringUtils.h"
#include "features/reward/PropertyNames.h"
#include "features/reward/PropertyUtils.h"
#include "features/reward/RewardData.h"
#include "features/reward/RewardDataStageEventHandler.h"
#include "features/reward/RewardReplacement.h"
#include "struct.pb.h"

namespace game {

RewardDetailData::RewardDetailData(std::string rewardKey, std::int64_t min, std::int64_t max,
                                   std::int32_t specificParam, std::string specialImg)
    : propertyItem(std::move(rewardKey), specificParam), minNum(min), maxNum(max), _specialImg(std::move(specialImg)) {
    OnConstruct();
}

RewardDetailData::RewardDetailData(const Json& json)
    : propertyItem(JsonUtils::GetString(json, "type"), JsonUtils::GetInt(json, "param")) {
    _specialImg = JsonUtils::GetString(json, "img");
    minNum = JsonUtils::GetLong(json, "num");
    maxNum = JsonUtils::GetLong(json, "maxNum", minNum);
    auto fill = [this](const Json& array) {
        for (const Json& element : array) actualRewardList.push_back(std::make_shared<RewardDetailData>(element));
    };
    const Json& inner = JsonUtils::GetArray(json, "innerReward");
    if (inner.is_array() && !inner.empty()) fill(inner);
    const Json& replace = JsonUtils::GetArray(json, "replace");
    if (replace.is_array() && !replace.empty()) {
        // A filled "replace" list wins over the inner rewards; the two are not mixed.
        actualRewardList.clear();
        fill(replace);
    }
    OnConstruct();
}

// A maxnum of 0 is read as not set, so num 5 with maxnum 0 gives 5~5.
RewardDetailData::RewardDetailData(const pb::CommonRewardItem& item)
    : propertyItem(item.type(), item.param()), minNum(item.num()), maxNum(item.maxnum() != 0 ? item.maxnum() : item.num()),
      _specialImg(item.img()) {
    for (const auto& inner : item.innerreward()) actualRewardList.push_back(std::make_shared<RewardDetailData>(inner));
    OnConstruct();
}

void RewardDetailData::OnConstruct() {
    // The replacement comes first, so the action is looked up by the key, and given the amounts,
    // left after it.
    RewardReplacement::Instance().ReplaceRewardDetailData(*this);
    RewardDataStageEventHandler::Instance().OnRewardConstruct(*this);
}

void RewardDetailData::ReplaceReward(const pb::CommonRewardItem& reward, std::int64_t num, std::int64_t per) {
    propertyItem = PropertyItem(reward.type(), reward.param());
    // In 128 bits, so neither the product overflows nor a rate below 1 is lost to rounding.
    const auto scale = [num, per](std::int64_t amount) {
        // With num 3 and per 2, 5 becomes 7; with num 1 and per 10, 1 would become 0 and is raised
        // to 1, so a positive amount never vanishes. per must not be 0.
        const auto scaled = static_cast<std::int64_t>(static_cast<__int128>(amount) * num / per);
        return amount > 0 && scaled < 1 ? std::int64_t{1} : scaled;
    };
    minNum = scale(minNum);
    maxNum = scale(maxNum);
    _specialImg = reward.img();
    // The sub-rewards belonged to the old property; without them the entry counts as simple.
    actualRewardList.clear();
}

RewardDetailPtr RewardDetailData::Clone() const {
    auto copy = std::make_shared<RewardDetailData>();
    copy->propertyItem = PropertyItem(propertyItem.Key, propertyItem.SubKey);
    copy->minNum = minNum;
    copy->maxNum = maxNum;
    copy->_specialImg = _specialImg;
    // Copies the list but shares the sub-rewards, so a multiplier on the copy reaches them in both
    // entries.
    copy->actualRewardList = actualRewardList;
    return copy;
}

bool RewardDetailData::Merge(const RewardDetailData* reward) {
    if (!reward || reward->SubKey() != SubKey() || reward->PropertyKey() != PropertyKey()) return false;
    // Ranges add end by end: 1~3 and 2~5 give 3~8. The image plays no part, and this entry keeps
    // its own.
    minNum += reward->minNum;
    maxNum += reward->maxNum;
    return true;
}

bool RewardDetailData::IsSameRewardType(const RewardDetailData* reward) const {
    return reward && reward->SubKey() == SubKey() && reward->PropertyKey() == PropertyKey() &&
           reward->_specialImg == _specialImg;
}

bool RewardDetailData::IsSplitable() const {
    const std::string& key = PropertyKey();
    return key != PropertyNames::GuardCardBox && key != PropertyNames::LuckyBox && key != PropertyNames::LimitCardBox;
}

std::string RewardDetailData::GetRewardSplitTips() const {
    if (actualRewardList.empty()) return {};
    const std::string& key = PropertyKey() == PropertyNames::PetTrialCard ? std::string(PropertyNames::Pet) : PropertyKey();
    // Holds the same sub-rewards rather than rebuilt ones, so no construct action runs again for
    // this text.
    RewardData inner(actualRewardList);
    return PropertyUtils::Fill(PropertyUtils::GetText("RewardDisplay.Tips.SplitReward"),
                               PropertyUtils::GetPropertyNameText(key, SubKey()),
                               PropertyUtils::GetRewardDescription(&inner));
}

std::string RewardDetailData::ToString() const {
    return StringUtils::Format("[RewardDetailData] {0}, subKey = {1}, minNum = {2}, maxNum = {3}, SpecialImg = {4}",
                               PropertyKey(), SubKey(), minNum, maxNum, _specialImg);
}

}  // namespace game
