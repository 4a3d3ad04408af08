/*
 * Calls the installed reward hooks, or does the fallback work when a hook or its argument is
 * missing.
 */
#include "ui/RewardHooks.h"

#include "engine/GameObject.h"

namespace game {

namespace {
// An empty coroutine, so callers get a routine they can wait for in either case.
engine::Routine Done() { co_return; }
}  // namespace

void RewardHooks::ShowByAutoLoadPreviewItem(const RewardData* reward, engine::GameObject& itemTemplate,
                                            engine::Transform& parent, std::vector<engine::GameObject*>& items) {
    if (reward && AutoLoadPreviewItem) {
        AutoLoadPreviewItem(*reward, itemTemplate, parent, items);
        return;
    }
    // The list may hold null entries, which are skipped.
    for (engine::GameObject* item : items)
        if (item) item->SetActive(false);
}

engine::Routine RewardHooks::SetIcon(engine::ui::Image* image, std::shared_ptr<const RewardDetailData> detail) {
    if (!image || !SetRewardIcon) return Done();
    return SetRewardIcon(*image, std::move(detail));
}

}  // namespace game
