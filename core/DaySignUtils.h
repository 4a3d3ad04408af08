#pragma once
// Once-a-day markers per account: for a key (DaySignKey), the local date on which the
// action was last done, so a prompt or an automatic step happens at most once a day.

#include <string>
#include <string_view>

#include "core/PlainSingleton.h"

namespace game {

class DaySignUtils : public PlainSingleton<DaySignUtils> {
public:
    // True unless the key was marked on today's local date.
    bool IsFreshDay(std::string_view key) const;
    // Marks the key with today's local date.
    void SetFinishDay(std::string_view key);

    // Today on the device's local clock, "yyyy-MM-dd".
    static std::string Today();
};

}  // namespace game
