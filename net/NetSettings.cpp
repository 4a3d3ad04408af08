#include "net/NetSettings.h"
#include "core/ProcessState.h"

#ifndef ISLAND_SYM_KEY
#error "ISLAND_SYM_KEY comes from the build configuration"
#endif

ISLAND_PROCESS_STATE("NetSettings", &game::NetSettings::Reset);

namespace game {

namespace {
std::int32_t s_netConnectionID = 0;
}

std::string NetSettings::SymKey = ISLAND_SYM_KEY;

std::string_view NetSettings::BuildSymKey() { return ISLAND_SYM_KEY; }

std::int32_t NetSettings::NetConnectionID() { return ++s_netConnectionID; }

void NetSettings::Reset() {
    IsEnableSymCrypt = true;
    SymVersion = "2.0";
    SymKey = std::string(BuildSymKey());
    CaInfo.clear();
    s_netConnectionID = 0;
}

}  // namespace game
