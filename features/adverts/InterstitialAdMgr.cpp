/*
 * Decides whether an interstitial may be shown and passes the allowed requests to the advert
 * manager. After login two retry loops fetch the player's figures and the condition rows side by
 * side; once both are ready, the player is matched to a group, the match is reported and an
 * interstitial is requested. Later, closing screens ask through Placements, and ShowInterstitialAd
 * tests scene, count, interval and conditions in turn. Group matching and the show test share one
 * matcher and differ only in the map of checkers they give it.
 */
#include "features/adverts/InterstitialAdMgr.h"

#include <algorithm>
#include <limits>

#include <nlohmann/json.hpp>

#include "core/ConfigCenterMgr.h"
#include "core/KTDebug.h"
#include "core/ReportHelper.h"
#include "core/Services.h"
#include "engine/Object.h"
#include "engine/Random.h"
#include "features/adverts/AdvertisingMgr.h"
#include "features/adverts/AdvertisingReportData.h"
#include "features/main/coinmine/IMineInterstitial.h"
#include "features/map/IMapInterstitial.h"
#include "features/pet/PetInterstitial.h"
#include "net/HTTP.h"
#include "net/HTTPOperation.h"
#include "net/ReadBacks.h"
#include "state/NewDays.h"
#include "table.pb.h"

