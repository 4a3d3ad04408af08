#pragma once
// What "Build" carries: the building the island shows being built.

namespace game::island {

struct ShowBuildInfo {
    int BuildingIndex = -1;  // 0-based
    bool IsShowStar = false;
};

}  // namespace game::island
