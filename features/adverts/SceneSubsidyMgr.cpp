/*
 * Runs the scene subsidies from the server's list to the paid reward. Pull fills _dataDict with
 * one record per scene, and RequestData then sends the checks that open the no-energy, lottery and
 * gift-box scenes. Trigger picks the way, Show hands over to the share or advertising manager, and
 * OnHandleDone reports the show through ReportTrigger. GetReward claims the reward, waiting while
 * a report is under way, and ParseReward passes the result to the scene's own feature. A pull can
 * replace the records during a wait, so ReportTrigger and GetReward look them up again by type.
 */
#include "features/adverts/SceneSubsidyMgr.h"

#include <algorithm>
#include <utility>

#include "assets/GlobalAssets.h"
#include "assets/TopTip.h"
#include "core/DynamicConfig.h"
#include "core/EventCenter.h"
#include "core/KTDebug.h"
#include "core/ObjectPool.h"
#include "core/Language.h"
#include "core/NetUtils.h"
#include "core/Services.h"
#include "core/URLs.h"
#include "core/UserData.h"
#include "core/UserPropertyData.h"
#include "core/FormOf.h"
#include "core/WWWForm.h"
#include "engine/ui/Canvas.h"
#include "features/adverts/AdvertisingEnergyBottleEntrance.h"
#include "features/adverts/AdvertisingLotteryReward.h"
#include "features/adverts/AdvertisingMgr.h"
#include "features/adverts/IFreeDrawCakes.h"
#include "features/adverts/IMinecraftExchangeLimit.h"
#include "features/adverts/IPuzzleRewardLimit.h"
#include "features/adverts/ISlingshotExchangeLimit.h"
#include "features/adverts/ISceneSubsidyState.h"
#include "features/adverts/InterstitialAdMgr.h"
#include "features/adverts/SceneSubsidyData.h"
#include "features/main/IGuideActivity.h"
#include "features/pet/PetData.h"
#include "features/pet/PetMgr.h"
#include "features/reward/PropFlyDestinationAnchor.h"
#include "features/reward/RewardData.h"
#include "features/reward/RewardDetailData.h"
#include "features/reward/RewardDisplayInfo.h"
#include "features/reward/RewardMgr.h"
#include "features/slot/SlotHandOvers.h"
#include "features/social/ISceneSubsidyReward.h"
#include "features/social/SocialShareMgr.h"
#include "interface.pb.h"
#include "net/HTTP.h"
#include "net/HTTPOperation.h"
#include "net/PushDispatch.h"
#include "net/ReadBacks.h"
#include "state/GameStateUtils.h"
#include "state/GameTask.h"
#include "state/Global.h"
#include "ui/GameCanvas.h"
#include "ui/ImageWidgets.h"
#include "state/TaskManager.h"

namespace game {

namespace {

// These are keys of _dataDict and go out as the "name" of a report, so they must equal the cfg
// names the server sends.
constexpr const char* kNoEnergyScene = "tili";
constexpr const char* kLotteryScene = "lottery";
constexpr const char* kGiftBoxScene = "shopADGiftBox1";

const char* WayName(SceneSubsidyWay way) {
    switch (way) {
        case SceneSubsidyWay::Advertising: return "Advertising";
        case SceneSubsidyWay::Share: return "Share";
        default: return "None";
    }
}

bool InNoviceGuide() { return Global::userData && Global::userData->IsOnNoviceGuide(); }

// Without user data the energy reads 0, which is at or below any threshold that is not negative.
std::int64_t EnergyNow() {
    if (!Global::userData) return 0;
    const auto energy = Global::userData->Energy();
    return energy ? energy->Value() : 0;
}

// The value is static because callers bind the result to a reference that must outlive the call.
const Json& NullJson() {
    static const Json null;
    return null;
}

// What the slot, the share offers and the records ask of the manager.
class Services_ final : public ISceneSubsidy, public ISceneSubsidyReward, public ISceneSubsidyState {
public:
    explicit Services_(SceneSubsidyMgr& mgr) : mgr_(&mgr) {}

    bool IsTriggerAble(std::string_view scene) override { return mgr_->IsTriggerAble(std::string(scene)); }
    std::string GetSceneData(std::string_view scene) override {
        // An unknown scene gets a new empty record, so the answer is "" and not a null access.
        return mgr_->GetSceneData(std::string(scene))->ExtraParam();
    }
    void Trigger(std::string_view scene, const std::string& param, bool isAuto,
                 std::function<void()> onDone) override {
        SceneSubsidyMgr::Callback callback;
        // The two result flags are dropped, so onDone runs on every outcome. It is wrapped only
        // when set: a lambda around an empty function would look callable and throw.
        if (onDone) callback = [onDone = std::move(onDone)](bool, bool) { onDone(); };
        mgr_->Trigger(std::string(scene), std::move(callback), isAuto, param);
    }
    void TryTriggerNoEnergyScene() override { mgr_->TryTriggerNoEnergyScene(); }

