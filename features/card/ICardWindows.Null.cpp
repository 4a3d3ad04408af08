/*
 * Supplies the null object that ICardWindows::Null() returns, so card code can call every window
 * method without first testing whether a window exists.
 */
#include "features/card/ICardWindows.h"

#include "core/NullService.h"
#include "features/card/GuardCardData.h"
#include "ui/WindowManager.h"

namespace game {

namespace {

class NullCardWindows final : public NullService<ICardWindows> {
public:
    bool IsInUseUniversalCard() override { return false; }
    void PlayGroupRewardAnimat(const GuardCardRewardAnimatData& data) override {
        Missing("PlayGroupRewardAnimat");
        // The callback still runs, before this method returns, because a caller that continues
        // from it would otherwise wait for an animation that never plays.
        if (data.AnimatFinishCallback) data.AnimatFinishCallback();
    }
    void ShowUpgrade(std::shared_ptr<RewardData>, std::vector<int>) override { Missing("ShowUpgrade"); }
    void CloseTradeFriendList() override {
        if (UIManager* ui = UIManager::Instance()) ui->CloseWin(WinID::UITradeFriendList);
    }
};

}  // namespace

ICardWindows& ICardWindows::Null() { return NullInstance<NullCardWindows>(); }

ISLAND_SERVICE(ICardWindows);

}  // namespace game
