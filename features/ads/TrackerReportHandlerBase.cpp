/*
 * Keeps two counts per event key in the player's preferences, reports let through and triggers,
 * and IsReportAble weighs both to decide whether a report may go out.
 */
#include "features/ads/TrackerReportHandlerBase.h"

#include <algorithm>

#include "core/StringUtils.h"
#include "core/UserPrefs.h"

namespace game {

std::string TrackerReportHandlerBase::CacheKey(std::string_view key) const {
    return std::string(key) + pivotra::EnumExtensions::GetName(_trackReportType);
}

std::string TrackerReportHandlerBase::TriggerKey(std::string_view key) const {
    return StringUtils::Format(BehaviorTimesKeyFormat, std::string(key),
                               std::string(pivotra::EnumExtensions::GetName(_trackReportType)));
}

bool TrackerReportHandlerBase::IsReportAble(std::string_view key, int triggerTimes) {
    // With `triggerTimes` 0 a missing trigger count passes (0 < 0 is false), so only an earlier
    // report can block the key.
    if (GetLocalTriggerTimes(key) < triggerTimes || GetLocalCacheTimes(key) > 0) return false;
    AddLocalCacheTrackTimes(key);
    return true;
}

int TrackerReportHandlerBase::GetLocalCacheTimes(std::string_view key) const { return UserPrefs::GetInt(CacheKey(key), 0); }

int TrackerReportHandlerBase::GetLocalTriggerTimes(std::string_view key) const {
    return UserPrefs::GetInt(TriggerKey(key), 0);
}

void TrackerReportHandlerBase::AddLocalCacheTrackTimes(std::string_view key) {
    const std::string cacheKey = CacheKey(key);
    // A negative stored count is taken as 0: -3 becomes 1, not -2, which would leave the gate
    // open.
    UserPrefs::SetInt(cacheKey, std::max(0, UserPrefs::GetInt(cacheKey, 0)) + 1);
}

// Replaces the stored count with `times`; nothing is added to the old value.
void TrackerReportHandlerBase::AddLocalTriggerTimes(std::string_view key, int times) {
    UserPrefs::SetInt(TriggerKey(key), times);
}

}  // namespace game
