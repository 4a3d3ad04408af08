#pragma once
// What the build manager and the guides ask of the build page on the main screen: to slide
// its part list and its progress part in or out (the passage and the broke protection hide
// them), and its part items.
// The island's screens provide it; unprovided, nothing slides and no part item is found.

#include <string_view>

#include "engine/EngineFwd.h"

namespace game::island {

class IBuildPage {
public:
    static constexpr std::string_view ServiceName = "IBuildPage";
    static IBuildPage& Null();
    virtual ~IBuildPage() = default;

    virtual void HandleBuildPartVisibility(bool visible, bool showAni) = 0;
    virtual void HandleProgressVisibility(bool visible, bool showAni) = 0;
    // The page's part item of building `index` (from 1), or null.
    virtual engine::Transform* GetBuildItem(int /*index*/) { return nullptr; }
};

}  // namespace game::island
