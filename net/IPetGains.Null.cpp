#include "net/IPetGains.h"

#include "core/Services.h"

namespace game {

namespace {

class NullPetGains final : public IPetGains {
public:
    void GainExpTask(const pb::PetItem&, std::int64_t) override { Services::LogMissing(ServiceName, "GainExpTask"); }
};

}  // namespace

IPetGains& IPetGains::Null() {
    static NullPetGains null;
    return null;
}
ISLAND_SERVICE(IPetGains);

}  // namespace game
