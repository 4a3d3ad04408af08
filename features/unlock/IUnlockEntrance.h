#pragma once
// What the unlock guide asks of the activity centre, which sits above this feature:
// whether the unlock entrance stands in one of the main screen's top columns.

#include <string_view>

namespace game {

class IUnlockEntrance {
public:
    static constexpr std::string_view ServiceName = "IUnlockEntrance";
    static IUnlockEntrance& Null();
    virtual ~IUnlockEntrance() = default;

    virtual bool IsUnlockEntranceShown() = 0;
};

}  // namespace game
