/*
 * Supplies the fallback refresh behind IGameRefresh::Null(); its routine comes from
 * MissingRoutine, so callers can await it as usual.
 */
#include "state/IGameRefresh.h"

#include "core/NullService.h"

namespace game {

namespace {

class NullGameRefresh final : public NullService<IGameRefresh> {
public:
    engine::Routine UpdateGame() override { return MissingRoutine("UpdateGame"); }
};

}  // namespace

IGameRefresh& IGameRefresh::Null() { return NullInstance<NullGameRefresh>(); }
ISLAND_SERVICE(IGameRefresh);

}  // namespace game
