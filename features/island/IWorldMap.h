#pragma once
// What the game asks of the world map, whose window lies above the features: open it
// (the map's own layer, not one of the window manager's ids), play the passage's travel
// on a map opened for it, and close it. Declared here, below the map, because the
// passage that drives it is the island's; the map's screens provide it. Unprovided, the
// map never opens and a close only reports the sky.

#include <functional>
#include <string_view>

#include "engine/EngineFwd.h"
#include "engine/Routine.h"

namespace game {

// How the map opens.
struct MapWinParams {
    // Runs once the map has gone (its back button, or a failed load).
    std::function<void()> onGoBack;
    // Opened for the passage: the camera stays and the travel plays from the inner opening.
    bool playingFindNewIslandAnimation = false;
    // The map's view once its bands are loaded, or once the load has failed or timed out.
    std::function<void(engine::Component* view)> onLoaded;
    std::function<void(engine::Component* view)> onFailed;
};

class IWorldMap {
public:
    static constexpr std::string_view ServiceName = "IWorldMap";
    static IWorldMap& Null();
    virtual ~IWorldMap() = default;

    // Ends once the map shows, or at once when its asset is missing.
    virtual engine::Routine Show(MapWinParams params) = 0;
    // The passage's travel on the open map; ends at the arrival (or its 10 s wait).
    virtual engine::Routine ShowOnPlayFindNewIsland() = 0;
    // Hides and destroys the map; `onSkyShowing` runs once the main camera is back.
    virtual engine::Routine GoBackAndDestroy(std::function<void()> onSkyShowing) = 0;
};

}  // namespace game