    engine::Routine GetReward(const SocialShareSubsidy& data, bool isShowLoading) override {
        const auto* record = std::any_cast<std::shared_ptr<SceneSubsidyData>>(&data.source);
        // The record travelling in source is preferred; without it the type is looked up. This is
        // a plain function and no routine, so the reference is read before it returns and the
        // routine keeps only the shared record.
        return mgr_->GetReward(record ? *record : mgr_->GetSceneData(data.Type), isShowLoading);
    }

    bool HasTriggerNoEnergyScene() override { return mgr_->HasTriggerNoEnergyScene(); }

private:
    SceneSubsidyMgr* mgr_;
};

}  // namespace

// Negative once the time has passed: an end of 1000 gives 60 at server time 940 and -10 at 1010.
std::int64_t SceneSubsidyMgr::ADBoxConfig::RemainWaitTime() const { return EndTimestamp - UserData::ServerTime(); }

void SceneSubsidyMgr::ClearDataAndStatus() {
    _dataDict.clear();
    _isRequestingData = false;
    _hasTriggerNoEnergyScene = false;
    _lotteryRewardInfo.reset();
    _adCfgDict.clear();
    _isADBoxOpend = false;
    _isADBoxDataBack = false;
    _isReportingTrigger = false;
}

void SceneSubsidyMgr::OnAwake() {
    EventCenter::AddListener(EventNames::PreGameStartLoadingPhase3, {this, &SceneSubsidyMgr::OnGameStart}, this);
    EventCenter::AddListener(EventNames::NewDays, {this, &SceneSubsidyMgr::OnNewDay}, this);
    EventCenter::AddListener(EventNames::OnSetupDynamicConfig, {this, &SceneSubsidyMgr::OnDynamicConfigReady}, this);
    EventCenter::AddListener(EventNames::RefreshSceneSubsidyStatus,
                             {this, &SceneSubsidyMgr::OnRefreshSceneSubsidyStatus}, this);
    auto services = std::make_shared<Services_>(*this);
    Services::Provide<ISceneSubsidy>(services, this);
    Services::Provide<ISceneSubsidyReward>(services, this);
    Services::Provide<ISceneSubsidyState>(services, this);
    ProvideShopSubsidies();
    PushDispatch::Register(
        BroadcastMsgType::AdsTopic, [this](const Json& frame) { OnSceneSubsidyTrigger(frame); }, this);
    // A claim whose reply was lost reads what was paid back where it is made (GetReward).
    ReadBacks::RegisterAtCallSite({"videoAD/reward"}, this);
    // A lost show report leaves the counts unknown, so the whole list is read again.
    ReadBacks::Register({"videoAD/pop", "videoAD/prePop"}, this, [this] { return ReadBackRoutine(); });
}

void SceneSubsidyMgr::OnDestroyed() { AdvertisingEnergyBottleEntrance::Forget(); }

void SceneSubsidyMgr::OnGameStart() { StartRoutine(RequestData()); }

void SceneSubsidyMgr::OnNewDay() {
    // Skipped while a pull waits for its reply, so a day change does not start a second one beside
    // it.
    if (Global::gameStatus == GameStatus::Playing && !_isRequestingData) StartRoutine(RequestData());
}

void SceneSubsidyMgr::OnDynamicConfigReady() {
    if (DynamicConfig::GetBool(DynamicConfigKeys::AdEntranceSwitchByAdStatus, true))
        EventCenter::Invoke(EventNames::RefreshSceneSubsidyStatus);
}

void SceneSubsidyMgr::OnRefreshSceneSubsidyStatus() { ShowEnergyBottleEntrance(); }

void SceneSubsidyMgr::ShowEnergyBottleEntrance() {
    // Runs on each refresh event, so the entrance appears once the no-energy check has set its
    // flag and not before.
    if (IsTriggerAble(kNoEnergyScene)) StartRoutine(AdvertisingEnergyBottleEntrance::ShowEntrance());
}

void SceneSubsidyMgr::OnNetworkSuccess() { StartRoutine(RequestData()); }

void SceneSubsidyMgr::OnSceneSubsidyTrigger(const Json& frame) {
    const Json& scenes = JsonUtils::GetArray(JsonUtils::GetJson(frame, "data"), "scenes");
    for (const Json& scene : scenes) {
        const std::string type = JsonUtils::GetString(scene, "name");
        const std::string taskName = std::string(GameTaskNames::SubsidySceneTriggle) + type;
        // A scene pushed again while the task manager still reports its task is skipped, so it is
        // not offered twice over.
        if (TaskManager* tasks = TaskManager::Instance(); tasks && tasks->IsTaskInvoke(taskName)) continue;
        if (!IsTriggerAble(type)) continue;
        if (IsStorageType(type)) {
            Trigger(type, {}, true, "");
            continue;
        }
        // The task runs only when the reward predicate allows it, perhaps long after this frame is
        // gone, so type is captured by value.
        auto task = GameTask::Create([this, type] { Trigger(type, {}, true, ""); },
                                     [] { return RewardMgr::PushRewardShowPredicate(); }, PushTaskPriority);
        task->SetTaskName(taskName);
        task->Invoke();
    }
}

engine::Routine SceneSubsidyMgr::RequestData() {
    // The routine gives back no value, so Pull reports through this shared flag, true only when a
    // list with entries was taken in.
    auto listed = std::make_shared<bool>(false);
    engine::Ref<SceneSubsidyMgr> self(this);
    co_await Pull(listed, false);
    // The Ref turns empty when the component is destroyed during the wait; touching members after
    // that would read freed memory.
    if (!self || !*listed) co_return;
    // The checks come after the pull, since their replies are written into its records and the
    // energy threshold is read from one. The event below does not wait for those replies.
    TryTriggerNoEnergyScene();
    RequestLotterySceneDetail();
    RequestADBoxDetail();
    EventCenter::Invoke(EventNames::RefreshSceneSubsidyStatus);
}

// Without the checks a pull is followed by: each is a show report of its own, whose lost
// reply would start this again.
engine::Routine SceneSubsidyMgr::ReadBackRoutine() {
    auto listed = std::make_shared<bool>(false);
    engine::Ref<SceneSubsidyMgr> self(this);
    co_await Pull(listed, true);
    if (self && *listed) EventCenter::Invoke(EventNames::RefreshSceneSubsidyStatus);
}

// With keepRecords false the records are emptied at once, so no scene can trigger during the wait.
// With true the old ones stay in use, and a failed pull leaves them as they were.
engine::Routine SceneSubsidyMgr::Pull(std::shared_ptr<bool> listed, bool keepRecords) {
    engine::Ref<SceneSubsidyMgr> self(this);
    _isRequestingData = true;
    if (!keepRecords) _dataDict.clear();
    auto operation = HTTP::Submit(URLs::SceneSubsidyRequestData, false);
    co_await operation;
    if (!self) co_return;
    _isRequestingData = false;
    const auto* rsp = operation->GetProtoData<pb::VideoADPullRsp>();
    if (!rsp || rsp->ret() != 0) {
        // One new pull on the next request of any kind that gets a reply.
        EventCenter::AddOneShot(EventNames::RequestSuccess, {this, &SceneSubsidyMgr::OnNetworkSuccess}, this);
        co_return;
    }
    if (AdvertisingMgr* adverts = AdvertisingMgr::Instance()) adverts->SetAuthStatus(rsp->auth());
    std::map<std::string, std::shared_ptr<SceneSubsidyData>> pulled;
    bool anyAdvert = false;
    for (const pb::VideoADPullItemRsp& item : rsp->list()) {
        // An item without a cfg names no scene and has no key to be filed under.
        if (!item.has_cfg()) continue;
        auto data = std::make_shared<SceneSubsidyData>(item);
        if (data->Type.empty()) continue;
        // Kept records are refreshed where they are: the offers shown and claimed hold them.
        if (const auto kept = keepRecords ? _dataDict.find(data->Type) : _dataDict.end(); kept != _dataDict.end()) {
            // SetupStatus leaves storageList alone when the item has no adlist, so offers the
            // server no longer lists must be cleared first.
            kept->second->storageList.clear();
            kept->second->SetupStatus(item);
            data = kept->second;
        }
        anyAdvert = anyAdvert || data->IsAdvertisingEnable();
        pulled[data->Type] = std::move(data);
    }
    // Replacing the whole map also drops scenes missing from the reply.
    _dataDict = std::move(pulled);
    // An empty list counts as not listed: the records are gone, and the callers send no checks and
    // no event.
    if (rsp->list_size() == 0) co_return;
    if (anyAdvert)
        if (AdvertisingMgr* adverts = AdvertisingMgr::Instance()) adverts->InitSdk();
    *listed = true;
}

bool SceneSubsidyMgr::IsTriggerAble(const std::string& type) {
    if (Services::Get<IGuideActivity>().IsGuideing()) return false;
    const auto it = _dataDict.find(type);
    if (it == _dataDict.end()) return false;
    const SceneSubsidyData& data = *it->second;
    // The advert's readiness matters only when an advert is next; a scene whose turn is share
    // passes without it.
    if (data.GetCurrentTriggerWay() == SceneSubsidyWay::Advertising && !IsEnableAdTrigger(type)) return false;
    // Closed until a check with the server has set the flag, even if the record would allow a
    // show.
    if (type == kNoEnergyScene && !_hasTriggerNoEnergyScene) return false;
    // The lottery also needs its prizes, which OnRequestLotteryDetailResult stores.
    if (type == kLotteryScene && (InNoviceGuide() || !_lotteryRewardInfo)) return false;
    if (type == "repairBuild" && InNoviceGuide()) return false;
    return data.IsTriggerAble();
}

bool SceneSubsidyMgr::IsEnableAdTrigger(const std::string& type) {
    // With the switch off, advert scenes are offered without asking the advertising manager; a
    // missing manager closes them only while it is on.
    if (!DynamicConfig::GetBool(DynamicConfigKeys::AdEntranceSwitchByAdStatus, true)) return true;
    AdvertisingMgr* adverts = AdvertisingMgr::Instance();
    return adverts && adverts->IsAdvertisingEnable(type);
}

std::shared_ptr<SceneSubsidyData> SceneSubsidyMgr::GetSceneData(const std::string& type) {
    const auto it = _dataDict.find(type);
    // Never null. For an unknown type the new record is not entered in _dataDict, so changes to it
    // do not reach later look-ups, and it cannot trigger.
    return it != _dataDict.end() ? it->second : std::make_shared<SceneSubsidyData>(type);
}

void SceneSubsidyMgr::Trigger(const std::string& type, Callback callback, bool isAuto,
                              const std::string& extraReportParam) {
    const auto it = type.empty() ? _dataDict.end() : _dataDict.find(type);
    if (it == _dataDict.end()) {
        KTDebug::LogWarning(Tag, "TryTrigger no data for scene = " + type);
        if (callback) callback(false, false);
        return;
    }
    const std::shared_ptr<SceneSubsidyData> data = it->second;
    // Kept on the record because GetReward sends it later as "param".
    data->extraReportParam = extraReportParam;
    const SceneSubsidyWay way = data->GetCurrentTriggerWay();
    KTDebug::LogInfo(Tag, "TryTrigger scene = " + type + ", way = " + WayName(way));
    // Storage types are not shown from here: the caller hears false, false and no report is sent.
    if (IsStorageType(type)) {
        if (callback) callback(false, false);
        return;
    }
    Show(data, way, isAuto, std::move(callback), false);
}

void SceneSubsidyMgr::Show(std::shared_ptr<SceneSubsidyData> data, SceneSubsidyWay way, bool isAuto,
                           Callback callback, bool isFromStorage) {
    if (!data) return;
    // Holds the type and not the record, since a pull may have replaced the record before the show
    // ends and ReportTrigger looks it up anew.
    Callback handler = [this, type = data->Type, callback = std::move(callback), isFromStorage](bool isCancel,
                                                                                                bool isSuccess) {
        OnHandleDone(type, isCancel, isSuccess, callback, isFromStorage);
    };
    // The handler is moved only where the method returns at once, so it is still whole for the
    // call below the switch.
    switch (way) {
        case SceneSubsidyWay::Share:
            if (SocialShareMgr* share = SocialShareMgr::Instance()) {
                share->Show(data->ToShareSubsidy(), std::move(handler), isAuto);
                return;
            }
            break;
        case SceneSubsidyWay::Advertising:
            if (AdvertisingMgr* adverts = AdvertisingMgr::Instance()) {
                adverts->Show(data, std::move(handler));
                return;
            }
            break;
        default:
            KTDebug::LogWarning(Tag, std::string("Unexpected trigger way = ") + WayName(way) + "\ndata = " + data->ToString());
            handler(true, false);
            return;
    }
    // The way's manager is gone (logout under way): nothing was offered.
    handler(false, false);
}

void SceneSubsidyMgr::OnHandleDone(const std::string& type, bool isCancel, bool isSuccess, const Callback& callback,
                                   bool isFromStorage) {
    if (callback) callback(isCancel, isSuccess);
    // A cancelled show is reported like a finished one; false, false means nothing was offered, so
    // the server's count stays.
    if (isCancel || isSuccess) StartRoutine(ReportTrigger(type, false, {}, isFromStorage));
}

// Checks and real shows take the same path and differ in "justCheck". The parameters are taken by
// value because they must outlast the wait.
engine::Routine SceneSubsidyMgr::ReportTrigger(std::string type, bool justCheck, ReportCallback callback,
                                               bool isFromStorage) {
    _isReportingTrigger = true;
    auto operation = HTTP::Submit(URLs::SceneSubsidyReportTrigger,
                                  FormOf({{"name", type},
                                        {"justCheck", justCheck ? "1" : "0"},
                                        {"shiftList", isFromStorage ? "1" : "0"}}),
                                  false);
    co_await operation;
    // Cleared before the status is applied, because SetupStatus may start a claim, which would
    // otherwise have to wait on this report.
    _isReportingTrigger = false;
    // The reference data points into this document, so reply must stay in scope until the callback
    // has run.
    const std::shared_ptr<Json> reply = operation->GetJsonData();
    const std::int32_t ret = reply ? JsonUtils::GetRequestRet(*reply) : HTTP::UnknowErrorCode;
    const Json& data = reply ? JsonUtils::GetJson(*reply, "data") : NullJson();
    if (const auto it = _dataDict.find(type); it != _dataDict.end()) {
        SceneSubsidyData& record = *it->second;
        // The offer just used is removed before SetupStatus raises the refresh event, so listeners
        // see the shortened list. The JSON status itself does not touch storageList.
        if (ret == 0 && isFromStorage && !record.storageList.empty()) record.storageList.erase(record.storageList.begin());
        // Applied whatever ret says, so a refusal that carries counts still updates them.
        if (!data.is_null()) record.SetupStatus(data, true);
    }
    if (callback) callback(ret == 0, data);
}

void SceneSubsidyMgr::StartCheck(const std::string& type, void (SceneSubsidyMgr::*onResult)(bool, const Json&)) {
    StartRoutine(ReportTrigger(type, true, [this, onResult](bool success, const Json& data) { (this->*onResult)(success, data); },
                               false));
}

// A param of "5" gives 5; a missing record or a text that is no number gives 0.
std::int64_t SceneSubsidyMgr::NoEnergyThreshold() { return GetSceneData(kNoEnergyScene)->GetIntExtraParam(); }

bool SceneSubsidyMgr::IsTriggerEnergySceneAble() {
    if (InNoviceGuide()) return false;
    // Being at the threshold still counts as low: with 5, an energy of 5 goes on and 6 stops.
    if (EnergyNow() > NoEnergyThreshold()) return false;
    return !IsTriggerAble(kNoEnergyScene);
}

void SceneSubsidyMgr::TryTriggerNoEnergyScene() {
    if (!IsTriggerEnergySceneAble()) return;
    StartCheck(kNoEnergyScene, &SceneSubsidyMgr::OnTryTriggerNoEnergySceneResult);
}

void SceneSubsidyMgr::OnTryTriggerNoEnergySceneResult(bool triggerSuccess, const Json&) {
    // A refused check also clears the flag, closing a scene that was open.
    _hasTriggerNoEnergyScene = triggerSuccess;
    EventCenter::Invoke(EventNames::RefreshSceneSubsidyStatus);
}

void SceneSubsidyMgr::RequestLotterySceneDetail() {
    StartCheck(kLotteryScene, &SceneSubsidyMgr::OnRequestLotteryDetailResult);
}

void SceneSubsidyMgr::OnRequestLotteryDetailResult(bool triggerSuccess, const Json& data) {
    if (!triggerSuccess) return;
    const Json& extra = JsonUtils::GetJson(data, "extra");
    if (!extra.is_array() || extra.empty()) return;
    std::vector<RewardDetailPtr> details;
    for (const Json& element : extra)
        details.push_back(std::make_shared<RewardDetailData>(JsonUtils::GetJson(element, "reward")));
    // Its presence is what opens the lottery in IsTriggerAble, hence the refresh.
    _lotteryRewardInfo = std::make_shared<RewardData>(std::move(details));
    EventCenter::Invoke(EventNames::RefreshSceneSubsidyStatus);
}

void SceneSubsidyMgr::RequestADBoxDetail() {
    StartCheck(kGiftBoxScene, &SceneSubsidyMgr::OnRequestADBoxDetailResult);
}

void SceneSubsidyMgr::OnRequestADBoxDetailResult(bool canTriggle, const Json& data) {
    // Set on failure as well: it tells the shop that the answer has come, not that boxes exist.
    _isADBoxDataBack = true;
    if (canTriggle) {
        _isADBoxOpend = true;
        const Json& boxes = JsonUtils::GetArray(JsonUtils::GetJson(data, "extra"), "giftBoxInfo");
        if (boxes.is_array() && !boxes.empty()) {
            for (const Json& box : boxes) {
                const std::string id = JsonUtils::GetString(box, "giftBoxID");
                auto reward = std::make_shared<RewardData>(JsonUtils::GetJson(box, "giftBoxRewardList"));
                // The server sends the time left, turned here into an end: 300 at server time 1000
                // gives 1300.
                const std::int64_t end = JsonUtils::GetLong(box, "giftBoxCDTime") + UserData::ServerTime();
                const std::int32_t num = JsonUtils::GetInt(box, "giftBoxRewardNum");
                // Boxes of the same id are replaced, and those missing from the reply stay.
                _adCfgDict.insert_or_assign(id, ADBoxConfig(id, std::move(reward), end, num));
            }
            EventCenter::Invoke(EventNames::OnADBoxFreshed);
            return;
        }
    }
    // Reached when the check failed or listed no boxes, which undoes the opening above.
    _isADBoxOpend = false;
}

engine::Routine SceneSubsidyMgr::GetReward(std::shared_ptr<SceneSubsidyData> data, bool isShowLoading) {
    if (!data) co_return;
    if (_isReportingTrigger) {
        // The server counts the show before it pays.
        GameStateUtils::ActiveLoadingUntil(GameStateUtils::Condition([this] { return !_isReportingTrigger; }));
        co_await engine::Until([this] { return !_isReportingTrigger; });
    }
    auto operation = HTTP::Submit(URLs::GetAdvertisingReward,
                                  FormOf({{"name", data->Type}, {"param", data->extraReportParam}}), isShowLoading);
    co_await HTTP::YieldReturnOperation(operation, isShowLoading);
    std::shared_ptr<Json> reply = operation->GetJsonData();
    // A pull during the wait may have replaced the record; the new status must reach the one now
    // in _dataDict.
    if (const auto it = _dataDict.find(data->Type); it != _dataDict.end()) data = it->second;
    // The server may have paid the claim, and it pays a show once: what it paid is read back.
    std::shared_ptr<RewardData> paidReward;
    const bool readBack = !reply && operation->OutcomeUnknown();
    // The request layer has shown the lost reply's one tip.
    if (readBack) co_await ReadBackClaim(data, &reply, &paidReward);
    const std::int32_t ret = reply ? JsonUtils::GetRequestRet(*reply) : HTTP::UnknowErrorCode;
    const Json& status = reply ? JsonUtils::GetJson(*reply, "data") : NullJson();
    // Without a reply the status is null: the values stay and only the refresh event is raised.
    data->SetupStatus(status, true);
    const std::string key = std::string("SceneSubsidy.RewardTips.") + data->Type;
    if (ret == 0 && !readBack && Language::ContainsKey(key)) {
        std::int64_t amount = 0;
        if (data->reward && data->reward->RewardCount() > 0)
            if (const auto first = data->reward->GetRewardByIndex(0)) amount = first->Num();
        TopTip::ShowTopTip(Language::GetText(key, amount), 2);
    }
    // The paid reward goes first, because after a read-back the status is a check's object and
    // would be taken for a claim's rewards.
    auto rewardInfo = paidReward         ? RewardDisplayInfo::Make(paidReward)
                      : status.is_object() ? RewardDisplayInfo::Make(status)
                                           : RewardDisplayInfo::Make();
    bool defaultDisplayReward = true;
    // Called on failure as well, which is why the success flag is handed on. It may turn the
    // default display off for scenes that handle the reward themselves.
    ParseReward(*data, status, *rewardInfo, ret == 0, defaultDisplayReward);
    // Rewards the client has no display for.
    rewardInfo->commonRewardData->RemoveRewardByType("custom");
    if (ret != 0) co_return;
    // Raises the count in the local advert profile without fetching it again; there is no profile
    // until its reply has come.
    if (InterstitialAdMgr* interstitials = InterstitialAdMgr::Instance())
        if (InterstitialInfo* info = interstitials->GetInterstitialInfo()) ++info->VideoTimes;
    const std::string type = data->Type;
    // The event is raised in both branches, either when the display completes or at once, so
    // listeners must not count on a window having been shown.
    if (defaultDisplayReward && rewardInfo->HasRewardToDisplay()) {
        rewardInfo->SetCompleteCallback([type] { EventCenter::Invoke(EventNames::OnGetSceneSubsidyReward, type); });
        rewardInfo->Display();
    } else {
        EventCenter::Invoke(EventNames::OnGetSceneSubsidyReward, type);
    }
}

// Writes its results into the caller's locals through pointers, which holds only because GetReward
// awaits it. If it leaves them untouched, nothing could be learned and the claim counts as failed.
engine::Routine SceneSubsidyMgr::ReadBackClaim(std::shared_ptr<SceneSubsidyData> data, std::shared_ptr<Json>* reply,
                                               std::shared_ptr<RewardData>* paid) {
    KTDebug::LogError(Tag, "the advert claim's reply was lost; the scene is read from the server");
    // Taken before the request, so the server's count can be set against it: 2 before and 3 after
    // means paid, 2 and 2 means not.
    const std::int32_t paidBefore = data->HasRewardTimes;
    // A check counts no show and pays nothing: its status tells whether the claim was paid.
    auto check = HTTP::Submit(URLs::SceneSubsidyReportTrigger,
                              FormOf({{"name", data->Type}, {"justCheck", "1"}, {"shiftList", "0"}}), false);
    co_await check;
    const std::shared_ptr<Json>& checked = check->GetJsonData();
    const Json& status = checked ? JsonUtils::GetJson(*checked, "data") : NullJson();
    if (!status.is_object()) co_return;
    // A status without the count reads as unpaid. When paid, the scene's first reward is cloned
    // into a new list, so removing entries for the display leaves the record's own list alone.
    const bool wasPaid = JsonUtils::GetInt(status, "rewardCount", paidBefore) > paidBefore;
    *reply = std::make_shared<Json>(Json{{"ret", wasPaid ? 0 : HTTP::UnknowErrorCode}, {"data", status}});
    // The server pays a claim the scene's first reward.
    if (wasPaid && data->reward && data->reward->RewardCount() > 0)
        if (RewardDetailPtr first = data->reward->GetRewardByIndex(0))
            *paid = std::make_shared<RewardData>(std::vector<RewardDetailPtr>{first->Clone()});
}

void SceneSubsidyMgr::ParseReward(SceneSubsidyData& data, const Json& dataJson, RewardDisplayInfo& rewardInfo,
                                  bool isSuccess, bool& defaultDisplayReward) {
    const std::string& type = data.Type;
    if (type == kNoEnergyScene) {
        // Energy above the threshold closes the scene until a new check opens it again.
        if (EnergyNow() > NoEnergyThreshold()) {
            _hasTriggerNoEnergyScene = false;
            EventCenter::Invoke(EventNames::RefreshSceneSubsidyStatus);
        }
    } else if (type == "petSp") {
        ParseReward_RecoverPetEnergy(dataJson, isSuccess);
    } else if (type == kLotteryScene) {
        // The lottery's own event carries the reward to its receiver, so GetReward must not
        // display it too.
        defaultDisplayReward = false;
        ParseReward_Lottery(dataJson, rewardInfo.shared_from_this(), isSuccess);
    } else if (type == "FreeHammyLottery") {
        // The video's cakes join the board's count; the board draws at once, no window.
        defaultDisplayReward = false;
        // Only "hammy" entries count: 2 and 1 of them on a board of 5 make 8.
        if (isSuccess && rewardInfo.commonRewardData) {
            std::int64_t cakes = 0;
            for (int i = 0; i < rewardInfo.commonRewardData->RewardCount(); ++i)
                if (const auto reward = rewardInfo.commonRewardData->GetRewardByIndex(i);
                    reward && reward->PropertyKey() == "hammy")
                    cakes += reward->Num();
            IFreeDrawCakes& board = Services::Get<IFreeDrawCakes>();
            board.UpdateCakeNum(static_cast<std::int32_t>(board.CakeNum() + cakes));
        }
    } else if (type == SceneSubsidyType::PuzzleExchangeChance) {
        ParseReward_PuzzleExchangeChance(dataJson, isSuccess);
    } else if (type == SceneSubsidyType::ShotBirdExchangeChance) {
        ParseReward_ShotBirdExchangeChance(dataJson, isSuccess);
    } else if (type == SceneSubsidyType::MinecraftExchangeChance) {
        if (isSuccess) {
            IMinecraftExchangeLimit& mine = Services::Get<IMinecraftExchangeLimit>();
            // The default is the present limit, so a reply without "rewardLimit" keeps it.
            mine.SetMaxExchangeCount(JsonUtils::GetInt(dataJson, "rewardLimit", mine.MaxExchangeGiftCount()));
            EventCenter::Invoke(EventNames::MinecraftUpdateProp);
        }
    } else if (type == "shopADGiftBox1" || type == "shopADGiftBox2") {
        ParseReward_ShopADGiftBox(dataJson, isSuccess);
    }
}

void SceneSubsidyMgr::ParseReward_RecoverPetEnergy(const Json& dataJson, bool isSuccess) {
    if (!isSuccess) return;
    const Json& petData = JsonUtils::GetJson(dataJson, "petData");
    if (!petData.is_object() || !petData.contains("id")) return;
    pet::PetMgr* pets = pet::PetMgr::Instance();
    if (!pets) return;
    const int id = JsonUtils::GetInt(petData, "id");
    const pet::PetMgr::PetPtr data = pets->GetData(id);
    if (!data) return;
    // A reply with no "value" fills the pet up to MpMax.
    data->SetMp(JsonUtils::GetInt(petData, "value", data->MpMax));
    EventCenter::Invoke(EventNames::PetEnergyUpdate, id);
}

void SceneSubsidyMgr::ParseReward_PuzzleExchangeChance(const Json& dataJson, bool isSuccess) {
    if (!isSuccess) return;
    IPuzzleRewardLimit& puzzle = Services::Get<IPuzzleRewardLimit>();
    const std::optional<std::int32_t> limit = puzzle.RewardLimit();
    // An unset limit is left unset, and no event is raised.
    if (!limit) return;
    puzzle.SetRewardLimit(JsonUtils::GetInt(dataJson, "rewardLimit", *limit));
    EventCenter::Invoke(EventNames::PuzzleRewardLimitRefresh);
}

void SceneSubsidyMgr::ParseReward_ShotBirdExchangeChance(const Json& dataJson, bool isSuccess) {
    if (!isSuccess) return;
    ISlingshotExchangeLimit& slingshot = Services::Get<ISlingshotExchangeLimit>();
    slingshot.SetExchangeLimit(JsonUtils::GetInt(dataJson, "rewardLimit", slingshot.MaxExchangeGiftCount()));
    EventCenter::Invoke(EventNames::AngryBirdUpdateProp);
}

void SceneSubsidyMgr::ParseReward_Lottery(const Json& dataJson, const std::shared_ptr<RewardDisplayInfo>& rewardInfo,
                                          bool isSuccess) {
    if (!isSuccess) return;
    // The lotteryID counts from 1 and the index from 0, so 3 gives 2; a missing id gives -1, which
    // the receiver must expect.
    const std::int32_t index = JsonUtils::GetInt(dataJson, "lotteryID", 0) - 1;
    EventCenter::Invoke(EventNames::AdvertisingLotteryReward, AdvertisingLotteryReward(index, rewardInfo));
}

void SceneSubsidyMgr::ParseReward_ShopADGiftBox(const Json& dataJson, bool isSuccess) {
    if (!isSuccess) return;
    const Json& boxes = JsonUtils::GetArray(dataJson, "giftBoxInfo");
    // A paid claim that lists no boxes closes the gift boxes.
    if (!boxes.is_array() || boxes.empty()) {
        _isADBoxOpend = false;
        return;
    }
    for (const Json& box : boxes) {
        const auto it = _adCfgDict.find(JsonUtils::GetString(box, "giftBoxID"));
        // Only boxes already known from the check are refreshed; a new id is ignored.
        if (it == _adCfgDict.end()) continue;
        it->second.FreshItem(std::make_shared<RewardData>(JsonUtils::GetJson(box, "giftBoxRewardList")),
                             JsonUtils::GetLong(box, "giftBoxCDTime") + UserData::ServerTime(),
                             JsonUtils::GetInt(box, "giftBoxRewardNum"));
    }
    EventCenter::Invoke(EventNames::OnADBoxFreshed);
}

std::vector<std::shared_ptr<SceneSubsidyData>> SceneSubsidyMgr::GetStorageDataList() const {
    std::vector<std::shared_ptr<SceneSubsidyData>> list;
    for (const auto& [type, data] : _dataDict)
        if (data->HasStorageCount()) list.push_back(data);
    // The map yields the records by type; the sort puts lower ids first and keeps the type order
    // for equal ids.
    std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a->Id < b->Id; });
    return list;
}

