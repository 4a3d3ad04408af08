#pragma once
// What the social rows ask of the social feature's account binding: the guest's
// account-binding window. Until the social feature provides it, the window never opens
// and its routine ends at once.

#include <string_view>

#include "engine/Routine.h"

namespace game {

class IAccountBinding {
public:
    static constexpr std::string_view ServiceName = "IAccountBinding";
    static IAccountBinding& Null();
    virtual ~IAccountBinding() = default;

    // UIGuestAccountBinding.Show: ends when the window has opened.
    virtual engine::Routine ShowGuestAccountBinding() = 0;
};

}  // namespace game
