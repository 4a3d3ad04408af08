/*
 * Gives IGuardCard its fallback: the group query answers with false, while the reward claim goes
 * through MissingRoutine because its callers need a routine to await.
 */
#include "assets/IGuardCard.h"

#include "core/NullService.h"

namespace game {

namespace {

class NullGuardCard final : public NullService<IGuardCard> {
public:
    bool IsGroupUnlock(int, int) override { return Missing("IsGroupUnlock", false); }
    engine::Routine CheckAndGetCompleteReward() override { return MissingRoutine("CheckAndGetCompleteReward"); }
    void CheckTriggerGuide() override { Missing("CheckTriggerGuide"); }
};

}  // namespace

IGuardCard& IGuardCard::Null() { return NullInstance<NullGuardCard>(); }
ISLAND_SERVICE(IGuardCard);

}  // namespace game
