#pragma once
// The screen-darkening mask behind panels such as the attack-target panel. Callers are
// counted: the mask shows while at least one caller wants it and fades out (after a
// short pause) when the last one lets go. One instance in the scene (Instance(), which
// keeps the count); every operation does nothing while there is none.

#include "core/ComponentSingleton.h"
#include "engine/Component.h"
#include "engine/EngineFwd.h"
#include "engine/Object.h"
#include "engine/anim/Tween.h"

namespace game {

class BlackMask : public ComponentSingleton<BlackMask> {
public:
    static constexpr float Alpha = 0.8f;
    static constexpr float FadeDuration = 0.3f;
    static constexpr float HideDelay = 0.4f;

    static void Active(bool active) { Active(active, Alpha); }
    // Counts the caller in or out and fades the mask to match; `alpha` is the target of
    // the next fade-in.
    static void Active(bool active, float alpha);
    // Counts the caller in or out and shows or hides the mask object at once.
    static void ActiveImmediately(bool active);
    static bool visible() { return Instance() && Instance()->mVisible; }
    static int activeTimes() { return Instance() ? Instance()->_activeTimes : 0; }

    engine::ui::Image* blackImg() const { return _blackImg.get(); }

    void OnAwake() override;
    void OnDestroyed() override;

private:
    void Count(bool active);
    void SetVisible(bool value);

    int _activeTimes = 0;

    engine::Ref<engine::ui::Image> _blackImg;
    float _alpha = 122.0f / 255.0f;
    bool mVisible = false;
};

}  // namespace game
