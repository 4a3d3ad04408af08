#pragma once
// The reward presentation of a filled level (window 138): the level's reward and the
// limited-time reward fly out of the bar into the window, the player takes them, and they
// are granted with the shared reward effects and the server's values.

#include <any>
#include <functional>
#include <memory>
#include <string>

#include "engine/EngineFwd.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "features/reward/RewardDetailData.h"
#include "features/reward/RewardDisplayInfo.h"
#include "ui/WindowBase.h"

namespace game {
class RewardPreviewItem;
}

namespace game::activity {

class ActDataWheelEvent;

// The open parameter of UIWheelEventRewardPresentation.
struct WheelRewardPresentationParam {
    std::shared_ptr<ActDataWheelEvent> ActivityData;
    engine::Ref<RewardPreviewItem> RewardItem;
    // What the bar's item shows (the filled level's reward).
    RewardDetailPtr ShownReward;
    engine::Ref<engine::ui::RectTransform> LimitedRewardTrans;
    RewardDetailPtr LimitedRewardData;
    RewardDisplayInfoPtr RewardServerInfo;
    std::function<void()> OnBeginShow;

    bool HasLimitedReward() const;
    // The server's reward of the bar item's key, else its first; empty without both.
    RewardDetailPtr Reward() const;
};

class UIWheelEventRewardPresentation : public UIWinOf<std::shared_ptr<WheelRewardPresentationParam>> {
public:
    static constexpr const char* AssetPath = "WheelEvent/UIWheelEventRewardPresentation";
    static constexpr const char* TriggerNormal = "normal";
    static constexpr const char* TriggerFinish = "finish";
    static constexpr const char* AnimEventParam_Move = "move";
    static constexpr const char* AnimEventParam_Stop = "stop";
    static constexpr const char* AnimEventParam_Start = "start";
    static constexpr float MoveDuration = 0.4f;

    using OpenParam = WheelRewardPresentationParam;

    UIWheelEventRewardPresentation() = default;
    UIWheelEventRewardPresentation(const UIWheelEventRewardPresentation& o) : UIWinOf(o) {}

    // Opens window 138; ends once it is open.
    static engine::Routine Show(std::shared_ptr<OpenParam> openParam, UIWin::CloseCallback onClose);

    void OnAwake() override;
    void OnOpen(const std::shared_ptr<WheelRewardPresentationParam>& p) override;

    // The animation's string events ("start", "move", "stop").
    void OnAnimEvent(const std::string& name);
    // The take button.
    void OnTake();

    const std::shared_ptr<OpenParam>& Param() const { return _openParam; }
    engine::ui::RectTransform* RewardRect() const { return _rewardRectTrans.get(); }
    engine::ui::RectTransform* LimitedRewardRect() const { return _limitedRewardRectTrans.get(); }
    engine::GameObject* ButtonObject() const { return _buttonGO.get(); }
    const std::string& TitleText() const { return _title; }

private:
    engine::Routine Take();
    void PlaceAt(engine::ui::RectTransform& rect, engine::Transform* source);

    engine::Ref<engine::anim::Animator> _anim;
    engine::Ref<engine::GameObject> _buttonGO;
    engine::Ref<engine::ui::Text> _titleText;
    engine::Ref<engine::ui::RectTransform> _rewardRectTrans;
    engine::Ref<RewardPreviewItem> _rewardItem;
    engine::Ref<engine::ui::RectTransform> _limitedRewardRectTrans;
    engine::Ref<RewardPreviewItem> _limitedRewardItem;
    std::shared_ptr<OpenParam> _openParam;
    std::string _title;
    bool _taking = false;
};

}  // namespace game::activity
