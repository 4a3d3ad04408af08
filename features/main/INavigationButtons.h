#pragma once
// Where the bottom bar's page buttons stand, for the windows that fly things to them
// (the screens of the main page provide it).

#include <optional>
#include <string_view>

#include "engine/Math.h"
#include "state/INavigation.h"

namespace game {

class INavigationButtons {
public:
    static constexpr std::string_view ServiceName = "INavigationButtons";
    static INavigationButtons& Null();
    virtual ~INavigationButtons() = default;
    // The button's world position; none while the bar is not built.
    virtual std::optional<engine::Vector3> ButtonPosition(NavigationPageIndex page) = 0;
};

}  // namespace game
