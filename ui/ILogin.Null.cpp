#include "ui/ILogin.h"

#include "core/Services.h"

namespace game {

namespace {

class NullLogin final : public ILogin {
public:
    void ReloginWithGuestDataBind() override { Services::LogMissing(ServiceName, "ReloginWithGuestDataBind"); }
};

}  // namespace

ILogin& ILogin::Null() {
    static NullLogin null;
    return null;
}
ISLAND_SERVICE(ILogin);

}  // namespace game
