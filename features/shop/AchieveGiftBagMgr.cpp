/*
 * Runs the achievement gift bag from activity data to window. The activity row hands its detail to
 * the manager through OnInitData, which fills the bag and the remaining count and loads the island
 * rows. A show request waits as a game task; from the icon it opens the held bag directly, from an
 * island it first needs a fitting row and a grant from the server. Data and RemainTimes are shared
 * by the activity, the shop adapter and the window path, and Data can be null.
 */
#include "features/shop/AchieveGiftBagMgr.h"

#include "cmd.pb.h"
#include "core/ConfigCenterMgr.h"
#include "core/CoroutineProxy.h"
#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/IslandData.h"
#include "core/Services.h"
#include "features/activity/ActivityCenterMgr.h"
#include "features/activity/ActivityDataFactory.h"
#include "features/activity/ActivityName.h"
#include "features/shop/GiftBagKinds.h"
#include "features/shop/GiftBagMgr.h"
#include "features/shop/IShopAchievePack.h"
#include "features/shop/ShopListItem.h"
#include "interface.pb.h"
#include "net/HTTP.h"
#include "net/HTTPOperation.h"
#include "net/ReadBacks.h"
#include "state/GameStateMgr.h"
#include "state/GameStateUtils.h"
#include "state/GameTask.h"
#include "state/Global.h"
#include "state/IGameRefresh.h"
#include "state/NewDays.h"
#include "state/TaskManager.h"
#include "table.pb.h"

