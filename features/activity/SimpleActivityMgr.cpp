/*
 * Fills the daily pack record from the server, loads lucky box contents and icons, and queues the
 * gift-code window once a day. A lucky box reward starts RequestLuckyBoxConfig, which stores the
 * contents in _luckyBoxConfigDict and then queues the icon bundle's download. Bundles from that
 * download or from an icon's own load both arrive in StoreLuckyBoxBundle, which keeps them or
 * gives their reference back. Bundles must be released before the dictionary is cleared, because
 * the entries hold the names needed to unload them.
 */
#include "features/activity/SimpleActivityMgr.h"

#include <chrono>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "assets/AssetBundleManager.h"
#include "assets/PreDownloadMgr.h"
#include "core/JsonUtils.h"
#include "core/CheckedInteger.h"
#include "core/CoroutineProxy.h"
#include "core/DynamicConfig.h"
#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/KTDebug.h"
#include "core/Language.h"
#include "core/Services.h"
#include "core/StringUtils.h"
#include "core/URLs.h"
#include "core/UserPrefs.h"
#include "engine/assets/Asset.h"
#include "engine/assets/AssetBundle.h"
#include "engine/ui/Graphic.h"
#include "features/activity/ActivityCenterMgr.h"
#include "features/activity/ActivityName.h"
#include "features/activity/IActivityShop.h"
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

// A missing, null or unreadable number gives 0, so the callers need no checks of their own.
std::int64_t Number(const Json& json, const char* key) {
    const Json& found = JsonUtils::GetJson(json, key);
    return found.is_null() ? 0 : CheckedInteger<std::int64_t>(found).value_or(0);
}

}  // namespace

// ---- the daily pack ----

void ActDataDailyPackage::SetupDetailInfo(const Json& json) {
    Pid = static_cast<int>(Number(JsonUtils::GetJson(json, "product"), "pid"));
    Services::Get<IDailyPackShop>().PlaceDailyPack(Pid);
    HasBuyTimes = static_cast<int>(Number(json, "buy"));
    MaxBuyTimesLimit = static_cast<int>(Number(json, "dailyMaxBuy"));
    ModelID = static_cast<int>(Number(json, "modeID"));
    // The server's "endTime" is time left, not a moment: at local time 1000 a value of 600 ends
    // the pack at 1600. A missing value ends it now, which hides the pack.
    _packageEndTimestamp = NewDays::LocalTimeStamp() + Number(json, "endTime");
    EventCenter::Invoke(EventNames::RefreshActivityStatus, Id());
}

void ActDataDailyPackage::IncreaseHasBuyTimes(int times) {
    // Without a daily limit the count plays no part in IsShowAble, so it is not kept and no
    // refresh is sent.
    if (MaxBuyTimesLimit <= 0) return;
    HasBuyTimes += times;
    EventCenter::Invoke(EventNames::RefreshActivityStatus, Id());
}

// Three separate things hide the pack: the activity's own countdown, the daily buy limit and the
// pack's end time. Until the detail reply arrives the end time is 0, so the pack stays hidden.
bool ActDataDailyPackage::IsShowAble() const {
    if (IsShowLeftSecond() && LeftSecond() < 1) return false;
    if (IsReachLimitTimes()) return false;
    return NewDays::LocalTimeStamp() < _packageEndTimestamp;
}

void ActDataDailyPackage::OnInitData() {
    // The request receives a shared pointer, which keeps this record alive until the reply has
    // been written into it.
    CoroutineProxy::Start(
        SimpleActivityMgr::RequestDailyPackageDetail(std::static_pointer_cast<ActDataDailyPackage>(shared_from_this())));
}

engine::Routine SimpleActivityMgr::RequestDailyPackageDetail(std::shared_ptr<ActDataDailyPackage> data) {
    auto operation = HTTP::Submit(URLs::DailyPackageDetail, true);
    co_await operation;
    const std::shared_ptr<Json>& reply = operation->GetJsonData();
    if (!reply || JsonUtils::GetRequestRet(*reply) != 0) co_return;
    // Read in place, not copied: the replies' field record sees what the reader asks.
    const Json& found = JsonUtils::GetJson(*reply, "data");
    // A successful reply without "data" is read as an empty object, which sets the pack's numbers
    // to 0 instead of leaving old ones.
    if (found.is_null())
        data->SetupDetailInfo(Json::object());
    else
        data->SetupDetailInfo(found);
}

