#include "features/unlock/IUnlockEntrance.h"

#include "core/Services.h"

namespace game {

namespace {

// Without the activity centre there are no entrances.
class NullUnlockEntrance final : public IUnlockEntrance {
public:
    bool IsUnlockEntranceShown() override {
        Services::LogMissing(ServiceName, "IsUnlockEntranceShown");
        return false;
    }
};

}  // namespace

IUnlockEntrance& IUnlockEntrance::Null() {
    static NullUnlockEntrance null;
    return null;
}
ISLAND_SERVICE(IUnlockEntrance);

}  // namespace game
