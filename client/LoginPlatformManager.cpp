/*
 * Keeps one sign-in platform current and replaces it as the login type changes. SwitchPlatform
 * shuts the old platform down before CreatePlatform builds and initialises its successor from the
 * type map. A logout event arrives through OnLogoutEvent and switches back to the None platform.
 * GuestDataStoreHelper copies the current account to PlayerPrefs, so it has to save before a
 * logout replaces that platform.
 */
#include "client/LoginPlatformManager.h"

#include <stdexcept>
#include <typeinfo>

#include "state/Global.h"
#include "client/GameSettings.h"
#include "core/EventCenter.h"
#include "core/KTDebug.h"
#include "engine/PlayerPrefs.h"
#include "enum.pb.h"

namespace game {

namespace {
constexpr const char* kTag = "LoginPlatformManager";

// Checks HasInstance first, so a logout event does not build a manager merely to log it out.
void OnLogoutEvent(const pb::LoginType& type) {
    if (LoginPlatformManager::HasInstance()) LoginPlatformManager::Instance().OnLogout(type);
}
}  // namespace

LoginPlatformManager::LoginPlatformManager() {
    s_platformTypeMap[pb::LoginTypeNone] = [] { return std::make_unique<LoginPlatformNone>(); };
    s_platformTypeMap[pb::LoginTypeGuest] = [] { return std::make_unique<LoginPlatformGuest>(); };
    s_platformTypeMap[pb::LoginTypeFacebook] = [] { return std::make_unique<LoginPlatformFacebook>(); };
    // Runs before Initialize, so that the None platform is made from the finished map.
    GameSettings::Instance().PlatformInfo().InsertLoginPlatformClass(s_platformTypeMap);
    Initialize();
}

// Under the base's own name, so the one reset is this one: it shuts the platform down first.
ISLAND_PROCESS_STATE(typeid(LoginPlatformManager).name(), &LoginPlatformManager::Reset);

// Calls DestroyPlatform but not Logout, so resetting does not itself ask the platform to sign the
// account out.
void LoginPlatformManager::Reset() {
    if (HasInstance() && Instance()._current) Instance()._current->DestroyPlatform();
    PlainSingleton::Reset();
}

void LoginPlatformManager::Initialize() {
    if (!_current) _current = CreatePlatform(pb::LoginTypeNone);
}

std::unique_ptr<LoginPlatformBase> LoginPlatformManager::CreatePlatform(pb::LoginType loginType) const {
    auto it = s_platformTypeMap.find(loginType);
    // A type without an entry falls back to None; the throw is reached only if None has no entry
    // either.
    if (it == s_platformTypeMap.end()) it = s_platformTypeMap.find(pb::LoginTypeNone);
    if (it == s_platformTypeMap.end()) throw std::invalid_argument("loginType invalid");
    auto platform = it->second();
    platform->InitializePlatform();
    return platform;
}

LoginPlatformBase* LoginPlatformManager::SwitchPlatform(pb::LoginType loginType, bool preserveExternalPlatformState) {
    // Asking for the type that is already current keeps the live object and skips its logout too,
    // whatever the flag says.
    if (_current && _current->LoginPlatformType() == loginType) return _current.get();
    DestroyCurrentPlatform(!preserveExternalPlatformState);
    _current = CreatePlatform(loginType);
    return _current.get();
}

void LoginPlatformManager::DestroyCurrentPlatform(bool logoutExternalPlatform) {
    if (!_current) return;
    // Logout comes first, while the platform is still initialised. Afterwards
    // CurrentLoginPlatform() is null until a new one is set.
    if (logoutExternalPlatform) _current->Logout();
    _current->DestroyPlatform();
    _current.reset();
}

void LoginPlatformManager::AddEventListeners() {
    EventCenter::AddListener(EventNames::Logout, &OnLogoutEvent, _thisLogin);
}

void LoginPlatformManager::OnLogout(const pb::LoginType& type) {
    // A logout into another login type keeps the external platform signed in.
    SwitchPlatform(pb::LoginTypeNone, type != pb::LoginTypeNone);
}

void GuestDataStoreHelper::CheckAndSaveCurrentUserDataToLocal() {
    LoginPlatformBase* current = LoginPlatformManager::Instance().CurrentLoginPlatform();
    KTDebug::LogInfo(kTag, "CheckAndSaveCurrentUserDataToLocal:" +
                               std::to_string(current ? static_cast<int>(current->LoginPlatformType()) : 999));
    // Platforms that keep no account, such as guest and None, leave an earlier saved record
    // untouched.
    if (!current || !current->NeedStoreAccount()) return;
    engine::PlayerPrefs::SetInt(PlatformKey, current->LoginPlatformType());
    engine::PlayerPrefs::SetString(UserNickKey, Global::userData->Nick());
    engine::PlayerPrefs::SetInt(UserStarKey, static_cast<int>(Global::userData->Star()->Value()));
}

pb::LoginType GuestDataStoreHelper::GetSavedPlatform() {
    // LoginTypeNone is also the answer when nothing was saved.
    return static_cast<pb::LoginType>(engine::PlayerPrefs::GetInt(PlatformKey, pb::LoginTypeNone));
}
std::string GuestDataStoreHelper::GetSavedUserNick() { return engine::PlayerPrefs::GetString(UserNickKey, ""); }
int GuestDataStoreHelper::GetSavedUserStar() { return engine::PlayerPrefs::GetInt(UserStarKey, 0); }
void GuestDataStoreHelper::ClearSavedUserData() {
    engine::PlayerPrefs::DeleteKey(PlatformKey);
    engine::PlayerPrefs::DeleteKey(UserNickKey);
    engine::PlayerPrefs::DeleteKey(UserStarKey);
}

}  // namespace game