engine::Routine SceneSubsidyMgr::TriggerStorageTypeScene(std::shared_ptr<SceneSubsidyData> data, SceneSubsidyWay way,
                                                         bool isAuto, Callback callback) {
    if (!data) co_return;
    // Only adverts are stored for later; another way is shown now. The false passed on says that
    // no stored offer is being used up.
    if (way != SceneSubsidyWay::Advertising) {
        Show(data, way, isAuto, std::move(callback), false);
        co_return;
    }
    // The caller is let go before the request, so the callback tells nothing about whether storing
    // worked.
    if (callback) callback(false, false);
    auto operation = HTTP::Submit(URLs::SceneSubsidyReportStorage,
                                  FormOf({{"name", data->Type}, {"param", data->extraReportParam}}), false);
    co_await operation;
    const std::shared_ptr<Json> reply = operation->GetJsonData();
    if (!reply || JsonUtils::GetRequestRet(*reply) != 0) co_return;
    const Json& status = JsonUtils::GetJson(*reply, "data");
    data->storageList.emplace_back(std::make_shared<RewardData>(JsonUtils::GetJson(status, "curRewards")),
                                   data->extraReportParam);
    // The refresh event is held back here, as PlayStorageScene raises it when it starts.
    data->SetupStatus(status, false);
    if (!IsEnableAdTrigger("")) co_return;
    // Held by its own pointer, since the list may change before the task gets to run.
    std::shared_ptr<RewardData> stored = data->storageList.back().Reward;
    engine::Ref<SceneSubsidyMgr> self(this);
    auto task = GameTask::Create(
        [self, stored] {
            // The task can run after the manager is gone, hence the Ref.
            if (self) GameStateUtils::DisableInputUntil(self->PlayStorageScene(stored));
        },
        &RewardMgr::PushRewardShowPredicate, StorageFlyPriority);
    task->Invoke();
}

