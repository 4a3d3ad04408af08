/*
 * Takes the friends window's place when nothing provides it, handing the request to NullService's
 * missing-call helper under its own name.
 */
#include "features/hud/IFriendsWindow.h"

#include "core/NullService.h"

namespace game {

namespace {

class NullFriendsWindow final : public NullService<IFriendsWindow> {
public:
    engine::Routine ShowFriendsWindow() override { return MissingRoutine("ShowFriendsWindow"); }
};

}  // namespace

IFriendsWindow& IFriendsWindow::Null() { return NullInstance<NullFriendsWindow>(); }
ISLAND_SERVICE(IFriendsWindow);

}  // namespace game
