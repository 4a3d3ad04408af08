/*
 * Answers which ways of sharing are open for one kind, using its row of the switch table. The way
 * text is parsed once, at construction, and later questions search the resulting list. Without a
 * row the list stays empty and sharing is refused.
 */
#include "features/social/PlatformSocialSwitchConfig.h"

#include <algorithm>
#include <charconv>

#include "core/IslandData.h"
#include "core/Services.h"
#include "state/Global.h"
#include "table.pb.h"

namespace game {

ShareSwitchRow ShareSwitchRow::From(const pb::ShareSwitchConfig& row) {
    // The values are matched to the fields by position, so their order must follow the declaration
    // of ShareSwitchRow; swapping two integers would still compile.
    return ShareSwitchRow{row.type(),         row.way(),          row.canreward(),  row.defaultselect(),
                          row.maintype(),     row.openislandid(), row.sharelimit(), row.reportid()};
}

PlatformSocialSwitchConfig::PlatformSocialSwitchConfig(std::optional<ShareSwitchRow> config)
    : _config(std::move(config)) {
    if (_config) _wayList = ParseWays(_config->way);
}

// For "1| 3 |x" the result is 1 and 3: spaces around a piece are trimmed, and "x" is dropped.
// Order and duplicates are kept, and numbers are not checked against the enum.
std::vector<ShareWay> PlatformSocialSwitchConfig::ParseWays(const std::string& way) {
    std::vector<ShareWay> ways;
    std::size_t start = 0;
    while (start <= way.size()) {
        std::size_t end = way.find('|', start);
        if (end == std::string::npos) end = way.size();
        const char* first = way.data() + start;
        const char* last = way.data() + end;
        while (first < last && *first == ' ') ++first;
        while (last > first && last[-1] == ' ') --last;
        std::int32_t value = 0;
        const auto [ptr, ec] = std::from_chars(first, last, value);
        // Requiring ptr to reach last rejects partly numeric pieces such as "2x"; a number too
        // large for 32 bits fails through ec.
        if (first != last && ec == std::errc() && ptr == last) ways.push_back(static_cast<ShareWay>(value));
        start = end + 1;
    }
    return ways;
}

bool PlatformSocialSwitchConfig::Contains(ShareWay way) const {
    return std::find(_wayList.begin(), _wayList.end(), way) != _wayList.end();
}

bool PlatformSocialSwitchConfig::IsShareEnable(ShareWay way) const {
    if (!_config || way == ShareWay::None) return false;
    const auto island = Global::islandData;
    // A missing island counts as island 0, so a row that opens from island 1 or later stays closed
    // until island data exists.
    if ((island ? island->islandId : 0) < _config->openIslandId) return false;
    if (way == ShareWay::Either) return Contains(ShareWay::Dialogue) || Contains(ShareWay::ShareAll);
    return Contains(way);
}

}  // namespace game
