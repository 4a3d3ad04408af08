#pragma once
// Where the icons of a property fly that the collect effect does not fly as models (the
// treasure hunt's score, "lunaScore"): the event lies above the rewards, so it provides
// this. Unprovided, or with no settings for the reward, its amount lands at once.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/EngineFwd.h"

namespace game {

struct PropIconFlight {
    int MaxFlyIconCount = 0;
    engine::Transform* TargetTrans = nullptr;
    // None: the effect's own icon.
    std::shared_ptr<engine::assets::Sprite> FlySprite;
    float FlyDuration = 0;
    std::function<void()> CallBackEveryArrive;
    std::function<void()> CallBackAllArriveFinish;
};

class IPropIconFlights {
public:
    static constexpr std::string_view ServiceName = "IPropIconFlights";
    static IPropIconFlights& Null();
    virtual ~IPropIconFlights() = default;

    virtual std::optional<PropIconFlight> GetPropIconFlyParam(const std::string& propertyKey, std::int64_t rewardNum) = 0;
};

}  // namespace game
