#pragma once
// What the shared widgets ask of the reward model: make a reward of one property, ask
// what a reward holds, fill reward preview items, set a reward's icon. The rewards
// feature (above this library) defines the records and installs the hooks; without them
// there is no reward, it holds nothing, nothing is filled and an icon routine ends at
// once.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Routine.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
namespace engine::ui {
class Image;
}

namespace game {

class RewardData;
class RewardDetailData;

struct RewardHooks {
    // RewardData.ShowForRewardPreviewItem: fills the preview items these objects carry,
    // in order, and hides the rest.
    static inline std::function<void(const RewardData&, const std::vector<engine::GameObject*>& items)>
        ShowForRewardPreviewItem;
    // RewardData(propertyKey, value, specificParam): a reward of one property.
    static inline std::function<std::shared_ptr<const RewardData>(const std::string& propertyKey, int value,
                                                                  int specificParam)>
        CreatePropertyReward;
    // RewardData.IsContainReward.
    static inline std::function<bool(const RewardData&, const std::string& propertyKey)> ContainsReward;
    // RewardData.ShowByAutoLoadPreviewItem: fills the items in order, making missing ones
    // from the template under the parent (appended to the list), and hides the surplus.
    static inline std::function<void(const RewardData&, engine::GameObject& itemTemplate, engine::Transform& parent,
                                     std::vector<engine::GameObject*>& items)>
        AutoLoadPreviewItem;
    // RewardPreviewItem.SetItem on the preview item this object carries.
    static inline std::function<void(engine::GameObject& item, const RewardDetailData&)> SetPreviewItem;
    // PropertyUtils.SetRewardIcon: ends when the image shows the reward's icon.
    static inline std::function<engine::Routine(engine::ui::Image& image, std::shared_ptr<const RewardDetailData>)>
        SetRewardIcon;

    static void ShowPreview(const RewardData& reward, const std::vector<engine::GameObject*>& items) {
        if (ShowForRewardPreviewItem) ShowForRewardPreviewItem(reward, items);
    }
    static void ShowPreview(engine::GameObject& item, const RewardDetailData& detail) {
        if (SetPreviewItem) SetPreviewItem(item, detail);
    }
    // Null without the hook.
    static std::shared_ptr<const RewardData> MakeReward(const std::string& propertyKey, int value = 0,
                                                        int specificParam = 0) {
        return CreatePropertyReward ? CreatePropertyReward(propertyKey, value, specificParam) : nullptr;
    }
    // False without the hook.
    static bool IsContainReward(const RewardData& reward, const std::string& propertyKey) {
        return ContainsReward && ContainsReward(reward, propertyKey);
    }
    // Without a reward or without the hook every item is hidden, so no earlier preview
    // stays on show.
    static void ShowByAutoLoadPreviewItem(const RewardData* reward, engine::GameObject& itemTemplate,
                                          engine::Transform& parent, std::vector<engine::GameObject*>& items);
    // Ends at once without an image or without the hook.
    static engine::Routine SetIcon(engine::ui::Image* image, std::shared_ptr<const RewardDetailData> detail);

    static void Reset() {
        ShowForRewardPreviewItem = nullptr;
        CreatePropertyReward = nullptr;
        ContainsReward = nullptr;
        AutoLoadPreviewItem = nullptr;
        SetPreviewItem = nullptr;
        SetRewardIcon = nullptr;
    }
};

}  // namespace game
