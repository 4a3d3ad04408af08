#include "features/hud/ILimitCardBox.h"

#include "core/Services.h"

namespace game {

namespace {

class NullLimitCardBox final : public ILimitCardBox {
public:
    void OpenWin() override { Services::LogMissing(ServiceName, "OpenWin"); }
};

}  // namespace

ILimitCardBox& ILimitCardBox::Null() {
    static NullLimitCardBox null;
    return null;
}
ISLAND_SERVICE(ILimitCardBox);

}  // namespace game
