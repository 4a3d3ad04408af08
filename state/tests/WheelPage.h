#pragma once
// The navigation as a test sets it: the slot (wheel) page shown or not, nothing else.

#include "state/INavigation.h"

namespace game::test {

class WheelPage final : public INavigation {
public:
    explicit WheelPage(bool shown = true) : onWheel(shown) {}
    bool IsOnWheelPage() override { return onWheel; }
    bool IsOnBuildPage() override { return false; }
    NavigationPageIndex CurrentPageIndex() override { return NavigationPageIndex::Wheel; }
    float CurrentTotalProgress() override { return 0; }
    void JumpToAssignedPage(NavigationPageIndex, SelectPageChangeSceneType) override {}
    void ShowNaviationPage(bool, bool) override {}
    bool onWheel;
};

}  // namespace game::test
