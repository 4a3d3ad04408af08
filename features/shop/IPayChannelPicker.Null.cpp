/*
 * Stands in for the channel selector while nothing provides it, showing nothing.
 */
#include "features/shop/IPayChannelPicker.h"

#include "core/NullService.h"

namespace game {

namespace {

class NullPayChannelPicker final : public NullService<IPayChannelPicker> {
public:
    engine::Routine ShowPullUp(engine::Transform*, int, StatusCallback onStatus, std::optional<ReportModules>) override {
        Missing("ShowPullUp");
        // The caller still hears a result, so it isn't left waiting for a selector; an empty
        // callback is skipped.
        if (onStatus) onStatus(LocalPayManager::CreateStatus::NotCreated);
        co_return;
    }
};

}  // namespace

IPayChannelPicker& IPayChannelPicker::Null() { return NullInstance<NullPayChannelPicker>(); }
ISLAND_SERVICE(IPayChannelPicker);

}  // namespace game
