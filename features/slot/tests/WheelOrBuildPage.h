#pragma once
// The navigation as a test turns it: the wheel page, or the build page once `onWheel`
// is cleared; no jump moves it.

#include "state/INavigation.h"

namespace game::test {

class WheelOrBuildPage final : public INavigation {
public:
    bool IsOnWheelPage() override { return onWheel; }
    bool IsOnBuildPage() override { return !onWheel; }
    NavigationPageIndex CurrentPageIndex() override {
        return onWheel ? NavigationPageIndex::Wheel : NavigationPageIndex::Build;
    }
    float CurrentTotalProgress() override { return 0; }
    void JumpToAssignedPage(NavigationPageIndex, SelectPageChangeSceneType) override {}
    void ShowNaviationPage(bool, bool) override {}
    bool onWheel = true;
};

}  // namespace game::test
