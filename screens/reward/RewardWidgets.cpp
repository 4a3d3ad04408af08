/*
 * Adapters between the reward services and the concrete reward screens: each override forwards its
 * call to RewardData, RewardPreviewItem, PropertyUtils or RewardCollectEffect. Callers pass plain
 * game objects, which are turned into preview items on the way in and back into objects on the way
 * out. ProvideRewardWidgets registers one long-lived instance of each adapter.
 */
#include "screens/reward/RewardWidgets.h"

#include "core/ProcessState.h"
#include "core/Services.h"
#include "engine/GameObject.h"
#include "features/reward/IRewardCollectEffect.h"
#include "features/reward/PropertyUtils.h"
#include "features/reward/RewardData.h"
#include "screens/reward/RewardCollectEffect.h"
#include "screens/reward/RewardPreviewItem.h"
#include "ui/IRewardPreview.h"

namespace game {

namespace {

// A null object stays a null entry, so position i in the result still belongs to position i in the
// input.
std::vector<RewardPreviewItem*> ItemsOf(const std::vector<engine::GameObject*>& objects) {
    std::vector<RewardPreviewItem*> items;
    items.reserve(objects.size());
    for (engine::GameObject* object : objects) items.push_back(object ? &RewardPreviewItem::Of(*object) : nullptr);
    return items;
}

class Preview final : public IRewardPreview {
public:
    void ShowForRewardPreviewItem(const RewardData& reward, const std::vector<engine::GameObject*>& items) override {
        reward.ShowForRewardPreviewItem(ItemsOf(items));
    }
    std::shared_ptr<const RewardData> CreatePropertyReward(const std::string& propertyKey, int value,
                                                           int specificParam) override {
        return std::make_shared<const RewardData>(propertyKey, value, specificParam);
    }
    bool ContainsReward(const RewardData& reward, const std::string& propertyKey) override {
        return reward.IsContainReward(propertyKey);
    }
    void AutoLoadPreviewItem(const RewardData& reward, engine::GameObject& itemTemplate, engine::Transform& parent,
                             std::vector<engine::GameObject*>& items) override {
        std::vector<RewardPreviewItem*> previews = ItemsOf(items);
        reward.ShowByAutoLoadPreviewItem(itemTemplate, parent, previews);
        // The call may append previews but the caller's list holds objects, so only the new tail
        // is copied back: with 2 items going in and 5 previews coming out, entries 2 to 4 are
        // added.
        for (std::size_t i = items.size(); i < previews.size(); ++i) items.push_back(&previews[i]->gameObject());
    }
    void SetPreviewItem(engine::GameObject& item, const RewardDetailData& detail) override {
        RewardPreviewItem::Of(item).SetItem(detail.Clone());
    }
    engine::Routine SetRewardIcon(engine::ui::Image& image, std::shared_ptr<const RewardDetailData> detail) override {
        return PropertyUtils::SetRewardIcon(&image, std::move(detail));
    }
};

class CollectEffect final : public IRewardCollectEffect {
public:
    engine::Routine ShowRewardEffect(std::shared_ptr<const RewardData> reward, bool needWait) override {
        return RewardCollectEffect::ShowRewardEffect(std::move(reward), needWait);
    }
};

}  // namespace

void ProvideRewardWidgets(Owner owner) {
    // Static because Services is handed references that are used after this function returns.
    static Preview preview;
    static CollectEffect effect;
    // As a static initialiser this joins once, however often the function is called; the callback
    // puts both adapters back to their initial state.
    [[maybe_unused]] static const bool joined =
        ProcessState::Join("RewardWidgets ProvideRewardWidgets", [] { preview = {}; effect = {}; });
    Services::Provide<IRewardPreview>(preview, owner);
    Services::Provide<IRewardCollectEffect>(effect, owner);
}

}  // namespace game
