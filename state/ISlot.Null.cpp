#include "state/ISlot.h"

#include "core/Services.h"

namespace game {

namespace {

class NullSlot final : public ISlot {
public:
    bool IsPlaying() override {
        Services::LogMissing(ServiceName, "IsPlaying");
        return false;
    }
};

}  // namespace

ISlot& ISlot::Null() {
    static NullSlot null;
    return null;
}
ISLAND_SERVICE(ISlot);

}  // namespace game
