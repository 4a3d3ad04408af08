#include "state/INavigation.h"

#include "core/ProcessState.h"
#include "core/Services.h"

ISLAND_PROCESS_STATE("INavigation.OnProgressValueChanged", [] { game::INavigation::OnProgressValueChanged.Clear(); });

namespace game {

namespace {

class NullNavigation final : public INavigation {
public:
    bool IsOnWheelPage() override {
        Services::LogMissing(ServiceName, "IsOnWheelPage");
        return false;
    }
    bool IsOnBuildPage() override {
        Services::LogMissing(ServiceName, "IsOnBuildPage");
        return false;
    }
    NavigationPageIndex CurrentPageIndex() override {
        Services::LogMissing(ServiceName, "CurrentPageIndex");
        return NavigationPageIndex::Wheel;
    }
    float CurrentTotalProgress() override {
        Services::LogMissing(ServiceName, "CurrentTotalProgress");
        return 0;
    }
    void JumpToAssignedPage(NavigationPageIndex, SelectPageChangeSceneType) override {
        Services::LogMissing(ServiceName, "JumpToAssignedPage");
    }
    void ShowNaviationPage(bool, bool) override { Services::LogMissing(ServiceName, "ShowNaviationPage"); }
};

}  // namespace

INavigation& INavigation::Null() {
    static NullNavigation null;
    return null;
}
ISLAND_SERVICE(INavigation);

}  // namespace game
