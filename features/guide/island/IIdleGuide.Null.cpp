/*
 * Answers for the idle hint service while none is provided, passing the method's name to Missing
 * and arming nothing.
 */
#include "features/guide/island/IIdleGuide.h"

#include "core/NullService.h"

namespace game {

namespace {

class NullIdleGuide final : public NullService<IIdleGuide> {
public:
    void CheckIdleGuide(bool) override { Missing("CheckIdleGuide"); }
};

}  // namespace

IIdleGuide& IIdleGuide::Null() { return NullInstance<NullIdleGuide>(); }
ISLAND_SERVICE(IIdleGuide);

}  // namespace game
