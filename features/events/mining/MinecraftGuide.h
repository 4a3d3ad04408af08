#pragma once
// The mining window's first-time guide (54, forced): a line, then a drag from the prop area
// to the block to dig until the player has dug, then a closing line. The window activates
// it once per player with its two key points; leaving the window ends it at once.

#include <vector>

#include "engine/EngineFwd.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "features/guide/GuideBase.h"

namespace game::mining {

class MinecraftGuide : public ForceGuideBase {
public:
    static constexpr int FirstDialog = 1;
    static constexpr int LastDialog = 2;

    // Arguments that are not scene transforms leave their slot empty.
    explicit MinecraftGuide(const std::vector<std::any>& args);

    engine::Routine MainGuide() override;
    static void Register();

    const std::vector<engine::Ref<engine::Transform>>& KeyPoints() const { return _keyPoints; }

private:
    static bool OnMiningWindow();
    bool DugOrLeft();

    std::vector<engine::Ref<engine::Transform>> _keyPoints;
    bool _left = false;
};

}  // namespace game::mining
