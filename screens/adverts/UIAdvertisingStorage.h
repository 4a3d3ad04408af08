#pragma once
// The stored-offer window (114): one item per scene with an offer to claim now (stored
// offers, and the open no-energy offer), the reward each gives and a countdown to the
// next day boundary, at which the window closes. An item's tap plays an advert for its
// scene; once paid, the item shows the scene's next stored offer or hides, and the window
// closes after the last one has gone.

#include <any>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/GameComponent.h"
#include "engine/EngineFwd.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "features/reward/RewardDetailData.h"
#include "ui/WindowBase.h"

namespace game {

class RewardPreviewItem;
class SceneSubsidyData;
class SkeletonGraphic;
class TweenableGrid;

class AdvertisingStorageItem : public GameComponent {
public:
    static constexpr const char* HideTrigger = "Hide";
    static constexpr const char* RefreshTrigger = "Refresh";
    static constexpr const char* ShineAnimation = "saoguang_effect";
    static constexpr const char* SpinePath = "Content/Spine";

    void SetItem(std::shared_ptr<SceneSubsidyData> data);
    // "tili": the scene's configured reward; any other scene: its oldest stored offer's.
    RewardDetailPtr DisplayRewardData() const;
    void OnClick();
    void OnGetRewardResult(const std::string& type);
    // The ends of the item's "Hide" and "Refresh" animations.
    void OnAnimatorHideDone();
    void OnAnimatorRefreshDone();

    const std::shared_ptr<SceneSubsidyData>& Data() const { return _data; }
    bool IsAnimationing() const { return _isAnimationing; }
    RewardPreviewItem* RewardItem() const { return _rewardItem.get(); }

    void Awake() override;
    void OnEnable() override;
    bool OnMessage(std::string_view method, std::string_view argument) override;

private:
    void InitUI();
    engine::Routine PlayRefresh();

    engine::Ref<engine::Transform> _transform;
    engine::Ref<engine::anim::Animator> _animator;
    engine::Ref<SkeletonGraphic> _spine;
    engine::Ref<RewardPreviewItem> _rewardItem;
    std::shared_ptr<SceneSubsidyData> _data;
    bool _isAnimationing = false;
};

class UIAdvertisingStorage : public UIWin {
public:
    static constexpr const char* AssetPath = "Advertising/UIAdvertisingStorage";
    static constexpr const char* CountDownKey = "SceneSubsidy.Storage.CountDown";

    // Opens window 114 and waits for the opening.
    static engine::Routine Show(CloseCallback onClose);

    void OnAwake() override;
    void OnWinEnable() override;
    void OnOpen(const std::any& openParams) override;

    void OnNewDay();
    void SetItem(engine::Transform& itemTrans, int index);

    // Tests read these.
    const std::vector<std::shared_ptr<SceneSubsidyData>>& DataList() const { return _dataList; }
    engine::ui::Text* CountDownText() const { return _countDownText.get(); }
    TweenableGrid* Grid() const { return _grid.get(); }

private:
    void InitUI();
    void OnCloseClick() { CloseWithoutParam(); }
    engine::Routine CountDown();

    engine::Ref<engine::ui::Text> _countDownText;
    engine::Ref<TweenableGrid> _grid;
    std::vector<std::shared_ptr<SceneSubsidyData>> _dataList;
};

}  // namespace game
