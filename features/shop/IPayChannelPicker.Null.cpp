#include "features/shop/IPayChannelPicker.h"

#include "core/Services.h"

namespace game {

namespace {

class NullPayChannelPicker final : public IPayChannelPicker {
public:
    engine::Routine ShowPullUp(engine::Transform*, int, StatusCallback onStatus, std::optional<ReportModules>) override {
        Services::LogMissing(ServiceName, "ShowPullUp");
        if (onStatus) onStatus(LocalPayManager::CreateStatus::NotCreated);
        co_return;
    }
};

}  // namespace

IPayChannelPicker& IPayChannelPicker::Null() {
    static NullPayChannelPicker null;
    return null;
}
ISLAND_SERVICE(IPayChannelPicker);

}  // namespace game
