/*
 * Answers for the friends window while nothing provides it: Hide only reports through NullService,
 * and Show still returns a routine, so callers can wait on it.
 */
#include "features/social/IMyFriendsWindow.h"

#include "core/NullService.h"

namespace game {

namespace {

class NullMyFriendsWindow final : public NullService<IMyFriendsWindow> {
public:
    engine::Routine Show(MyFriendsShowType, bool) override { return MissingRoutine("Show"); }
    void Hide(bool) override { Missing("Hide"); }
};

}  // namespace

IMyFriendsWindow& IMyFriendsWindow::Null() { return NullInstance<NullMyFriendsWindow>(); }
ISLAND_SERVICE(IMyFriendsWindow);

}  // namespace game
