#pragma once
// The board's stage bar: the draws against the current group of three stage rewards, a
// box per stage (claimable once the draw count reaches it), the big prize (the last
// stage's rewards) on a button and once a day by itself. A completed group, when another
// follows, empties its boxes and fills with the next.

#include <any>
#include <string>

#include "engine/Routine.h"
#include "screens/reward/UIBigRewardProgress.h"
#include "ui/UIRewardBoxBase.h"

namespace game {
struct BackInfo;
}

namespace game::lottery {

class UIHammyLotteryRewardBox : public UIRewardBoxBase {
public:
    void Awake() override;
    bool CanReward() const override;
    void OnInitBox() override;
    void OnClickBox() override;
    void OnBoxItemEnable() override;
    void OnWinChange(const BackInfo&);
    void RequstCompleteCallback(bool isSuc);

private:
    engine::Routine Claim(int stageId);
};

class UIHammyLotteryProgress : public UIBigRewardProgressBase {
public:
    static constexpr const char* DayMark = "HammyLotteryPanel";
    static constexpr const char* ClaimSound = "HammyLotteryProgress.mp3";

    void InitUI(bool showBool) override;
    void OnBigRewardBtnClick() override;
    void OnUpdateProgress();
    void OnClaimDone(const bool& groupDone);
    std::string StageText() const;

protected:
    void OnAwake() override;
    void OnItemEnable() override;

private:
    engine::Routine ShowBigRewardOnceADay();
};

}  // namespace game::lottery
