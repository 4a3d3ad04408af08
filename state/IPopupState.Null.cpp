#include "state/IPopupState.h"

#include "core/Services.h"

namespace game {

namespace {

class NullPopupState final : public IPopupState {
public:
    bool IsPopupActive() override {
        Services::LogMissing(ServiceName, "IsPopupActive");
        return false;
    }
};

}  // namespace

IPopupState& IPopupState::Null() {
    static NullPopupState null;
    return null;
}
ISLAND_SERVICE(IPopupState);

}  // namespace game
