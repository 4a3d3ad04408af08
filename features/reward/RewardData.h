#pragma once
// A reward: its entries in the order they were parsed or added. Replies carry rewards
// as JSON arrays of entry objects or as protobuf item lists; both parsers keep only the
// keys of PropertyNames (sub-rewards are not filtered).

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/JsonUtils.h"
#include "engine/EngineFwd.h"
#include "features/reward/RewardDetailData.h"

namespace google::protobuf {
template <class T>
class RepeatedPtrField;
}

namespace game {

class RewardPreviewItem;

class RewardData {
public:
    static constexpr const char* LogTag = "RewardData";
    using ExcuteRewardHandler = std::function<void(int index, const RewardDetailPtr& reward)>;

    RewardData() = default;
    explicit RewardData(const Json& json) { Parse(json); }
    explicit RewardData(const std::vector<const pb::CommonRewardItem*>& items) { Parse(items); }
    explicit RewardData(const google::protobuf::RepeatedPtrField<pb::CommonRewardItem>* items);
    // A copy whose entries are built anew (hooks run again), without sub-rewards.
    RewardData(const RewardData& reward);
    RewardData& operator=(const RewardData&) = delete;
    RewardData(std::string key, int value, int specificParam);
    explicit RewardData(RewardDetailPtr detail);
    // Holds the given entries themselves.
    explicit RewardData(std::vector<RewardDetailPtr> details) : DetailRwardList(std::move(details)) {}

    void Parse(const Json& json);
    void AddReward(const Json& json) { Parse(json); }
    void Parse(const std::vector<const pb::CommonRewardItem*>& items);
    void AddReward(const std::vector<const pb::CommonRewardItem*>& items) { Parse(items); }
    void AddReward(RewardDetailPtr detail) { DetailRwardList.push_back(std::move(detail)); }
    void Clear() { DetailRwardList.clear(); }

    // Each entry of `otherReward` joins every entry of its key and sub-key, or is
    // appended; split entries are always appended.
    void Merge(const RewardData& otherReward, bool isClone);
    // Folds later duplicates of a simple entry into the first earlier one.
    void Merge();
    // Multiplies simple entries, and the sub-rewards of split ones, of the named keys
    // (all keys when none is named).
    void MakeMultiplier(int multiple, std::initializer_list<std::string_view> propNames = {});
    void MakeMultiplier(int multiple, const std::vector<std::string>& propNames);

    int RewardCount() const { return static_cast<int>(DetailRwardList.size()); }
    std::int32_t PieceCount() const;
    // An empty entry (no hooks) outside the list.
    RewardDetailPtr GetRewardByIndex(int index) const;
    bool SetRewardByIndex(int index, RewardDetailPtr detailData);
    bool IsContainReward(std::string_view propertyKey) const;
    std::vector<RewardDetailPtr> GetRewardsByType(std::string_view propertyKey) const;
    std::int32_t GetRewardNumByType(std::string_view propertyKey) const;
    void RemoveRewardByType(std::string_view propertyKey);
    void RemoveRewardByIndex(int index);
    // Coins times the coefficient, truncated; a coin range collapses to its lower end.
    void SetIslandCoefficient(float coefficient);
    void ExcuteEachReward(const ExcuteRewardHandler& handler) const;

    // Entry i on item i; entries beyond the items are logged and left out, items beyond
    // the entries hidden.
    void ShowForRewardPreviewItem(const std::vector<RewardPreviewItem*>& items) const;
    // The same, making the missing items from the asset under `parent` (appended to the
    // list), so that every entry shows.
    void ShowByAutoLoadPreviewItem(engine::GameObject& previewItemAsset, engine::Transform& parent,
                                   std::vector<RewardPreviewItem*>& items) const;

    std::vector<RewardDetailPtr> DetailRwardList;
};

}  // namespace game
