#pragma once
// How many listeners each event of the bus has now: what a run compares between two
// logins to see that nothing of the first is left listening. Apart from EventCenter.h,
// which nearly every file includes.

#include <cstddef>
#include <map>
#include <string>

namespace game::EventCenterCensus {

// The events with at least one listener, by name (changes queued during a delivery not
// yet applied).
std::map<std::string, std::size_t> ListenerCounts();

}  // namespace game::EventCenterCensus
