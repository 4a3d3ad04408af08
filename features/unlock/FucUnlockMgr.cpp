/*
 * Joins two parallel loads, the server's unlocked ids and the feature table, into one ordered
 * list, and then gates, points at and unlocks one current feature at a time. Both requests start
 * from the same event, and the table is applied once _isUnlockDataBack is set, whichever reply
 * comes first. ApplyTable then sets _isConfigBack, which AllUnlock and the guide condition depend
 * on. The small adapters at the top and the guide task's callbacks hold no manager pointer but ask
 * Instance() on each call. A successful unlock call moves the current feature on, and ActiveGuide
 * queues the guide for the next one.
 */
#include "features/unlock/FucUnlockMgr.h"

#include <utility>

#include "assets/IFucUnlock.h"
#include "assets/IGuardCard.h"
#include "cmd.pb.h"
#include "core/ConfigCenterMgr.h"
#include "core/CoroutineProxy.h"
#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/IFeatureQueries.h"
#include "assets/TopTip.h"
#include "core/KTDebug.h"
#include "core/Language.h"
#include "core/Services.h"
#include "core/UserPropertyData.h"
#include "error.pb.h"
#include "features/main/entrance/IUnlockProgress.h"
#include "features/guide/GuideBase.h"
#include "features/guide/GuideMgr.h"
#include "features/guide/GuideRegistry.h"
#include "features/unlock/IUnlockEntrance.h"
#include "features/unlock/FucUnlockWinParams.h"
#include "interface.pb.h"
#include "net/HTTP.h"
#include "net/HTTPOperation.h"
#include "state/GameStateMgr.h"
#include "state/GameStateUtils.h"
#include "state/GameTask.h"
#include "state/INavigation.h"
#include "state/TaskManager.h"
#include "table.pb.h"
#include "ui/WindowIds.h"
#include "ui/WindowManager.h"

