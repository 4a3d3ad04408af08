#pragma once
// Preferences per account: every key is stored in the device key-value store with the
// signed-in player's uid appended ("WatchADTimes" + "12345"), so two accounts on one
// device keep their own values. Before the first login the uid, and so the suffix, is 0.

#include <cstdint>
#include <string>
#include <string_view>

#include "sdk/core/EnumExtensions.h"

namespace game {

// Per-account entries addressed by enumeration; a member's name is its stored key.
enum class UserPrefsKeys : std::int32_t {
    WheelAutoPlayGuideTimes = 0,
    NewHeadFrameIds = 1,
    PreDownloadIslandCountToday = 2,
    PuzzleLastAssetBundleName = 3,
    ShareToggleExposureCount = 4,
    AutoShowBonusExchange = 5,
    PuzzleNumByReward = 6,
    PreAuthorityPopTimes = 7,
    LastAuthorityPopTimeStamp = 8,
    CanPopAuthority = 9,
    WatchADTimes = 10,
    DailyLoginTimes = 11,
    NewbieGuide = 12,
};

class UserPrefs {
public:
    // The key followed directly by the player's decimal uid.
    static std::string GetKey(std::string_view key);

    static int GetInt(std::string_view key, int defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);

    static int GetInt(UserPrefsKeys key, int defaultValue = 0);
    static float GetFloat(UserPrefsKeys key, float defaultValue = 0);
    static std::string GetString(UserPrefsKeys key, std::string_view defaultValue = "");
    static void SetInt(UserPrefsKeys key, int value);
    static void SetFloat(UserPrefsKeys key, float value);
    static void SetString(UserPrefsKeys key, std::string_view value);
    static bool HasKey(UserPrefsKeys key);
    static void DeleteKey(UserPrefsKeys key);

    // Writes the store to disk.
    static void Save();
    // Deletes every entry of the store, global and per-account alike.
    static void DeleteAll();
};

}  // namespace game

template <>
struct pivotra::EnumInfo<game::UserPrefsKeys> {
    using K = game::UserPrefsKeys;
    static constexpr EnumMember<K> members[] = {
        {K::WheelAutoPlayGuideTimes, "WheelAutoPlayGuideTimes"},
        {K::NewHeadFrameIds, "NewHeadFrameIds"},
        {K::PreDownloadIslandCountToday, "PreDownloadIslandCountToday"},
        {K::PuzzleLastAssetBundleName, "PuzzleLastAssetBundleName"},
        {K::ShareToggleExposureCount, "ShareToggleExposureCount"},
        {K::AutoShowBonusExchange, "AutoShowBonusExchange"},
        {K::PuzzleNumByReward, "PuzzleNumByReward"},
        {K::PreAuthorityPopTimes, "PreAuthorityPopTimes"},
        {K::LastAuthorityPopTimeStamp, "LastAuthorityPopTimeStamp"},
        {K::CanPopAuthority, "CanPopAuthority"},
        {K::WatchADTimes, "WatchADTimes"},
        {K::DailyLoginTimes, "DailyLoginTimes"},
        {K::NewbieGuide, "NewbieGuide"},
    };
};
