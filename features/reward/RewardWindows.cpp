// The reward windows' side of the manager, apart so that the manager's own file stays
// free of the window layer's headers.
#include <array>

#include "core/CoroutineProxy.h"
#include "core/Services.h"
#include "features/reward/ILuckyBoxes.h"
#include "features/reward/RewardMgr.h"
#include "features/reward/RewardWinParams.h"
#include "ui/AnyWinOpened.h"
#include "ui/WindowIds.h"
#include "ui/WindowManager.h"

namespace game {

namespace {

// The windows that count as a reward on show, in the order they are tested.
constexpr std::array<WinID, 10> kRewardWindows = {
    WinID::UIDisplayReward3D,     WinID::UIActivityReward,         WinID::UIGainPushReward,
    WinID::UIWheelEventRewardPresentation, WinID::UIGuardCardBoxAnimation, WinID::UIWishTreeEntireReward,
    WinID::UIRushIslandRewardPanel, WinID::UIGainPetTrailCard,     WinID::UINewPet,
    WinID::UIPassDisplayReward,
};

}  // namespace

LuckyBoxWinParams::LuckyBoxWinParams(RewardDetailPtr boxReward, std::function<void()> onDisplayDone,
                                     std::shared_ptr<engine::assets::AssetBundle> boxBundle)
    : BoxReward(std::move(boxReward)), OnDisplayDone(std::move(onDisplayDone)), BoxBundle(std::move(boxBundle)) {
    if (BoxBundle || !BoxReward) return;
    if (const auto box = Services::Get<ILuckyBoxes>().GetLuckyBoxConfig(BoxReward->SubKey())) BoxBundle = box->Bundle;
}

// Asked by several of the task queue's checks every frame.
bool RewardMgr::IsAnyRewardWindowOpen() const {
    static const AnyWinOpened opened{kRewardWindows};
    return opened();
}

void RewardMgr::OpenDisplayWindow(const RewardDisplayInfoPtr& displayParams) {
    UIManager* ui = UIManager::Instance();
    if (!ui) {
        // No window layer: the reward still reaches the player's totals.
        displayParams->ModifyPropertyDirectly();
        return;
    }
    CoroutineProxy::Start(ui->OpenWin(WindowIds::UIDisplayReward3D, {}, displayParams));
}

}  // namespace game
