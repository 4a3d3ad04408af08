#pragma once
// What the layers below the main screen ask of its page navigation (the spin, build,
// shop, card and union pages and their bottom bar). Until the main feature provides it,
// the spin page shows, the pages never scroll and page changes are ignored.

#include <cstdint>
#include <string_view>

#include "engine/Event.h"

namespace game {

enum class NavigationPageIndex : std::int32_t { Shop = 0, GuardCard = 1, Wheel = 2, Build = 3, Union = 4 };

// The scene type of a page change.
enum class SelectPageChangeSceneType : std::int32_t { NavigaionTab = 0 };

// The argument of "OnSelectedPageChange".
struct SelectPageChangeParam {
    NavigationPageIndex SelectedPage = NavigationPageIndex::Wheel;
    SelectPageChangeSceneType SceneType = SelectPageChangeSceneType::NavigaionTab;
};

class INavigation {
public:
    static constexpr std::string_view ServiceName = "INavigation";
    static INavigation& Null();
    virtual ~INavigation() = default;

    // Raised by the navigation with the pages' new total progress whenever it is set.
    // Owned here so listeners may subscribe before the navigation exists.
    static inline engine::Event<float> OnProgressValueChanged;

    virtual bool IsOnWheelPage() = 0;
    virtual bool IsOnBuildPage() = 0;
    virtual NavigationPageIndex CurrentPageIndex() = 0;
    // The pages' total scroll progress: 0 at the first page, 1 at the last.
    virtual float CurrentTotalProgress() = 0;
    virtual void JumpToAssignedPage(NavigationPageIndex index, SelectPageChangeSceneType type) = 0;
    // Turns the page canvas and the bottom bar on or off (UINavigationPage).
    virtual void ShowNaviationPage(bool isShow, bool needAni) = 0;
};

}  // namespace game
