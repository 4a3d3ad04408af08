/*
 * Switches, restarts and awaits animations on a UI skeleton that may not be built yet. The
 * starting animation's name ties the methods together: changing the animation stores it, the wait
 * looks up its duration, and the play flag replays it.
 */
#include "assets/SkeletonGraphic.h"

#include "engine/Console.h"
#include "engine/Object.h"

namespace game {

void SkeletonGraphic::ChangeAnimation(std::string_view animationName, bool loop, float timeSpeed) {
    startingAnimation = std::string(animationName);
    timeScale = timeSpeed;
    engine::anim::Skeleton* s = skeleton();
    if (s && s->data()) {
        if (animationName.empty()) return;
        if (!s->data()->FindAnimation(animationName)) {
            engine::Console::LogError("Animation not found: " + std::string(animationName));
            return;
        }
        // WaitForCompletion compares this clock with the duration, so it must restart along with
        // the animation.
        s->set_time(0);
        animationState()->SetAnimation(0, animationName, loop);
        return;
    }
    // Set before Initialize, which starts the animation from these starting fields.
    startingLoop = loop;
    Initialize(true);
}

void SkeletonGraphic::SetSkin(std::string_view skinName) {
    if (skinName.empty()) {
        engine::Console::LogError("skinName is empty");
        return;
    }
    // Without a skeleton the name is dropped, not kept for a later build.
    if (engine::anim::Skeleton* s = skeleton()) s->SetSkin(skinName);
}

void SkeletonGraphic::SetTime() {
    if (engine::anim::Skeleton* s = skeleton()) s->set_time(0);
}

engine::Routine SkeletonGraphic::WaitForCompletion() {
    const engine::anim::Skeleton* s = skeleton();
    if (!s || !s->data()) co_return;
    const auto* animation = s->data()->FindAnimation(startingAnimation);
    if (!animation) co_return;
    const float duration = animation->duration;
    const engine::Ref<SkeletonGraphic> self(this);
    // A skeleton that goes away holds the wait; its host's end stops it.
    const engine::Until done{[self, duration] { return self && self->skeleton() && self->skeleton()->time() >= duration; }};
    co_await done;
    co_await engine::EndOfFrame{};
}

void SkeletonGraphic::LateUpdate() {
    // A pending play request survives a freeze and is served once it is lifted.
    if (freeze) return;
    if (play) {
        // Cleared first, so one request gives one restart. The restart also sets the time scale
        // back to 1.
        play = false;
        ChangeAnimation(startingAnimation, startingLoop, 1.0f);
    }
}

}  // namespace game
