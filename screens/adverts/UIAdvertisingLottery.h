#pragma once
// The advert lottery window (115) for the "lottery" offer: a panel of the prizes the
// server may draw; each watched advert's claim names the drawn prize, and a focus runs
// round the cells, speeds up, cruises for at least 3.5 s, slows down and stops on it
// before the prize shows. The window stays for further draws while the offer can still
// trigger; the focus starts each draw where the last one stopped.

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/EngineFwd.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "features/reward/RewardDetailData.h"
#include "ui/WindowBase.h"

namespace game {

class AdvertisingConfirmParam;
class AdvertisingLotteryReward;
class RewardData;
class RewardPreviewItem;

// One cell of the panel.
class LotteryItem : public engine::Component {
public:
    // Parts of the cell, set in the asset.
    engine::Ref<engine::GameObject> _normalItem, _forcusItem, _specialItem, _specialReward;
    engine::Ref<RewardPreviewItem> _rewardItem;

    void SetItem(RewardDetailPtr data, bool isSpecialReward);
    void SetFocus(bool isFocus);
    void SetSpecialReward(bool isSpecialReward);
    void HideItem();

    bool IsFocused() const;

    void Awake() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    engine::Ref<engine::GameObject> _gameObject;
};

class LotteryPanel : public engine::Component {
public:
    static constexpr const char* LogTag = "LotteryPanel";
    static constexpr const char* StepSound = "olTimeItem.mp3";
    static constexpr float FirstGap = 0.52f;
    static constexpr float SpeedUpFactor = 0.7f;
    static constexpr float CruiseGap = 0.04f;
    static constexpr float MinCruiseSeconds = 3.5f;
    // The cruise ends this many cells before the drawn one.
    static constexpr int SlowDownCells = 6;
    static constexpr float SlowDownFactor = 1.17f;
    static constexpr float MaxGap = 1.0f;
    static constexpr float StopGap = 0.3f;
    static constexpr float StopPause = 0.5f;

    using MoveDone = std::function<void(bool isSuccess)>;

    // The cell template, set in the asset.
    engine::Ref<engine::GameObject> _itemTemplate;

    void SetContent(std::shared_ptr<RewardData> reward, int specialItemIndex);
    engine::Routine SetItems(std::shared_ptr<RewardData> reward, int specialItemIndex);
    engine::Routine PlayFocusMove(int targetIndex, MoveDone onMoveDone);
    engine::Routine MoveFocus(float gap);

    const std::vector<engine::Ref<LotteryItem>>& Items() const { return _itemList; }
    int RealRewardCount() const { return _realRewardCount; }
    int CurrentIndex() const { return _currentIndex; }

    void Awake() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    LotteryItem* Cell(int index) const;

    engine::Ref<engine::Transform> _transform;
    std::vector<engine::Ref<LotteryItem>> _itemList;
    std::int32_t _realRewardCount = 0;
    std::int32_t _currentIndex = 0;
};

class UIAdvertisingLottery : public UIWinOf<std::shared_ptr<AdvertisingConfirmParam>> {
public:
    static constexpr const char* AssetPath = "Lottery/UIAdvertisingLottery";
    static constexpr float RebuildLayoutDelay = 0.1f;

    // The panel template, set in the asset.
    engine::Ref<engine::GameObject> _lotteryPanelTemplate;

    void OnAwake() override;
    void OnWinEnable() override;
    void OnOpen(const std::shared_ptr<AdvertisingConfirmParam>& p) override;
    void RemapReferences(const engine::CloneMap& map) override;

    void OnSelectHandle(bool isShowAdvertising);
    void OnGetReward(const AdvertisingLotteryReward& reward);
    void OnMoveDone(bool isSuccess);

    // Tests read these.
    LotteryPanel* Panel() const { return _lotteryPanel.get(); }
    const std::shared_ptr<AdvertisingConfirmParam>& Param() const { return _param; }

private:
    engine::Routine RebuildGroupLayout();
    void OnWatchClick() { OnSelectHandle(true); }
    void OnCloseClick() { OnSelectHandle(false); }

    engine::Ref<engine::ui::RectTransform> _buttonContentRectTrans;
    engine::Ref<LotteryPanel> _lotteryPanel;
    std::shared_ptr<AdvertisingConfirmParam> _param;
    std::shared_ptr<AdvertisingLotteryReward> _reward;
};

}  // namespace game
