#pragma once
// What the shared widgets ask of the reward feature's records and preview items: a reward
// of one property, what a reward holds, reward preview items (fixed ones, or made from a
// template) and a reward's icon. The reward feature defines the records and provides the
// service; until then there is no reward, it holds nothing, no preview is filled
// (template-made items are all hidden) and an icon routine ends at once.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/EngineFwd.h"
#include "engine/Routine.h"

namespace game {

class RewardData;
class RewardDetailData;

class IRewardPreview {
public:
    static constexpr std::string_view ServiceName = "IRewardPreview";
    static IRewardPreview& Null();
    virtual ~IRewardPreview() = default;

    // RewardData.ShowForRewardPreviewItem: fills the preview items these objects carry,
    // in order, and hides the rest.
    virtual void ShowForRewardPreviewItem(const RewardData& reward, const std::vector<engine::GameObject*>& items) = 0;
    // RewardData(propertyKey, value, specificParam): a reward of one property; null
    // without the reward feature.
    virtual std::shared_ptr<const RewardData> CreatePropertyReward(const std::string& propertyKey, int value,
                                                                   int specificParam) = 0;
    // RewardData.IsContainReward.
    virtual bool ContainsReward(const RewardData& reward, const std::string& propertyKey) = 0;
    // RewardData.ShowByAutoLoadPreviewItem: fills the items in order, making missing ones
    // from the template under the parent (appended to the list), and hides the surplus.
    virtual void AutoLoadPreviewItem(const RewardData& reward, engine::GameObject& itemTemplate,
                                     engine::Transform& parent, std::vector<engine::GameObject*>& items) = 0;
    // RewardPreviewItem.SetItem on the preview item this object carries.
    virtual void SetPreviewItem(engine::GameObject& item, const RewardDetailData& detail) = 0;
    // PropertyUtils.SetRewardIcon: ends when the image shows the reward's icon.
    virtual engine::Routine SetRewardIcon(engine::ui::Image& image, std::shared_ptr<const RewardDetailData> detail) = 0;
};

// The callers' forms of the calls above, for a reward or an image that may be absent.
namespace RewardPreview {

// Without a reward every item is hidden, as without the reward feature, so no earlier
// preview stays on show.
void ShowByAutoLoadPreviewItem(const RewardData* reward, engine::GameObject& itemTemplate, engine::Transform& parent,
                               std::vector<engine::GameObject*>& items);
// Ends at once without an image.
engine::Routine SetIcon(engine::ui::Image* image, std::shared_ptr<const RewardDetailData> detail);

}  // namespace RewardPreview

}  // namespace game
