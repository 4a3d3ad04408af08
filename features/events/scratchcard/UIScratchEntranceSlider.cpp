/*
 * Slides the progress panel in, fills the bar from the last shown points to the current ones and
 * slides the panel out again, after a pause with the tip if the bar is full. ShowOut runs this as
 * a chain of tween callbacks; it reads the points from the manager's Data and writes back which
 * have been shown. Parts are looked up once in OnAwake, and a missing one is skipped.
 */
#include "features/events/scratchcard/UIScratchEntranceSlider.h"

#include <cmath>

#include "core/CoroutineProxy.h"
#include "core/StringUtils.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/anim/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITweens.h"
#include "features/events/scratchcard/ScratchCardMgr.h"

namespace game::scratchcard {

namespace {

template <class C>
C* Part(engine::Transform& root, const char* path) {
    engine::Transform* t = root.Find(path);
    return t ? t->gameObject().GetComponent<C>() : nullptr;
}

// A need of 0 or less gives 0 instead of a division by zero. The result is not capped: 120 of 100
// gives 1.2.
float Ratio(std::int32_t has, std::int32_t need) {
    return need > 0 ? static_cast<float>(has) / static_cast<float>(need) : 0;
}

}  // namespace

void UIScratchEntranceSlider::OnAwake() {
    engine::Transform& root = transform();
    _processPanel = root.Find("Panel");
    _slider = Part<engine::ui::Image>(root, "Panel/Slider");
    _numText = Part<engine::ui::Text>(root, "Panel/Num");
    _rewardTips = Part<engine::ui::Text>(root, "Panel/RewardTips");
    if (_rewardTips) _rewardTips->gameObject().SetActive(false);
}

void UIScratchEntranceSlider::Init(std::int32_t hasNum, std::int32_t needNum) {
    if (_numText) _numText->set_text(StringUtils::Format("{0}/{1}", hasNum, needNum));
    if (_slider) _slider->set_fillAmount(Ratio(hasNum, needNum));
    Hide();
}

void UIScratchEntranceSlider::Hide() { Slide(HiddenX); }

void UIScratchEntranceSlider::Slide(float x) {
    if (!_processPanel) return;
    // Ends a slide still running, or two tweens would move the panel's x at once.
    engine::anim::Tweens::Kill(_processPanel.get());
    engine::anim::TweenLocalMoveX(*_processPanel, x, SlideSeconds);
}

void UIScratchEntranceSlider::ShowOut() {
    ScratchCardMgr* mgr = ScratchCardMgr::Instance();
    if (!mgr) return;
    ProcessData& process = mgr->Data.processData;
    const float from = Ratio(process.lastPointsForCollect, process.needPoints);
    const float to = Ratio(process.hasPoints, process.needPoints);
    if (_slider) _slider->set_fillAmount(from);
    if (_numText) {
        _numText->gameObject().SetActive(true);
        _numText->set_text(StringUtils::Format("{0}/{1}", process.hasPoints, process.needPoints));
    }
    if (_rewardTips) _rewardTips->gameObject().SetActive(false);
    // Must follow the computation of the starting ratio. With 40 shown, 55 held and 100 needed,
    // this call fills from 0.4 to 0.55 and the next one starts at 0.55, even if there is no panel
    // to slide.
    process.lastPointsForCollect = process.hasPoints;
    if (!_processPanel) return;
    engine::anim::Tweens::Kill(_processPanel.get());
    engine::Ref<UIScratchEntranceSlider> self(this);
    const bool full = std::fabs(to - 1) < 0.0001f || to > 1;
    engine::anim::TweenLocalMoveX(*_processPanel, ShownX, SlideSeconds).OnComplete([self, to, full] {
        if (!self) return;
        auto after = [self, full] {
            if (!self) return;
            if (!full) {
                self->Hide();
                return;
            }
            if (self->_numText) self->_numText->gameObject().SetActive(false);
            if (self->_rewardTips) self->_rewardTips->gameObject().SetActive(true);
            CoroutineProxy::Start(self->HideAfterFull());
        };
        // Without a bar no fill tween would complete, so the next step is called directly;
        // otherwise the panel would stay out.
        if (!self->_slider) {
            after();
            return;
        }
        engine::ui::TweenFillAmount(*self->_slider, to, FillSeconds)
            .SetEase(engine::anim::Ease::OutSine)
            .OnComplete(after);
    });
}

// The slider may be destroyed during the wait, so a Ref is taken before it and tested after.
engine::Routine UIScratchEntranceSlider::HideAfterFull() {
    engine::Ref<UIScratchEntranceSlider> self(this);
    co_await engine::Seconds{FullStaySeconds};
    if (self) self->Hide();
}

bool UIScratchEntranceSlider::IsFullTipShown() const { return _rewardTips && _rewardTips->gameObject().activeSelf(); }

float UIScratchEntranceSlider::Fill() const { return _slider ? _slider->fillAmount() : 0; }

}  // namespace game::scratchcard
