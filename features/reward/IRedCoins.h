#pragma once
// The cash-out event's red coins and money for the property texts and the fly effect:
// the balance of "redCoin", the money format of the "thb" and "phoneCard" amounts and
// where flying red coins land. The event lies above the rewards, so it provides this;
// unprovided, the balance is 0, money shows as the plain amount and red coins fly to
// their usual target.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/EngineFwd.h"

namespace game {

class IRedCoins {
public:
    static constexpr std::string_view ServiceName = "IRedCoins";
    static IRedCoins& Null();
    virtual ~IRedCoins() = default;

    virtual std::int64_t THBNum() = 0;
    // The amount in the player's money format.
    virtual std::string FormatCurrency(std::int64_t num) = 0;
    // The open cash-out window's landing point; none: the usual target.
    virtual engine::Transform* GetCurEffectTarget() = 0;
    // A model of the event's skin by name (the flying red coin); none: the usual model.
    virtual engine::GameObject* GetSkinPrefab(const std::string& /*name*/) { return nullptr; }
};

}  // namespace game
