#pragma once
// The pass ladder's rows: the header row, one row per level with its paid and free
// rewards and claim buttons, and the small reward cell the rows, the headline tip and the
// purchase windows share. Rows are recycled by the list: `SetData` fills a row again as
// it comes into view, and a row hears the pass's events only while enabled.
//
// Asset nodes of a row: "Bg", "Line", "Level", "LevelIcon", "Light" (animator),
// "BottomLight", "Mask", "Sweep" (animator), and per track "Pay"/"Free" (animator) with
// "Rewards", "CornerBg", "CornerBg/Icon" and "Claim"; the inactive "Templates/Reward".

#include <any>
#include <memory>
#include <vector>

#include "core/GameComponent.h"
#include "engine/Component.h"
#include "engine/EngineFwd.h"
#include "engine/Object.h"
#include "features/reward/RewardDetailData.h"

namespace game {
class RewardPreviewItem;
}

namespace game::pass {

class PassGetRewardParam;
class PassLevelData;

using SpritePtr = std::shared_ptr<engine::assets::Sprite>;

class UIPassRewardItem : public engine::Component {
public:
    void Awake() override;
    void SetData(RewardDetailPtr reward, bool canShowRewardDetail);
    void PlayIdle(bool jump, bool canShowRewardDetail);
    // Taps can be switched off here, never back on.
    void SetIconRaycastStatus(bool canShowRewardDetail);
    RewardPreviewItem* Preview() const { return _item.get(); }
    engine::anim::Animator* animator() const { return _animator.get(); }

private:
    engine::Ref<RewardPreviewItem> _item;
    engine::Ref<engine::anim::Animator> _animator;
};

class UIPassListItemTop : public GameComponent {
public:
    static constexpr const char* ANI_EMPTY = "TopItem_Empty";
    static constexpr const char* ANI_ENTER = "TopItem_JinChang";

    void Awake() override;
    void OnEnable() override;
    void SetData();

private:
    engine::Ref<engine::anim::Animator> _lightAnimator;
    engine::Ref<engine::anim::Animator> _animator;
};

class UIPassListItem : public GameComponent {
public:
    static constexpr const char* ANI_SAOGUANG = "Reward_SaoGuang";
    static constexpr const char* ANI_ENTER_JUMP = "Reward_JinChang";
    static constexpr const char* ANI_ENTER_NOT_JUMP = "Reward_JinChang_NotJump";
    static constexpr const char* ANI_EMPTY = "Reward_Empty";
    static constexpr const char* ANI_UNLOCK = "Reward_JieSuo";
    static constexpr const char* ANI_GETREWARD = "Reward_Receive";
    static constexpr const char* ANI_GETREWARD_END = "Reward_ReceiveEnd";
    static constexpr float UnlockSeconds = 1.05f;
    static constexpr float SweepStep = 0.2f;

    // Sprites of the asset; the skin of "passMedal" replaces them by name.
    std::vector<SpritePtr> bgSprites;
    SpritePtr levelOpenSprite, levelStartSprite, levelCloseSprite, lineSprite, lockSprite, checkSprite;

    void Awake() override;
    void OnEnable() override;

    void SetData(int index, PassLevelData* levelData);
    void OnRewardClicked(bool isFree);
    bool CanRequestReward(bool isFree, bool needShowTips);
    bool CanShowRewardDetailTips(bool isFree) const;
    void OnGetReward(const PassGetRewardParam& param);
    void PlayRewarded(bool isFree);
    void OnActivePass();
    void OnUnlockListItemLight();
    void OnShowListItemLight();
    void OnHideLight();

    int Index() const { return _index; }
    PassLevelData* LevelData() const { return _levelData; }
    engine::ui::Button* ClaimButton(bool isFree) const { return (isFree ? _freeBtn : _payBtn).get(); }
    engine::GameObject* Corner(bool isFree) const;
    engine::ui::Image* CornerIcon(bool isFree) const { return (isFree ? _freeIcon : _payIcon).get(); }
    engine::GameObject* Mask() const;
    engine::ui::Image* LevelIcon() const { return _levelIcon.get(); }
    engine::anim::Animator* TrackAnimator(bool isFree) const { return (isFree ? _freeAnimator : _payAnimator).get(); }
    engine::anim::Animator* SweepAnimator() const { return _sweepAnimator.get(); }
    const std::vector<engine::Ref<UIPassRewardItem>>& Cells(bool isFree) const { return isFree ? _freeCells : _payCells; }

private:
    bool Reached() const;
    bool Claimed(bool isFree) const;
    void ApplySkin();
    void FillTrack(bool isFree);
    void SetCorners();
    void SetLevelIcon();
    void IdleCells(bool isFree, bool jump);
    void Refill();

    float _refreshListItemDelay = 0.15f;
    PassLevelData* _levelData = nullptr;
    bool _initSkin = false;
    int _index = 0;

    engine::Ref<engine::ui::Image> _bg, _line, _levelIcon, _payIcon, _freeIcon, _payCornerBg, _freeCornerBg;
    engine::Ref<engine::ui::Text> _levelText;
    engine::Ref<engine::ui::Button> _payBtn, _freeBtn;
    engine::Ref<engine::GameObject> _light, _bottomLight, _mask, _payHolder, _freeHolder, _cellTemplate;
    engine::Ref<engine::anim::Animator> _lightAnimator, _payAnimator, _freeAnimator, _sweepAnimator;
    std::vector<engine::Ref<UIPassRewardItem>> _payCells, _freeCells;
};

}  // namespace game::pass
