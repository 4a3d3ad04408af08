#include "ui/RewardHooks.h"

namespace game {

namespace {
engine::Routine Done() { co_return; }
}  // namespace

engine::Routine RewardHooks::SetIcon(engine::ui::Image* image, std::shared_ptr<const RewardDetailData> detail) {
    if (!image || !SetRewardIcon) return Done();
    return SetRewardIcon(*image, std::move(detail));
}

}  // namespace game
