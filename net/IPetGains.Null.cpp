/*
 * Stands in for the pet feature until one is provided; both arguments are ignored, so no
 * presentation is queued.
 */
#include "net/IPetGains.h"

#include "core/NullService.h"

namespace game {

namespace {

class NullPetGains final : public NullService<IPetGains> {
public:
    void GainExpTask(const pb::PetItem&, std::int64_t) override { Missing("GainExpTask"); }
};

}  // namespace

IPetGains& IPetGains::Null() { return NullInstance<NullPetGains>(); }
ISLAND_SERVICE(IPetGains);

}  // namespace game
