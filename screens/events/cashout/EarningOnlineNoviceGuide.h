#pragma once
// The cash-out window's novice guide (56): claims the event's guide reward and shows it,
// then walks the player through the window's areas to the lottery tab and its play
// button. The manager starts it once the window has its data; the window's targets are
// registered while it is unfinished. It ends when the novice tutorial runs, the event
// goes offline or the window is no longer showing.

#include <memory>
#include <string>
#include <vector>

#include "engine/Routine.h"
#include "features/guide/GuideBase.h"

namespace pb {
class CommonRewardData;
}

namespace game::cashout {

class EarningOnlineNoviceGuide : public ForceGuideBase {
public:
    static constexpr const char* RewardMiddleAsset = "Guide/NoviceFinish";

    EarningOnlineNoviceGuide() : ForceGuideBase(GuideID::EarningOnlineNovice) {}

    engine::Routine MainGuide() override;
    void OnGuideExit() override;
    bool IsPause() override;

    engine::Routine RequestAndShowGuideReward();
    engine::Routine ShowMaskAndDialog(GuideTargetID targetID, int languagekeyIndex, float offsetY);
    static std::shared_ptr<DialogConfigItem> CreateDialogConfigItem(int key, float offsetY);

    static void Register();

private:
    void OnDisplayReward3DClickClaimBtn();

    std::shared_ptr<pb::CommonRewardData> _rewardData;
    bool _requestSuc = false;
};

}  // namespace game::cashout
