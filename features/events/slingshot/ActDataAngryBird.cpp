/*
 * Builds the slingshot activity's record and lights its red point only while a game context exists
 * whose data asks for it.
 */
#include "features/events/slingshot/ActDataAngryBird.h"

#include "features/events/slingshot/AngryBirdContext.h"

namespace game::slingshot {

ActDataAngryBird::ActDataAngryBird(const pb::ActData& row) : activity::ActivityData(row, true) {}

bool ActDataAngryBird::IsShowNotice() const {
    return AngryBirdContext::HasInstance() && AngryBirdContext::Instance()->Data.IsRedPointEntry();
}

}  // namespace game::slingshot
