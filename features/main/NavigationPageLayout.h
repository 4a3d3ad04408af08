#pragma once
// The marker a window's content carries for a page of the main screen (the shop's, the
// union's): on creation the content moves under that page's "PageParent", or under the
// main canvas's content while the pager has not registered its pages.

#include "engine/Component.h"
#include "state/INavigation.h"

namespace game {

class NavigationPageLayout : public engine::Component {
public:
    static constexpr const char* LogTag = "NavigationPageLayout";
    NavigationPageIndex layer = static_cast<NavigationPageIndex>(-1);

    void Awake() override;
    void Start() override;
};

}  // namespace game
