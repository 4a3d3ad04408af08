/*
 * Passes ISLAND_PROCESS_STATE a callback that zeroes Joined's counter and empties g_seen, so both
 * are cleared together.
 */
#include "core/Joined.h"

std::vector<int> g_seen;

ISLAND_PROCESS_STATE("Joined", [] {
    Joined::Reset();
    g_seen.clear();
});
