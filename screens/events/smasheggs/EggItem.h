#pragma once
// One of the four eggs of the play window: its reward or the troublemaker, the smash
// animation that reveals it, the welfare skin, the delayed revive guide and the reveal
// of an egg the player did not tap.
//
// Parts under the egg: "Spine" (the egg's skeleton), "Guide" (the guide's skeleton),
// "Reward" (a reward preview), "Num", "Troublemaker", "Revealed", "Bg", "Cover",
// "Button", and the inactive template "MaxEffect".

#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/EngineFwd.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "features/events/smasheggs/SmashEggsData.h"

namespace game {
class ObjectCache;
class RewardPreviewItem;
}  // namespace game

namespace game::smasheggs {

class EggItem : public engine::Component {
public:
    static constexpr const char* AnimationIdle = "egg";
    static constexpr const char* AnimationWaitResult = "egg_Click";
    static constexpr const char* AnimationResultTili = "egg_appear";
    static constexpr const char* AnimationResultMoney = "egg_appear2";
    static constexpr const char* AnimationResultBad = "Clown_Break";
    static constexpr const char* AnimationBadIdle = "Clown_loop";
    static constexpr const char* AnimationGuide = "ZhiYin";
    static constexpr const char* GoEvent = "go";
    static constexpr const char* GoldEggBg = "GoldEggBg";
    static constexpr const char* GoldEgg = "GoldEgg";
    static constexpr const char* NormalEggBg = "NormalEggBg";
    static constexpr const char* NormalEgg = "NormalEgg";
    static constexpr const char* WelfareSkin = "jinse";
    static constexpr const char* NormalSkin = "baise";
    static constexpr float GuideDelaySeconds = 3;
    static constexpr float RevealSeconds = 0.3f;

    void Awake() override;

    void ResetEggStatus();
    void SetRewardItem(RewardDetailPtr reward);
    void SetEggSkinWelfare(bool welfare);
    void SetTouchEnabled(bool enabled);
    void SetEggsTroublemakerIdle();
    void ShowReviveSmashGuide();
    void HideReviveSmashGuide();
    engine::Routine PlayShakeAnimat();
    engine::Routine PlaySmashEggAnimat(std::function<void()> action);
    void ShowRewardContent(std::function<void()> done);
    void OnButtonClick();

    // What the egg shows now (tests and guides read these).
    std::string CurrentAnimation() const;
    const std::string& SmashAnimation() const { return _smashAnimation; }
    bool IsTouchEnabled() const;
    bool IsGuideShown() const;
    bool IsNumShown() const;
    engine::GameObject* MaxRewardEffect() const { return _maxEffect.get(); }

    EggPosition Position = EggPosition::None;
    RewardDetailPtr RewardItem;
    bool IsBrokenTroublemaker = false;
    bool IsMaxReward = false;
    std::function<void(EggItem&)> ClickCallback;

private:
    void LoadSkinSprites();
    void OnSpineEvent(engine::anim::TrackEntry& entry, const engine::anim::SkeletonEvent& e);
    engine::Routine GuideLater();
    engine::Routine FadeOut(std::function<void()> done);

    engine::Ref<ObjectCache> _cache;
    engine::Ref<engine::anim::SkeletonGraphic> _spine;
    engine::Ref<engine::anim::SkeletonGraphic> _guide;
    engine::Ref<RewardPreviewItem> _reward;
    engine::Ref<engine::ui::Text> _numText;
    engine::Ref<engine::GameObject> _troublemaker;
    engine::Ref<engine::GameObject> _revealed;
    engine::Ref<engine::ui::Image> _bg;
    engine::Ref<engine::ui::Image> _cover;
    engine::Ref<engine::ui::Button> _button;
    engine::Ref<engine::GameObject> _maxEffectAsset;
    engine::Ref<engine::GameObject> _maxEffect;
    engine::RoutineHandle _guideRoutine;
    std::string _smashAnimation;
    bool _awoken = false;
};

}  // namespace game::smasheggs
