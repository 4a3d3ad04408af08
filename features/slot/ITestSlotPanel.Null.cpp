#include "features/slot/ITestSlotPanel.h"

#include "core/Services.h"

namespace game::slot {

namespace {

engine::Routine Nothing() { co_return; }

class NullTestSlotPanel final : public ITestSlotPanel {
public:
    engine::Routine Initialize() override {
        Services::LogMissing(ServiceName, "Initialize");
        return Nothing();
    }
};

}  // namespace

ITestSlotPanel& ITestSlotPanel::Null() {
    static NullTestSlotPanel null;
    return null;
}
ISLAND_SERVICE(ITestSlotPanel);

}  // namespace game::slot
