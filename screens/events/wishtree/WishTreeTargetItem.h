#pragma once
// The boxes of the wish tree window's two bars: the personal box (`WishTreeTargetItemSelf`)
// and the server-wide box (`WishTreeTargetItemEntire`). Each shows its threshold, draws
// its status from the record, shows its rewards in a bubble and claims itself through the
// manager when tapped while claimable; a taken server-wide box shows its taker's head,
// which opens the taker's card. A touch anywhere hides a shown bubble, except the next
// target's.

#include <any>
#include <memory>
#include <string>

#include "core/GameComponent.h"
#include "engine/EngineFwd.h"
#include "engine/Object.h"
#include "features/events/wishtree/WishTreeData.h"

namespace game {
class HeadImage;
class RewardPreviewItem;
class TapShowItem;
namespace map {
class HeadClickUtils;
}
}  // namespace game

namespace game::wishtree {

class WishTreeTargetItemBase : public GameComponent {
public:
    void Awake() override;
    void OnEnable() override;

    void SetItem(std::shared_ptr<WishTreeTargetInfo> targetInfo, int index);
    void OnClickBox();
    virtual void OnPointerDown();

    WishTreeTargetBoxStatus Status() const { return _status; }
    bool IsBubbleShown() const;
    engine::ui::Text* CountText() const { return _countText.get(); }

protected:
    virtual void OnAwake() {}
    virtual void SetContent() {}
    virtual WishTreeTargetBoxStatus GetNewStatus() const { return WishTreeTargetBoxStatus::None; }
    virtual void SetupStatus_HasGet() {}
    virtual void SetupStatus_CanGet() {}
    virtual void SetupStatus_UnGet() {}
    void StatusStep();
    void ShowBubble(bool show);
    virtual void FillBubble() {}
    bool IsNextTarget() const;

    engine::Ref<engine::ui::Text> _countText;
    engine::Ref<engine::GameObject> _bubble;
    engine::Ref<TapShowItem> _tapShowReward;
    std::shared_ptr<WishTreeTargetInfo> _targetInfo;
    WishTreeTargetPtr _targetData;
    int _index = 0;
    WishTreeTargetType _type = WishTreeTargetType::Self;
    WishTreeTargetBoxStatus _status = WishTreeTargetBoxStatus::None;
    bool _hasSetupReward = false;

private:
    void OnClaimResult(const WishTreeTargetType& type);
};

class WishTreeTargetItemSelf : public WishTreeTargetItemBase {
public:
    void OnPointerDown() override;
    bool IsHookShown() const;

protected:
    void OnAwake() override;
    void SetContent() override;
    WishTreeTargetBoxStatus GetNewStatus() const override;
    void SetupStatus_HasGet() override;
    void SetupStatus_CanGet() override;
    void SetupStatus_UnGet() override;
    void FillBubble() override;

private:
    void SetBoxActive(bool active);
    engine::Ref<engine::GameObject> _hookGO, _quanGO, _liziGO;
    engine::Ref<engine::anim::Animator> _boxAnimator, _effectAnimator;
    engine::Ref<RewardPreviewItem> _rewardItem;
};

class WishTreeTargetItemEntire : public WishTreeTargetItemBase {
public:
    static constexpr const char* BoxColours[] = {"green", "blue", "purple", "red"};

    void OnPointerDown() override;
    bool IsHeadShown() const;
    map::HeadClickUtils* HeadClick() const { return _headClick.get(); }
    const std::string& BoxAnimation() const { return _boxAnimation; }

protected:
    void OnAwake() override;
    void SetContent() override;
    WishTreeTargetBoxStatus GetNewStatus() const override;
    void SetupStatus_HasGet() override;
    void SetupStatus_CanGet() override;
    void SetupStatus_UnGet() override;
    void FillBubble() override;

private:
    void ShowBox(const char* animation);
    void SetHeadClick(const WishTreeData::EntireBoxPlayerInfo& taker);
    engine::Ref<engine::GameObject> _boxGO, _headGO;
    engine::Ref<HeadImage> _headImage;
    engine::Ref<map::HeadClickUtils> _headClick;
    engine::Ref<engine::anim::SkeletonGraphic> _boxSpine;
    std::string _boxAnimation;
};

}  // namespace game::wishtree
