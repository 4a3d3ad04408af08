#pragma once
// The grow box's window (WinID::UIGrowBox): the progress bar with a marker per target,
// the reward the box gives now, a text on the progress, the countdown and the buy
// button; the first opening shows only the introduction over a mask. It shows the box
// as it was at opening. Opened and closed without a value; the manager hears the close.
//
// Asset, under "Container": "Bottom" ("Progress" with the target slider, its marker
// template holding "Check" and "Target" ("Value", "Icon"), and "Foreground/Effect";
// "Tips"), "Title", "Introduce", "Reward" ("Reward", "tip"/"Text"), "Buy" ("Text"),
// "Close", "CountDown" ("Text"); beside it "firstTimeMask" (a close button, "tip/Description").

#include <any>
#include <memory>
#include <vector>

#include "engine/EngineFwd.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/anim/Tween.h"
#include "features/shop/GrowBoxMgr.h"
#include "ui/WindowBase.h"

namespace game {

class RewardPreviewItem;
class RewardTargetProgressSlider;

class UIGrowBox : public UIWin {
public:
    // Set in the asset: the target icon of each box type, Energy then Star.
    std::vector<std::shared_ptr<engine::assets::Sprite>> _targetIconSprites;

    void OnAwake() override;
    void OnOpen(const std::any& openParams) override;
    void OnWinDestroy() override;

    void OnCreateTargetItem(engine::Transform& trans, int index);
    void SetTargetItem(engine::Transform& trans, int value);
    void SetContent(bool isFirstTime);
    void SetProgressText();
    void OnClickBuy();

    // ---- what the tests read ----
    const std::vector<engine::GameObject*>& TargetChecks() const { return _targetCheckGoList; }
    engine::GameObject* FirstTimeMask() const { return _firstTimeMaskGO; }
    engine::GameObject* CloseButton() const { return _closeButtonGO; }
    engine::GameObject* ProgressEffect() const { return _progressEffectGO; }
    engine::ui::Text* ProgressTips() const { return _progressTipsText.get(); }
    engine::ui::Text* RewardTips() const { return _rewardTipsText.get(); }
    engine::ui::Image* BuyButtonImage() const { return _buyButtonImage.get(); }
    RewardPreviewItem* RewardItem() const { return _rewardItem; }

private:
    engine::Routine CountDown();
    engine::Routine RebuildLayout();

    engine::GameObject* _progressGO = nullptr;
    engine::GameObject* _progressEffectGO = nullptr;
    engine::GameObject* _firstTimeMaskGO = nullptr;
    engine::GameObject* _rewardTipsGO = nullptr;
    engine::GameObject* _titleGO = nullptr;
    engine::GameObject* _closeButtonGO = nullptr;
    engine::Ref<engine::ui::Text> _rewardTipsText, _descriptionText, _countDownText, _progressTipsText;
    engine::Ref<engine::ui::Image> _buyButtonImage;
    engine::ui::RectTransform* _buyButtonRectTrans = nullptr;
    std::vector<engine::GameObject*> _targetCheckGoList;
    engine::Ref<RewardTargetProgressSlider> _targetSlider;
    RewardPreviewItem* _rewardItem = nullptr;
    std::shared_ptr<GrowBoxData> _data;
    engine::anim::Tween _glow;
};

}  // namespace game
