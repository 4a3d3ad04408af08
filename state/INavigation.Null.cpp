/*
 * Supplies the fallback navigation behind INavigation::Null() and registers the clearing of the
 * static progress event, whose listeners would otherwise outlast a process-state reset.
 */
#include "state/INavigation.h"

#include "core/NullService.h"
#include "core/ProcessState.h"

ISLAND_PROCESS_STATE("INavigation.OnProgressValueChanged", [] { game::INavigation::OnProgressValueChanged.Clear(); });

namespace game {

namespace {

class NullNavigation final : public NullService<INavigation> {
public:
    bool IsOnWheelPage() override { return Missing("IsOnWheelPage", false); }
    bool IsOnBuildPage() override { return Missing("IsOnBuildPage", false); }
    // Some page has to be returned, so this gives Wheel although IsOnWheelPage answers false; the
    // index alone does not show that the wheel page is open.
    NavigationPageIndex CurrentPageIndex() override { return Missing("CurrentPageIndex", NavigationPageIndex::Wheel); }
    float CurrentTotalProgress() override { return Missing("CurrentTotalProgress", 0); }
    void JumpToAssignedPage(NavigationPageIndex, SelectPageChangeSceneType) override { Missing("JumpToAssignedPage"); }
    void ShowNaviationPage(bool, bool) override { Missing("ShowNaviationPage"); }
};

}  // namespace

INavigation& INavigation::Null() { return NullInstance<NullNavigation>(); }
ISLAND_SERVICE(INavigation);

}  // namespace game