// ---- lucky boxes ----

LuckyBoxConfig::LuckyBoxConfig(int boxId, const pb::ChestBoxInfoRsp& rsp)
    : LuckyBoxContents(&rsp.reward()), _boxId(boxId), _bundleName(rsp.sourceid()) {
    if (rsp.has_specialreward()) {
        SpecialReward = std::make_shared<RewardDetailData>(rsp.specialreward().reward());
        std::string pattern = Language::GetText("RewardPreviewDetail.LuckyBox.SpecialRewardNotice");
        // The pattern is translated text and may not fit the two numbers; a formatting error then
        // shows the raw pattern and does not abort the construction of the box.
        try {
            SpecialRewardTips = StringUtils::Format(pattern, rsp.specialreward().winnum(), rsp.specialreward().num());
        } catch (const std::exception&) {
            SpecialRewardTips = pattern;
        }
    }
}

void LuckyBoxConfig::OnBundleLoaded(const std::any& id, std::shared_ptr<engine::assets::AssetBundle> bundle) {
    if (!bundle) return;
    // Each arrival brings one reference under the same name. When a second one comes, one is
    // returned here, so a single Unload in ReleaseBundle settles the rest.
    if (Bundle) AssetBundleManager::Unload(_bundleName);
    Bundle = std::move(bundle);
    const auto* boxId = std::any_cast<int>(&id);
    EventCenter::Invoke(EventNames::OnPropIconBundleLoaded,
                        PropertyItem{PropertyNames::LuckyBox, boxId ? *boxId : _boxId});
}

void LuckyBoxConfig::ReleaseBundle() {
    // Without this check a box that never received its bundle, or was already released, would give
    // back a reference it does not hold.
    if (!Bundle) return;
    Bundle.reset();
    AssetBundleManager::Unload(_bundleName);
}

namespace {

// Looks the manager up on each call and keeps no pointer to it; without a manager there are no
// contents and icons fall back to the generic sprite.
class LuckyBoxService final : public ILuckyBoxes {
public:
    std::shared_ptr<const LuckyBoxContents> GetLuckyBoxConfig(int boxId) override {
        const SimpleActivityMgr* mgr = SimpleActivityMgr::Instance();
        return mgr ? mgr->GetLuckyBoxConfig(boxId) : nullptr;
    }
    void SetLuckyBoxIconSprite(engine::ui::Image* image, int subKey) override {
        if (SimpleActivityMgr* mgr = SimpleActivityMgr::Instance())
            mgr->SetLuckyBoxIconSprite(image, subKey);
        else
            ShowGenericLuckyBoxIcon(image);
    }
};

}  // namespace

void SimpleActivityMgr::OnAwake() {
    RewardDataStageEventHandler::Instance().RegisterRewardConstructActionDict(
        PropertyNames::LuckyBox, [](const RewardDetailData& reward) {
            // The handler captures nothing and asks for the current manager, so a reward built
            // while there is none is ignored.
            if (SimpleActivityMgr* mgr = Instance()) mgr->OnLuckyBoxRewardConstruct(reward);
        });
    EventCenter::AddListener(EventNames::NewDays, {this, &SimpleActivityMgr::OnNewDays}, this);
    EventCenter::AddListener(EventNames::NewIsland, {this, &SimpleActivityMgr::OnNewIsland}, this);
    Services::Provide<ILuckyBoxes>(std::make_shared<LuckyBoxService>(), this);
}

void SimpleActivityMgr::ClearDataAndStatus() {
    // Release comes first: clearing the dictionary would drop the bundle names that Unload needs.
    ReleaseLuckyBoxBundles();
    _luckyBoxConfigDict.clear();
    _luckyBoxRequestTimes = 0;
}

void SimpleActivityMgr::OnDestroyed() { ReleaseLuckyBoxBundles(); }

void SimpleActivityMgr::ReleaseLuckyBoxBundles() {
    for (const auto& [id, config] : _luckyBoxConfigDict)
        if (config) config->ReleaseBundle();
}

