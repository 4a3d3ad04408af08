#include "features/guide/protect/BrokeProtectGuide.h"

#include <any>
#include <vector>

#include "features/guide/GuideRegistry.h"
#include "features/reward/RewardMgr.h"
#include "state/GameStateMgr.h"

namespace game {

namespace {

void SetMainVisible(bool visible) {
    if (GameStateMgr* states = GameStateMgr::Instance())
        states->UIMainVisible().SetValue(visible, GameStateChannel::Guide);
}

// A dialog id as a list, made outside the coroutine frames.
std::vector<int> Lines(int id) { return std::vector<int>(1, id); }

}  // namespace

engine::Routine BrokeProtectGuide::MainGuide() {
    SetMainVisible(false);
    co_await GuideBase::MainGuide();
    // A level the configuration has no line for shows none (the list skips it).
    co_await ShowDialogList(Lines(_param->Level + DialogBase));
    if (_param->Reward) RewardMgr::DisplayRewardOf(_param->Reward);
    SetMainVisible(true);
}

void BrokeProtectGuide::Register() {
    GuideRegistry::Register(GuideID::BrokeProtect, [](const std::vector<std::any>& args) -> std::shared_ptr<GuideBase> {
        if (args.empty()) return nullptr;
        const auto* param = std::any_cast<std::shared_ptr<slot::BrokeProtect::Param>>(&args[0]);
        if (!param || !*param) return nullptr;
        return GuideBase::Make<BrokeProtectGuide>(*param);
    });
}

}  // namespace game
