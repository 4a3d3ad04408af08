#pragma once
// The pet windows show the player's hearts and pet experience, and follow their changes
// while they are enabled: each listens once and stops when it is disabled.

#include <cstdint>

#include "core/EventCenter.h"

namespace game::pet {

void WatchPetProperties(bool& listening, const EventCenter::TypedListener<std::int64_t>& onHeart,
                        const EventCenter::TypedListener<std::int64_t>& onPetExp, Owner owner);
void UnwatchPetProperties(bool& listening, Owner owner);

}  // namespace game::pet
