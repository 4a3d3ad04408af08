#pragma once
// What the jump helper asks of the limited card box (the card feature provides it).

#include <string_view>

namespace game {

class ILimitCardBox {
public:
    static constexpr std::string_view ServiceName = "ILimitCardBox";
    static ILimitCardBox& Null();
    virtual ~ILimitCardBox() = default;
    // Opens the box's window, or tells that its data is not back yet.
    virtual void OpenWin() = 0;
};

}  // namespace game
