#pragma once
// The big pack's window (WinID::UIBigPack): a row of stage slots (BigPackItem), bought-out
// stages with their picture, the current one with its reward, price, purchases left and
// buy button, later ones locked. Finishing a stage plays "playBack" on it and "playUnlock"
// on the next; finishing the last plays "Compose" and shows the completed state. A mask
// blocks input while a purchase runs. Opened and closed without a value.
//
// Asset: "Close", "CountDown", "Title" (a localised text), "Des", "Caidai", "Mask",
// "Compelete", "Content" holding the slots "Item0", "Item1", ... in stage order, each a
// BigPackItem: "Stage" (the bought-out picture), "Container" ("Unlock", "Lock", "Remain",
// "Rewards" (first child: the template), "ChannelSelect", "BuyBtn" with "Text").

#include <any>
#include <cstdint>
#include <string>
#include <vector>

#include "core/GameComponent.h"
#include "core/ReportDataBase.h"
#include "engine/EngineFwd.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "features/shop/BigPackMgr.h"
#include "screens/shop/StagedPackCard.h"
#include "ui/WindowBase.h"

namespace game {

class Language;

class BigPackItem : public StagedPackCard<BigPackData::StagePackData> {
public:
    static constexpr const char* Tag = "BigPackItem";
    static constexpr const char* PlayBackTrigger = "playBack";
    static constexpr const char* PlayUnlockTrigger = "playUnlock";

    BigPackItem();

    void SetDataAndUI(const BigPackData::StagePackData& data);
    bool CheckState();
    void FreshNum();
    void SetLock();
    void SetReward();
    void SetPrice();
    void ShowLocalPayChannelGroup();
    void PorcessBuyClick();
    void PlayBackImg();
    void PlayUnlockAnim();

    // ---- what the tests read ----
    engine::GameObject* StageImage() const { return _stageImgGo; }
    engine::ui::Text* BuyText() const { return _buyText.get(); }

private:
    void BindParts(engine::Transform& root) override;
    void OnBuyClick() override { PorcessBuyClick(); }
    void OnLocalPaymentChannelChange() override;
    void ReportClickBuy(pb::BuyType buyType) const;

    engine::GameObject* _stageImgGo = nullptr;
    engine::GameObject* _containerGo = nullptr;
    engine::Ref<engine::ui::Image> _unlockImg;
    engine::Ref<engine::ui::Text> _buyText;
};

class UIBigPack : public UIWin {
public:
    struct AnimParam {
        float playBackImgTime = 1;
        float playUnlockTime = 0.8f;
    };

    static constexpr const char* OpenTrigger = "Open";
    static constexpr const char* ComposeTrigger = "Compose";
    static constexpr const char* CloseTrigger = "Close";
    static constexpr const char* SkinKey = "bigPack";

    // Set in the asset.
    AnimParam _animParam;

    void OnAwake() override;
    void OnWinEnable() override;
    void OnOpen(const std::any& openParams) override;
    void HandlerForBackButton() override;
    bool OnMessage(std::string_view method, std::string_view argument) override;

    void InitContents();
    void SetTitle();
    void PlayAnim(const char* trigger);
    void PauseAnim();
    void SetCollect();
    void PlayAudio();
    void ReportExposure() const;
    void ChangeInputState(const bool& value);
    void PlayStagechangeAnim(const BigPackBuyTimeChangeParam& param);

    // ---- what the tests read ----
    const std::vector<BigPackItem*>& Items() const { return _itemList; }
    bool MaskShown() const;
    bool IsPlayingAnim() const { return _isPlayingAnim; }
    engine::GameObject* CompleteObject() const { return _compeleteGo; }
    engine::GameObject* ContentObject() const { return _contentGo; }

private:
    engine::Routine CountDown();
    engine::Routine PlayUpStage();
    engine::Routine CloseRoutine();

    engine::Ref<engine::ui::Button> _closeBtn;
    engine::Ref<engine::ui::Text> _countDownTimeText;
    std::vector<BigPackItem*> _itemList;
    engine::GameObject* _desGo = nullptr;
    engine::GameObject* _contentGo = nullptr;
    engine::GameObject* _compeleteGo = nullptr;
    engine::Ref<engine::anim::Animator> _anim;
    engine::GameObject* _caidaiGo = nullptr;
    engine::GameObject* _maskGo = nullptr;
    engine::Ref<Language> _titleText;
    BigPackData* _data = nullptr;
    bool _isPlayingAnim = false;
    bool _closing = false;
    engine::RoutineHandle _countDown;
};

}  // namespace game
