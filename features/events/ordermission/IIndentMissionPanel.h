#pragma once
// What the order manager asks of its order window, which lives in the screens above it:
// provided by the window's peer; answers as a closed window until then.

#include <string_view>

namespace game::ordermission {

class IIndentMissionPanel {
public:
    static constexpr std::string_view ServiceName = "IIndentMissionPanel";
    static IIndentMissionPanel& Null();
    virtual ~IIndentMissionPanel() = default;

    // The order window exists.
    virtual bool Exists() = 0;
    // Its refresh routine, when its object is active.
    virtual void RefreshPanel() = 0;
    // Its new-batch routine (after a paid skip).
    virtual void RefreshNewBatch() = 0;
};

}  // namespace game::ordermission
