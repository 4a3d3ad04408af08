#include "features/social/IMyFriendsWindow.h"

#include "core/Services.h"

namespace game {

namespace {

class NullMyFriendsWindow final : public IMyFriendsWindow {
public:
    engine::Routine Show(MyFriendsShowType, bool) override {
        Services::LogMissing(ServiceName, "Show");
        co_return;
    }
    void Hide(bool) override { Services::LogMissing(ServiceName, "Hide"); }
};

}  // namespace

IMyFriendsWindow& IMyFriendsWindow::Null() {
    static NullMyFriendsWindow null;
    return null;
}
ISLAND_SERVICE(IMyFriendsWindow);

}  // namespace game
