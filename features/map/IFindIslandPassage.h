#pragma once
// What the map asks of the passage to the next island, which lives above it: whether the
// find-new-island sequence plays. Until the passage provides it, none plays.

#include <string_view>

namespace game::map {

class IFindIslandPassage {
public:
    static constexpr std::string_view ServiceName = "IFindIslandPassage";
    static IFindIslandPassage& Null();
    virtual ~IFindIslandPassage() = default;

    virtual bool IsPlayingFindIsland() = 0;
};

}  // namespace game::map
