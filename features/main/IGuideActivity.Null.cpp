/*
 * Answers for the guide while none is provided: no guide runs, so nothing that waits for one is
 * held up.
 */
#include "features/main/IGuideActivity.h"

#include "core/NullService.h"

namespace game {

namespace {

class NullGuideActivity final : public NullService<IGuideActivity> {
public:
    bool IsGuideing() override { return Missing("IsGuideing", false); }
};

}  // namespace

IGuideActivity& IGuideActivity::Null() { return NullInstance<NullGuideActivity>(); }
ISLAND_SERVICE(IGuideActivity);

}  // namespace game
