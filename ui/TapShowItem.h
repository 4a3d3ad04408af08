#pragma once
// A bubble inside a window that pops in by scale, hides again after a set time or at
// the next tap anywhere (the bubble itself included), and can be told to ignore taps.

#include <functional>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Routine.h"

namespace game {

class TapShowItem : public engine::Component {
public:
    using Action = std::function<void()>;

    // Length of the pop-in and the pop-out.
    float _scaleTweenGap = 0.4f;
    // Set on the asset; 0 or less keeps the bubble until tapped.
    float _autoHideTime = 0;

    // Takes the current scale as the bubble's full scale.
    void InitUI();
    // Pops the bubble in unless it is showing. `onTapEmpty`, when given, runs at a tap
    // instead of hiding; `onShowDone` when the pop-in ends.
    void Show(Action onTapEmpty = {}, Action onShowDone = {});
    void Hide();
    void HideImmediately();
    bool IsShowing() const;
    // Pass as onTapEmpty to keep the bubble up through taps.
    static void EmptyFunctionForBlockTapHide() {}

    engine::Vector3 fullScale() const { return _orignScale; }

    void Update() override;

private:
    engine::Routine AutoHide();
    void StopAutoHide();

    bool _inited = false;
    engine::Vector3 _orignScale{1, 1, 1};
    Action _onTapEmpty, _onShowDone;
    engine::RoutineHandle _autoHideCoroutine;
};

}  // namespace game
