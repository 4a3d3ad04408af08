#pragma once
// The pet windows show the player's hearts and pet experience, and follow their changes
// while they are enabled (the owner is a window's WhileEnabled()). They follow a
// pet set from outside a feed reply too ("PetEnergyUpdate": a pet's record read back
// after a lost reply, or the advert's energy), which is raised only then, never in the
// middle of a feed's animation.

#include <cstdint>

#include "core/EventCenter.h"

namespace game::pet {

void WatchPetProperties(const EventCenter::TypedListener<std::int64_t>& onHeart,
                        const EventCenter::TypedListener<std::int64_t>& onPetExp,
                        const EventCenter::TypedListener<std::int32_t>& onPet, Owner owner);

}  // namespace game::pet
