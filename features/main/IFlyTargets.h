#pragma once
// Where flying reward icons land: screens of the main page register their counters as the
// targets of a property key. The reward feature provides it; without it nothing flies, so
// a registration is only logged.

#include <functional>
#include <string>
#include <string_view>

#include "engine/EngineFwd.h"

namespace game {

class IFlyTargets {
public:
    static constexpr std::string_view ServiceName = "IFlyTargets";
    static IFlyTargets& Null();
    virtual ~IFlyTargets() = default;

    // The default target of `propName`: the point of `trans` taken now, and the action
    // run on each arrival.
    virtual void RegisterTarget(const std::string& propName, engine::Transform* trans,
                                std::function<void()> arriveAction) = 0;
};

}  // namespace game
