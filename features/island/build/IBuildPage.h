#pragma once
// What the build manager asks of the build page on the main screen: to slide its part
// list and its progress part in or out (the passage and the broke protection hide them).
// The island's screens provide it; unprovided, nothing slides.

#include <string_view>

namespace game::island {

class IBuildPage {
public:
    static constexpr std::string_view ServiceName = "IBuildPage";
    static IBuildPage& Null();
    virtual ~IBuildPage() = default;

    virtual void HandleBuildPartVisibility(bool visible, bool showAni) = 0;
    virtual void HandleProgressVisibility(bool visible, bool showAni) = 0;
};

}  // namespace game::island
