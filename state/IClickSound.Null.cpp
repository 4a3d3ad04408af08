/*
 * Supplies the silent fallback behind IClickSound::Null(): a click passes its method name to
 * Missing and plays nothing.
 */
#include "state/IClickSound.h"

#include "core/NullService.h"

namespace game {

namespace {

class NullClickSound final : public NullService<IClickSound> {
public:
    void PlayClickSound() override { Missing("PlayClickSound"); }
};

}  // namespace

IClickSound& IClickSound::Null() { return NullInstance<NullClickSound>(); }
ISLAND_SERVICE(IClickSound);

}  // namespace game
