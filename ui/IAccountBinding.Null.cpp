#include "ui/IAccountBinding.h"

#include "core/Services.h"

namespace game {

namespace {

engine::Routine Nothing() { co_return; }

class NullAccountBinding final : public IAccountBinding {
public:
    engine::Routine ShowGuestAccountBinding() override {
        Services::LogMissing(ServiceName, "ShowGuestAccountBinding");
        return Nothing();
    }
};

}  // namespace

IAccountBinding& IAccountBinding::Null() {
    static NullAccountBinding null;
    return null;
}
ISLAND_SERVICE(IAccountBinding);

}  // namespace game