namespace game {

namespace ActivityName = activity::ActivityName;

namespace {
void RaiseRefresh() {
    EventCenter::Invoke(EventNames::RefreshActivityStatus, std::string(ActivityName::AchievePackage));
}

// What the shop's tab tip and achievement-pack group read of the bag.
class ShopAchievePack final : public IShopAchievePack {
public:
    bool CanShow() override {
        AchieveGiftBagMgr* mgr = AchieveGiftBagMgr::Instance();
        return mgr && mgr->CanShow();
    }
    std::int32_t ProductId() override {
        AchieveGiftBagMgr* mgr = AchieveGiftBagMgr::Instance();
        // The manager can be absent, and its Data is null after a detail without a product; both
        // read as 0.
        return mgr && mgr->Data ? mgr->Data->PId : 0;
    }
    std::int32_t RemainTimes() override {
        AchieveGiftBagMgr* mgr = AchieveGiftBagMgr::Instance();
        return mgr ? mgr->RemainTimes : 0;
    }
    std::int32_t DailyMaxCount() override {
        AchieveGiftBagMgr* mgr = AchieveGiftBagMgr::Instance();
        return mgr && mgr->Data ? mgr->Data->DailyMaxCount : 0;
    }
};
}  // namespace

AchieveGiftBagData::AchieveGiftBagData(const pb::ActAchievePackageData& data)
    : GiftBagData(GiftBagType::Achievement, ActivityName::AchievePackage, data.product().pid()) {
    DailyRemainCount = data.remaintimes();
    DailyMaxCount = data.limit();
    IsLimitTimes = data.islimittimes() == 1;
    // The remaining time becomes an end point on the local clock, so it need not be counted down.
    endTimestamp = NewDays::LocalTimeStamp() + data.remainshowtime();
}

ActDataAchievePackage::ActDataAchievePackage(const pb::ActData& row)
    : ActivityData(row, true), _detail(std::make_shared<pb::ActAchievePackageData>()) {
    _detail->ParseFromString(row.detaildata());
    SetEndTimestamp(NewDays::LocalTimeStamp() + _detail->remainshowtime());
}

const google::protobuf::Message* ActDataAchievePackage::DetailParser() const {
    return &pb::ActAchievePackageData::default_instance();
}

// At zero seconds left the bag can still show. An unlimited bag ignores the count; a limited one
// needs at least one purchase left.
bool ActDataAchievePackage::IsShowAble() const {
    AchieveGiftBagMgr* mgr = AchieveGiftBagMgr::Instance();
    if (!mgr || !mgr->Data || LeftSecond() < 0) return false;
    return !mgr->Data->IsLimitTimes || mgr->RemainTimes > 0;
}

void ActDataAchievePackage::OnInitData() {
    if (AchieveGiftBagMgr* mgr = AchieveGiftBagMgr::Instance()) mgr->ParseData(*_detail);
}

// Gives the activity and the bag the same end, and clears IsDone so that the activity no longer
// counts as finished once a bag is granted.
void ActDataAchievePackage::SetEndTime(GiftBagData& data, std::int64_t leftTime) {
    const std::int64_t end = NewDays::LocalTimeStamp() + leftTime;
    SetEndTimestamp(end);
    data.endTimestamp = end;
    SetIsShowLeftSecond(true);
    IsDone = false;
}

AchieveGiftBagMgr::GiftBagPlanetCfgItem::GiftBagPlanetCfgItem(const pb::PayPackageAchievePlanetConfig& row)
    : Range(row.range()), MinPlanet(row.minplanet()), MaxPlanet(row.maxplanet()), ShowDuaration(row.showduration()) {}

// A MaxPlanet below 1 means no upper limit, and a Range of -1 accepts each id within the limits.
// With Range 5, MinPlanet 10 and MaxPlanet 0, island 15 fits, 12 leaves a remainder and 5 is too
// low.
bool AchieveGiftBagMgr::GiftBagPlanetCfgItem::Fits(std::int32_t islandId) const {
    if (islandId < MinPlanet) return false;
    if (MaxPlanet >= 1 && islandId > MaxPlanet) return false;
    // Both special ranges are settled before the remainder, which must not divide by 0.
    if (Range == -1) return true;
    // A range of 0 leaves the id itself as the remainder.
    if (Range == 0) return islandId == 0;
    return islandId % Range == 0;
}

void AchieveGiftBagMgr::OnAwake() {
    Services::Provide<IShopAchievePack>(std::make_shared<ShopAchievePack>(), this);
    StartGiftBagKind<ActDataAchievePackage>(this, &AchieveGiftBagMgr::OnPaySuccess, ActivityName::AchievePackage);
    // A trigger's package comes only with the activity list, read once per sign-in: what
    // a lost trigger may have changed is read back as the player's state.
    ReadBacks::Register({CallEffects::Command(pb::CMD_ACTION_ACHIEVE_PACKAGE_INTO_REQ)}, this,
                        [] { return Services::Get<IGameRefresh>().UpdateGame(); });
}

void AchieveGiftBagMgr::ClearDataAndStatus() {
    // An empty bag, not null, as at construction: TryShow's test of Data passes in this state.
    Data = std::make_shared<GiftBagData>();
    RemainTimes = 0;
    IsRequestingAchieveGiftBag = false;
    _cfgList.clear();
}

std::shared_ptr<ActDataAchievePackage> AchieveGiftBagMgr::ActData() const {
    return GiftBagActivity<ActDataAchievePackage>(ActivityName::AchievePackage);
}

bool AchieveGiftBagMgr::CanShow() const {
    auto act = ActData();
    return act && act->IsActive();
}

void AchieveGiftBagMgr::ParseData(const pb::ActAchievePackageData& pbData) {
    RemainTimes = pbData.remaintimes();
    SetGiftBagData(pbData);
    StartRoutine(LoadTable());
}

engine::Routine AchieveGiftBagMgr::LoadTable() {
    ConfigCenterMgr* centre = ConfigCenterMgr::Instance();
    if (!centre) co_return;
    // The table can arrive after the manager is gone, so the handler holds a Ref and tests it
    // before touching the rows.
    engine::Ref<AchieveGiftBagMgr> self(this);
    auto handler = [self](const ConfigCenterMgr::Table& table) {
        auto rows = ConfigCenterMgr::As<pb::PayPackageAchievePlanetConfigAry>(table);
        if (!self || !rows) return;
        // Not cleared first: the first fitting row decides, so rows loaded twice change nothing.
        for (const pb::PayPackageAchievePlanetConfig& row : rows->ary()) self->_cfgList.emplace_back(row);
    };
    co_await centre->RequestConfig(ConfigKey, handler);
}

// Replaces the bag whole; a missing product or a pid of 0 leaves Data null, which RequestTrigger
// takes as the activity being over.
void AchieveGiftBagMgr::SetGiftBagData(const pb::ActAchievePackageData& pbData) {
    if (pbData.has_product() && pbData.product().pid() != 0)
        Data = std::make_shared<AchieveGiftBagData>(pbData);
    else
        Data = nullptr;
}

void AchieveGiftBagMgr::OnPaySuccess(const std::shared_ptr<ShopListItem>& obj) {
    if (Data && obj && obj->Pid() == Data->PId) FreshBagData();
}

// Counts the purchase locally, without asking the server: 3 left becomes 2 here and in the bag.
// The refresh comes last so that listeners read the new count.
void AchieveGiftBagMgr::FreshBagData() {
    --RemainTimes;
    if (Data) Data->SetDailyRemailCount(RemainTimes);
    RaiseRefresh();
}

void AchieveGiftBagMgr::ShowAchieveGiftBagPanel(AchieveSceneOpenType type) {
    auto* centre = activity::ActivityCenterMgr::Instance();
    if (!centre || !centre->HasActivity(ActivityName::AchievePackage)) return;
    // The task may run much later, so the action holds a Ref to the manager, and TryShow checks
    // the activity again.
    engine::Ref<AchieveGiftBagMgr> self(this);
    auto condition = [] {
        GameStateMgr* states = GameStateMgr::Instance();
        return TaskPredicate::CameraAtPlay() && states && states->ContentEnabled().Value();
    };
    auto action = [self, type] {
        if (self) self->TryShow(std::make_shared<AchieveGiftBagParam>(type));
    };
    if (auto task = GameTask::Create(action, condition, TaskPriority::AchievementGiftBag)) task->Invoke();
}

// Either the listed activity or a held bag is enough to go on. The icon opens what is held without
// asking the server; an island needs a fitting row, and without one the callback hears false.
void AchieveGiftBagMgr::TryShow(std::shared_ptr<AchieveGiftBagParam> triggerParam) {
    auto* centre = activity::ActivityCenterMgr::Instance();
    if ((centre && centre->HasActivity(ActivityName::AchievePackage)) || Data) {
        if (triggerParam->sceneType == AchieveSceneOpenType::Icon) {
            OpenGiftBagPanel(std::move(triggerParam));
            return;
        }
        if (auto row = CanRequsetAchieveGiftBag()) {
            RequestTriggerAchieveGiftBag(std::move(triggerParam), *row);
            return;
        }
    }
    if (triggerParam->callBack) triggerParam->callBack(false);
}

std::optional<AchieveGiftBagMgr::GiftBagPlanetCfgItem> AchieveGiftBagMgr::CanRequsetAchieveGiftBag() const {
    // No island data counts as island 0.
    const std::int32_t island = Global::islandData ? Global::islandData->islandId : 0;
    // The first fitting row wins, so the order of the table matters. It is returned as a copy,
    // which stays valid when the list grows during the request.
    for (const GiftBagPlanetCfgItem& row : _cfgList)
        if (row.Fits(island)) return row;
    return std::nullopt;
}

void AchieveGiftBagMgr::RequestTriggerAchieveGiftBag(std::shared_ptr<AchieveGiftBagParam> param, GiftBagPlanetCfgItem row) {
    // Only one request runs at a time: a second caller hears false at once and its scene is not
    // sent.
    if (IsRequestingAchieveGiftBag) {
        if (param->callBack) param->callBack(false);
        return;
    }
    IsRequestingAchieveGiftBag = true;
    StartRoutine(RequestTrigger(std::move(param), row));
}

engine::Routine AchieveGiftBagMgr::RequestTrigger(std::shared_ptr<AchieveGiftBagParam> param, GiftBagPlanetCfgItem row) {
    pb::AchievePackageInfoReq request;
    request.set_scene(static_cast<std::int32_t>(param->sceneType));
    // The cover lifts when the call ends, or when this routine is stopped with its manager.
    struct Ended {
        // Shared with the loading cover's predicate, which may be asked after this routine's frame
        // is gone.
        std::shared_ptr<bool> done = std::make_shared<bool>(false);
        ~Ended() { *done = true; }
    } ended;
    GameStateUtils::ActiveLoadingUntil([done = ended.done] { return *done; });
    auto operation = HTTP::Call<pb::CMD_ACTION_ACHIEVE_PACKAGE_INTO_REQ>(request, true);
    co_await operation;
    *ended.done = true;
    IsRequestingAchieveGiftBag = false;
    const auto* rsp = operation.Reply();
    const bool granted = rsp && rsp->has_head() && rsp->head().code() == 0 && rsp->dialog() == 1;
    // A refusal leaves the bag held so far untouched.
    if (granted) SetGiftBagData(rsp->detail());
    // A grant without a product has nothing to show: the activity is over for now.
    if (granted && !Data) {
        if (auto act = ActData()) act->SetDoneStatus(true);
        if (param->callBack) param->callBack(false);
        co_return;
    }
    if (!granted) {
        if (param->callBack) param->callBack(false);
        co_return;
    }
    // Data is set here, as the empty grant has returned above. The row's duration replaces the end
    // that the bag's constructor took from the server's remaining time.
    if (auto act = ActData()) act->SetEndTime(*Data, row.ShowDuaration);
    RemainTimes = Data->DailyRemainCount;
    RaiseRefresh();
    OpenGiftBagPanel(std::move(param));
}

void AchieveGiftBagMgr::OpenGiftBagPanel(std::shared_ptr<AchieveGiftBagParam> param) {
    // Both callbacks wait for the window to close, callBack first with true; a close without a
    // result tells payCallback false.
    auto onClose = [param](const WinClosed<bool>& closed) {
        if (param->callBack) param->callBack(true);
        if (param->payCallback) param->payCallback(closed.result ? *closed.result : false);
    };
    CoroutineProxy::Start(GiftBagMgr::ShowGiftBagPanel(Data, std::move(onClose), false));
}

}  // namespace game
