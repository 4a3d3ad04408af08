/*
 * Keeps the signature's digit table and salt as mutable process-wide strings, initialised from
 * build macros and reassigned by the registered state callback. Writing DigitTable directly checks
 * nothing.
 */
#include "features/events/bossraid/DungeonSettings.h"

#include <algorithm>

#include "core/ProcessState.h"

#if !defined(ISLAND_DUNGEON_DIGITS) || !defined(ISLAND_DUNGEON_SALT)
#error "ISLAND_DUNGEON_DIGITS and ISLAND_DUNGEON_SALT come from the build configuration"
#endif

namespace game::dungeon {

std::string DungeonSettings::DigitTable = ISLAND_DUNGEON_DIGITS;
std::string DungeonSettings::Salt = ISLAND_DUNGEON_SALT;
ISLAND_PROCESS_STATE("DungeonSettings", [] {
    DungeonSettings::DigitTable = ISLAND_DUNGEON_DIGITS;
    DungeonSettings::Salt = ISLAND_DUNGEON_SALT;
});

std::string_view DungeonSettings::BuildDigitTable() { return ISLAND_DUNGEON_DIGITS; }
std::string_view DungeonSettings::BuildSalt() { return ISLAND_DUNGEON_SALT; }

bool DungeonSettings::IsValidDigitTable(std::string_view table) {
    if (table.size() != 10) return false;
    // Sorting a copy ignores order but exposes repeats: "1032547698" becomes "0123456789" and
    // passes, while "0012345678" lacks a 9 and fails.
    std::string sorted(table);
    std::sort(sorted.begin(), sorted.end());
    return sorted == "0123456789";
}

}  // namespace game::dungeon
