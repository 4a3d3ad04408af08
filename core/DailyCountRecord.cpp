/*
 * Counts the day's actions in memory and writes the whole record back to its preference at each
 * increment. InitRecord comes first, since it picks the preference and loads it; reads and
 * increments then pass through CheckNewDay, which drops the counts of another date. An increment
 * stores either the plain count or the keyed ones, replacing the whole text, so a record keeps to
 * one of the two forms.
 */
#include "core/DailyCountRecord.h"

#include <charconv>

#include "core/SplitViews.h"
#include "core/Utils.Time.h"

namespace game {

namespace {

bool ParseInt(std::string_view text, int& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

}  // namespace

std::string DailyCountRecord::Today() { return Utils::GetDate("yyyyMMdd"); }

void DailyCountRecord::InitRecord(UserPrefsKeys prefsKey) {
    // Nothing of an earlier key (or account) carries over to this one.
    _prefsKey = prefsKey;
    _recordDate.clear();
    _countDict.clear();
    _count = 0;
    const std::string stored = UserPrefs::GetString(prefsKey, "");
    const auto parts = SplitViews(stored, ':');
    // _recordDate stays empty here, so the next read or increment opens today with no counts.
    if (parts.size() < 2 || parts[0] != Today()) return;
    _recordDate = std::string(parts[0]);
    const auto items = SplitViews(parts[1], '|');
    if (items.size() == 1 && items[0].find('_') == std::string_view::npos) {
        // For "3x" from_chars has already written 3 when ParseInt refuses the rest, hence the
        // reset to 0.
        if (!ParseInt(items[0], _count)) _count = 0;
        return;
    }
    for (std::string_view item : items) {
        const auto pair = SplitViews(item, '_');
        int count = 0;
        if (pair.size() != 2 || !ParseInt(pair[1], count)) continue;
        if (int* existing = Find(pair[0]))
            *existing = count;
        else
            _countDict.emplace_back(std::string(pair[0]), count);
    }
}

void DailyCountRecord::CheckNewDay() {
    const std::string today = Today();
    if (!_recordDate.empty() && _recordDate == today) return;
    _recordDate = today;
    _countDict.clear();
    _count = 0;
}

int DailyCountRecord::GetRecordCount() {
    CheckNewDay();
    return _count;
}

int DailyCountRecord::GetRecordCount(std::string_view key) {
    CheckNewDay();
    const int* count = Find(key);
    return count ? *count : 0;
}

void DailyCountRecord::RefreshRecord(std::string_view key, int increment) {
    // GetRecordCount first clears a past day: with finishAD at 2, an increment of 1 stores
    // "finishAD_3", but on a new day "finishAD_1".
    const int count = GetRecordCount(key) + increment;
    if (int* existing = Find(key))
        *existing = count;
    else
        _countDict.emplace_back(std::string(key), count);
    _recordDate = Today();
    std::string rest;
    for (const auto& [k, n] : _countDict) {
        if (!rest.empty()) rest += '|';
        rest += k + "_" + std::to_string(n);
    }
    Store(std::move(rest));
}

void DailyCountRecord::RefreshRecord(int increment) {
    CheckNewDay();
    _count += increment;
    _recordDate = Today();
    Store(std::to_string(_count));
}

// The pointer leads into _countDict's own storage, so adding an entry may invalidate it.
int* DailyCountRecord::Find(std::string_view key) {
    for (auto& [k, n] : _countDict)
        if (k == key) return &n;
    return nullptr;
}

void DailyCountRecord::Store(std::string rest) { UserPrefs::SetString(_prefsKey, _recordDate + ":" + rest); }

}  // namespace game
