#pragma once
// What the shared widgets ask of the reward model: fill reward preview items, set a
// reward's icon. The rewards feature (above this library) defines the records and
// installs the hooks; without them nothing is filled and an icon routine ends at once.

#include <functional>
#include <memory>
#include <vector>

#include "engine/Routine.h"

namespace engine {
class GameObject;
}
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
    // Ends at once without an image or without the hook.
    static engine::Routine SetIcon(engine::ui::Image* image, std::shared_ptr<const RewardDetailData> detail);

    static void Reset() {
        ShowForRewardPreviewItem = nullptr;
        SetPreviewItem = nullptr;
        SetRewardIcon = nullptr;
    }
};

}  // namespace game
