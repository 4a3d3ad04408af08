/*
 * Fallback for the login: a request to bind the guest's data returns without signing in.
 */
#include "ui/ILogin.h"

#include "core/NullService.h"

namespace game {

namespace {

class NullLogin final : public NullService<ILogin> {
public:
    void ReloginWithGuestDataBind() override { Missing("ReloginWithGuestDataBind"); }
};

}  // namespace

ILogin& ILogin::Null() { return NullInstance<NullLogin>(); }
ISLAND_SERVICE(ILogin);

}  // namespace game
