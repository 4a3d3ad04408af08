#include "features/settings/IAdvertTestScreen.h"

#include "core/NullService.h"

namespace game {

namespace {

class NullAdvertTestScreen final : public NullService<IAdvertTestScreen> {
public:
    void ShowTestUI() override { Missing("ShowTestUI"); }
};

}  // namespace

IAdvertTestScreen& IAdvertTestScreen::Null() { return NullInstance<NullAdvertTestScreen>(); }
ISLAND_SERVICE(IAdvertTestScreen);

}  // namespace game
