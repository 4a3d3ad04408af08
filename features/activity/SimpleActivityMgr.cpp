#include "features/activity/SimpleActivityMgr.h"

#include <chrono>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "core/CoroutineProxy.h"
#include "core/DynamicConfig.h"
#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/Language.h"
#include "core/StringUtils.h"
#include "core/URLs.h"
#include "core/UserPrefs.h"
#include "features/activity/ActivityCenterMgr.h"
#include "features/activity/ActivityName.h"
#include "features/reward/PropertyNames.h"
#include "features/reward/RewardDataStageEventHandler.h"
#include "interface.pb.h"
#include "net/HTTP.h"
#include "net/HTTPOperation.h"
#include "state/GameStateMgr.h"
#include "state/GameTask.h"
#include "state/Global.h"
#include "state/NewDays.h"
#include "state/TaskManager.h"
#include "ui/WindowManager.h"

namespace game::activity {

namespace {

using L = EventCenter::Listener;

std::int64_t Number(const Json& json, const char* key) {
    if (!json.is_object()) return 0;
    auto found = json.find(key);
    return found != json.end() && found->is_number() ? found->get<std::int64_t>() : 0;
}

}  // namespace

// ---- the daily pack ----

void ActDataDailyPackage::SetupDetailInfo(const Json& json) {
    const auto product = json.is_object() ? json.find("product") : json.end();
    Pid = static_cast<int>(product != json.end() ? Number(*product, "pid") : 0);
    // The shop's placement of the product in its daily-pack group is the shop's, which is
    // not built.
    HasBuyTimes = static_cast<int>(Number(json, "buy"));
    MaxBuyTimesLimit = static_cast<int>(Number(json, "dailyMaxBuy"));
    ModelID = static_cast<int>(Number(json, "modeID"));
    _packageEndTimestamp = NewDays::LocalTimeStamp() + Number(json, "endTime");
    EventCenter::Invoke(EventNames::RefreshActivityStatus, std::any(Id()));
}

void ActDataDailyPackage::IncreaseHasBuyTimes(int times) {
    if (MaxBuyTimesLimit <= 0) return;
    HasBuyTimes += times;
    EventCenter::Invoke(EventNames::RefreshActivityStatus, std::any(Id()));
}

bool ActDataDailyPackage::IsShowAble() const {
    if (IsShowLeftSecond() && LeftSecond() < 1) return false;
    if (IsReachLimitTimes()) return false;
    return NewDays::LocalTimeStamp() < _packageEndTimestamp;
}

void ActDataDailyPackage::OnInitData() {
    CoroutineProxy::Start(
        SimpleActivityMgr::RequestDailyPackageDetail(std::static_pointer_cast<ActDataDailyPackage>(shared_from_this())));
}

engine::Routine SimpleActivityMgr::RequestDailyPackageDetail(std::shared_ptr<ActDataDailyPackage> data) {
    auto operation = HTTP::Submit(URLs::DailyPackageDetail, true);
    co_await operation;
    const std::shared_ptr<Json>& reply = operation->GetJsonData();
    if (!reply || JsonUtils::GetRequestRet(*reply) != 0) co_return;
    const auto found = reply->find("data");
    data->SetupDetailInfo(found != reply->end() ? *found : Json::object());
}

// ---- lucky boxes ----

LuckyBoxConfig::LuckyBoxConfig(int boxId, const pb::ChestBoxInfoRsp& rsp)
    : Reward(&rsp.reward()), _boxId(boxId) {
    if (rsp.has_specialreward()) {
        SpecialReward = std::make_shared<RewardDetailData>(rsp.specialreward().reward());
        std::string pattern = Language::GetText("RewardPreviewDetail.LuckyBox.SpecialRewardNotice");
        try {
            SpecialRewardTips = StringUtils::Format(pattern, rsp.specialreward().winnum(), rsp.specialreward().num());
        } catch (const std::exception&) {
            SpecialRewardTips = pattern;
        }
    }
    // The icon bundle is loaded when an icon asks for it; its background download
    // belongs to the pre-downloader's lucky-box business, not yet wired.
    _bundleName = rsp.sourceid();
}

void SimpleActivityMgr::OnAwake() {
    RewardDataStageEventHandler::Instance().RegisterRewardConstructActionDict(
        PropertyNames::LuckyBox, [](const RewardDetailData& reward) {
            if (SimpleActivityMgr* mgr = Instance()) mgr->OnLuckyBoxRewardConstruct(reward);
        });
    EventCenter::AddListener(EventNames::NewDays, L(this, &SimpleActivityMgr::OnNewDays), this);
    EventCenter::AddListener(EventNames::NewIsland, L(this, &SimpleActivityMgr::OnNewIsland), this);
}

void SimpleActivityMgr::ClearDataAndStatus() {
    _luckyBoxConfigDict.clear();
    _luckyBoxRequestTimes = 0;
}

void SimpleActivityMgr::OnLuckyBoxRewardConstruct(const RewardDetailData& reward) {
    StartRoutine(RequestLuckyBoxConfig(reward.SubKey()));
}

std::shared_ptr<const LuckyBoxConfig> SimpleActivityMgr::GetLuckyBoxConfig(int boxId) const {
    auto found = _luckyBoxConfigDict.find(boxId);
    return found == _luckyBoxConfigDict.end() ? nullptr : found->second;
}

bool SimpleActivityMgr::IsLuckyBoxRequestInFlight(int boxId) const {
    auto found = _luckyBoxConfigDict.find(boxId);
    return found != _luckyBoxConfigDict.end() && !found->second;
}

engine::Routine SimpleActivityMgr::RequestLuckyBoxConfig(int boxId) {
    const engine::Until playing{[] { return Global::gameStatus == GameStatus::Playing; }};
    co_await playing;
    if (GetLuckyBoxConfig(boxId)) co_return;
    while (_luckyBoxConfigDict.count(boxId)) {
        if (_luckyBoxConfigDict[boxId]) co_return;
        co_await engine::Seconds{1};
    }
    _luckyBoxConfigDict[boxId] = nullptr;
    const std::int64_t startAt = NewDays::LocalTimeStampMilliseconds() + (_luckyBoxRequestTimes % 10) * 100;
    ++_luckyBoxRequestTimes;
    const engine::Until due{[startAt] { return NewDays::LocalTimeStampMilliseconds() >= startAt; }};
    co_await due;
    pb::ChestBoxInfoReq req;
    req.set_chestid(boxId);
    auto operation = HTTP::SubmitProto(ChestBoxCommand, req, false);
    co_await operation;
    const auto* rsp = operation->GetProtoData<pb::ChestBoxInfoRsp>();
    if (rsp && rsp->head().code() == 0)
        _luckyBoxConfigDict[boxId] = std::make_shared<LuckyBoxConfig>(boxId, *rsp);
    else
        _luckyBoxConfigDict.erase(boxId);
}

void SimpleActivityMgr::OnNewIsland(const std::any&) {
    if (_luckyBoxConfigDict.empty()) return;
    std::vector<int> ids;
    for (const auto& [id, config] : _luckyBoxConfigDict) ids.push_back(id);
    _luckyBoxConfigDict.clear();
    for (int id : ids) StartRoutine(RequestLuckyBoxConfig(id));
}

void SimpleActivityMgr::OnNewDays(const std::any&) {
    if (ActivityCenterMgr* registry = ActivityCenterMgr::Instance()) {
        registry->RefreshActivityNotice(ActivityName::GroupBanner);
        registry->RefreshActivityNotice(ActivityName::BonusCode);
    }
}

// ---- the gift-code window ----

bool SimpleActivityMgr::IsReachIslandLimit() const {
    const std::int32_t island = Global::islandData ? Global::islandData->islandId : 0;
    return island >= DynamicConfig::GetInt(DynamicConfigKeys::ShowGiftCodeIslandId);
}

bool SimpleActivityMgr::IsNeedShowBonusPanel() const {
    if (Global::IsAppVerify) return false;
    const std::string stored = UserPrefs::GetString(UserPrefsKeys::AutoShowBonusExchange);
    return stored.empty() || stored != TodayDateStr();
}

std::string SimpleActivityMgr::TodayDateStr() {
    const LocalDateTime local = NewDays::Convert2LocalDateTime(NewDays::LocalTimeStamp());
    const std::chrono::year_month_day day{std::chrono::floor<std::chrono::days>(local)};
    return fmt::format("{:04}-{:02}-{:02}", static_cast<int>(day.year()), static_cast<unsigned>(day.month()),
                       static_cast<unsigned>(day.day()));
}

engine::Routine SimpleActivityMgr::AutoShowBonusPanel() {
    SimpleActivityMgr* mgr = Instance();
    if (!mgr || !mgr->IsReachIslandLimit() || !mgr->IsNeedShowBonusPanel()) co_return;
    auto condition = [] {
        GameStateMgr* states = GameStateMgr::Instance();
        return states && states->ContentEnabled().Value() && TaskPredicate::CameraAtPlay();
    };
    auto action = [] {
        SimpleActivityMgr* self = Instance();
        if (!self) return;
        if (UIManager* ui = UIManager::Instance()) self->StartRoutine(ui->OpenWin(WinID::BonusExchangePanel));
        UserPrefs::SetString(UserPrefsKeys::AutoShowBonusExchange, TodayDateStr());
    };
    if (TaskManager* tasks = TaskManager::Instance())
        tasks->Invoke(GameTask::Create(action, condition, TaskPriority::GameStart));
}

}  // namespace game::activity
