#pragma once
// The player's mini shields: how many are held, today's placings and limits, and which
// buildings the server protects (numbered as the server numbers them, from 1). One
// record per login, Global::miniShieldData; the build manager fills it from the
// server's replies.

#include <cstdint>
#include <vector>

#include "core/JsonUtils.h"

namespace game {

class MiniShieldData {
public:
    std::int32_t Amount = 0;            // "miniShield"
    std::int32_t UsedAmountToday = 0;   // "mini_d_s"
    std::int32_t TimeLimitDaily = 0;    // "daily_max"
    std::int32_t InsetAmountLimit = 0;  // "max_protect"

    // Missing keys read as 0 and a missing "mini_p" as an empty list; the amount also
    // becomes the player's "miniShield" property.
    void ParseData(const Json& json);
    bool IsProtected(std::int32_t index) const;
    // Removes the first occurrence; an index that is not protected changes nothing.
    void RemoveShield(std::int32_t index);
    const std::vector<std::int32_t>& ProtectedBuildings() const { return _protectedBuildings; }

private:
    std::vector<std::int32_t> _protectedBuildings;
};

}  // namespace game
