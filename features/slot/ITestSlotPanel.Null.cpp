#include "features/slot/ITestSlotPanel.h"

#include "core/NullService.h"

namespace game::slot {

namespace {

engine::Routine Nothing() { co_return; }

class NullTestSlotPanel final : public NullService<ITestSlotPanel> {
public:
    engine::Routine Initialize() override { return Missing("Initialize", Nothing()); }
};

}  // namespace

ITestSlotPanel& ITestSlotPanel::Null() { return NullInstance<NullTestSlotPanel>(); }
ISLAND_SERVICE(ITestSlotPanel);

}  // namespace game::slot
