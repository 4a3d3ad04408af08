#pragma once
// The collect progress hung at the event's main-screen entrance: it rests slid away
// (local x 240) and slides in while the bar fills with newly collected points, or for
// 3 seconds with the full-bar tip once the bar is full. Parts by name: "Panel" (the
// sliding panel) with "Slider" (fillable image), "Num" and "RewardTips".

#include <cstdint>

#include "engine/EngineFwd.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "features/main/entrance/MainEntranceHangers.h"

namespace game::scratchcard {

class UIScratchEntranceSlider : public MainEntranceHangItemBase {
public:
    static constexpr float HiddenX = 240;
    static constexpr float ShownX = 0;
    static constexpr float SlideSeconds = 0.5f;
    static constexpr float FillSeconds = 1;
    static constexpr float FullStaySeconds = 3;

    void OnAwake() override;

    void Init(std::int32_t hasNum, std::int32_t needNum);
    // The manager's collect icons arrived: the bar fills from the last shown points.
    void ShowOut();
    void Hide();

    bool IsFullTipShown() const;
    float Fill() const;

private:
    void Slide(float x);
    engine::Routine HideAfterFull();

    engine::Ref<engine::ui::Text> _rewardTips;
    engine::Ref<engine::ui::Text> _numText;
    engine::Ref<engine::ui::Image> _slider;
    engine::Ref<engine::Transform> _processPanel;
};

}  // namespace game::scratchcard
