#include "assets/IPets.h"

#include "core/Services.h"

namespace game {

namespace {

class NullPets final : public IPets {
public:
    bool IsPetWindowActive() override {
        Services::LogMissing(ServiceName, "IsPetWindowActive");
        return false;
    }
};

}  // namespace

IPets& IPets::Null() {
    static NullPets null;
    return null;
}
ISLAND_SERVICE(IPets);

}  // namespace game
