#pragma once
// A countdown to an end time on the phone's clock.

#include <cstdint>

#include "state/NewDays.h"

namespace game {

class DataCDTime {
public:
    DataCDTime();

    // Seconds from now; reads the whole seconds left, never below 0.
    void set_RemainTime(std::int32_t seconds);
    std::int32_t RemainTime() const;
    // Whole days left, rounded up (1.2 days give 2, 2.0 give 2), never below 0.
    std::int32_t RemainTimeDay() const;

    std::int32_t remTime = 0;  // as last set
    LocalDateTime EndTime;
};

}  // namespace game
