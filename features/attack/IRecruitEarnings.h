#pragma once
// What the attack result asks of the recruitment event: the small tip of a recruit's
// earnings, from the result's recruit-earnings document ("type", "value"). Until the
// event provides it, nothing shows.

#include <memory>
#include <string_view>

#include "core/JsonUtils.h"
#include "engine/Routine.h"

namespace game {

class IRecruitEarnings {
public:
    static constexpr std::string_view ServiceName = "IRecruitEarnings";
    static constexpr float ShowSeconds = 2;
    static IRecruitEarnings& Null();
    virtual ~IRecruitEarnings() = default;

    // Shows the tip for `showTime` seconds; a null document shows nothing.
    virtual engine::Routine ParaseEarnings(std::shared_ptr<const Json> json, float showTime) = 0;
};

}  // namespace game
