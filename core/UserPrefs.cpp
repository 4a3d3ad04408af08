/*
 * Stores preferences per account by extending each key with the uid before passing it to
 * engine::PlayerPrefs. The enumeration overloads turn the member into its name and call the text
 * overloads, so both forms reach the same entry. The uid is read on each call, so the same key
 * leads to another entry once a different player has signed in.
 */
#include "core/UserPrefs.h"

#include "core/ISessionState.h"
#include "core/Services.h"
#include "core/UserData.h"
#include "engine/PlayerPrefs.h"

namespace game {

namespace {

// The text comes from the EnumInfo table, so after a change of a name there, values stored under
// the old name are no longer found.
std::string Name(UserPrefsKeys key) { return pivotra::EnumExtensions::GetName(key); }

}  // namespace

std::string UserPrefs::GetKey(std::string_view key) {
    const auto user = Services::Get<ISessionState>().userData();
    std::string full(key);
    // A missing user and a uid of 0 give the same suffix: "WatchADTimes" becomes "WatchADTimes0".
    full += std::to_string(user ? user->uid : 0);
    return full;
}

int UserPrefs::GetInt(std::string_view key, int defaultValue) {
    return engine::PlayerPrefs::GetInt(GetKey(key), defaultValue);
}
float UserPrefs::GetFloat(std::string_view key, float defaultValue) {
    return engine::PlayerPrefs::GetFloat(GetKey(key), defaultValue);
}
std::string UserPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    return engine::PlayerPrefs::GetString(GetKey(key), defaultValue);
}
void UserPrefs::SetInt(std::string_view key, int value) { engine::PlayerPrefs::SetInt(GetKey(key), value); }
void UserPrefs::SetFloat(std::string_view key, float value) { engine::PlayerPrefs::SetFloat(GetKey(key), value); }
void UserPrefs::SetString(std::string_view key, std::string_view value) {
    engine::PlayerPrefs::SetString(GetKey(key), value);
}
bool UserPrefs::HasKey(std::string_view key) { return engine::PlayerPrefs::HasKey(GetKey(key)); }
void UserPrefs::DeleteKey(std::string_view key) { engine::PlayerPrefs::DeleteKey(GetKey(key)); }

// Name returns a std::string, which selects the text overload, so these calls do not recurse.
int UserPrefs::GetInt(UserPrefsKeys key, int defaultValue) { return GetInt(Name(key), defaultValue); }
float UserPrefs::GetFloat(UserPrefsKeys key, float defaultValue) { return GetFloat(Name(key), defaultValue); }
std::string UserPrefs::GetString(UserPrefsKeys key, std::string_view defaultValue) {
    return GetString(Name(key), defaultValue);
}
void UserPrefs::SetInt(UserPrefsKeys key, int value) { SetInt(Name(key), value); }
void UserPrefs::SetFloat(UserPrefsKeys key, float value) { SetFloat(Name(key), value); }
void UserPrefs::SetString(UserPrefsKeys key, std::string_view value) { SetString(Name(key), value); }
bool UserPrefs::HasKey(UserPrefsKeys key) { return HasKey(Name(key)); }
void UserPrefs::DeleteKey(UserPrefsKeys key) { DeleteKey(Name(key)); }

// Save and DeleteAll act on the whole store, so no key is built.
void UserPrefs::Save() { engine::PlayerPrefs::Save(); }
void UserPrefs::DeleteAll() { engine::PlayerPrefs::DeleteAll(); }

}  // namespace game
