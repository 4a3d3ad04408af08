#pragma once
// The UI skeleton component with the operations every caller uses to drive it:
// switching the animation on track 0, the skin, a timer reset, a wait for the starting
// animation's first completion, and `play`, a one-shot restart served after the
// frame's updates.

#include <string>
#include <string_view>

#include "engine/Routine.h"
#include "engine/anim/Skeleton.h"

namespace game {

class SkeletonGraphic : public engine::anim::SkeletonGraphic {
public:
    // Restart the starting animation at the next after-update step.
    bool play = false;

    // Stores the name as the starting animation and the time scale; on a built skeleton
    // plays the animation on track 0 from time 0 (an empty or unknown name keeps the
    // current one), else builds the skeleton, which starts it.
    void ChangeAnimation(std::string_view animationName, bool loop, float timeSpeed);
    void SetSkin(std::string_view skinName);
    // Measures the next WaitForCompletion from now.
    void SetTime();
    // Ends once the skeleton's time since the last ChangeAnimation or SetTime reaches
    // the starting animation's duration (so it follows the time scale), at that
    // frame's end; at once without a skeleton or with an unknown starting name.
    engine::Routine WaitForCompletion();

    void LateUpdate() override;
};

}  // namespace game
