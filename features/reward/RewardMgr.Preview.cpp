// The manager's answers to the shared widgets' preview calls: the objects they hold get
// their preview item component on first use.
#include "engine/GameObject.h"
#include "features/reward/PropertyUtils.h"
#include "features/reward/RewardData.h"
#include "features/reward/RewardMgr.h"
#include "features/reward/RewardPreviewItem.h"

namespace game {

namespace {

// Null objects stay in the result as null items, so both lists have the same length and index i
// means the same object in each.
std::vector<RewardPreviewItem*> ItemsOf(const std::vector<engine::GameObject*>& objects) {
    std::vector<RewardPreviewItem*> items;
    items.reserve(objects.size());
    for (engine::GameObject* object : objects) items.push_back(object ? &RewardPreviewItem::Of(*object) : nullptr);
    return items;
}

}  // namespace

void RewardMgr::Provided::ShowForRewardPreviewItem(const RewardData& reward,
                                                   const std::vector<engine::GameObject*>& items) {
    reward.ShowForRewardPreviewItem(ItemsOf(items));
}

std::shared_ptr<const RewardData> RewardMgr::Provided::CreatePropertyReward(const std::string& propertyKey, int value,
                                                                            int specificParam) {
    return std::make_shared<const RewardData>(propertyKey, value, specificParam);
}

bool RewardMgr::Provided::ContainsReward(const RewardData& reward, const std::string& propertyKey) {
    return reward.IsContainReward(propertyKey);
}

// Existing objects are offered for reuse, and the ones the reward adds are handed back through the
// caller's list, so the next call can use them again.
void RewardMgr::Provided::AutoLoadPreviewItem(const RewardData& reward, engine::GameObject& itemTemplate,
                                              engine::Transform& parent, std::vector<engine::GameObject*>& items) {
    std::vector<RewardPreviewItem*> previews = ItemsOf(items);
    reward.ShowByAutoLoadPreviewItem(itemTemplate, parent, previews);
    // Starts at the old size, because the first entries are already in the list: with 2 objects
    // and 5 previews, indexes 2, 3 and 4 are appended.
    for (std::size_t i = items.size(); i < previews.size(); ++i) items.push_back(&previews[i]->gameObject());
}

// The detail arrives as a plain reference without an owner, so the item gets a clone it can share.
// Cloning skips the construction hooks, so the replacement rules are not applied a second time.
void RewardMgr::Provided::SetPreviewItem(engine::GameObject& item, const RewardDetailData& detail) {
    RewardPreviewItem::Of(item).SetItem(detail.Clone());
}

engine::Routine RewardMgr::Provided::SetRewardIcon(engine::ui::Image& image,
                                                   std::shared_ptr<const RewardDetailData> detail) {
    return PropertyUtils::SetRewardIcon(&image, std::move(detail));
}

}  // namespace game
