#pragma once
// The local-payment channel selector for windows outside the shop (an event's quick
// buy): the shop's screens own the selector and provide this. Unprovided, no selector
// shows and the purchase flow keeps the current channel.

#include <functional>
#include <optional>
#include <string_view>

#include "core/ReportDataBase.h"
#include "engine/EngineFwd.h"
#include "engine/Routine.h"
#include "features/shop/LocalPayManager.h"

namespace game {

class IPayChannelPicker {
public:
    using StatusCallback = std::function<void(LocalPayManager::CreateStatus)>;

    static constexpr std::string_view ServiceName = "IPayChannelPicker";
    static IPayChannelPicker& Null();
    virtual ~IPayChannelPicker() = default;

    // Shows the pull-up selector of product `pid` (0: any) as the first child of `parent`;
    // `onStatus` hears whether it is being created, created or not (no local channel).
    virtual engine::Routine ShowPullUp(engine::Transform* parent, int pid, StatusCallback onStatus,
                                       std::optional<ReportModules> modules) = 0;
};

}  // namespace game
