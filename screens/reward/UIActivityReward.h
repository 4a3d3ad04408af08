#pragma once
// The activity reward window (id 12): the rewards of an event draw revealed page by page
// in boxes that open with a sound and mark rare rewards; the claim button shows the next
// page, and the press with nothing left closes the window, plays the collect effect and
// the special windows, and finishes the display record.
//
// Asset nodes: "Multi" (the page's boxes, its children in order), "Single" (the box of a
// lone reward), "Claim" (a button with a text), "ClaimTimes" (the page counter's text).
// A box holds a skeleton graphic, "Icon" and "Num" (its preview item) and, as its third
// child, the rare mark.

#include <memory>
#include <vector>

#include "engine/EngineFwd.h"
#include "engine/Routine.h"
#include "features/reward/RewardDisplayInfo.h"
#include "features/reward/RewardWinParams.h"
#include "ui/WindowBase.h"

namespace game {

class UIActivityReward : public UIWinOf<std::shared_ptr<ActivityRewardWinParams>> {
public:
    static constexpr float OpenSeconds = 0.3f;
    static constexpr float BoxGapSeconds = 0.15f;

    using Param = ActivityRewardWinParams;
    using ParamPtr = ActivityRewardWinParamsPtr;

    static engine::Routine Show(ParamPtr openParam, CloseCallback onClose = {});

    void OnAwake() override;
    void OnOpen(const std::shared_ptr<ActivityRewardWinParams>& p) override;
    // A close before the last claim (the back key, a bottom window) still finishes the
    // record, so its totals and waiting values are applied.
    void OnClose() override;

    void ShowReward();

    int PageSize() const { return static_cast<int>(_multiRewards.size()); }
    int CurrentPage() const { return _curPage; }
    int TotalPages() const { return _totalPages; }
    const std::vector<engine::GameObject*>& PageBoxes() const { return _multiRewards; }
    engine::GameObject* SingleBox() const { return _singleReward; }
    engine::GameObject* ClaimButton() const { return _claim; }
    engine::GameObject* ClaimTimes() const { return _claimTimes; }
    engine::ui::Text* ClaimText() const { return _txtClaim; }
    engine::ui::Text* ClaimTimesText() const { return _txtClaimTimes; }
    const RewardData& ShowedReward() const { return *_showedReward; }

private:
    engine::Routine PrepareBox(engine::GameObject* box, RewardDetailPtr reward);
    engine::Routine OpenReward(engine::GameObject* box, bool isRare);
    engine::Routine ShowMultiRewards();
    engine::Routine Show1Reward();
    engine::Routine ShowCollectEffectAndClose();
    void HideBoxes();

    std::vector<engine::GameObject*> _multiRewards;
    engine::GameObject* _singleReward = nullptr;
    engine::GameObject* _claim = nullptr;
    engine::ui::Text* _txtClaim = nullptr;
    engine::GameObject* _claimTimes = nullptr;
    engine::ui::Text* _txtClaimTimes = nullptr;
    ParamPtr _rewardParam;
    std::shared_ptr<RewardData> _showedReward = std::make_shared<RewardData>();
    bool _isFirstShow = false;
    bool _closingAfterClaims = false;
    int _totalPages = 0;
    int _curPage = 0;
};

}  // namespace game
