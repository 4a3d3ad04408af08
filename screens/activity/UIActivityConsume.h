#pragma once
// The spend-and-draw windows (assets under "DynamicModules/Happy/", built by
// ConsumePrefabs): the main window (83) with its draw buttons, prices, rare strip and
// draw presentations, and the threshold window (84) with one row per cumulation reward.
//
// Read first: UIActivityConsume::OnOpen, PlayPresentation; UIActivityConsumeCumulation.

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/EngineFwd.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "features/reward/RewardDisplayInfo.h"
#include "ui/WindowBase.h"

namespace game {
class RewardPreviewItem;
}

namespace game::activity {

// The strip of rare prizes sliding left under the main window's title.
class UIConsumeRewardMover : public engine::Component {
public:
    static constexpr float itemWidth = 112;
    static constexpr float speed = 50;

    void Collect();
    // Stops and lines the items up at 0, 112, 224, 336.
    void Clean();
    // Gives every item the next rare prize and starts moving.
    void Init();
    void Update() override;
    const std::vector<engine::Ref<RewardPreviewItem>>& Items() const { return _itemList; }
    bool IsMoving() const { return _inited; }

private:
    void GiveNextPrize(RewardPreviewItem& item);
    int _initedNum = 0;
    bool _inited = false;
    std::vector<engine::Ref<RewardPreviewItem>> _itemList;
};

// The draw buttons' press effect.
class UIConsumeBtnAnim : public engine::Component {
public:
    static constexpr float PressedScale = 0.95f;
    static constexpr float Seconds = 0.2f;
    void OnEnable() override;
    void OnPointerDown();
    void OnPointerUp();
};

// The star count and the shields.
class UIActivityConsumeResource : public engine::Component {
public:
    engine::Ref<engine::ui::Text> _txtStar;
    std::vector<engine::Ref<engine::GameObject>> _goShields;
    void OnEnable() override;
    void RemapReferences(const engine::CloneMap& map) override;
};

class UIActivityConsume : public UIWin {
public:
    static constexpr const char* AssetPath = "DynamicModules/Happy/UI_Consume";
    static constexpr const char* SingleSound = "ActivityConsume1.mp3";
    static constexpr const char* TenSound = "ActivityConsume10.mp3";

    engine::Ref<engine::GameObject> _loading;
    engine::Ref<engine::ui::Button> _btnClose, _btnRule, _btnRewards, _btnRequest1, _btnRequest10;
    engine::Ref<engine::GameObject> _rewardNotice;
    engine::Ref<engine::anim::SkeletonGraphic> _balls, _singleEffect, _tenEffect;
    engine::Ref<engine::ui::Text> _txtBtn1, _txtBtn10;
    engine::Ref<UIConsumeRewardMover> _mover;

    void OnAwake() override;
    void OnStart() override;
    void OnWinEnable() override;
    void OnOpen(const std::any& openParams) override;

    void OnBtnRequest1Click();
    void OnBtnRequest10Click();
    void OnRequest(RewardDisplayInfoPtr rewardInfo, std::vector<bool> rareList);
    void ShowRules();
    void UpdateNotice();
    bool IsPresenting() const { return _presenting; }

private:
    engine::Routine WaitForDetail();
    engine::Routine PlayBalls();
    engine::Routine PlayPresentation(RewardDisplayInfoPtr rewardInfo, std::vector<bool> rareList);
    engine::Routine PlayDraw(RewardDisplayInfoPtr rewardInfo);
    bool _presenting = false;
};

// One threshold row.
class UIConsumeCumulationItem : public engine::Component {
public:
    std::vector<engine::Ref<RewardPreviewItem>> _rewardItems;
    std::vector<engine::Ref<engine::GameObject>> _goLines;
    engine::Ref<engine::GameObject> _btn;
    engine::Ref<engine::GameObject> _doneMark;
    engine::Ref<engine::ui::Text> _title;

    void Init(int index);
    void Refresh();
    void OnClaim();
    int Index() const { return _index; }
    void RemapReferences(const engine::CloneMap& map) override;

private:
    engine::Routine Claim();
    engine::Ref<engine::ui::Button> _btnClaim;
    int _index = -1;
};

class UIActivityConsumeCumulation : public UIWin {
public:
    static constexpr const char* AssetPath = "DynamicModules/Happy/UI_ConsumeCumulation";

    engine::Ref<engine::ui::Button> _btnClose;
    engine::Ref<engine::ui::Text> _txtCumulationTimes;
    engine::Ref<engine::GameObject> _itemPrefab;
    engine::Ref<engine::ui::ScrollRect> _scrollRect;
    engine::Ref<engine::ui::RectTransform> _itemContainer;

    void OnAwake() override;
    void OnOpen(const std::any& openParams) override;
    void OnWinEnable() override;
    const std::vector<engine::Ref<UIConsumeCumulationItem>>& Rows() const { return _itemList; }

private:
    engine::Routine PlaceList();
    // The counts and the rows' marks as the manager holds them now (after a claim or a
    // read-back).
    void Refresh();
    std::vector<engine::Ref<UIConsumeCumulationItem>> _itemList;
};

}  // namespace game::activity
