/*
 * Answers that no guided play remains, so with this instance in use the guide check never hides
 * the slingshot entrance.
 */
#include "screens/adverts/ISlingshotGuide.h"

#include "core/NullService.h"

namespace game {

namespace {

class NullSlingshotGuide final : public NullService<ISlingshotGuide> {
public:
    bool NeedGuidePlay() override { return Missing("NeedGuidePlay", false); }
};

}  // namespace

ISlingshotGuide& ISlingshotGuide::Null() { return NullInstance<NullSlingshotGuide>(); }
ISLAND_SERVICE(ISlingshotGuide);

}  // namespace game
