/*
 * Stands in for the task centre when nothing provides it; whichever tab is asked for, the routine
 * reports Show as missing.
 */
#include "features/hud/ITaskCenter.h"

#include "core/NullService.h"

namespace game {

namespace {

class NullTaskCenter final : public NullService<ITaskCenter> {
public:
    engine::Routine Show(bool) override { return MissingRoutine("Show"); }
};

}  // namespace

ITaskCenter& ITaskCenter::Null() { return NullInstance<NullTaskCenter>(); }
ISLAND_SERVICE(ITaskCenter);

}  // namespace game
