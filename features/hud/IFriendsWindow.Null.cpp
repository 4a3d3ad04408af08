#include "features/hud/IFriendsWindow.h"

#include "core/Services.h"

namespace game {

namespace {

class NullFriendsWindow final : public IFriendsWindow {
public:
    engine::Routine ShowFriendsWindow() override {
        Services::LogMissing(ServiceName, "ShowFriendsWindow");
        co_return;
    }
};

}  // namespace

IFriendsWindow& IFriendsWindow::Null() {
    static NullFriendsWindow null;
    return null;
}
ISLAND_SERVICE(IFriendsWindow);

}  // namespace game
