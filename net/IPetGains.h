#pragma once
// What the push client asks of the pet feature: a pet's experience gain from an attack,
// to be presented once the player is back at the wheel. Until the pet feature provides
// it, gains are dropped (logged).

#include <cstdint>
#include <string_view>

namespace pb {
class PetItem;
}

namespace game {

class IPetGains {
public:
    static constexpr std::string_view ServiceName = "IPetGains";
    static IPetGains& Null();
    virtual ~IPetGains() = default;

    // PetMgr.GainExpTask: queues the presentation of the pet's new state.
    virtual void GainExpTask(const pb::PetItem& newData, std::int64_t rwdStar) = 0;
};

}  // namespace game
