/*
 * Stores today's date as text under the key and compares texts for equality, so a missing marker
 * or one of any other date, even a later one, counts as fresh.
 */
#include "core/DaySignUtils.h"

#include <chrono>
#include <cstdio>

#include "core/UserPrefs.h"
#include "engine/Clock.h"

namespace game {

bool DaySignUtils::IsFreshDay(std::string_view key) const { return UserPrefs::GetString(key, "") != Today(); }

void DaySignUtils::SetFinishDay(std::string_view key) { UserPrefs::SetString(key, Today()); }

std::string DaySignUtils::Today() {
    using namespace std::chrono;
    // The clock value is already local time; sys_time only carries it into the calendar split,
    // with no zone conversion.
    const auto local = sys_time<microseconds>(microseconds(engine::Clock::Current().LocalNowMicros()));
    const year_month_day day{floor<days>(local)};
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(day.year()), static_cast<unsigned>(day.month()),
                  static_cast<unsigned>(day.day()));
    return text;
}

}  // namespace game
