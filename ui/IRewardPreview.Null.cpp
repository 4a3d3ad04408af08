/*
 * Answers reward preview calls while no real service does: each method logs its name as missing
 * and returns null, false or a routine that does nothing. The free functions at the end are for
 * callers whose reward or image may be null; they deal with the null themselves and pass the rest
 * on to the service in force. HideAll serves both halves, so a missing reward and a missing
 * service look the same on screen.
 */
#include "ui/IRewardPreview.h"

#include "core/ProcessState.h"
#include "core/Services.h"
#include "engine/GameObject.h"

namespace game {

namespace {

engine::Routine Done() { co_return; }

// Null entries are skipped, and the list keeps its size and its hidden objects.
void HideAll(const std::vector<engine::GameObject*>& items) {
    for (engine::GameObject* item : items)
        if (item) item->SetActive(false);
}

class NullRewardPreview final : public IRewardPreview {
public:
    void ShowForRewardPreviewItem(const RewardData&, const std::vector<engine::GameObject*>&) override {
        Services::LogMissing(ServiceName, "ShowForRewardPreviewItem");
    }
    std::shared_ptr<const RewardData> CreatePropertyReward(const std::string&, int, int) override {
        Services::LogMissing(ServiceName, "CreatePropertyReward");
        return nullptr;
    }
    bool ContainsReward(const RewardData&, const std::string&) override {
        Services::LogMissing(ServiceName, "ContainsReward");
        return false;
    }
    // Hides every item, so the template's own picture does not show either.
    void AutoLoadPreviewItem(const RewardData&, engine::GameObject&, engine::Transform&,
                             std::vector<engine::GameObject*>& items) override {
        Services::LogMissing(ServiceName, "AutoLoadPreviewItem");
        HideAll(items);
    }
    void SetPreviewItem(engine::GameObject&, const RewardDetailData&) override {
        Services::LogMissing(ServiceName, "SetPreviewItem");
    }
    engine::Routine SetRewardIcon(engine::ui::Image&, std::shared_ptr<const RewardDetailData>) override {
        Services::LogMissing(ServiceName, "SetRewardIcon");
        return Done();
    }
};

}  // namespace

IRewardPreview& IRewardPreview::Null() {
    static NullRewardPreview null;
    // The static flag makes the registration run on the first call only. The reset assigns a fresh
    // object, so the class must stay assignable if it gains fields.
    [[maybe_unused]] static const bool joined = ProcessState::Join("IRewardPreview::Null", [] { null = {}; });
    return null;
}
ISLAND_SERVICE(IRewardPreview);

namespace RewardPreview {

void ShowByAutoLoadPreviewItem(const RewardData* reward, engine::GameObject& itemTemplate, engine::Transform& parent,
                               std::vector<engine::GameObject*>& items) {
    if (reward) return Services::Get<IRewardPreview>().AutoLoadPreviewItem(*reward, itemTemplate, parent, items);
    // No service is asked here, so nothing is logged as missing.
    HideAll(items);
}

engine::Routine SetIcon(engine::ui::Image* image, std::shared_ptr<const RewardDetailData> detail) {
    if (!image) return Done();
    return Services::Get<IRewardPreview>().SetRewardIcon(*image, std::move(detail));
}

}  // namespace RewardPreview

}  // namespace game
