#pragma once
// Owns the one current login platform: creates platforms by login type, switches
// between them and drops the current one at logout. GuestDataStoreHelper remembers on
// the device the last account of a platform that keeps its account. Engine thread only.

#include <map>
#include <memory>
#include <string>

#include "client/LoginPlatformBase.h"
#include "client/PlatformInfoBase.h"
#include "core/LoginScope.h"
#include "core/PlainSingleton.h"

namespace game {

class LoginPlatformManager : public PlainSingleton<LoginPlatformManager, Handout::Reference> {
public:
    static constexpr int DefaultLoginType = 999;

    // Made on first use: the type map filled, the None platform current.
    LoginPlatformManager();
    // Destroys the current platform and forgets the manager.
    static void Reset();

    LoginPlatformBase* CurrentLoginPlatform() const { return _current.get(); }
    void set_CurrentLoginPlatform(std::unique_ptr<LoginPlatformBase> platform) { _current = std::move(platform); }

    LoginPlatformBase* SwitchPlatform(pb::LoginType loginType, bool preserveExternalPlatformState);
    // A new initialised platform of the type (None's for a type without a class).
    std::unique_ptr<LoginPlatformBase> CreatePlatform(pb::LoginType loginType) const;
    void DestroyCurrentPlatform(bool logoutExternalPlatform);
    void Initialize();
    void AddEventListeners();
    void OnLogout(const pb::LoginType& type);
    void ResetPlatformCustom(std::unique_ptr<LoginPlatformBase> platform) { _current = std::move(platform); }

private:
    std::map<pb::LoginType, LoginPlatformFactory> s_platformTypeMap;
    std::unique_ptr<LoginPlatformBase> _current;
    LoginScope _thisLogin;  // the logout listener, once per login
};

class GuestDataStoreHelper {
public:
    static constexpr const char* PlatformKey = "GuestDataStore.Platform";
    static constexpr const char* UserNickKey = "GuestDataStore.UserNick";
    static constexpr const char* UserStarKey = "GuestDataStore.UserStar";

    static void CheckAndSaveCurrentUserDataToLocal();
    static pb::LoginType GetSavedPlatform();
    static std::string GetSavedUserNick();
    static int GetSavedUserStar();
    static void ClearSavedUserData();
};

}  // namespace game