namespace game {

namespace {

class Provider final : public IFucUnlock {
public:
    bool IsActOpen(std::string_view id, bool needShowLockUI) override {
        FucUnlockMgr* mgr = FucUnlockMgr::Instance();
        // Without a manager the gate is closed, whereas a live manager answers true for an id it
        // has no record of.
        return mgr ? mgr->IsActOpen(id, needShowLockUI) : false;
    }
};

// What the unlock entrance on the main screen, below this feature, reads of it.
class EntranceProgress final : public IUnlockProgress {
public:
    std::optional<NextUnlock> CurFucUnlockItemData() override {
        FucUnlockMgr* mgr = FucUnlockMgr::Instance();
        const FucUnlockItemPtr item = mgr ? mgr->CurFucUnlockItemData() : nullptr;
        // An empty result covers both a missing manager and a list with nothing left to unlock.
        if (!item) return std::nullopt;
        return NextUnlock{item->Id, item->IsReachUnlockCondition()};
    }
    bool IsConfigBack() override {
        FucUnlockMgr* mgr = FucUnlockMgr::Instance();
        return mgr && mgr->IsConfigBack();
    }
    bool AllUnlock() override {
        FucUnlockMgr* mgr = FucUnlockMgr::Instance();
        // A missing manager reads as everything unlocked, while a live one answers false until the
        // table is applied.
        return !mgr || mgr->AllUnlock();
    }
    bool HasFucInGuideing() override {
        FucUnlockMgr* mgr = FucUnlockMgr::Instance();
        return mgr && mgr->HasFucInGuideing();
    }
    void OnUnlockBtnClick() override {
        if (FucUnlockMgr* mgr = FucUnlockMgr::Instance()) CoroutineProxy::Start(mgr->OnUnlockBtnClick());
    }
};

// The guide whose finish counts as the feature's unlock.
GuideID FinishGuideOf(const std::string& id) {
    if (id == "pet") return GuideID::Pet;
    // The finish of Bet counts here, but GuideFuncUnlock starts BetUnlockMultiple for the same id;
    // the two are not interchangeable.
    if (id == "bet") return GuideID::Bet;
    if (id == "guardCard") return GuideID::GuardCard;
    if (id == "family") return GuideID::Union;
    if (id == "mineShell") return GuideID::OreIsland;
    return GuideID::None;
}

// type_identity_t keeps the second argument out of deduction, so Params comes from the window id
// alone and the argument converts to it.
template <class Params>
void OpenWindow(const WindowId<Params>& id, std::type_identity_t<Params> param) {
    if (UIManager* ui = UIManager::Instance()) CoroutineProxy::Start(ui->OpenWin(id, {}, std::move(param)));
}

// Points at the unlock entrance until the player taps it; never reported finished, so it
// runs again for each feature.
class FucUnlockGuide final : public ForceGuideBase {
public:
    FucUnlockGuide() : ForceGuideBase(GuideID::FucUnlock) {}
    engine::Routine MainGuide() override {
        co_await WaitForCanAtiveGuide();
        co_await ShowFingerWithMask(GuideTargetID::ActivityUnlockBtn, "", 0);
    }
};

}  // namespace

void RegisterGuide_FucUnlock() { GuideRegistry::Register<FucUnlockGuide>(GuideID::FucUnlock); }

// The services and listeners are registered with this as their owner, so OnDestroyed has to
// withdraw only the queued task. A listener added here also changes the count of five that the
// manager's test expects.
void FucUnlockMgr::OnAwake() {
    RegisterGuide_FucUnlock();
    auto provider = std::make_shared<Provider>();
    _provider = provider;
    Services::Provide<IFucUnlock>(provider, this);
    Services::Provide<IUnlockProgress>(std::make_shared<EntranceProgress>(), this);
    EventCenter::AddListener(EventNames::PreGameStartLoadingPhase3, {this, &FucUnlockMgr::OnPreGameStartLoading},
                             this);
    EventCenter::AddListener(EventNames::NewbieGuideFinish, {this, &FucUnlockMgr::OnNewbieGuideFinish}, this);
    EventCenter::AddListener(EventNames::NewIsland, {this, &FucUnlockMgr::OnNewIsland}, this);
    EventCenter::AddListener(EventNames::BeforePropertyChanged, {this, &FucUnlockMgr::OnBeforePropertyChanged}, this);
    EventCenter::AddListener(EventNames::FucUnlockGuideComplete, {this, &FucUnlockMgr::OnFucUnlockGuideComplete},
                             this);
}

void FucUnlockMgr::OnDestroyed() {
    if (_task)
        if (TaskManager* tasks = TaskManager::Instance()) tasks->UnInvoke(_task);
}

// ---- loading ----

void FucUnlockMgr::OnPreGameStartLoading() {
    // Neither request waits for the other; ApplyWhenListBack puts their results in order.
    StartRoutine(RequestUnlockList());
    StartRoutine(RequestTable());
}

engine::Routine FucUnlockMgr::RequestUnlockList() {
    pb::FuncUnlockGetReq req;
    auto operation = HTTP::Call<pb::CMD_FUNC_UNLOCK_GET_REQ>(req, true);
    co_await operation;
    const auto* rsp = operation.Reply();
    // Leaving here keeps _isUnlockDataBack false, even when a failed reply carries ids, so
    // ApplyWhenListBack goes on waiting.
    if (!rsp || rsp->head().code() != 0) co_return;
    // The ids go in before the flag, because the flag releases the table and the list must be
    // built with them known.
    _fucUnlockData.AddUnlockIds({rsp->funcunlock().unlock().begin(), rsp->funcunlock().unlock().end()});
    _isUnlockDataBack = true;
}

engine::Routine FucUnlockMgr::RequestTable() {
    ConfigCenterMgr* centre = ConfigCenterMgr::Instance();
    if (!centre) co_return;
    auto handler = [](const ConfigCenterMgr::Table& table) {
        if (auto rows = ConfigCenterMgr::As<pb::FunctionUnlockConfigAry>(table))
            CoroutineProxy::StartWithoutStop(ApplyWhenListBack(std::move(rows)));
    };
    co_await centre->RequestConfig(ConfigKey, handler);
}

// On the shared runner: the table waits for the unlock list, however long the manager's
// own routines take.
engine::Routine FucUnlockMgr::ApplyWhenListBack(std::shared_ptr<const pb::FunctionUnlockConfigAry> table) {
    const engine::Until listBack{[] {
        FucUnlockMgr* mgr = Instance();
        // A destroyed manager also ends the wait; otherwise this routine, which the manager does
        // not own, would never finish. The lookup after the wait tells the two endings apart.
        return !mgr || mgr->_isUnlockDataBack;
    }};
    co_await listBack;
    if (FucUnlockMgr* mgr = Instance()) mgr->ApplyTable(*table);
}

void FucUnlockMgr::ApplyTable(const pb::FunctionUnlockConfigAry& table) {
    GuideMgr* guides = &GuideMgr::Instance();
    // A feature counts as unlocked when its guide is finished, even if the server's list lacks it.
    // Ids without such a guide get false here.
    _fucUnlockData.BuildList(table, [guides](const std::string& id) {
        const GuideID guide = FinishGuideOf(id);
        return guide != GuideID::None && guides && guides->IsGuideFinish(guide);
    });
    // Set before the events: AllUnlock is false without it, so TriggerUnlockFuc would announce an
    // icon update even with nothing left to unlock.
    _isConfigBack = true;
    TriggerUnlockFuc();
    EventCenter::Invoke(EventNames::FucConfigBack);
    EventCenter::Invoke(EventNames::RefreshActivityStatus, std::string());  // no one activity's change
}

void FucUnlockMgr::TriggerUnlockFuc() {
    if (!AllUnlock()) EventCenter::Invoke(EventNames::UnlockIconUpdate);
}

void FucUnlockMgr::OnBeforePropertyChanged(const ValueChangedInfo& info) {
    if (info.Type == "tili") TriggerUnlockFuc();
}

void FucUnlockMgr::OnFucUnlockGuideComplete() { EventCenter::Invoke(EventNames::FucTimeToChangeIcon); }

// ---- the gate ----

bool FucUnlockMgr::IsActOpen(std::string_view id, bool needShowLockUI) {
    // Checked before the lookup, since an id without a record would otherwise come out as open.
    if (id.empty()) return false;
    FucUnlockItemPtr record = _fucUnlockData.Find(std::string(id));
    if (!record) return true;
    // The window opens on its own while the answer returns at once. The id is copied because the
    // view may not outlive the opening.
    if (!record->IsUnlock && needShowLockUI) OpenWindow(WindowIds::UIFucUnlock, FucUnlockWinParams{std::string(id)});
    return record->IsUnlock;
}

FucUnlockItemPtr FucUnlockMgr::GetUnlockDataById(const std::string& id) const {
    FucUnlockItemPtr record = _fucUnlockData.Find(id);
    return record ? record : std::make_shared<FucUnlockItemData>();
}

bool FucUnlockMgr::GetFucUnlockStateById(const std::string& id) const { return GetUnlockDataById(id)->IsUnlock; }

// Tells whether the id is listed, not whether it is still locked: an unlocked feature keeps its
// record.
bool FucUnlockMgr::IsFucNeedUnlockById(const std::string& id) const { return _fucUnlockData.Find(id) != nullptr; }

bool FucUnlockMgr::IsFucReachUnlockConditionById(const std::string& id) const {
    FucUnlockItemPtr record = _fucUnlockData.Find(id);
    // The unlock order plays no part here, so a later feature can meet its condition while an
    // earlier one is still current.
    return record && record->IsReachUnlockCondition();
}

bool FucUnlockMgr::IsCurLockFucCanUnlock() const {
    // The getter returns by value; binding it to a const reference keeps that pointer alive to the
    // end of the method.
    const FucUnlockItemPtr& current = CurFucUnlockItemData();
    return current && IsFucReachUnlockConditionById(current->Id);
}

// The flag separates a table not yet applied from one without gated rows, which counts as all
// unlocked.
bool FucUnlockMgr::AllUnlock() const { return _isConfigBack && _fucUnlockData.AllUnlocked(); }

// ---- the unlock guide ----

bool FucUnlockMgr::CanShowUnlockGuide() const {
    if (!_isConfigBack || !CurFucUnlockItemData() || !IsCurLockFucCanUnlock()) return false;
    if (!Services::Get<INavigation>().IsOnWheelPage()) return false;
    GameStateMgr* states = GameStateMgr::Instance();
    if (!states || !states->ContentEnabled().Value()) return false;
    if (Services::Get<IRewardDisplay>().IsDisplayingReward()) return false;
    // The task's action starts the guide through the guide manager (made here if none).
    GuideMgr::Instance();
    // The finger needs the entrance on screen to point at. The null service answers false, so
    // without an activity centre the guide does not show.
    return Services::Get<IUnlockEntrance>().IsUnlockEntranceShown();
}

void FucUnlockMgr::ActiveGuide() {
    if (AllUnlock()) return;
    if (!_task) {
        // Neither callback captures the manager, so a task that outlives it finds no instance and
        // its condition is false.
        _task = GameTask::Create([] { GuideMgr::Instance().ActiveGuide(GuideID::FucUnlock); },
                                 [] {
                                     FucUnlockMgr* mgr = Instance();
                                     return mgr && mgr->CanShowUnlockGuide();
                                 },
                                 TaskPriority::FucUnlock);
        if (!_task) return;
        _task->SetTaskName("FucUnlockGuide");
    }
    _task->Invoke();
}

void FucUnlockMgr::GuideTaskFinish(bool isSuccess) {
    if (!_task) return;
    // Withdrawn before ActiveGuide invokes the same task again; the reverse order would cancel the
    // new request. On failure the task is dropped, and the next ActiveGuide creates another.
    if (TaskManager* tasks = TaskManager::Instance()) tasks->UnInvoke(_task);
    if (isSuccess) {
        ActiveGuide();
    } else {
        _task = nullptr;
    }
}

engine::Routine FucUnlockMgr::OnUnlockBtnClick() {
    UIManager* ui = UIManager::Instance();
    if (IsCurLockFucCanUnlock()) {
        if (ui) co_await ui->OpenWin(WinID::UIFucUnlockAni);
        co_return;
    }
    if (ui) co_await ui->OpenWin(WinID::UIFucUnlock);
    // The routine runs on the shared runner, so the manager may have gone during the await; it is
    // looked up again instead of using this.
    if (FucUnlockMgr* mgr = Instance()) {
        // Passing false discards the old task, so the next call queues a new one while the feature
        // is still locked.
        mgr->GuideTaskFinish(false);
        mgr->ActiveGuide();
    }
}

engine::Routine FucUnlockMgr::UnlockCurFucUntilOperationBack(std::function<void(bool)> callback) {
    // Holding the record by value keeps it valid while the list may change. Every return path
    // below reports to the callback once, if there is one.
    const FucUnlockItemPtr current = CurFucUnlockItemData();
    if (!current) {
        if (callback) callback(false);
        co_return;
    }
    pb::FuncUnlockSetReq req;
    req.set_id(current->Id);
    auto operation = HTTP::Call<pb::CMD_FUNC_UNLOCK_SET_REQ>(req, true);
    // The operation handle is captured by copy, so the loading display can poll it without
    // reaching into this routine's frame.
    GameStateUtils::ActiveLoadingUntil([operation] { return operation->isDone(); });
    co_await operation;
    const auto* rsp = operation.Reply();
    if (!rsp) {
        if (callback) callback(false);
        co_return;
    }
    const std::int32_t code = rsp->head().code();
    if (code == 0) {
        _fucUnlockData.UnlockCurrent();
        // Sent after the move to the next feature, so listeners that recount see the new state.
        EventCenter::Invoke(EventNames::UpdateNoticeNum);
    } else if (code == pb::E_FUNC_UNLOCK_PLANET_NOT_ENOUGH) {
        TopTip::ShowTopTip(Language::GetText("FuncUnlock.unlock.tips"), TipSeconds);
    } else if (code == pb::E_FUNC_UNLOCK_HAD_UNLOCK) {
        // The server already has this unlock, so the local list catches up, yet the callback below
        // still gets false.
        _fucUnlockData.UnlockCurrent();
    }
    if (callback) callback(code == 0);
    KTDebug::LogInfo(LogTag, "Log unlock data:\n" + _fucUnlockData.ToString());
}

void FucUnlockMgr::GuideFuncUnlock(const std::string& id) {
    GuideMgr* guides = &GuideMgr::Instance();
    if (id == "pet") guides->ActiveGuide(GuideID::Pet);
    else if (id == "family") guides->ActiveGuide(GuideID::Union);
    else if (id == "bet") guides->ActiveGuide(GuideID::BetUnlockMultiple);
    else if (id == "mineShell") guides->ActiveGuide(GuideID::OreIsland);
    // The guard cards start their own guide once their data is in.
    else if (id == "guardCard") Services::Get<IGuardCard>().CheckTriggerGuide();
}

bool FucUnlockMgr::HasFucInGuideing() const {
    GuideMgr* guides = &GuideMgr::Instance();
    // These are the guides GuideFuncUnlock leads to; the entrance guide FucUnlock is not among
    // them. A feature with a new guide needs an entry in this list as well as a branch there.
    for (GuideID id : _needGuideFucGuideIdList)
        if (guides->IsForceGuideingById(id)) return true;
    return false;
}

}  // namespace game
