#pragma once
// The cannon's hold bar: while the finger is down a needle swings over the dial; lifting
// it fires, and the hold time gives the zone value in [0, 1] the battle view turns into
// damage. One shot is in flight at a time. `DungeonClickController` passes the button's
// pointer down and up.
//
// Read first: curve, Handle, Click, Shoot.

#include "engine/Component.h"
#include "engine/EngineFwd.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/ui/EventSystem.h"

namespace game::dungeon {

class DungeonAttackController : public engine::Component {
public:
    static constexpr float linearSubTime = 0.15f;
    static constexpr float linearAddTime = 0.55f;
    static constexpr float peakValue = 2.0f;

    float startAngle = -90;
    engine::Ref<engine::Transform> pointer;
    engine::Ref<engine::GameObject> dial;
    engine::Ref<engine::GameObject> circle;
    // Its first child is the shell's image, which the shell's flight turns off on arrival.
    engine::Ref<engine::GameObject> shell;
    engine::Ref<engine::GameObject> cannonShootEffect;
    engine::Ref<engine::anim::SkeletonAnimation> cannonAni;
    float holdTime = 0;
    bool onShoot = false;
    bool OnHandle = false;
    float period = 0;

    void Awake() override;
    void OnEnable() override;
    void RemapReferences(const engine::CloneMap& map) override;

    // The needle in [-1, 1] after `inputX` seconds of holding.
    float curve(float inputX) const;
    float zone() const { return (curve(holdTime) + 1) * 0.5f; }
    void Handle();
    void PointUp() { OnHandle = false; }

    engine::Routine Click();
    engine::Routine HoldAni();
    engine::Routine Shoot();

private:
    bool CannonPlays(const char* name) const;
    void PlayCannon(const char* name, bool loop);
    float CannonDuration(const char* name) const;
};

class DungeonClickController : public engine::Component,
                               public engine::ui::IPointerDownHandler,
                               public engine::ui::IPointerUpHandler {
public:
    engine::Ref<DungeonAttackController> controller;

    void RemapReferences(const engine::CloneMap& map) override;
    void OnPointerDown(engine::ui::PointerEventData& e) override;
    void OnPointerUp(engine::ui::PointerEventData& e) override;
};

// The player's shell in the code-built view: flies for FlySeconds, then turns its image
// child off, the end signal the hold bar waits for.
class DungeonSelfShellFlight : public engine::Component {
public:
    static constexpr float FlySeconds = 0.75f;
    void OnEnable() override;

private:
    engine::Routine Fly();
};

}  // namespace game::dungeon
