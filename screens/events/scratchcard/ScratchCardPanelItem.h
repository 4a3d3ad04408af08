#pragma once
// The card as the player sees it: a row of lucky numbers and the covered positions, one
// reusable board in windows 161 and 165. It only shows what the server decided: each
// position comes with its number, prize and kind. A finger pressed on or sliding onto a
// covered position scratches it whole; after its reveal the position is reported to the
// window, which asks the server (or counts it, in 165).
//
// Items are made from the counts of the first card shown and reused; a later card with
// more lucky numbers or positions adds items, one with fewer hides the rest.
//
// Read first: ScratchCardPanelItem::InitContents, ScratchItem::Scratch.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/EngineFwd.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/ui/EventSystem.h"
#include "features/events/scratchcard/ScratchCardData.h"

namespace pb {
class ScratchCardPosition;
}

namespace game::scratchcard {

// Sent with "OnUIScratchItemChanged" when a position's reveal is done.
struct ScratchItemRewardEffectParam {
    engine::Transform* Trans = nullptr;
    ScratchCardPositionType Type = ScratchCardPositionType::NoWin;
    std::int32_t Num = 0;
};

// Flies `go` on a curve to `target` in `seconds` (scale down to a half on the way), then
// calls `done`.
void FlyAction(engine::GameObject& go, engine::Transform& target, float seconds, std::function<void()> done);

// Sets a trigger only on an active and enabled state machine.
void PlayTrigger(engine::anim::Animator* anim, const char* trigger);

class ScratchLuckyNumItem : public engine::Component {
public:
    static constexpr const char* Init = "Init";
    static constexpr const char* ShowOut = "showOut";
    static constexpr const char* Rotate = "rotate";

    void Awake() override;
    void InitText(std::int32_t number);
    void PlayAnim(const char* trigger) { PlayTrigger(_anim.get(), trigger); }

    std::int32_t LuckyNum = 0;
    engine::Ref<engine::anim::Animator> _anim;
    engine::Ref<engine::ui::Text> _luckyNumText;
};

class ScratchItem : public engine::Component,
                    public engine::ui::IPointerEnterHandler,
                    public engine::ui::IPointerDownHandler {
public:
    static constexpr const char* ScratchSpineName_Normal = "nomal";
    static constexpr const char* ScratchSpineName_Slow = "slow";
    static constexpr const char* ScratchSpineName_Default = "default";
    static constexpr const char* Click = "click";
    static constexpr const char* InitTrigger = "Init";
    static constexpr const char* ShowOut = "showOut";
    static constexpr const char* Light = "outLight";
    static constexpr const char* RotateText = "rotateText";

    void Awake() override;
    void OnPointerEnter(engine::ui::PointerEventData& e) override;
    void OnPointerDown(engine::ui::PointerEventData& e) override;

    void Init(std::shared_ptr<const pb::ScratchCardPosition> position, std::function<void(std::int32_t)> callback);
    void Fresh();
    void PlayAnimation(const char* trigger) { PlayTrigger(_anim.get(), trigger); }
    void SetMask(bool show);
    void PlayGetReward() { PlayAnimation(Light); }
    engine::Routine PlayEffect(std::int32_t multiple);
    void Scratch();

    bool HasReward = false;
    bool CanScratch = false;
    bool IsCovered() const;
    const std::string& RewardNumText() const;

    float clickWaitTime = 0.2f;
    float waitClickAnimPlayTime = 0.15f;
    float scratchHalfTime = 0.1f;
    float waitMutipleTime = 0.3f;

private:
    void SetCover();
    void SetPrize();
    engine::Routine Reveal();
    engine::Routine WaitCover();
    void ScratchedOver();
    engine::Routine HideEffectLater();

    engine::Ref<engine::ui::Image> _luckyIcon;
    engine::Ref<engine::anim::SkeletonGraphic> _coverSpine;
    engine::Ref<engine::ui::Image> _rewardImage;
    engine::Ref<engine::ui::Text> _rewardNumText;
    engine::Ref<engine::ui::Text> _normalNumText;
    engine::Ref<engine::ui::Text> _luckyNumText;
    engine::Ref<engine::GameObject> _rewardObj;
    engine::Ref<engine::GameObject> _effectObj;
    engine::Ref<engine::GameObject> _rewardNumEffectObj;
    engine::Ref<engine::anim::Animator> _anim;
    engine::Ref<engine::anim::Animator> _maskAnim;
    std::shared_ptr<const pb::ScratchCardPosition> _selfItem;
    std::function<void(std::int32_t)> _scratchDone;
    bool _isOpend = false;
    bool _isLuckyIcon = false;
    std::int32_t _position = 0;
    std::int32_t _num = 0;
    std::int64_t _rewardNum = 0;
    ScratchCardPositionType _type = ScratchCardPositionType::NoWin;
};

class ScratchCardPanelItem : public engine::Component {
public:
    struct AnimParams {
        float flyRandomMin = 0;
        float flyRandomMax = 0.1f;
    };

    void Awake() override;

    void InitContents(const std::vector<std::int32_t>& rewardList,
                      const std::vector<std::shared_ptr<const pb::ScratchCardPosition>>& scratchList,
                      std::function<void(std::int32_t)> scratchOverCallback);
    void FreshScratchPosition(std::int32_t position);
    void PlayInitAnim();
    engine::Routine ShowScratchItems(float gap);
    engine::Routine ShowLuckyText(float gap);
    void PlayLuckyNumReward(std::int32_t number);
    void PlayMaskEffect();
    void HideMask();
    engine::Routine PlayMutipleEffect(engine::GameObject* trail, std::int32_t multiple, float flyTime);
    void PlayScratchItemReward();
    // The end of a paying card: the mask lifts, `shake` shakes, `flash` flashes, the
    // winning positions glow, each after its pause.
    engine::Routine PlayWinLights(engine::anim::Animator* shake, engine::anim::Animator* flash, float happyToLight,
                                  float lightToGlow, float glowToReward);
    void ShowGuide();

    // The items shown for the current card.
    std::vector<ScratchItem*> ShownItems() const;
    std::vector<ScratchLuckyNumItem*> ShownLuckyNums() const;

    AnimParams _animParams;

private:
    template <class T>
    void Fit(std::vector<engine::Ref<T>>& items, engine::Transform* parent, engine::GameObject* templ,
             std::size_t count);

    engine::Ref<engine::Transform> _scratchNumsTrans;
    engine::Ref<engine::Transform> _rewardNumsTrans;
    engine::Ref<engine::GameObject> _scratchItem;
    engine::Ref<engine::GameObject> _rewardItem;
    engine::Ref<engine::anim::Animator> _panelMaskAnim;
    std::vector<engine::Ref<ScratchLuckyNumItem>> _rewardNumItemList;
    std::vector<engine::Ref<ScratchItem>> _scratchItemList;
    std::size_t _shownLucky = 0;
    std::size_t _shownItems = 0;
};

}  // namespace game::scratchcard
