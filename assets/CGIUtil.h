#pragma once
// The test builds' label naming the game server in use. Added to the persistent manager
// object at start-up outside release builds; with no host in use it removes itself. The
// live label is Instance().

#include <string>

#include "core/ComponentSingleton.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace game {

class CGIUtil : public ComponentSingleton<CGIUtil> {
public:
    // Refreshes the live label, if any (after the console saved a custom host).
    static void UpdateCgiText();

    const std::string& cgiDisplay() const { return _cgiDisplay; }
    // Where the label sits on the screen; drawn black.
    engine::Rect cgiRect{0, 20, 100, 50};

    void OnAwake() override;

private:
    void SetupText();

    std::string _cgiDisplay;
};

}  // namespace game
