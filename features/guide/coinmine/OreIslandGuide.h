#pragma once
// The coin mine's guide, started when the feature unlock opens the mine: from the build
// page to the mine on the island, then its claim, level and confirm buttons. A failed
// mine list ends it; its exit tells the unlock flow. It is not reported, so it runs again
// at the next unlock.

#include <string>

#include "engine/Routine.h"
#include "features/guide/GuideBase.h"

namespace game {

class OreIslandGuide : public ForceGuideBase {
public:
    // The coin mine's list request, whose failure ends the guide.
    static constexpr const char* MineListPath = "mineShell/list/";

    OreIslandGuide() : ForceGuideBase(GuideID::OreIsland) {}
    engine::Routine MainGuide() override;
    void Exit() override;

    static void Register();

private:
    void OnRequestFail(const std::string& path);

};

}  // namespace game