namespace game {

namespace {

constexpr const char* kScreenInfoKey = "GetScreenInfo";
constexpr const char* kRequestConfigKey = "RequestConfig";

// Turns -1 into the largest 32-bit value, so that "no limit" works in ordinary comparisons: an
// upper bound of -1 becomes 2147483647.
std::int32_t NoLimit(std::int32_t value) { return value == -1 ? std::numeric_limits<std::int32_t>::max() : value; }

const char* InterstitialFlag(bool value) { return value ? "True" : "False"; }

// P1 <= value < P2.
bool InRange(std::int64_t value, const InterstitialCondition& condition) {
    // With 0 and 7, a value of 6 passes and 7 does not. Equal bounds let nothing through.
    return condition.Param1 <= value && value < condition.Param2;
}

// Tests one figure against a condition's range. The figure comes from a plain function pointer, so
// the readers must be lambdas without captures, and they must cope with a null info.
class RangeParam : public InterstitialSceneParam {
public:
    using Read = std::int64_t (*)(const InterstitialInfo*);
    RangeParam(const char* name, Read read) : name_(name), read_(read) {}
    bool CheckAvaliable(const InterstitialCondition& condition, const InterstitialInfo* info) override {
        const std::int64_t value = read_(info);
        InterstitialAdMgr::PrintLog(std::string(name_) + ": " + std::to_string(value), "", "");
        return Pass(value, condition);
    }

protected:
    virtual bool Pass(std::int64_t value, const InterstitialCondition& condition) const {
        return InRange(value, condition);
    }

private:
    const char* name_;
    Read read_;
};

// Turns the range round: it passes players whose value lies outside the bounds, with a special
// case when both are 0.
class LastPayDaysParam final : public RangeParam {
public:
    LastPayDaysParam()
        : RangeParam("InterstitialSceneParam_LastPayDays",
                     [](const InterstitialInfo* i) -> std::int64_t { return i ? i->LastPayDays : 0; }) {}

private:
    bool Pass(std::int64_t value, const InterstitialCondition& c) const override {
        // Both bounds at 0 pass only a negative value; without this case the test below would let
        // every value through.
        if (c.Param1 == 0 && c.Param2 == 0) return value < 0;
        // With 7 and 30, the values 6 and 30 pass while 7 to 29 fail.
        return value < c.Param1 || value >= c.Param2;
    }
};

// What the screens below the adverts ask for as they close.
class Placements final : public map::IMapInterstitial, public pet::IPetInterstitial, public IMineInterstitial {
public:
    explicit Placements(InterstitialAdMgr& mgr) : mgr_(&mgr) {}
    void ShowInterstitial(const std::string& placement) override { Show(placement); }
    void ShowInterstitialAd(const std::string& scene) override { Show(scene); }

private:
    void Show(const std::string& scene) {
        // The services may be held longer than the manager lives, so the reference is tested
        // before each use.
        if (mgr_) mgr_->ShowInterstitialAd(scene);
    }
    engine::Ref<InterstitialAdMgr> mgr_;
};

}  // namespace

InterstitialInfo::InterstitialInfo(const Json& data)
    : WeekPayment(JsonUtils::GetInt(data, "weekPayment")),
      RegistDate(JsonUtils::GetInt(data, "registDate")),
      VideoTimes(JsonUtils::GetInt(data, "videoTimes")),
      LoginTime(JsonUtils::GetInt(data, "loginTime")),
      LastPayDays(JsonUtils::GetInt(data, "lastPayDays")),
      PopCount(JsonUtils::GetInt(data, "popCount")) {
    const Json& cfg = JsonUtils::GetJson(data, "condCfg");
    // A "maxPop" of -1 removes the limit, while the interval below is taken as it comes.
    MaxPop = NoLimit(JsonUtils::GetInt(cfg, "maxPop"));
    MinInterval = JsonUtils::GetInt(cfg, "minInterval");
    // Entries that are not strings are skipped, since get<std::string>() would throw on them.
    for (const Json& name : JsonUtils::GetArray(cfg, "names"))
        if (name.is_string()) ScreenNames.push_back(name.get<std::string>());
}

InterstitialCondition::InterstitialCondition(const pb::ScreenCondition& condition)
    : Name(condition.name()), Param1(NoLimit(condition.param1())), Param2(NoLimit(condition.param2())) {}

InterstitialData::InterstitialData(const pb::ScreenADConfig& config)
    : GroupID(config.groupid()), IsOpen(config.isopen()) {
    for (const pb::ScreenCondition& condition : config.conds()) ConditionList.emplace_back(condition);
}

// Forgets the data and the attempt counts, so the request loops get their full number of tries
// again. The checkers stay, as they are built once in OnAwake and hold no player data. With both
// ready flags down, ShowInterstitialAd refuses until new data has arrived.
void InterstitialAdMgr::ClearDataAndStatus() {
    _interstitialDataList.clear();
    _interstitialInfo.reset();
    _maxRequestTimesDict.clear();
    _isScreenInfoReady = false;
    _isGetConfigReady = false;
    _curPlayTimes = 0;
    _lastPlayVideoTimestamp = 0;
    _lastLoginTimestamp = 0;
}

void InterstitialAdMgr::OnAwake() {
    using I = const InterstitialInfo*;
    // The vector owns the checkers and the two maps hold raw pointers into it. A second run
    // therefore has to overwrite every map entry, which the loop below does.
    _checkers.clear();
    _checkers.push_back(std::make_shared<RangeParam>(
        "InterstitialSceneParam_WeekPayment", [](I i) -> std::int64_t { return i ? i->WeekPayment : 0; }));
    _checkers.push_back(std::make_shared<RangeParam>(
        "InterstitialSceneParam_RegistDate", [](I i) -> std::int64_t { return i ? i->RegistDate : 0; }));
    _checkers.push_back(std::make_shared<RangeParam>(
        "InterstitialSceneParam_VideoTimes", [](I i) -> std::int64_t { return i ? i->VideoTimes : 0; }));
    // Reads the manager and not the server's info, because the time since login keeps growing
    // during the run.
    _checkers.push_back(std::make_shared<RangeParam>("InterstitialSceneParam_LoginTime", [](I) -> std::int64_t {
        const InterstitialAdMgr* mgr = InterstitialAdMgr::Instance();
        return mgr ? mgr->GetLoginTime() : 0;
    }));
    _checkers.push_back(std::make_shared<LastPayDaysParam>());
    // Paired with the checkers by index, so this order must match the order of the push_back calls
    // above.
    const char* names[] = {ScreenConditionNames::WeekPayment, ScreenConditionNames::RegistDate,
                           ScreenConditionNames::VideoTimes, ScreenConditionNames::LoginTime,
                           ScreenConditionNames::LastPayDays};
    for (std::size_t i = 0; i < _checkers.size(); ++i) {
        _checkCanShowParam[names[i]] = _checkers[i].get();
        // Login time is kept out of group matching, where the matcher then skips such conditions.
        // Right after login they would otherwise decide the group. The string_view compares the
        // text, not the pointers.
        if (std::string_view(names[i]) != ScreenConditionNames::LoginTime)
            _checkUserGroupParam[names[i]] = _checkers[i].get();
    }
    // One object serves all three interfaces, so the screens end up in the same Show.
    auto placements = std::make_shared<Placements>(*this);
    Services::Provide<map::IMapInterstitial>(std::shared_ptr<map::IMapInterstitial>(placements), this);
    Services::Provide<pet::IPetInterstitial>(std::shared_ptr<pet::IPetInterstitial>(placements), this);
    Services::Provide<IMineInterstitial>(std::shared_ptr<IMineInterstitial>(placements), this);
    _services = placements;
    ReadBacks::Register({"screenAD/incryPop"}, this, [this] { return ReadBackScreenInfo(); });
}

void InterstitialAdMgr::PrintLog(const std::string& actionName, const std::string& unitId,
                                 const std::string& extraMsg) {
    if (!KTDebug::Enabled) return;
    KTDebug::LogInfo(Tag, "[InterstitialAdMgr] " + actionName + ": " +
                              (unitId.empty() ? std::string() : "unitId = " + unitId) + extraMsg);
}

void InterstitialAdMgr::OnLoginSucc(const std::any&) {
    _lastLoginTimestamp = NewDays::LocalTimeStamp();
    StartRoutine(GetInterstitialAdConfig());
}

std::int64_t InterstitialAdMgr::GetLoginTime() const { return NewDays::LocalTimeStamp() - _lastLoginTimestamp; }

int InterstitialAdMgr::RequestTimes(const std::string& key) const {
    const auto it = _maxRequestTimesDict.find(key);
    return it == _maxRequestTimesDict.end() ? 0 : it->second;
}

engine::Routine InterstitialAdMgr::GetInterstitialAdConfig() {
    co_await engine::Seconds{StartDelay};
    // Started as separate routines so that neither request waits for the other; nothing below runs
    // until both have succeeded.
    StartRoutine(GetScreenInfo());
    StartRoutine(RequestConfig());
    co_await engine::Until([this] { return _isScreenInfoReady && _isGetConfigReady; });
    const std::int32_t group = GetUserGroupId();
    // Without a matching group there is no report and no interstitial is requested.
    if (group == -1) co_return;
    PrintLog("GetInterstitialAdConfig ", "", "userGroupId: " + std::to_string(group));
    ReportHelper::ReportToDataCenter(std::make_shared<AdvertisingInterstitialReportData>(
        group, AdvertisingInterstitialReportData::InterstitialStep::MatchCondition, "", "", "0"));
    if (AdvertisingMgr* adverts = AdvertisingMgr::Instance()) adverts->GetInterstitialAd();
}

void InterstitialAdMgr::ApplyScreenInfo(const std::shared_ptr<Json>& reply) {
    // A missing or failed reply leaves the earlier info and the flag as they were, so
    // GetScreenInfo can try again.
    if (!reply || JsonUtils::GetRequestRet(*reply) != 0) return;
    _interstitialInfo.emplace(JsonUtils::GetJson(*reply, "data"));
    // The server's count replaces the local one.
    _curPlayTimes = _interstitialInfo->PopCount;
    _isScreenInfoReady = true;
}

engine::Routine InterstitialAdMgr::ReadBackScreenInfo() {
    // The manager may be destroyed while the request is under way, so it is tested again before
    // the reply is applied.
    engine::Ref<InterstitialAdMgr> self(this);
    auto operation = HTTP::Submit(ScreenInfoPath, false);
    co_await operation;
    if (self) ApplyScreenInfo(operation->GetJsonData());
}

engine::Routine InterstitialAdMgr::GetScreenInfo() {
    while (true) {
        // Counted in the dictionary and not in a local, so all runs of this loop since the last
        // clear share one allowance.
        const std::int32_t times = ++_maxRequestTimesDict[kScreenInfoKey];
        auto operation = HTTP::Submit(ScreenInfoPath, false);
        co_await HTTP::YieldReturnOperation(operation, false);
        ApplyScreenInfo(operation->GetJsonData());
        PrintLog("GetScreenInfo ", "",
                 "GetScreenInfo times: " + std::to_string(times) + " _isScreenInfoReady: " + InterstitialFlag(_isScreenInfoReady));
        // Waits 31 to 60 seconds, the random part spreading the retries. The exit test comes after
        // the wait, so info that arrived by the read-back in the meantime also ends the loop.
        co_await engine::Seconds{30 + engine::Random::Range(1.0f, 30.0f)};
        if (_isScreenInfoReady || times >= MaxRequestTimes) co_return;
    }
}

engine::Routine InterstitialAdMgr::RequestConfig() {
    while (true) {
        const std::int32_t times = ++_maxRequestTimesDict[kRequestConfigKey];
        // Without a config centre the attempt still counts, and the loop tries again after the
        // wait.
        if (ConfigCenterMgr* centre = ConfigCenterMgr::Instance()) {
            // The handler may be called after the manager has gone, so it captures a checked
            // reference and not a bare this.
            const engine::Ref<InterstitialAdMgr> self(this);
            ConfigCenterMgr::ConfigHandler handler = [self](const ConfigCenterMgr::Table& table) {
                if (self) self->OnLoadConfigSuccess(table);
            };
            co_await centre->RequestConfig(ConfigKey, std::move(handler));
        }
        PrintLog("RequestConfig ", "",
                 "RequestConfig times: " + std::to_string(times) + " _isGetConfigReady: " + InterstitialFlag(_isGetConfigReady));
        co_await engine::Seconds{30 + engine::Random::Range(1.0f, 30.0f)};
        if (_isGetConfigReady || times >= MaxRequestTimes) co_return;
    }
}

void InterstitialAdMgr::OnLoadConfigSuccess(const std::shared_ptr<const google::protobuf::Message>& table) {
    const auto rows = ConfigCenterMgr::As<pb::ScreenADConfigAry>(table);
    // Without rows the flag stays down, which keeps RequestConfig trying.
    if (!rows) return;
    // The table's order is kept, because the matcher takes the first row that passes.
    for (const pb::ScreenADConfig& row : rows->ary()) _interstitialDataList.emplace_back(row);
    _isGetConfigReady = true;
}

// Returns the first open row whose conditions all pass, or null. A row without conditions passes.
// The pointer refers into the row list, so it must not be kept across a clear or a further load.
const InterstitialData* InterstitialAdMgr::GetMatchItemData(
    const std::map<std::string, InterstitialSceneParam*>& conditionParam) {
    for (const InterstitialData& row : _interstitialDataList) {
        if (row.IsOpen != 1) continue;
        bool pass = true;
        for (const InterstitialCondition& cond : row.ConditionList) {
            PrintLog("GetMatchItemData ", "",
                     "cond.Name: " + cond.Name + " Param1: " + std::to_string(cond.Param1) +
                         "  Param2: " + std::to_string(cond.Param2));
            const auto checker = conditionParam.find(cond.Name);
            // A condition with no checker in the given map is ignored and does not fail the row.
            if (checker == conditionParam.end()) continue;
            if (!checker->second->CheckAvaliable(cond, GetInterstitialInfo())) {
                PrintLog("GetMatchItemData ", "", "cond.Name: " + cond.Name + " false");
                pass = false;
                break;
            }
        }
        if (pass) return &row;
    }
    return nullptr;
}

std::int32_t InterstitialAdMgr::GetUserGroupId() {
    if (!_isScreenInfoReady || !_isGetConfigReady) {
        PrintLog("GetUserGroupId ", "",
                 std::string("GetUserGroup config is not ready _isScreenInfoReady: ") + InterstitialFlag(_isScreenInfoReady) +
                     " _isGetConfigReady: " + InterstitialFlag(_isGetConfigReady));
        // The same -1 stands for data that is not ready and for no matching row.
        return -1;
    }
    const InterstitialData* row = GetMatchItemData(_checkUserGroupParam);
    return row ? row->GroupID : -1;
}

// Any open row will do: the row found is not compared with the group matched at login.
bool InterstitialAdMgr::CheckPlayAvailable() { return GetMatchItemData(_checkCanShowParam) != nullptr; }

bool InterstitialAdMgr::IsSceneAvailable(const std::string& sceneType) const {
    if (!_interstitialInfo) return false;
    const auto& names = _interstitialInfo->ScreenNames;
    return std::find(names.begin(), names.end(), sceneType) != names.end();
}

void InterstitialAdMgr::ShowInterstitialAd(const std::string& sceneType) {
    const char* action = "ShowInterstitialAd ";
    PrintLog(action, "", sceneType);
    if (!_isScreenInfoReady || !_isGetConfigReady) {
        PrintLog(action, "",
                 std::string("config is not ready _isScreenInfoReady: ") + InterstitialFlag(_isScreenInfoReady) +
                     " _isGetConfigReady: " + InterstitialFlag(_isGetConfigReady));
        return;
    }
    // Also guards the code below: IsSceneAvailable is false without info, so _interstitialInfo can
    // be dereferenced from here on.
    if (!IsSceneAvailable(sceneType)) {
        PrintLog(action, "", "sceneType is not available");
        return;
    }
    // With a limit of 3, a count of 2 still allows one more and a count of 3 refuses.
    if (_curPlayTimes >= _interstitialInfo->MaxPop) {
        PrintLog(action, "", "max play times");
        return;
    }
    // A timestamp of 0 means nothing has been requested since the last clear, so the first advert
    // skips the interval. With an interval of 60, a gap of 59 is refused and 60 passes.
    if (_lastPlayVideoTimestamp != 0 &&
        NewDays::LocalTimeStamp() - _lastPlayVideoTimestamp < _interstitialInfo->MinInterval) {
        PrintLog(action, "", "小于间隔时间");
        return;
    }
    // Evaluated anew on each request, as the login time may have moved into or out of a row's
    // range since the last one.
    if (!CheckPlayAvailable()) {
        PrintLog(action, "", "CheckPlayAvailable result: false");
        return;
    }
    if (AdvertisingMgr* adverts = AdvertisingMgr::Instance()) adverts->ShowInterstitialAd(sceneType);
    // The interval runs from the moment of the request, not from the end of the advert.
    _lastPlayVideoTimestamp = NewDays::LocalTimeStamp();
    // The server's count, so that "maxPop" holds within a run as well.
    StartRoutine(ReportInterstitalPlayTimes());
}

engine::Routine InterstitialAdMgr::ReportInterstitalPlayTimes() {
    auto operation = HTTP::Submit(IncreasePopPath, false);
    co_await HTTP::YieldReturnOperation(operation, false);
    const std::shared_ptr<Json>& reply = operation->GetJsonData();
    // If the report fails, the count stays as it was.
    if (!reply || JsonUtils::GetRequestRet(*reply) != 0) co_return;
    // The current count is the fallback, so a reply without "popCount" does not reset it.
    _curPlayTimes = JsonUtils::GetInt(JsonUtils::GetJson(*reply, "data"), "popCount", _curPlayTimes);
}

}  // namespace game
