/*
 * Answers setting reads from one map of texts, filled from two sides: StoreRows writes the table's
 * rows over it, and GetString adds the built-in default of a name it does not find. The typed
 * getters parse that text anew at each call, so a new row shows at the next read. LoadConfig waits
 * for the table, stores it, and then lets SetupConfig pass the cache limits on and tell listeners.
 * Code that read a setting before the load has to read it again after that event.
 */
#include "core/DynamicConfig.h"

#include <charconv>
#include <map>
#include <optional>

#include <nlohmann/json.hpp>

#include "core/ConfigCenterMgr.h"
#include "core/IAssetFacade.h"
#include "core/Services.h"
#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/KTDebug.h"
#include "proto/ConfigKeys.h"
#include "table.pb.h"
#include "core/ProcessState.h"

namespace game {

namespace {

using K = DynamicConfigKeys;

struct State {
    std::map<std::string, std::string, std::less<>> configDict;
    bool isConfigBack = false;
};

// The state is made on first use, and the second static joins Reset to the process state once, at
// that same moment.
State& S() {
    static State state;
    [[maybe_unused]] static const bool joined = ProcessState::Join("DynamicConfig", &DynamicConfig::Reset);
    return state;
}

std::string Name(K key) { return pivotra::EnumExtensions::GetName(key); }

// An empty text is a real default and passes silently; nullopt means there is none, which
// GetDefaultValue logs.
std::optional<const char*> BuiltInDefault(K key) {
    switch (key) {
        case K::ReloginTime: return "1800";
        case K::UpdateTime: return "181";
        case K::MaximumAvailableDiskSpace: return "209715200";
        case K::WheelAutoPlayUnlockIslandId: return "3";
        case K::AssetBundleProgressTimeout: return "5";
        case K::SlingshotGiftRadius: return "52";
        case K::SlingshotDragonRadius: return "45";
        case K::AndroidInviteTargetUrl: return "";
        case K::IosInviteTargetUrl: return "";
        case K::WXGroupSwitch: return "0";
        case K::QQGroupSwitch: return "0";
        case K::AutoCheckAdEnable: return "60";
        case K::AttackTargetToRevenge: return "1";
        case K::AttackTargetToRevengeProbability: return "0";
        case K::SendEnergyForceShareSwitch: return "1";
        case K::HighLevelMultipleConf: return "";
        case K::HighLevelMultipleOpenConf: return "";
        case K::MultipleConf: return "2|2,0,9999|3,0,9999|5,100,9999|8,300,9999|10,0,9999";
        case K::AdEntranceSwitchByAdStatus: return "1";
        case K::AdvertisingRetryTimes: return "5";
        case K::SubmitEmaliDayRemainTimes: return "1";
        case K::SubmitEmaliTotalRemainTimes: return "3";
        case K::PopBindAccountForShortCut: return "0";
        case K::PopBindAccountForTrade: return "0";
        case K::SuperCashKing: return "20,2000000|50,5000000";
        case K::FriendsSendEnergy: return "2|0|3";
        case K::NoMoneyEnergyPopConfig: return "1,0,3|1,0,2|1,0,1|1,0,4|1,0,0";
        case K::InviteFriendsPopSwitch: return "1";
        case K::WheelAutoPlayGuide: return "";
        case K::ShowPlatformBonusIslandId: return "0";
        case K::ShowGiftCodeIslandId: return "0";
        case K::ShowNotificationPanelIslandId: return "0";
        case K::IdleGuide: return "5|10";
        case K::AdvertisingRewardCallbackFaultTolerantSwitch: return "0";
        case K::LanguageSwitch: return "English:English";
        case K::ShopNoticeIslandLimit: return "3";
        case K::ADBoxIslandLimit: return "6";
        case K::NoviceGuideGuestBindSwitch: return "0";
        // Listed without a value so that the switch still names each member.
        case K::InviteFriendsMaxReward:
        case K::UploadLogSwitch: return std::nullopt;
    }
    return std::nullopt;
}

// An optionally signed decimal number, blanks around it allowed.
template <class T>
std::optional<T> ParseNumber(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    // from_chars accepts a leading '-' but not a '+', so the plus is dropped first: " +5 " reads
    // as 5.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end check refuses a number with a tail, such as "12abc", and the error check one too
    // large for T.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// An empty text is a quiet 0, while an unreadable one falls back to the built-in default: a
// MaximumAvailableDiskSpace row of "200MB" is logged and reads as 209715200.
template <class T>
T GetNumber(K key, const char* failure) {
    const std::string text = DynamicConfig::GetString(key);
    if (text.empty()) return 0;
    if (const auto value = ParseNumber<T>(text)) return *value;
    KTDebug::LogError(DynamicConfig::LogTag, failure + Name(key));
    // A bad operator value must not turn a limit or a time into 0.
    return ParseNumber<T>(BuiltInDefault(key).value_or("")).value_or(0);
}

}  // namespace

std::string DynamicConfig::GetString(K key) {
    State& s = S();
    const std::string name = Name(key);
    if (const auto it = s.configDict.find(name); it != s.configDict.end()) return it->second;
    std::string value = GetDefaultValue(key);
    // Keeping the value also keeps the missing-default warning to the first read, since the stored
    // "" answers from then on.
    s.configDict.emplace(name, value);
    return value;
}

std::int32_t DynamicConfig::GetInt(K key) { return GetNumber<std::int32_t>(key, "Parse int failed. Key: "); }

std::int64_t DynamicConfig::GetLong(K key) { return GetNumber<std::int64_t>(key, "Parse long failed. Key: "); }

// `defaultValue` counts only when the stored or built-in text is empty: WXGroupSwitch without a
// row is "0", so it reads false even if the caller passes true.
bool DynamicConfig::GetBool(K key, bool defaultValue) {
    const std::string text = GetString(key);
    return text.empty() ? defaultValue : text == "1";
}

Json DynamicConfig::GetJson(K key) { return JsonUtils::ParseJson(GetString(key)); }

std::string DynamicConfig::GetDefaultValue(K key) {
    if (const auto value = BuiltInDefault(key)) return *value;
    KTDebug::LogWarning(LogTag, "No default value for key: " + Name(key));
    return {};
}

engine::Routine DynamicConfig::LoadConfig() {
    State& s = S();
    // Only the flag is cleared; values of an earlier load stay and keep answering during the wait,
    // and a key the new table lacks keeps its old value.
    s.isConfigBack = false;
    std::shared_ptr<const pb::ClientGeneralConfigAry> table;
    if (ConfigCenterMgr* centre = ConfigCenterMgr::Instance()) {
        // The callback writes to a local by reference, which holds because the coroutine's frame
        // lives on while it is suspended here. If no table is delivered, `table` stays null.
        co_await centre->RequestConfig(pb::ConfigKeys::ClientGeneral, [&](const ConfigCenterMgr::Table& loaded) {
            table = ConfigCenterMgr::As<pb::ClientGeneralConfigAry>(loaded);
        });
    } else {
        KTDebug::LogError(LogTag, "No configuration centre to load ClientGeneral.bytes from");
    }
    // The rows go in before the flag is raised, so IsConfigBack never reports true ahead of them.
    if (table) {
        StoreRows(*table);
        s.isConfigBack = true;
    }
    SetupConfig();
}

// A row with an empty value still replaces the default: numbers then read as 0 and GetBool gives
// its `defaultValue`.
void DynamicConfig::StoreRows(const pb::ClientGeneralConfigAry& table) {
    for (const auto& row : table.ary())
        if (!row.key().empty()) S().configDict[row.key()] = row.value();
}

// The bundle cache gets its limits before the event, so listeners run with them already applied.
// Without a table these are the defaults or values kept from an earlier load.
void DynamicConfig::SetupConfig() {
    Services::Get<IBundleCache>().SetBundleCacheMaximum(GetLong(K::MaximumAvailableDiskSpace));
    Services::Get<IBundleCache>().SetBundleProgressTimeout(static_cast<float>(GetInt(K::AssetBundleProgressTimeout)));
    EventCenter::Invoke(EventNames::OnSetupDynamicConfig);
}

bool DynamicConfig::IsConfigBack() { return S().isConfigBack; }

ISLAND_PROCESS_STATE("DynamicConfig", &DynamicConfig::Reset);

// Assigns over the one static object, so a State reference held by a suspended LoadConfig stays
// valid.
void DynamicConfig::Reset() { S() = State(); }

}  // namespace game
