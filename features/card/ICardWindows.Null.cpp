#include "features/card/ICardWindows.h"

#include "core/Services.h"
#include "features/card/GuardCardData.h"
#include "ui/WindowManager.h"

namespace game {

namespace {

class NullCardWindows final : public ICardWindows {
public:
    bool IsInUseUniversalCard() override { return false; }
    void PlayGroupRewardAnimat(const GuardCardRewardAnimatData& data) override {
        Services::LogMissing(ServiceName, "PlayGroupRewardAnimat");
        if (data.AnimatFinishCallback) data.AnimatFinishCallback();
    }
    void ShowUpgrade(std::shared_ptr<RewardData>, std::vector<int>) override {
        Services::LogMissing(ServiceName, "ShowUpgrade");
    }
    void CloseTradeFriendList() override {
        if (UIManager* ui = UIManager::Instance()) ui->CloseWin(WinID::UITradeFriendList);
    }
};

}  // namespace

ICardWindows& ICardWindows::Null() {
    static NullCardWindows instance;
    return instance;
}

ISLAND_SERVICE(ICardWindows);

}  // namespace game
