#pragma once
// The idle hints the game's general logic starts when the player stays idle on the build
// or the wheel page: a finger on the first building that can be upgraded (ToBuildGuide)
// or on the spin button (ToPlayWheelGuide). Both are optional: a page change, disabled
// content or any other guide ends them, and their end arms the idle hint again. Neither
// is reported, so they come back whenever the player idles.

#include "engine/Routine.h"
#include "features/guide/GuideBase.h"
#include "state/INavigation.h"

namespace game {

class IdleGuideBase : public OptionalGuideBase {
public:
    bool IsPause() override;
    void OnExitDone() override;

protected:
    explicit IdleGuideBase(GuideID type) : OptionalGuideBase(type) {}
    // Adds the page-change listener; on neither page, waits for the build page (or the
    // wheel page).
    engine::Routine Begin(bool waitForBuildPage);

private:
    void OnSelectedPageChange(const SelectPageChangeParam& param);
};

class ToBuildGuide : public IdleGuideBase {
public:
    ToBuildGuide() : IdleGuideBase(GuideID::ToBuild) {}
    engine::Routine MainGuide() override;
    static void Register();
};

class ToPlayWheelGuide : public IdleGuideBase {
public:
    ToPlayWheelGuide() : IdleGuideBase(GuideID::ToPlayWheel) {}
    engine::Routine MainGuide() override;
    static void Register();
};

}  // namespace game
