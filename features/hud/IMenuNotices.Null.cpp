#include "features/hud/IMenuNotices.h"

#include "core/Services.h"

namespace game {

namespace {

class NullMenuNotices final : public IMenuNotices {
public:
    bool FreeSpinsWaiting() override {
        Services::LogMissing(ServiceName, "FreeSpinsWaiting");
        return false;
    }
    int SystemRewardCount() override {
        Services::LogMissing(ServiceName, "SystemRewardCount");
        return 0;
    }
    int CanHandleMailCount() override {
        Services::LogMissing(ServiceName, "CanHandleMailCount");
        return 0;
    }
    engine::Routine ShowMessageCenter() override {
        Services::LogMissing(ServiceName, "ShowMessageCenter");
        co_return;
    }
};

}  // namespace

IMenuNotices& IMenuNotices::Null() {
    static NullMenuNotices null;
    return null;
}
ISLAND_SERVICE(IMenuNotices);

}  // namespace game
