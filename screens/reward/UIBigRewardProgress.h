#pragma once
// A timed event's progress bar with reward boxes at its stages and a big reward at its
// end (events derive their bars from UIBigRewardProgressBase), and the bubble that lists
// the big reward's items (UIBigRewardPreview).

#include <memory>
#include <string>
#include <vector>

#include "core/GameComponent.h"
#include "engine/Component.h"
#include "engine/EngineFwd.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "features/reward/RewardDetailData.h"
#include "screens/reward/RewardTargetProgressSlider.h"
#include "ui/StageRewardBubble.h"

namespace game {

class RewardPreviewItem;
class TapShowItem;

// A stage as a milestone of the bar: its value is the amount the stage needs.
class StageRewardTarget : public RewardTargetData {
public:
    explicit StageRewardTarget(const StageRewardItemData& stage) : RewardTargetData(stage.NeedNum), Stage(stage) {}
    StageRewardItemData Stage;
};

class UIBigRewardPreview : public engine::Component {
public:
    // Set on the asset.
    engine::Ref<engine::ui::Text> _currentProgressText;
    engine::Ref<engine::Transform> _previewTrans;
    engine::Ref<engine::GameObject> _previewItemPrefab;
    engine::Ref<TapShowItem> _tapShowItem;

    void Show(const std::vector<RewardDetailPtr>* rewards, const std::string& subTitle);
    // Item i shows reward i, items made from the template as needed; the rest hidden.
    void InitUI(const std::vector<RewardDetailPtr>* rewards);
    void UpdateSubTitle(const std::string& subTitle);
    void Hide();
    void HideImmediately();
    const std::vector<RewardPreviewItem*>& PreviewItems() const { return _previewItemList; }

    void Start() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    engine::Routine RebuildLayoutNextFrame();

    std::vector<RewardPreviewItem*> _previewItemList;  // grows, never shrinks
};

class UIBigRewardProgressBase : public GameComponent {
public:
    static constexpr const char* AniNormal = "ProgressNormal";
    static constexpr const char* AniActive = "ProgressActive2";

    // Set on the asset.
    engine::Ref<engine::ui::Button> _bigRewardBtn;
    engine::Ref<UIBigRewardPreview> _bigRewardPreview;
    engine::Ref<engine::ui::Text> _curProgressText;
    engine::Ref<RewardTargetProgressSlider> _targetSlider;
    engine::Ref<engine::anim::Animator> _ani;
    // Filled by the derived bar.
    std::vector<StageRewardItemData> _rewardTargetList;

    // Builds the boxes from the stage list (nothing without one), shown or hidden.
    virtual void InitUI(bool showBool);
    virtual void OnBigRewardBtnClick();
    virtual void OnEmptyBtnClick();
    // The reward box under a bar item takes its stage.
    void SetTargetItem(engine::Transform& item, int index);
    void SetProgressValue();
    // The claim animation: the boxes go, the bar flashes ("ProgressActive2", which calls
    // OnAniPlayComplete at its end), the boxes come back one by one.
    engine::Routine HideItems();
    void OnAniPlayComplete();
    engine::Routine ShowItems();

    void Awake() override;
    void RemapReferences(const engine::CloneMap& map) override;
    void OnEnable() override { OnItemEnable(); }
    void OnDisable() override;
    bool OnMessage(std::string_view method, std::string_view argument) override;

protected:
    virtual void OnAwake() {}
    virtual void OnItemEnable() {}
    virtual void OnItemDisable() {}

    std::vector<std::shared_ptr<StageRewardTarget>> _targets;
};

}  // namespace game
