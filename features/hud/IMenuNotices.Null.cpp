/*
 * Answers the side menu when no feature provides its notices. The fallbacks false and 0 read as
 * nothing waiting, so the menu shows no notice for them, and opening the message centre yields the
 * missing-call routine.
 */
#include "features/hud/IMenuNotices.h"

#include "core/NullService.h"

namespace game {

namespace {

class NullMenuNotices final : public NullService<IMenuNotices> {
public:
    bool FreeSpinsWaiting() override { return Missing("FreeSpinsWaiting", false); }
    int SystemRewardCount() override { return Missing("SystemRewardCount", 0); }
    int CanHandleMailCount() override { return Missing("CanHandleMailCount", 0); }
    engine::Routine ShowMessageCenter() override { return MissingRoutine("ShowMessageCenter"); }
};

}  // namespace

IMenuNotices& IMenuNotices::Null() { return NullInstance<NullMenuNotices>(); }
ISLAND_SERVICE(IMenuNotices);

}  // namespace game
