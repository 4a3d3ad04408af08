/*
 * Finds which build discount, if any, applies to an island at the current server time. SetTable
 * supplies the decoded rows; GetDiscountCfg scans them through Find and remembers the answer per
 * island id. Rows name their islands as comma-separated ids and ranges, which ParseRange reads.
 * Table, answers and time source share one state, which a callback registered with ProcessState
 * resets as a whole.
 */
#include "features/island/IslandDiscountConfigObj.h"

#include <charconv>
#include <map>
#include <string>

#include "core/KTDebug.h"
#include "core/ProcessState.h"
#include "core/UserData.h"
#include "core/Utils.Time.h"
#include "table.pb.h"

namespace game::island {

namespace {

struct DiscountState {
    std::shared_ptr<const pb::PlanetDiscountConfigAry> table;
    std::map<int, IslandDiscountConfigObj> cache;
    std::function<std::int64_t()> serverTime;
};

DiscountState& State() {
    static DiscountState state;
    // A static initialiser, so the reset is registered once, on first use, after the state itself
    // exists.
    [[maybe_unused]] static const bool joined = ProcessState::Join("IslandDiscountConfigObj State", [] { state = {}; });
    return state;
}

// Succeeds only if the whole text is a number: "12" passes, while "12a", " 12" and empty text
// fail.
bool ParseId(std::string_view text, std::int64_t& value) {
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end;
}

}  // namespace

IslandDiscountConfigObj::IslandDiscountConfigObj(bool discountIsland, std::int32_t disRate, bool needShowLeftTime,
                                                 std::int64_t sTime, std::int64_t mTime)
    : DiscountRate(disRate),
      StartTimeStamp(sTime),
      EndTimeStamp(mTime),
      ShowLeftTime(needShowLeftTime),
      IsDiscountIsland(discountIsland) {}

bool IslandDiscountConfigObj::TimeInDiscount() const { return TimeInDiscountAt(ServerTime()); }

// Both ends are inclusive.
bool IslandDiscountConfigObj::TimeInDiscountAt(std::int64_t serverTime) const {
    return StartTimeStamp <= serverTime && serverTime <= EndTimeStamp;
}

// Reads "7" as 7 to 7 and "3-9" as 3 to 9. A third part is dropped, so "3-9-12" is also 3 to 9,
// and "-5" fails because nothing precedes the dash. On failure the outputs may be half written
// ("3-x" sets low), so use them only when this returns true.
bool IslandDiscountConfigObj::ParseRange(std::string_view piece, std::int64_t& low, std::int64_t& high) {
    const std::size_t dash = piece.find('-');
    if (dash == std::string_view::npos) {
        if (!ParseId(piece, low)) return false;
        high = low;
        return true;
    }
    std::string_view second = piece.substr(dash + 1);
    second = second.substr(0, second.find('-'));
    return ParseId(piece.substr(0, dash), low) && ParseId(second, high);
}

// The first row in table order that covers both the island and the time wins.
IslandDiscountConfigObj IslandDiscountConfigObj::Find(const pb::PlanetDiscountConfigAry& table, int islandId,
                                                      std::int64_t serverTime) {
    for (const pb::PlanetDiscountConfig& row : table.ary()) {
        std::int64_t start = 0;
        std::int64_t end = 0;
        // A row with unreadable times can't match, but its ids are still walked so that malformed
        // pieces get logged.
        const bool timesParse =
            Utils::TryParseDateToTimestamp(row.starttime(), start) && Utils::TryParseDateToTimestamp(row.endtime(), end);
        std::string_view ids = row.planetids();
        while (true) {
            const std::size_t comma = ids.find(',');
            const std::string_view piece = ids.substr(0, comma);
            std::int64_t low = 0;
            std::int64_t high = 0;
            // A bad piece costs only itself: in "1-3,x,8" islands 1 to 3 and 8 still match. An
            // empty list counts as one bad piece.
            if (!ParseRange(piece, low, high)) {
                KTDebug::LogWarning(LogTag, "Skipped planetIds piece \"" + std::string(piece) + "\" of \"" +
                                                row.planetids() + "\"");
            } else if (timesParse && start <= serverTime && serverTime <= end && low <= islandId &&
                       islandId <= high) {
                return IslandDiscountConfigObj(true, static_cast<std::int32_t>(row.discount()), row.iscountdown() == 1,
                                               start, end);
            }
            // Must come before the prefix is removed: npos + 1 wraps to 0, which would leave the
            // text unchanged and loop forever.
            if (comma == std::string_view::npos) break;
            ids.remove_prefix(comma + 1);
        }
    }
    // No match is an ordinary record with the island flag off and zero rate and times, so callers
    // need no null check.
    return IslandDiscountConfigObj(false, 0, false, 0, 0);
}

IslandDiscountConfigObj IslandDiscountConfigObj::GetDiscountCfg(int islandId) {
    DiscountState& state = State();
    if (auto it = state.cache.find(islandId); it != state.cache.end()) return it->second;
    IslandDiscountConfigObj found =
        state.table ? Find(*state.table, islandId, ServerTime()) : IslandDiscountConfigObj(false, 0, false, 0, 0);
    // Without a table nothing is kept: the table may still arrive this login.
    if (state.table) state.cache.emplace(islandId, found);
    return found;
}

void IslandDiscountConfigObj::SetTable(std::shared_ptr<const pb::PlanetDiscountConfigAry> table) {
    // The remembered answers came from the previous table, so they are dropped along with it.
    State().table = std::move(table);
    State().cache.clear();
}

void IslandDiscountConfigObj::SetServerTimeSource(std::function<std::int64_t()> source) {
    State().serverTime = std::move(source);
}

std::int64_t IslandDiscountConfigObj::ServerTime() {
    // An installed source takes precedence; without one, or after a reset, the time comes from
    // UserData.
    return State().serverTime ? State().serverTime() : UserData::ServerTime();
}

}  // namespace game::island
