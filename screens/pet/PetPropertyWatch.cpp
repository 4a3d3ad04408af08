#include "screens/pet/PetPropertyWatch.h"

#include "core/UserPropertyData.h"

namespace game::pet {

void WatchPetProperties(bool& listening, const EventCenter::TypedListener<std::int64_t>& onHeart,
                        const EventCenter::TypedListener<std::int64_t>& onPetExp,
                        const EventCenter::TypedListener<std::int32_t>& onPet, Owner owner) {
    if (listening) return;
    listening = true;
    EventCenter::AddListener(UserPropertyData::GetPropertyChangeEventName("heart"), onHeart, owner);
    EventCenter::AddListener(UserPropertyData::GetPropertyChangeEventName("petExp"), onPetExp, owner);
    EventCenter::AddListener(EventNames::PetEnergyUpdate, onPet, owner);
}

void UnwatchPetProperties(bool& listening, Owner owner) {
    if (!listening) return;
    listening = false;
    EventCenter::RemoveListenersOf(owner);
}

}  // namespace game::pet
