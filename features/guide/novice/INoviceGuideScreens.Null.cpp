#include "features/guide/novice/INoviceGuideScreens.h"

#include "core/Services.h"

namespace game {

namespace {
class NullNoviceGuideScreens final : public INoviceGuideScreens {
public:
    void SetMainPropVisible(bool, std::vector<MainPart>) override { Services::LogMissing(ServiceName, "SetMainPropVisible"); }
    engine::Transform* GetBuildItem(int) override {
        Services::LogMissing(ServiceName, "GetBuildItem");
        return nullptr;
    }
    void HandleBuildPartVisibility(bool, bool) override {}
    void HandleProgressVisibility(bool, bool) override {}
    void ShowNavigationBar(bool, bool) override { Services::LogMissing(ServiceName, "ShowNavigationBar"); }
    bool IsNavigationMoving() override { return false; }
    void SetNavigationRaycastMaskDisable() override {}
};
}  // namespace

INoviceGuideScreens& INoviceGuideScreens::Null() {
    static NullNoviceGuideScreens null;
    return null;
}
ISLAND_SERVICE(INoviceGuideScreens);

}  // namespace game
