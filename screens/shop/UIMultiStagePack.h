#pragma once
// The multi-stage pack's window (WinID::UIMultiStagePack): three stage cards, the stage on
// sale first, a fourth card that slides in after a stage change, the activity's
// countdown and a close button. A card buys its stage with money through the purchase
// flow, or with coins or for free through a trade; a stage completed plays the finish,
// unlock and row-move sequence. An input mask covers the window while a purchase runs.
// Opened without a parameter; closes with whether a purchase or trade succeeded (bool).
//
// Asset: "Close", "CountDown", "Title" (a localised text), "Mask", "Content" (the row's
// animator with an event relay) holding "Item0" to "Item2" and "NextItem", each a
// MultiStagePackItem: "Bg", "Decorate", "Lock", "Remain", "Rewards" (first child: the
// template), "Bottom" (the buy area: "BuyBtn" with "Price", "ChannelSelect"), "Finish".

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/GameComponent.h"
#include "core/ReportDataBase.h"
#include "engine/EngineFwd.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "features/shop/MultiStagePackMgr.h"
#include "screens/shop/StagedPackCard.h"
#include "ui/WindowBase.h"

namespace game {

class Language;
class UIProductPrice;

class MultiStagePackItem : public StagedPackCard<MultiStagePackData::StagePackData> {
public:
    static constexpr const char* Ani_Unlock = "MultiStagePackltem_Lock_Anim";
    static constexpr float ShowTime = 3.0f;
    static constexpr const char* LogTag = "MultiStagePackItem";

    // Set in the asset.
    std::shared_ptr<engine::assets::Sprite> _exchangeSprite, _originalSprite;
    float fadeDuration = 0.3f;
    float scaleDuration = 0.3f;

    MultiStagePackItem();

    void SetDataAndUI(const MultiStagePackData::StagePackData& stage);
    void FreshNum();
    void ShowLocalPayChannelGroup();
    void ProcessBuyClick();
    void FinishStage();
    void FadeBg();
    void ChangeBg();
    void PlayUnlockAnim();
    void resetIcon();
    void resetBg();
    void resetBgImage();

    // ---- what the tests read ----
    engine::Transform* BottomContent() const { return _buttomContentTrans; }
    engine::Transform* FinishIcon() const { return _finishIconTrans; }

private:
    void BindParts(engine::Transform& root) override;
    void OnBuyClick() override { ProcessBuyClick(); }
    void OnLocalPaymentChannelChange() override;
    MultiStagePackData& Data() const;
    bool IsCurrent() const;
    void Report(ReportAction action, ReportOperationType operation, int partner) const;

    engine::Ref<engine::ui::Image> _bgImg, _decorateImg;
    engine::Ref<UIProductPrice> _priceTxt;
    engine::Transform* _buttomContentTrans = nullptr;
    engine::Transform* _finishIconTrans = nullptr;
};

class UIMultiStagePack : public UIWinOf<void, bool> {
public:
    static constexpr const char* Ani_Open = "MultiStagePack_Open";
    static constexpr const char* Ani_Close = "MultiStagePack_Close";
    static constexpr const char* Ani_Move = "MultiStagePack_Anim";
    static constexpr const char* Ani_Empty = "Empty";
    static constexpr const char* SkinKey = "multiStagePack";

    // Set in the asset.
    float scaleDuration = 0.3f;
    float unlockDuration = 0.5f;
    float fadeDuration = 0.3f;

    void OnAwake() override;
    void OnWinEnable() override;
    void OnOpen(const std::any& openParams) override;
    void HandlerForBackButton() override;
    bool OnMessage(std::string_view method, std::string_view argument) override;

    void ChangeInputState(const bool& value);
    void OnMultiStagePackBuyTimeChange(const bool& upStage);
    void OnMoveAniCallback(const std::string& name);
    void PauseAnim();
    void CloseWin();

    // ---- what the tests read ----
    const std::vector<MultiStagePackItem*>& Items() const { return _itemList; }
    MultiStagePackItem* NextItem() const { return _nextItem; }
    int CurrentStageIndex() const { return currentStageIndex; }
    bool MaskShown() const;
    bool IsPlayingAnim() const { return _isPlayingAnim; }
    bool HasTradeOrPay() const { return _hasTradeOrPay; }
    engine::ui::Text* CountDownText() const { return _countDownTimeText.get(); }

private:
    void InitContents();
    void SetTitle();
    void PlayAnim(engine::anim::Animator* animator, const char* state);
    void ReportExposure(const MultiStagePackData::StagePackData& stage) const;
    void ResetItem();
    engine::Routine CountDown();
    engine::Routine PlayUpStage();
    engine::Routine CloseRoutine();
    void ShowCards(int first);

    engine::Ref<engine::ui::Button> _closeBtn;
    engine::Ref<engine::ui::Text> _countDownTimeText;
    std::vector<MultiStagePackItem*> _itemList;
    MultiStagePackItem* _nextItem = nullptr;
    engine::Ref<engine::anim::Animator> _animUI, _animContent;
    engine::Ref<Language> _titleText;
    engine::GameObject* _maskGo = nullptr;
    std::shared_ptr<MultiStagePackData> _data;
    bool _isPlayingAnim = false;
    bool _hasTradeOrPay = false;
    int currentStageIndex = 0;
    bool _closing = false;
    engine::RoutineHandle _countDown;
};

}  // namespace game
