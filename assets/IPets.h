#pragma once
// What the asset layer asks of the pet feature. Until it provides it, the pet window is
// never open.

#include <string_view>

namespace game {

class IPets {
public:
    static constexpr std::string_view ServiceName = "IPets";
    static IPets& Null();
    virtual ~IPets() = default;

    // The pet window exists and is active (UIPetMgr).
    virtual bool IsPetWindowActive() = 0;
};

}  // namespace game
