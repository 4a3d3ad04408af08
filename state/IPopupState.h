#pragma once
// Whether a modal popup is shown, asked by the task queue. ui's popup counter provides
// it once it is created; until then none is shown.

#include <string_view>

namespace game {

class IPopupState {
public:
    static constexpr std::string_view ServiceName = "IPopupState";
    static IPopupState& Null();
    virtual ~IPopupState() = default;

    virtual bool IsPopupActive() = 0;
};

}  // namespace game
