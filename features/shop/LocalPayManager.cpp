/*
 * Keeps the lookup data around regional payments and turns it into icon paths, report channels and
 * card forms. Report ids arrive as a table and card forms from a packed JSON text read by a
 * routine; until then the lookups fall back to the official id or to null. The selected channel
 * and what it can pay are asked of ProductMgr on each call, so no copy here can go stale. The two
 * payment pushes, registered in OnAwake, are passed on to PayController, the reward push after an
 * analytics report.
 */
#include "features/shop/LocalPayManager.h"

#include <charconv>
#include <sstream>

#include <nlohmann/json.hpp>

#include "assets/GameAssets.h"
#include "core/KTDebug.h"
#include "core/Language.h"
#include "core/ReportHelper.h"
#include "core/StringUtils.h"
#include "core/Utils.Images.h"
#include "core/Utils.Platform.h"
#include "engine/assets/Asset.h"
#include "features/shop/LocalChannelNames.h"
#include "features/shop/LocalPayRecords.h"
#include "features/shop/PayController.h"
#include "features/shop/ProductMgr.h"
#include "net/PushDispatch.h"
#include "state/Global.h"
#include "table.pb.h"

namespace game {

namespace {

std::string LocalPayUpperCase(std::string text) {
    // The cast to unsigned char is needed because toupper is undefined for negative values, which
    // a plain char can hold for bytes outside ASCII.
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}
}  // namespace

// Splits the configured amounts behind a placeholder, so face values start at index 1: "10,20"
// gives the placeholder, "10" and "20". An empty setting leaves the list empty, without the
// placeholder.
PointCardConfigData::PointCardConfigData(const Json& json)
    : PinDefault(JsonUtils::GetString(json, "PinDefault")), SerriDefault(JsonUtils::GetString(json, "SerriDefault")) {
    const std::string amounts = JsonUtils::GetString(json, "AmountArr");
    if (amounts.empty()) return;
    SupportAmounts.push_back(Language::GetText("UIUpayPointCardInputDefault"));
    std::stringstream parts(amounts);
    for (std::string part; std::getline(parts, part, ',');) SupportAmounts.push_back(part);
    // getline yields no last empty part after a closing comma, so it is added here: "10,20," ends
    // with an empty entry.
    if (!amounts.empty() && amounts.back() == ',') SupportAmounts.emplace_back();
}

// from_chars does not throw and leaves the value at 0 when the text has no leading number or does
// not fit 32 bits. "50000" becomes 50000.
void VieLocalPayParam::SetPayDetailInfo(const std::string& amount, std::string pinNum, std::string serriNum) {
    std::int32_t value = 0;
    std::from_chars(amount.data(), amount.data() + amount.size(), value);
    CardAmount = value;
    PinNum = std::move(pinNum);
    SerriNum = std::move(serriNum);
}

// Starts from the defaults and replaces a member only when its key is present with the expected
// JSON type, so a partial or mistyped object still gives usable defaults.
PayProviderSettings PayProviderSettings::FromJson(const Json& json) {
    PayProviderSettings s;
    if (!json.is_object()) return s;
    const auto text = [&](const char* key, std::string& out) {
        if (auto it = json.find(key); it != json.end() && it->is_string()) out = it->get<std::string>();
    };
    text("pointCardHost", s.pointCardHost);
    text("smsHost", s.smsHost);
    text("walletHost", s.walletHost);
    text("airtimePcSandbox", s.airtimePcSandbox);
    text("airtimeMobileSandbox", s.airtimeMobileSandbox);
    text("airtimeMobileProduction", s.airtimeMobileProduction);
    text("appKey", s.appKey);
    text("pointCardGoodsKey", s.pointCardGoodsKey);
    text("bankGoodsKey", s.bankGoodsKey);
    text("smsServerId", s.smsServerId);
    text("walletServerId", s.walletServerId);
    text("secretKey", s.secretKey);
    text("returnScheme", s.returnScheme);
    if (auto it = json.find("walletSchemes"); it != json.end() && it->is_array()) {
        // A configured array replaces the default schemes instead of adding to them; an empty
        // array leaves none.
        s.walletSchemes.clear();
        for (const Json& scheme : *it)
            if (scheme.is_string()) s.walletSchemes.push_back(scheme.get<std::string>());
    }
    if (auto it = json.find("allowHttp"); it != json.end() && it->is_boolean()) s.allowHttp = it->get<bool>();
    return s;
}

void LocalPayManager::OnAwake() {
    PushDispatch::Register(BroadcastMsgType::LocalPayReward, [this](const Json& frame) { OnLocalPayRewardPush(frame); },
                           this);
    PushDispatch::Register(BroadcastMsgType::LocalPayFailed, [this](const Json& frame) { OnLocalPayFailedPush(frame); },
                           this);
}

// The provider settings are kept, because they come with the build and nothing here would load
// them again.
void LocalPayManager::ClearDataAndStatus() {
    IsReadyToOrder = false;
    _pointCardConfigDict.clear();
    _dictReportID.clear();
    _supportLocalPayCountryList.clear();
}

void LocalPayManager::OnLocalPayRewardPush(const Json& frame) {
    // The payment state is read and reported before PayController handles the success, so the
    // report shows whether the reward came during a payment or outside one. Outside one there is
    // no purchase to take modules from, and a zero module is sent.
    const bool paying = PayController::Paying();
    const std::shared_ptr<const Purchase> purchase = paying ? PayController::CurrentPurchase() : nullptr;
    ReportLocalPayData(paying ? ReportAction::ThirdPartyGetRewardInTime : ReportAction::ThirdPartyGetRewardOutTime,
                       purchase ? purchase->modules : ReportModules(static_cast<pb::ReportMod1>(0)), "");
    const Json& message = JsonUtils::GetJson(frame, "message");
    PayController::OnPaySuccessFromWebSocket(message.is_object() ? message : Json::object());
}

void LocalPayManager::OnLocalPayFailedPush(const Json&) { PayController::OnPayFailedFromWebSocket(); }

void LocalPayManager::OnChannelIDBack(const std::shared_ptr<const google::protobuf::Message>& table) {
    // The cast gives null for a missing table as well as for one of another type; in both cases
    // the ids already held stay.
    const auto* rows = dynamic_cast<const pb::LocalPaymentChannelIDInfoConfigAry*>(table.get());
    if (!rows) return;
    _dictReportID.clear();
    for (const auto& row : rows->ary()) _dictReportID[row.channelid()] = row.reportid();
}

void LocalPayManager::SetSupportLocalPayCountryList(const std::string& country) {
    // Adds a country once, so repeated calls keep the list free of duplicates and in the order of
    // first arrival.
    if (!IsSupportLocalPayCountry(country)) _supportLocalPayCountryList.push_back(country);
}

bool LocalPayManager::IsSupportLocalPayCountry(const std::string& country) const {
    return std::find(_supportLocalPayCountryList.begin(), _supportLocalPayCountryList.end(), country) !=
           _supportLocalPayCountryList.end();
}

void LocalPayManager::LoadConfig() { StartRoutine(LoadConfigRoutine()); }

engine::Routine LocalPayManager::LoadConfigRoutine() {
    auto request = GameAssets::LoadAsync<engine::assets::TextAsset>(std::string(ConfigFolder) + ConfigFileName);
    co_await *request;
    auto text = request->Get<engine::assets::TextAsset>();
    if (text) {
        // Parsing runs with exceptions off: malformed text gives a discarded value instead of
        // throwing out of the routine.
        ParseAmountConfig(JsonUtils::GetJson(Json::parse(text->text(), nullptr, false), "Config"));
    } else {
        KTDebug::LogWarning(LogTag, "no point-card configuration packed");
    }
    request->Unload();
}

void LocalPayManager::ParseAmountConfig(const Json& configs) {
    if (!configs.is_array()) return;
    for (const Json& config : configs) {
        if (!config.is_object()) continue;
        // Rows are merged into the map: a repeated ChannelID replaces the earlier form, and
        // channels not named in this call stay.
        _pointCardConfigDict[JsonUtils::GetString(config, "ChannelID")] = PointCardConfigData(config);
    }
}

// The pointer leads into the map, so it must not be kept beyond ClearDataAndStatus.
const PointCardConfigData* LocalPayManager::GetSupportAmountByChannel(const std::string& channelID) const {
    auto it = _pointCardConfigDict.find(channelID);
    return it == _pointCardConfigDict.end() ? nullptr : &it->second;
}

bool LocalPayManager::IsGateChannel() { return ProductMgr::s_defaultChannel == LocalChannelNames::GATE; }

// Country "vn" and channel "GATE" give "DynamicIcon/PlatformDynamicIcon/LocalPayIconVN/GATE".
// Without user data the country part is empty.
std::string LocalPayManager::ChannelIconOf(const std::string& channelID) {
    const std::string country = Global::userData ? Global::userData->Country() : std::string();
    return StringUtils::Format(ChannelIconPath, LocalPayUpperCase(country), channelID);
}

engine::Routine LocalPayManager::SetIconSprite(engine::ui::Image* icon, std::string channelID, KeepRequest keep) {
    co_await Utils::SetDynamicSprite(icon, ChannelIconOf(channelID), nullptr, std::move(keep), true);
}

engine::Routine LocalPayManager::SetTitleIconSpite(engine::ui::Image* icon, KeepRequest keep) {
    co_await Utils::SetDynamicSprite(icon, StringUtils::Format(TitleIconPath, "ViePayIcon_" + ProductMgr::s_defaultChannel),
                                     nullptr, std::move(keep), true);
}

// Needs at least two channels for the product and a selected channel that can pay for it.
// CanShowLocalPayChannel leaves out the second condition but refuses iPhones.
bool LocalPayManager::IsGoodsSupportLocalChannel(int pid) const {
    ProductMgr* products = ProductMgr::Instance();
    if (!products || products->GetSupportedLocalPayChannel(pid, false).size() < 2) return false;
    return products->IsCurrentChannelCanPay(pid);
}

bool LocalPayManager::CanShowLocalPayChannel(int pid) const {
    if (Utils::IsIPhone()) return false;
    ProductMgr* products = ProductMgr::Instance();
    return products && products->GetSupportedLocalPayChannel(pid, false).size() > 1;
}

std::int32_t LocalPayManager::GetPartnerTypeByChannel(const std::string& chanelNames) const {
    auto it = _dictReportID.find(chanelNames);
    // A channel without a table row is reported as the official one, 3001; this also holds before
    // the table arrives.
    return it == _dictReportID.end() ? OfficialChannelID : it->second;
}

// A negative pid means no particular product: the selected channel is reported without asking
// whether it can pay. For a real pid that the channel cannot pay, or without a ProductMgr, the
// official id is used.
std::int32_t LocalPayManager::GetCurrentReportChannel(int pid) const {
    ProductMgr* products = ProductMgr::Instance();
    if (pid < 0 || (products && products->IsCurrentChannelCanPay(pid)))
        return GetPartnerTypeByChannel(ProductMgr::s_defaultChannel);
    return OfficialChannelID;
}

void LocalPayManager::ReportClick(const std::string& chanelNames, const ReportModules& modlues) const {
    ReportHelper::ReportToDataCenter(std::make_shared<ReportOptionalData>(
        ReportAction::Click, ReportOperationType::Active, modlues, GetPartnerTypeByChannel(chanelNames)));
}

void LocalPayManager::ReportLocalPayData(ReportAction action, const ReportModules& modlues,
                                         const std::string& extra) const {
    // The -1 makes the report name the selected channel, whatever the product.
    auto data = std::make_shared<ReportOptionalData>(action, ReportOperationType::Active, modlues,
                                                     GetCurrentReportChannel(-1));
    data->SetExtraField(extra);
    ReportHelper::ReportToDataCenter(data);
}

}  // namespace game
