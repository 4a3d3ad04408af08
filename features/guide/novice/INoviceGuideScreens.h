#pragma once
// What the tutorial's script asks of the main screen's windows, which sit above it: the
// main screen's money, star and menu parts, the build page's items and parts and the
// navigation bar. The client provides it over the windows; unprovided,
// nothing shows or hides and no build item is found.

#include <string_view>
#include <vector>

#include "engine/EngineFwd.h"

namespace game {

class INoviceGuideScreens {
public:
    static constexpr std::string_view ServiceName = "INoviceGuideScreens";
    static INoviceGuideScreens& Null();
    virtual ~INoviceGuideScreens() = default;

    enum class MainPart { Star = 1, Money = 2, Menu = 3 };

    // "SetUIMainPropVisible" for those parts.
    virtual void SetMainPropVisible(bool visible, std::vector<MainPart> parts) = 0;
    // The build panel's item `index` (1-based), or null.
    virtual engine::Transform* GetBuildItem(int index) = 0;
    // The build page's part list and progress part.
    virtual void HandleBuildPartVisibility(bool visible, bool showAni) = 0;
    virtual void HandleProgressVisibility(bool visible, bool showAni) = 0;
    virtual void ShowNavigationBar(bool isShow, bool needAni) = 0;
    virtual bool IsNavigationMoving() = 0;
    virtual void SetNavigationRaycastMaskDisable() = 0;
};

}  // namespace game
