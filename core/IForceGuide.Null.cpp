/*
 * Reports that no forced pet guide runs, which leaves the back area free to act as the back key.
 */
#include "core/IForceGuide.h"

#include "core/NullService.h"

namespace game {

namespace {
class NullForceGuide final : public NullService<IForceGuide> {
public:
    bool IsForcePetGuide() override { return Missing("IsForcePetGuide", false); }
};
}  // namespace

IForceGuide& IForceGuide::Null() { return NullInstance<NullForceGuide>(); }
ISLAND_SERVICE(IForceGuide);

}  // namespace game
