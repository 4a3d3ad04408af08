#pragma once
// The mining event's props and pieces, for the property helpers and the union's donation
// rows: the event lies above the rewards and provides this. Unprovided, nothing is
// owned, no icon loads and no state is asked for.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/EngineFwd.h"
#include "engine/Routine.h"

namespace game {

class IMinecraftProps {
public:
    static constexpr std::string_view ServiceName = "IMinecraftProps";
    static IMinecraftProps& Null();
    virtual ~IMinecraftProps() = default;

    // The event's state has arrived.
    virtual bool IsDataBack() = 0;
    // Asks for the state; the callback runs in every case.
    virtual engine::Routine Init(std::function<void()> callback) = 0;
    // Owned pieces of a 0-based kind.
    virtual std::int32_t GetPieceNum(std::int32_t subKey) = 0;
    // Ends once the icon set has loaded (or failed to).
    virtual engine::Routine LoadIconAssets() = 0;
    // None while the set is not loaded.
    virtual std::shared_ptr<engine::assets::Sprite> GetPropIcon(const std::string& propName) = 0;
    virtual std::shared_ptr<engine::assets::Sprite> GetPieceIcon(std::int32_t subKey) = 0;
    // Cells dug and not reported yet.
    virtual std::int32_t CacheDigCount() = 0;
};

}  // namespace game
