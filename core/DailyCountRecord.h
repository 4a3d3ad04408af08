#pragma once
// Counters of one server day, kept in a per-player preference and reset when the
// server date changes: one count ("20260101:3" for three logins) or counts by key
// ("20260101:finishAD_2|other_1"). Keys must not hold "_", "|" or ":".

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/UserPrefs.h"

namespace game {

class DailyCountRecord {
public:
    // Loads the counts stored under the key when they belong to today.
    void InitRecord(UserPrefsKeys prefsKey);
    int GetRecordCount();
    int GetRecordCount(std::string_view key);
    // Adds to today's count (by key) and stores the record.
    void RefreshRecord(int increment);
    void RefreshRecord(std::string_view key, int increment);
    // Starts a new, empty day when the record is not today's (nothing is stored yet).
    void CheckNewDay();

private:
    static std::string Today();
    int* Find(std::string_view key);
    void Store(std::string rest);

    UserPrefsKeys _prefsKey = UserPrefsKeys::DailyLoginTimes;
    std::string _recordDate;
    // In the order the keys first came, which is the stored order.
    std::vector<std::pair<std::string, int>> _countDict;
    int _count = 0;
};

}  // namespace game
