/*
 * Subscribes a pet window's three handlers under one owner, so that they share one lifetime.
 */
#include "screens/pet/PetPropertyWatch.h"

#include "core/UserPropertyData.h"

namespace game::pet {

void WatchPetProperties(const EventCenter::TypedListener<std::int64_t>& onHeart,
                        const EventCenter::TypedListener<std::int64_t>& onPetExp,
                        const EventCenter::TypedListener<std::int32_t>& onPet, Owner owner) {
    // The payload types must match what is raised: 64-bit numbers for hearts and experience, a
    // 32-bit one for the pet event.
    EventCenter::AddListener(UserPropertyData::GetPropertyChangeEventName("heart"), onHeart, owner);
    EventCenter::AddListener(UserPropertyData::GetPropertyChangeEventName("petExp"), onPetExp, owner);
    EventCenter::AddListener(EventNames::PetEnergyUpdate, onPet, owner);
}

}  // namespace game::pet
