#pragma once
// Client settings by name: switches, limits and small formatted lists that operators
// tune through the table "ClientGeneral.bytes" (key and value text pairs). Every
// setting has a built-in default that answers until the table has arrived, or when the
// table lacks the key; defaults handed out are kept until a row replaces them.
// Engine thread only.

#include <cstdint>
#include <string>

#include "core/JsonUtils.h"
#include "engine/Routine.h"
#include "sdk/core/EnumExtensions.h"

namespace pb {
class ClientGeneralConfigAry;
}

namespace game {

// The setting names; a setting is looked up by the member's name exactly as written.
enum class DynamicConfigKeys : std::int32_t {
    ReloginTime = 0,
    UpdateTime = 1,
    MaximumAvailableDiskSpace = 2,
    WheelAutoPlayUnlockIslandId = 3,
    AssetBundleProgressTimeout = 4,
    SlingshotGiftRadius = 5,
    SlingshotDragonRadius = 6,
    AndroidInviteTargetUrl = 7,
    IosInviteTargetUrl = 8,
    WXGroupSwitch = 9,
    QQGroupSwitch = 10,
    AutoCheckAdEnable = 11,
    AttackTargetToRevenge = 12,
    AttackTargetToRevengeProbability = 13,
    SendEnergyForceShareSwitch = 14,
    HighLevelMultipleConf = 15,
    HighLevelMultipleOpenConf = 16,
    MultipleConf = 17,
    AdEntranceSwitchByAdStatus = 18,
    AdvertisingRetryTimes = 19,
    SubmitEmaliDayRemainTimes = 20,
    SubmitEmaliTotalRemainTimes = 21,
    PopBindAccountForShortCut = 22,
    PopBindAccountForTrade = 23,
    SuperCashKing = 24,
    FriendsSendEnergy = 25,
    NoMoneyEnergyPopConfig = 26,
    InviteFriendsPopSwitch = 27,
    WheelAutoPlayGuide = 28,
    ShowPlatformBonusIslandId = 29,
    ShowGiftCodeIslandId = 30,
    ShowNotificationPanelIslandId = 31,
    IdleGuide = 32,
    AdvertisingRewardCallbackFaultTolerantSwitch = 33,
    LanguageSwitch = 34,
    ShopNoticeIslandLimit = 35,
    ADBoxIslandLimit = 36,
    NoviceGuideGuestBindSwitch = 37,
    InviteFriendsMaxReward = 38,
    UploadLogSwitch = 39,
};

class DynamicConfig {
public:
    static constexpr const char* LogTag = "DynamicConfig";

    // The stored text; else the default, stored for later reads.
    static std::string GetString(DynamicConfigKeys key);
    // 0 for an empty text. A text that is not a decimal number is logged ("Parse int
    // failed. Key: " and the name) and reads as the setting's built-in default (0 when
    // that is no number either).
    static std::int32_t GetInt(DynamicConfigKeys key);
    static std::int64_t GetLong(DynamicConfigKeys key);
    // `defaultValue` for an empty text; else whether the text is exactly "1".
    static bool GetBool(DynamicConfigKeys key, bool defaultValue);
    // Null for an empty or malformed text.
    static Json GetJson(DynamicConfigKeys key);
    // The built-in default; a member without one gives "" and logs a warning.
    static std::string GetDefaultValue(DynamicConfigKeys key);

    // Fetches "ClientGeneral.bytes" through the configuration centre, stores its rows
    // and runs SetupConfig, table or not.
    static engine::Routine LoadConfig();
    // LoadConfig's store of a table's rows: each keyed row replaces the value of its
    // name, a later row an earlier one; rows without a key are left out.
    static void StoreRows(const pb::ClientGeneralConfigAry& table);
    // Applies the settings core owns, then raises "OnSetupDynamicConfig".
    static void SetupConfig();

    // The table's rows arrived and were stored (false from the start of each load).
    static bool IsConfigBack();

    // Forgets every stored value (tests).
    static void Reset();
};

}  // namespace game

template <>
struct pivotra::EnumInfo<game::DynamicConfigKeys> {
    using K = game::DynamicConfigKeys;
    static constexpr EnumMember<K> members[] = {
        {K::ReloginTime, "ReloginTime"},
        {K::UpdateTime, "UpdateTime"},
        {K::MaximumAvailableDiskSpace, "MaximumAvailableDiskSpace"},
        {K::WheelAutoPlayUnlockIslandId, "WheelAutoPlayUnlockIslandId"},
        {K::AssetBundleProgressTimeout, "AssetBundleProgressTimeout"},
        {K::SlingshotGiftRadius, "SlingshotGiftRadius"},
        {K::SlingshotDragonRadius, "SlingshotDragonRadius"},
        {K::AndroidInviteTargetUrl, "AndroidInviteTargetUrl"},
        {K::IosInviteTargetUrl, "IosInviteTargetUrl"},
        {K::WXGroupSwitch, "WXGroupSwitch"},
        {K::QQGroupSwitch, "QQGroupSwitch"},
        {K::AutoCheckAdEnable, "AutoCheckAdEnable"},
        {K::AttackTargetToRevenge, "AttackTargetToRevenge"},
        {K::AttackTargetToRevengeProbability, "AttackTargetToRevengeProbability"},
        {K::SendEnergyForceShareSwitch, "SendEnergyForceShareSwitch"},
        {K::HighLevelMultipleConf, "HighLevelMultipleConf"},
        {K::HighLevelMultipleOpenConf, "HighLevelMultipleOpenConf"},
        {K::MultipleConf, "MultipleConf"},
        {K::AdEntranceSwitchByAdStatus, "AdEntranceSwitchByAdStatus"},
        {K::AdvertisingRetryTimes, "AdvertisingRetryTimes"},
        {K::SubmitEmaliDayRemainTimes, "SubmitEmaliDayRemainTimes"},
        {K::SubmitEmaliTotalRemainTimes, "SubmitEmaliTotalRemainTimes"},
        {K::PopBindAccountForShortCut, "PopBindAccountForShortCut"},
        {K::PopBindAccountForTrade, "PopBindAccountForTrade"},
        {K::SuperCashKing, "SuperCashKing"},
        {K::FriendsSendEnergy, "FriendsSendEnergy"},
        {K::NoMoneyEnergyPopConfig, "NoMoneyEnergyPopConfig"},
        {K::InviteFriendsPopSwitch, "InviteFriendsPopSwitch"},
        {K::WheelAutoPlayGuide, "WheelAutoPlayGuide"},
        {K::ShowPlatformBonusIslandId, "ShowPlatformBonusIslandId"},
        {K::ShowGiftCodeIslandId, "ShowGiftCodeIslandId"},
        {K::ShowNotificationPanelIslandId, "ShowNotificationPanelIslandId"},
        {K::IdleGuide, "IdleGuide"},
        {K::AdvertisingRewardCallbackFaultTolerantSwitch, "AdvertisingRewardCallbackFaultTolerantSwitch"},
        {K::LanguageSwitch, "LanguageSwitch"},
        {K::ShopNoticeIslandLimit, "ShopNoticeIslandLimit"},
        {K::ADBoxIslandLimit, "ADBoxIslandLimit"},
        {K::NoviceGuideGuestBindSwitch, "NoviceGuideGuestBindSwitch"},
        {K::InviteFriendsMaxReward, "InviteFriendsMaxReward"},
        {K::UploadLogSwitch, "UploadLogSwitch"},
    };
};
