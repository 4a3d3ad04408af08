#include "features/settings/IAdvertTestScreen.h"

#include "core/Services.h"

namespace game {

namespace {

class NullAdvertTestScreen final : public IAdvertTestScreen {
public:
    void ShowTestUI() override { Services::LogMissing(ServiceName, "ShowTestUI"); }
};

}  // namespace

IAdvertTestScreen& IAdvertTestScreen::Null() {
    static NullAdvertTestScreen null;
    return null;
}
ISLAND_SERVICE(IAdvertTestScreen);

}  // namespace game