void SimpleActivityMgr::OnLuckyBoxRewardConstruct(const RewardDetailData& reward) {
    // Started for every lucky box reward built, repeats included; RequestLuckyBoxConfig sorts out
    // the duplicates.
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

// An entry has three states: absent (not asked), null (a request is running) and filled (done).
// Only a caller that finds the entry absent sends a request.
engine::Routine SimpleActivityMgr::RequestLuckyBoxConfig(int boxId) {
    const engine::Until playing{[] { return Global::gameStatus == GameStatus::Playing; }};
    co_await playing;
    if (GetLuckyBoxConfig(boxId)) co_return;
    // Another routine is asking for this box, so look again every second. If it succeeds, this one
    // ends; if it fails, its entry is erased, the loop ends and this routine asks in its place.
    while (_luckyBoxConfigDict.count(boxId)) {
        if (_luckyBoxConfigDict[boxId]) co_return;
        co_await engine::Seconds{1};
    }
    // The placeholder has to be stored before the next co_await, or a second routine could run in
    // between and send the same request.
    _luckyBoxConfigDict[boxId] = nullptr;
    // Spreads a burst of requests over a second: the first goes at once, the fourth waits 300 ms,
    // the tenth 900 ms, and the eleventh again has no delay.
    const std::int64_t startAt = NewDays::LocalTimeStampMilliseconds() + (_luckyBoxRequestTimes % 10) * 100;
    ++_luckyBoxRequestTimes;
    const engine::Until due{[startAt] { return NewDays::LocalTimeStampMilliseconds() >= startAt; }};
    co_await due;
    pb::ChestBoxInfoReq req;
    req.set_chestid(boxId);
    auto operation = HTTP::Call<ChestBoxCommand>(req, false);
    co_await operation;
    const auto* rsp = operation.Reply();
    if (rsp && rsp->head().code() == 0) {
        auto config = std::make_shared<LuckyBoxConfig>(boxId, *rsp);
        // Stored before the download is queued, because StoreLuckyBoxBundle returns any bundle
        // whose box has no filled entry.
        _luckyBoxConfigDict[boxId] = config;
        PreDownloadBundle(*config);
    } else {
        // Removing the placeholder frees the routines waiting above and lets a later reward ask
        // again.
        _luckyBoxConfigDict.erase(boxId);
    }
}

void SimpleActivityMgr::PreDownloadBundle(const LuckyBoxConfig& config) {
    PreDownloadMgr* downloads = PreDownloadMgr::Instance();
    if (config.BundleName().empty() || !downloads) return;
    auto item = std::make_shared<UnitermInfo_Bundle>(std::any(config.BoxId()), BusinessType::LuckyBox, config.BundleName());
    // The download may outlive this manager (logout): the handler asks for the current one.
    item->SetupBusinessStoreHandler(
        [name = config.BundleName()](const std::any& id, std::shared_ptr<engine::assets::AssetBundle> bundle) {
            const auto* boxId = std::any_cast<int>(&id);
            SimpleActivityMgr* mgr = Instance();
            if (mgr && boxId)
                mgr->StoreLuckyBoxBundle(*boxId, name, std::move(bundle));
            else if (bundle)
                AssetBundleManager::Unload(name);
        });
    downloads->Insert(std::move(item));
}

void SimpleActivityMgr::StoreLuckyBoxBundle(int boxId, const std::string& bundleName,
                                            std::shared_ptr<engine::assets::AssetBundle> bundle) {
    if (!bundle) return;
    auto found = _luckyBoxConfigDict.find(boxId);
    // A box forgotten meanwhile (a new island) or now of other art keeps nothing.
    if (found == _luckyBoxConfigDict.end() || !found->second || found->second->BundleName() != bundleName) {
        AssetBundleManager::Unload(bundleName);
        return;
    }
    found->second->OnBundleLoaded(std::any(boxId), std::move(bundle));
}

engine::Routine SimpleActivityMgr::DownloadBundle(int boxId, std::string bundleName) {
    auto operation = AssetBundleManager::Load(bundleName);
    co_await operation;
    // The icon keeps its generic sprite after a failure; the next SetLuckyBoxIconSprite call for
    // this box tries the load again.
    if (!operation->Error().empty() || !operation->Bundle()) {
        KTDebug::LogWarning(LogTag(), "lucky box " + std::to_string(boxId) + " bundle: " + operation->Error());
        co_return;
    }
    StoreLuckyBoxBundle(boxId, bundleName, operation->Bundle());
}

// Falls through to the generic icon in every case but one: a loaded bundle that contains
// "BoxIcon". When the bundle is not there yet, the generic icon shows while the load runs, and
// OnBundleLoaded then announces the new art by event.
void SimpleActivityMgr::SetLuckyBoxIconSprite(engine::ui::Image* image, int subKey) {
    if (!image) return;
    if (const auto found = _luckyBoxConfigDict.find(subKey);
        found != _luckyBoxConfigDict.end() && found->second) {
        const LuckyBoxConfig& config = *found->second;
        if (config.Bundle) {
            if (auto sprite = config.Bundle->LoadAsset<engine::assets::Sprite>("BoxIcon")) {
                image->set_sprite(std::move(sprite));
                image->SetNativeSize();
                return;
            }
        } else if (!config.BundleName().empty()) {
            // Several icons of one box may each start a load before the first finishes;
            // OnBundleLoaded gives back the extra references.
            StartRoutine(DownloadBundle(subKey, config.BundleName()));
        }
    }
    ShowGenericLuckyBoxIcon(image);
}

void SimpleActivityMgr::OnNewIsland() {
    if (_luckyBoxConfigDict.empty()) return;
    // The ids are copied out because the dictionary is emptied before the boxes are asked for
    // again, and the new requests add entries to it.
    std::vector<int> ids;
    for (const auto& [id, config] : _luckyBoxConfigDict) ids.push_back(id);
    ReleaseLuckyBoxBundles();
    _luckyBoxConfigDict.clear();
    for (int id : ids) StartRoutine(RequestLuckyBoxConfig(id));
}

void SimpleActivityMgr::OnNewDays() {
    if (ActivityCenterMgr* registry = ActivityCenterMgr::Instance()) {
        registry->RefreshActivityNotice(ActivityName::GroupBanner);
        registry->RefreshActivityNotice(ActivityName::BonusCode);
    }
}

// ---- the gift-code window ----

bool SimpleActivityMgr::IsReachIslandLimit() const {
    // With no island data the island counts as 0, which is below any positive limit.
    const std::int32_t island = Global::islandData ? Global::islandData->islandId : 0;
    return island >= DynamicConfig::GetInt(DynamicConfigKeys::ShowGiftCodeIslandId);
}

bool SimpleActivityMgr::IsNeedShowBonusPanel() const {
    if (Global::IsAppVerify) return false;
    const std::string stored = UserPrefs::GetString(UserPrefsKeys::AutoShowBonusExchange);
    // An empty value means the window has not been shown yet. Any stored date other than today's
    // counts as a new day, including a later one after the clock is set back.
    return stored.empty() || stored != TodayDateStr();
}

// Uses the player's local day, unlike the notice board's server day. IsNeedShowBonusPanel compares
// this text exactly, so a changed format would show the window once more on the same day.
std::string SimpleActivityMgr::TodayDateStr() {
    const LocalDateTime local = NewDays::Convert2LocalDateTime(NewDays::LocalTimeStamp());
    const std::chrono::year_month_day day{std::chrono::floor<std::chrono::days>(local)};
    return fmt::format("{:04}-{:02}-{:02}", static_cast<int>(day.year()), static_cast<unsigned>(day.month()),
                       static_cast<unsigned>(day.day()));
}

// Island and date are checked once, when the step runs; the condition is left to the task, which
// waits until content is enabled and the camera is at play.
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
        // The day is marked when the action runs and not when the task is queued, so a task that
        // never gets its turn does not use up the day.
        UserPrefs::SetString(UserPrefsKeys::AutoShowBonusExchange, TodayDateStr());
    };
    if (TaskManager* tasks = TaskManager::Instance())
        tasks->Invoke(GameTask::Create(action, condition, TaskPriority::GameStart));
}

}  // namespace game::activity
