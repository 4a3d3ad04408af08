#pragma once
// What the guest windows ask of the client's login manager, which lives above the
// features: sign in with a login type, bind the guest's data to a platform and log in
// again, and the account this device remembers. The client provides it at start-up;
// until then nothing signs in and the device remembers no account.

#include <cstdint>
#include <string>
#include <string_view>

namespace game {

// The login types the windows choose between (numbered as the server numbers them).
enum class GuestLoginType : std::int32_t { Guest = 0, Facebook = 1, Apple = 5, RovIdo = 6, Vozu = 7, None = 999 };

class IGuestLogin {
public:
    static constexpr std::string_view ServiceName = "IGuestLogin";
    static IGuestLogin& Null();
    virtual ~IGuestLogin() = default;

    // LoginMgr.LoginByType(type, readLocalAccount).
    virtual void LoginByType(GuestLoginType type, bool readLocalAccount) = 0;
    // LoginMgr.ReloginWithGuestDataBind(type).
    virtual void ReloginWithGuestDataBind(GuestLoginType type) = 0;
    // GuestDataStoreHelper: the remembered account's platform (None without one), nick
    // and stars.
    virtual GuestLoginType GetSavedPlatform() = 0;
    virtual std::string GetSavedUserNick() = 0;
    virtual std::int64_t GetSavedUserStar() = 0;
};

// "Guest", "Facebook", "Apple", "RovIdo", "Vozu" or "None".
std::string GuestLoginTypeName(GuestLoginType type);

}  // namespace game
