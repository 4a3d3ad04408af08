#pragma once
// What the main screen's pieces ask of the guide feature, which sits above them: whether
// a guide other than an optional one runs (the broadcast banner waits for it). The guide
// manager provides it while it lives; until then no guide runs.

#include <string_view>

namespace game {

class IGuideActivity {
public:
    static constexpr std::string_view ServiceName = "IGuideActivity";
    static IGuideActivity& Null();
    virtual ~IGuideActivity() = default;

    virtual bool IsGuideing() = 0;
};

}  // namespace game
