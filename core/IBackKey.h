#pragma once
// The phone's back key as the game state handles it (PhysicalBtnBack.OnClick), above
// core. Unprovided: the back key is only logged.

#include <string_view>

namespace game {

class IBackKey {
public:
    static constexpr std::string_view ServiceName = "IBackKey";
    static IBackKey& Null();
    virtual ~IBackKey() = default;

    virtual void OnBackKey() = 0;
};

}  // namespace game
