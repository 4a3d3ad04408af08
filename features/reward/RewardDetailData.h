#pragma once
// One reward entry: a property key with its sub-key, an amount that may be a range, an
// optional special image, and the sub-rewards it splits into when opened. Every entry
// built from values, JSON or a protobuf item runs the construction hooks (replacement
// rules, then the key's construct action); the empty constructor and Clone do not.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/JsonUtils.h"

namespace pb {
class CommonRewardItem;
}

namespace game {

struct PropertyItem {
    PropertyItem() = default;
    PropertyItem(std::string propertyKey, std::int32_t subKey) : Key(std::move(propertyKey)), SubKey(subKey) {}
    std::string Key;
    std::int32_t SubKey = 0;
    bool operator==(const PropertyItem&) const = default;
};

class RewardDetailData;
using RewardDetailPtr = std::shared_ptr<RewardDetailData>;

class RewardDetailData {
public:
    RewardDetailData() = default;
    RewardDetailData(std::string rewardKey, std::int64_t min, std::int64_t max, std::int32_t specificParam,
                     std::string specialImg = {});
    explicit RewardDetailData(const Json& json);
    explicit RewardDetailData(const pb::CommonRewardItem& item);

    // Replacement rule, then the key's construct action.
    void OnConstruct();

    const std::string& PropertyKey() const { return propertyItem.Key; }
    std::int32_t SubKey() const { return propertyItem.SubKey; }
    std::int64_t Num() const { return minNum; }
    const std::string& SpecialImg() const { return _specialImg; }
    void set_SpecialImg(std::string img) { _specialImg = std::move(img); }
    void SetupSpecialImage(std::string img) { _specialImg = std::move(img); }

    // Becomes the item's key, sub-key and image, with both amounts times `num` / `per`
    // (truncated toward zero as the island coefficient's amounts are, yet a positive
    // amount stays at least 1) and no sub-rewards.
    void ReplaceReward(const pb::CommonRewardItem& reward, std::int64_t num, std::int64_t per);
    // Same key, amounts and image; the same sub-reward objects in a new list.
    RewardDetailPtr Clone() const;
    bool IsRangeValue() const { return minNum != maxNum; }
    // Adds the amounts of an entry of the same key and sub-key (images not compared).
    bool Merge(const RewardDetailData* reward);
    bool IsSameRewardType(const RewardDetailData* reward) const;
    // Boxes open in a window of their own; they are never split.
    bool IsSplitable() const;
    std::string GetRewardSplitTips() const;
    std::string ToString() const;

    PropertyItem propertyItem;
    std::int64_t minNum = 0;
    std::int64_t maxNum = 0;
    std::vector<RewardDetailPtr> actualRewardList;

private:
    std::string _specialImg;
};

}  // namespace game
