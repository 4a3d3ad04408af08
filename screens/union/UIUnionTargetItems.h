#pragma once
// The items of the tree page: level items showing four levels each with their two
// rewards, and section pictures between the tree's sections. Each carries one or two
// progress images (UnionTargetProgress.h) whose keys the page rebuilds on every refresh.
//
// Read first: UIUnionTargetItem::SetImgFillAmount, UIUnionTargetListItemBase::FillHeight.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/EngineFwd.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "features/union/target/UnionTargetLevelData.h"
#include "features/union/target/UnionTargetProgress.h"

namespace game {

class RewardPreviewItem;
class UIFillSlicedImage;
class UIUnionTargetPanel;

class UIUnionTargetListItemBase : public engine::Component {
public:
    engine::Ref<engine::ui::Text> _txtScore;
    bool IsLocked = false;
    std::vector<ProgressImg> _listImg;

    float ProgressHeight() const;
    float ProgressHeight(std::int64_t score) const;
    // Fills the images from the bottom with `height`; returns what is left over.
    float FillHeight(float height, bool& isLastItemFull);
    // The largest score of the images at their fill; empty for 0.
    std::string CalculateScore() const;
    void SetImg(UIFillSlicedImage* img);
    void CleanImg() { _listImg.clear(); }
    virtual bool IsPicture() const { return false; }

    void RemapReferences(const engine::CloneMap& map) override;
};

class UIUnionTargetLevelItem : public engine::Component {
public:
    engine::Ref<engine::ui::Image> _imgScoreState, _imgIslandState;
    // Set on the asset.
    std::shared_ptr<engine::assets::Sprite> _spriteLock, _spriteClaimed;
    // The reward previews' animator states: they jump while claimable.
    static constexpr const char* RewardIdleState = "Reward_Idle";
    static constexpr const char* RewardNotJumpState = "Reward_NotJump";
    engine::Ref<engine::ui::Button> _btnScore, _btnIsland;
    engine::Ref<engine::ui::Text> _txtScore;
    std::vector<engine::Ref<RewardPreviewItem>> _rewardScore, _rewardIsland;
    engine::Ref<engine::ui::Text> _islandUnlockTip;
    engine::Ref<UIUnionTargetPanel> _panel;
    // The level shown; stage 0 while the slot is empty.
    UnionTargetLevelData Data;
    bool HasData = false;

    void Awake() override;
    void RemapReferences(const engine::CloneMap& map) override;

    void Init(const UnionTargetLevelData& data, UIUnionTargetPanel* panel);
    void Clear() { HasData = false; }
    void SetState();
    void OnScoreClick();
    void OnIslandClick();

private:
    UnionTargetLevelData& Level();
    void CheckCanClaim(bool island);
};

class UIUnionTargetItem : public UIUnionTargetListItemBase {
public:
    std::array<engine::Ref<UIFillSlicedImage>, 2> _imgs;
    std::array<float, 4> _keyAmount{0.1f, 0.2f, 0.6f, 0.7f};
    std::array<engine::Ref<UIUnionTargetLevelItem>, 4> _items;
    engine::Ref<engine::GameObject> _unlockTip;
    engine::Ref<engine::ui::Text> _unlockTipText;
    engine::Ref<engine::GameObject> _unlockTipEffect;

    void Awake() override;
    void RemapReferences(const engine::CloneMap& map) override;

    // Slot `index` (clamped) shows `data`; slot 0 also sets the unlock tip.
    void SetLevelData(const UnionTargetLevelData& data, int index, UIUnionTargetPanel* panel);
    // Empties the slots before a refresh fills them again.
    void ClearLevels();
    // The two images' keys; an item with an empty slot gets no keys (an empty fill).
    void SetImgFillAmount();
    void RefreshLevelItemState();
    engine::Routine ShowUnlockEffect();
    // The slot's level, null while empty.
    const UnionTargetLevelData* SlotData(int index) const;

private:
    void SetUnlockTip(const UnionTargetLevelData& data);
    engine::Routine WaitingOnlineTip(std::int64_t startTime);
};

class UIUnionTargetPic : public UIUnionTargetListItemBase {
public:
    engine::Ref<UIFillSlicedImage> _img;

    void RemapReferences(const engine::CloneMap& map) override;
    bool IsPicture() const override { return true; }
    // Empty below the level's score, full from it.
    void SetImgFillAmount(const UnionTargetLevelData& data);
};

}  // namespace game
