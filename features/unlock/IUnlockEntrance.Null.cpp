#include "features/unlock/IUnlockEntrance.h"

#include "core/NullService.h"

namespace game {

namespace {

// Without the activity centre there are no entrances.
class NullUnlockEntrance final : public NullService<IUnlockEntrance> {
public:
    bool IsUnlockEntranceShown() override { return Missing("IsUnlockEntranceShown", false); }
};

}  // namespace

IUnlockEntrance& IUnlockEntrance::Null() { return NullInstance<NullUnlockEntrance>(); }
ISLAND_SERVICE(IUnlockEntrance);

}  // namespace game