engine::Routine SceneSubsidyMgr::PlayStorageScene(std::shared_ptr<RewardData> storageReward) {
    EventCenter::Invoke(EventNames::RefreshSceneSubsidyStatus);
    engine::GameObject* go = Global::Assets().PropImageItemPool().Retrive();
    if (!go) {
        KTDebug::LogError(Tag, std::string("no stored-offer icon: ") + SimplePropImageItem::PrefabPath + " did not load");
        co_return;
    }
    engine::Ref<engine::GameObject> icon(go);
    if (GameCanvas* canvas = Global::Canvas(); canvas && canvas->Content)
        go->transform().SetParent(&canvas->Content->transform(), false);
    go->transform().set_localPosition({0, 0, 0});
    go->SetActive(true);
    auto* item = go->GetComponent<SimplePropImageItem>();
    RewardDetailPtr first;
    if (storageReward && !storageReward->DetailRwardList.empty()) first = storageReward->DetailRwardList.front();
    auto appeared = std::make_shared<bool>(item == nullptr);
    if (item) item->SetContent(first, true, [appeared] { *appeared = true; });
    // Also ends when the icon is destroyed, because its callback might then never come.
    const engine::Until shown{[appeared, icon] { return *appeared || !icon; }};
    co_await shown;
    if (!icon) co_return;
    if (item) item->SetLightActive(false);
    go->SetActive(false);
    // The pool is the global assets' own: a flight that lands after they are gone leaves
    // the copy to its scene.
    std::function<void()> done = [icon] {
        if (icon) Global::Assets().PropImageItemPool().Recycle(icon.get());
    };
    // The flight now has charge of returning the icon: done recycles it when called, so nothing
    // here may do so too.
    EventCenter::Invoke(EventNames::SpriteFly,
                        std::make_shared<PropFlyParam>(
                            go,
                            PushRewardInfo::PropFlyDestinationInfo(PushRewardInfo::PropFlyDestination::SceneSubsidyStorage, ""),
                            nullptr, std::move(done), false));
}

}  // namespace game
