/*
 * Fills the player's record from the login reply and serves it to the rest of the game. Parse is
 * the main entry: it stores identity and keys, sets the guide step, builds the property records
 * and writes what the device must remember. Properties live in one map of shared records, which
 * reads, game updates and the reward display all reach through GetUserPropertyData. Device,
 * channel and country are cached on first use.
 */
#include "core/UserData.h"

#include <nlohmann/json.hpp>

#include "core/IFeatureQueries.h"
#include "core/ISessionState.h"
#include "core/Services.h"
#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/IslandData.h"
#include "core/PlayerBaseData.h"
#include "core/PrefsKeys.h"
#include "core/Utils.Images.h"
#include "engine/Clock.h"
#include "engine/PlayerPrefs.h"
#include "interface.pb.h"

namespace game {

const std::string& UserData::Device() {
    if (_device.empty()) _device = DefaultDevice;
    return _device;
}

const std::string& UserData::Channel() {
    // Once a non-empty channel is cached, later changes in the session state are not seen here.
    if (_channel.empty()) _channel = Services::Get<ISessionState>().Channel();
    return _channel;
}

namespace {

// The debug console's country picks the cash-out rate, channels and money: a release
// pack never takes it.
std::string TestCountry() {
    // An empty result means no override; Country and Parse both rely on that.
    if (!Services::Get<ISessionState>().IsTestPack()) return {};
    return engine::PlayerPrefs::GetString(PrefsKeys::CommandTestCountry, "");
}

}  // namespace

const std::string& UserData::Country() {
    if (_country.empty()) _country = TestCountry();
    return _country;
}

void UserData::SetCountry(std::string countryName) { _country = std::move(countryName); }

// A missing key goes through the JSON constructor with an empty object, which yields 0. Such a
// record is not registered with the reward display; InsertPropertyData does that.
std::shared_ptr<UserPropertyData> UserData::GetUserPropertyData(const std::string& propertyKey) {
    auto it = _userPropertyDict.find(propertyKey);
    if (it == _userPropertyDict.end())
        it = _userPropertyDict.emplace(propertyKey, std::make_shared<UserPropertyData>(Json::object(), propertyKey))
                 .first;
    return it->second;
}

// Nick and stars change outside the profile record, so they are copied in on each read. The gender
// is overwritten only when the chat service has one. Parse puts a new object in place, so a
// pointer kept from before a login is no longer refreshed.
std::shared_ptr<PlayerBaseData> UserData::BaseData() {
    if (!_baseData) _baseData = std::make_shared<PlayerBaseData>();
    _baseData->RefreshName(_nick);
    _baseData->RefreshStarNum(Star()->ValueInt());
    if (const auto sex = Services::Get<IChat>().PlayerSex()) _baseData->RefreshGender(static_cast<pb::SexType>(*sex));
    return _baseData;
}

// With a login stamp of 1000, a device start of 500 and a device clock of 530, the result is 1030.
// Without user data the login part is 0 and only the elapsed seconds remain.
std::int64_t UserData::ServerTime() {
    const auto user = Services::Get<ISessionState>().userData();
    const std::int64_t login = user ? user->LoginTimeStamp() : 0;
    const std::int64_t micros = engine::Clock::Current().UtcNowMicros();
    // Integer division cuts toward zero, so a negative remainder takes one more off to round down:
    // -1,500,000 micros become -2 seconds, not -1.
    const std::int64_t deviceNow = micros / 1'000'000 - (micros % 1'000'000 < 0 ? 1 : 0);
    return login + deviceNow - Services::Get<ISessionState>().GameStartLocalTimeStamp();
}

void UserData::InitAndAddLoginTimes() {
    _dailyLoginRecord.InitRecord(UserPrefsKeys::DailyLoginTimes);
    _dailyLoginRecord.RefreshRecord(1);
}

void UserData::set_GuideStep(std::int32_t step) {
    if (step == _guide) return;
    // Stored before the event, so a listener that reads GuideStep already gets the new step.
    _guide = step;
    EventCenter::Invoke(EventNames::GuideStepChanged, _guide);
}

void UserData::set_Nick(std::string nick) {
    if (nick == _nick) return;
    _nick = std::move(nick);
    engine::PlayerPrefs::SetString(Services::Get<ISessionState>().IsGuest() ? PrefsKeys::GuestNick : PrefsKeys::FacebookNick, _nick);
}

void UserData::set_LoginTimeStamp(std::int64_t stamp) {
    // 0 stands for not yet set. ServerTime adds all seconds since the start to this stamp, so
    // taking a later login's stamp would count the seconds in between twice.
    if (_logintimeStamp == 0) _logintimeStamp = stamp;
}

void UserData::set_MoneyHaveCost(std::int64_t value) {
    if (IsOnNoviceGuide() || value == mMoneyHaveCost) return;
    mMoneyHaveCost = value;
}

void UserData::Parse(const pb::AccountLoginRsp& rspData) {
    const pb::GameInfoSync& info = rspData.infosync();
    const pb::UserProfile& profile = rspData.profile();
    set_LoginTimeStamp(info.logintimestamp());
    // Built first, because the head image, uid and nick below are read from it.
    _baseData = std::make_shared<PlayerBaseData>(profile);
    Utils::LoadHeadImage(_baseData->HeadUrl());
    RegisterTimestamp = info.createtime();
    mtkey = info.mtkey();
    skey = info.skey();
    cryptKey = info.secret();
    deviceToken = info.devicetoken();
    uid = _baseData->Uid;
    set_Nick(_baseData->Name);
    socketUrl = info.brodacastaddrs_size() > 0 ? info.brodacastaddrs(0) : std::string();
    IsNewer = info.isnewer();

    // The server reports the last step done; from the second on, play resumes at the next.
    const std::uint32_t step = rspData.has_guide() ? rspData.guide().guidestep() : 0;
    set_GuideStep(static_cast<std::int32_t>(step));
    // A reported step of 1 stays 1. A reported 4 is set as 4 and then 5, and listeners hear each
    // value that differs from the one before it.
    if (step >= 2) set_GuideStep(static_cast<std::int32_t>(step + 1));

    ParseUserProperty(profile.property());
    // set_Nick writes the preference only when the nick changed; this writes it for a non-guest
    // login even when it did not.
    if (!Services::Get<ISessionState>().IsGuest()) engine::PlayerPrefs::SetString(PrefsKeys::FacebookNick, _nick);
    // An empty token leaves the remembered one in place, the one UserDeviceToken falls back on.
    if (!deviceToken.empty()) engine::PlayerPrefs::SetString(PrefsKeys::DeviceToken, deviceToken);
    engine::PlayerPrefs::SetString(PrefsKeys::UID, std::to_string(uid));
    engine::PlayerPrefs::Save();
    NeedShowPlatformBonus = info.cangetbindreward();

    const std::string testCountry = TestCountry();
    // Assigned on each login, so it replaces a country cached or set earlier; the test country
    // goes before the server's.
    _country = testCountry.empty() ? info.country() : testCountry;
    maxIslandId = static_cast<std::int32_t>(rspData.planet().maxplanet());
}

void UserData::ParseUserProperty(const pb::UserProfileProperty& property) {
    InsertPropertyData("money", property.money());
    InsertPropertyData("tili", property.tili());
    InsertPropertyData("star", property.star());
    InsertPropertyData("diamond", property.diamond());
}

void UserData::InsertPropertyData(const std::string& propertyKey, std::int64_t num) {
    // The new record starts with real and shown value both at `num` and raises no change event.
    // Whoever still holds the old record keeps the old values.
    _userPropertyDict[propertyKey] = std::make_shared<UserPropertyData>(propertyKey, num);
    // A record replaced since (a new login) no longer follows the display.
    Services::Get<IRewardDisplay>().RegisterRewardDisplayAction(propertyKey,
                                             [self = weak_from_this()](const std::string& key, std::int64_t n) {
                                                 if (auto record = self.lock())
                                                     record->OnRewardDisplayToSyncProperty(key, n);
                                             });
}

void UserData::OnRewardDisplayToSyncProperty(const std::string& propertyKey, std::int64_t num) {
    // Looks the record up by key at call time, so the reward reaches the one now in the map.
    GetUserPropertyData(propertyKey)->SyncValueOnShowByReward(propertyKey, num);
}

std::string UserData::UserDeviceToken() const {
    return deviceToken.empty() ? engine::PlayerPrefs::GetString(PrefsKeys::DeviceToken, "") : deviceToken;
}

void UserData::ParseFromNewIsland(const Json& json) {
    if (auto island = Services::Get<ISessionState>().islandData()) island->Parse(json);
}

void UserData::ParseFromUpdateGame(const Json& json) {
    // Goes through set_Value, so the coins may wait for a reward on show, while shield and
    // buildings below apply at once.
    Money()->set_Value(JsonUtils::GetLong(json, "money", 0));
    if (auto island = Services::Get<ISessionState>().islandData()) {
        island->shield = JsonUtils::GetInt(json, "shield", 0);
        island->ParseBuildings(JsonUtils::GetJson(json, "planet"), true);
    }
}

}  // namespace game
