/*
 * Stands in for the login manager: each request is passed to NullService's Missing under its
 * method name, and the three account questions get plain empty answers. Also turns a login type
 * into its name.
 */
#include "features/social/IGuestLogin.h"

#include "core/NullService.h"

namespace game {

namespace {

class NullGuestLogin final : public NullService<IGuestLogin> {
public:
    void LoginByType(GuestLoginType, bool) override { Missing("LoginByType"); }
    void ReloginWithGuestDataBind(GuestLoginType) override { Missing("ReloginWithGuestDataBind"); }
    GuestLoginType GetSavedPlatform() override { return GuestLoginType::None; }
    std::string GetSavedUserNick() override { return {}; }
    std::int64_t GetSavedUserStar() override { return 0; }
};

}  // namespace

IGuestLogin& IGuestLogin::Null() { return NullInstance<NullGuestLogin>(); }
ISLAND_SERVICE(IGuestLogin);

std::string GuestLoginTypeName(GuestLoginType type) {
    switch (type) {
        case GuestLoginType::Guest: return "Guest";
        case GuestLoginType::Facebook: return "Facebook";
        case GuestLoginType::Apple: return "Apple";
        case GuestLoginType::RovIdo: return "RovIdo";
        case GuestLoginType::Vozu: return "Vozu";
        case GuestLoginType::None: return "None";
    }
    // Reached only by a value that is not an enumerator, such as 2 cast to the type. Leaving the
    // switch without a default lets the compiler point out an enumerator that has no case.
    return "None";
}

}  // namespace game
