#pragma once
// What the lower layers ask of the pet windows (UIPetMgr): the dolphins hide while the
// window is up, the jump helper opens it, the reward flight looks up where pet
// experience lands, and the pet guide waits for the list and points at its parts. Until
// the pets provide it, the window is never open and nothing is found.

#include <string_view>

#include "engine/EngineFwd.h"

namespace game {

class IPets {
public:
    static constexpr std::string_view ServiceName = "IPets";
    static IPets& Null();
    virtual ~IPets() = default;

    // Which part of the pet windows the pet guide points at.
    enum class GuideTarget : int { heart = 0, heartClickBtn = 1, levelUp = 2, carryArea = 3 };

    // The pet window exists and is active.
    virtual bool IsPetWindowActive() = 0;
    // Opens the seabed when the "pet" feature is unlocked.
    virtual void ShowPetWindow() = 0;
    // The pet window's list is visible.
    virtual bool IsPetListVisible() = 0;
    // The card of the pet while the list is visible, else null.
    virtual engine::Transform* FindPetCard(int id) = 0;
    virtual engine::Transform* GetTransForPetGuide(GuideTarget which) = 0;
    // Where flying "petExp" icons land now; null for nowhere.
    virtual engine::Transform* GetCurFlyEffectTarget() = 0;
};

}  // namespace game
