#include "features/hud/ITaskCenter.h"

#include "core/Services.h"

namespace game {

namespace {

class NullTaskCenter final : public ITaskCenter {
public:
    engine::Routine Show(bool) override {
        Services::LogMissing(ServiceName, "Show");
        co_return;
    }
};

}  // namespace

ITaskCenter& ITaskCenter::Null() {
    static NullTaskCenter null;
    return null;
}
ISLAND_SERVICE(ITaskCenter);

}  // namespace game
