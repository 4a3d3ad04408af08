#pragma once
// The page navigation as a test drives it: the page shown (the wheel page unless told),
// the progress the pager reports, and each jump asked of it, which also turns the page.

#include <vector>

#include "state/INavigation.h"

namespace game::test {

class TestPages : public INavigation {
public:
    bool IsOnWheelPage() override { return page == NavigationPageIndex::Wheel; }
    bool IsOnBuildPage() override { return page == NavigationPageIndex::Build; }
    NavigationPageIndex CurrentPageIndex() override { return page; }
    float CurrentTotalProgress() override { return progress; }
    void JumpToAssignedPage(NavigationPageIndex index, SelectPageChangeSceneType) override {
        page = index;
        jumps.push_back(static_cast<int>(index));
    }
    void ShowNaviationPage(bool, bool) override {}

    NavigationPageIndex page = NavigationPageIndex::Wheel;
    float progress = 0;
    std::vector<int> jumps;
};

}  // namespace game::test
