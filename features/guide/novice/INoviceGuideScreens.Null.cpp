/*
 * Stands in for the tutorial's screens when none are provided: some calls are reported through
 * Missing, the others do nothing.
 */
#include "features/guide/novice/INoviceGuideScreens.h"

#include "core/NullService.h"

namespace game {

namespace {
class NullNoviceGuideScreens final : public NullService<INoviceGuideScreens> {
public:
    void SetMainPropVisible(bool, std::vector<MainPart>) override { Missing("SetMainPropVisible"); }
    engine::Transform* GetBuildItem(int) override { return Missing("GetBuildItem", nullptr); }
    void HandleBuildPartVisibility(bool, bool) override {}
    void HandleProgressVisibility(bool, bool) override {}
    void ShowNavigationBar(bool, bool) override { Missing("ShowNavigationBar"); }
    // False lets WaitWhileNavigationMoves end at once; true would hold the script on every frame.
    bool IsNavigationMoving() override { return false; }
    void SetNavigationRaycastMaskDisable() override {}
};
}  // namespace

INoviceGuideScreens& INoviceGuideScreens::Null() { return NullInstance<NullNoviceGuideScreens>(); }
ISLAND_SERVICE(INoviceGuideScreens);

}  // namespace game
