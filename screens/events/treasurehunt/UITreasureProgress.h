#pragma once
// The treasure hunt's score bar inside the main view (child "UI_TreasureProgress"): the
// fill within the current stage, its chest and a preview of the chest's rewards. When
// the score reaches the stage's threshold it claims the stage, lets the chest window
// play, animates the move to the next stage and raises "LunaTreasureHuntBetChange".
//
// Read first: SetProgress, CheckStageReward, PlayStageChange.

#include <any>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/GameComponent.h"
#include "engine/Component.h"
#include "engine/EngineFwd.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace game {
struct PropertyItem;
class RewardPreviewItem;
class TapShowItem;
class UIFillSlicedImage;
}  // namespace game

namespace game::treasurehunt {

class LunaStageRewardItemData;

class UITreasureProgress : public GameComponent {
public:
    static constexpr const char* ANI_ACTIVE = "Active";
    static constexpr const char* ANI_LOOP = "Loop";
    static constexpr float AniSeconds = 0.8f;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void Init(bool needAni);
    void SetClickHandle(std::function<void()> action) { _clickHandle = std::move(action); }
    engine::Routine SetProgress(bool isNeedAni);
    void CheckStageReward();
    void ShowRewardPreview();
    // The bar animator's named events: "resetProgress" empties the fill, any other ends
    // the stage-change animation.
    void OnAnimationEvent(const std::string& name);
    void OnAnimEvent(const engine::anim::AnimationEvent& e);

    bool IsPlayAni = false;

    // ---- what tests read ----
    LunaStageRewardItemData* CurrentStageData() const;
    float Fill() const;
    std::string ProgressText() const;
    bool IsGlowShown() const;
    engine::Transform* ProgressBegin() const { return _progressBegin.get(); }

private:
    void SetFill(float value);
    engine::Routine PlayStageChange();
    void OnScoreChange(const std::int64_t&);
    void OnBundleLoaded(const PropertyItem& prop);
    void RefreshChest();

    engine::Ref<engine::anim::Animator> _animator;
    engine::Ref<UIFillSlicedImage> _progress;
    engine::Ref<engine::GameObject> _rewardBoxGo;
    engine::Ref<engine::ui::Image> _rewardBox;
    engine::Ref<engine::anim::Animator> _boxAnim;
    engine::Ref<engine::GameObject> _effectGo;
    engine::Ref<TapShowItem> _tapItem;
    engine::Ref<engine::GameObject> _rewardTemplate;
    engine::Ref<engine::Transform> _rewardContainerTrans;
    engine::Ref<engine::ui::GridLayoutGroup> _gridLayout;
    std::vector<RewardPreviewItem*> _rewardItemList;
    engine::Ref<engine::ui::Text> _progressText;
    engine::Ref<engine::Transform> _progressBegin;
    std::function<void()> _clickHandle;
    float _fill = 0;
};

}  // namespace game::treasurehunt
