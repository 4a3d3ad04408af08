/*
 * Supplies the fallback behind IIsland::Null(): no find-island sequence is playing, and theme
 * ranges passed to InitMapThemeConfig are dropped.
 */
#include "state/IIsland.h"

#include "core/NullService.h"

namespace game {

namespace {

class NullIsland final : public NullService<IIsland> {
public:
    bool IsPlayingFindIsland() override { return Missing("IsPlayingFindIsland", false); }
    void InitMapThemeConfig(int, int) override { Missing("InitMapThemeConfig"); }
};

}  // namespace

IIsland& IIsland::Null() { return NullInstance<NullIsland>(); }
ISLAND_SERVICE(IIsland);

}  // namespace game
