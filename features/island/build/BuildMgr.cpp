/*
 * Runs building upgrades optimistically and reconciles them with the server. UpgradeItem checks
 * and changes the model, then starts RequestPlanetOperation, whose reply goes to the success path,
 * the failure path or the move to the next island. The success and failure paths both end in
 * OnRequestComplete, which waits for the last open request before writing the coins and island
 * saved by MarkTime. Star counts are held back separately until the flying stars have landed. The
 * per-building request flags, the saved stamp and the list of star flights tie these steps
 * together, so the order in which they are set and cleared matters.
 */
#include "features/island/build/BuildMgr.h"

#include <string>
#include <utility>

#include "assets/AudioPlayer.h"
#include "assets/TopTip.h"
#include "cmd.pb.h"
#include "core/CoroutineProxy.h"
#include "core/EventCenter.h"
#include "core/IslandData.h"
#include "core/KTDebug.h"
#include "core/Language.h"
#include "core/Services.h"
#include "core/UserData.h"
#include "core/WWWForm.h"
#include "engine/Time.h"
#include "features/island/build/IBuildHost.h"
#include "features/island/build/IBuildPage.h"
#include "features/main/NavigationData.h"
#include "features/main/NavigationMgr.h"
#include "features/reward/PropertyUtils.h"
#include "interface.pb.h"
#include "net/HTTP.h"
#include "net/HTTPOperation.h"
#include "net/ReadBacks.h"
#include "rpc.pb.h"
#include "state/GameStateMgr.h"
#include "state/GameStateUtils.h"
#include "state/GameTask.h"
#include "state/Global.h"
#include "state/TaskManager.h"
#include "ui/WindowManager.h"

namespace game::island {

namespace {

constexpr int kBuildPage = 3;
constexpr const char* kBuildNavigation = "build";
constexpr const char* kProtectPath = "userplanet/protect/";

std::int64_t Coins() { return Global::userData ? Global::userData->Money()->Value() : 0; }
void SetCoins(std::int64_t value) {
    if (Global::userData) Global::userData->Money()->set_Value(value);
}
bool OnNoviceGuide() { return Global::userData && Global::userData->IsOnNoviceGuide(); }
// A borrowed pointer, null when there is no island. HandlePassIslandOperation asks for it again
// after its wait instead of reusing the earlier one.
IslandData* Own() { return Global::islandData.get(); }

// A reply without a head counts as failed, even though its default code would read as 0.
bool IsGood(const pb::PlanetOperationRsp* reply) { return reply && reply->has_head() && reply->head().code() == 0; }

}  // namespace

void BuildMgr::OnAwake() {
    // A build whose reply was lost reads the game back where it is made (OnRequestFail).
    ReadBacks::RegisterAtCallSite({"cmd 370000"}, this);
    // Nothing reads the mini shields back but the login: the game data brings the island.
    ReadBacks::Register({"userplanet/protect/"}, this, [] { return Services::Get<IBuildHost>().UpdateGame(); });
}

void BuildMgr::OnEnable() {
    EventCenter::AddListener(
        PropertyUtils::MoneyChangeEventName, [this](std::int64_t) { OnMoneyChanged(); }, WhileEnabled());
    // A new island can bring other prices and another maximum level, so the affordable count is
    // redone even if the coins are unchanged.
    EventCenter::AddListener(EventNames::NewIsland, {this, &BuildMgr::OnMoneyChanged}, WhileEnabled());
    EventCenter::AddListener(EventNames::MiniShieldBeAttacked, {this, &BuildMgr::OnMiniShieldBeAttacked},
                             WhileEnabled());
    EventCenter::AddListener(EventNames::StarFlyComplete, {this, &BuildMgr::OnStarFlyComplete}, WhileEnabled());
}

void BuildMgr::OnDestroyed() {
    // The queued task captures this, so it is withdrawn before the manager goes away.
    if (_task && TaskManager::Instance()) TaskManager::Instance()->UnInvoke(_task);
    _task.reset();
    ComponentSingleton<BuildMgr>::OnDestroyed();
}

bool BuildMgr::CheckCanUpdateItem(int index, int targetLevel) const {
    // The range test comes first because index is then used on the flag array: 0 to 4 are valid, 5
    // is refused. A building whose request is still open is refused too, which keeps a second tap
    // from sending the same upgrade twice.
    if (index < 0 || index >= RequestSlots || _isRequestings[static_cast<std::size_t>(index)]) return false;
    const IslandData* island = Own();
    if (!island || !island->config) return false;
    return targetLevel >= 1 && index < island->config->BuildingNum() && targetLevel <= island->config->BuildingMaxLevel();
}

int BuildMgr::FirstCanUpdate() const {
    const IslandData* island = Own();
    if (!island) return 0;
    for (std::size_t i = 0; i < island->buildingDataList.size(); ++i) {
        const int index = static_cast<int>(i);
        // Index 0 is reported as 1, leaving 0 free to mean that no building qualifies. Buildings
        // with an open request are passed over by the check.
        if (CheckCanUpdateItem(index, island->buildingDataList[i].level + 1)) return index + 1;
    }
    return 0;
}

bool BuildMgr::IsRequesting() const {
    for (bool flag : _isRequestings)
        if (flag) return true;
    return false;
}

bool BuildMgr::HaveBuildings() const {
    const IslandData* island = Own();
    if (!island) return false;
    for (const auto& building : island->buildingDataList)
        if (building.level >= 1) return true;
    return false;
}

// Refusals leave the model untouched and report false at once. After the checks, the request is
// filled from the old state, the model is changed, and the call is started last, so that a reply
// finds the flag and the new level already in place.
void BuildMgr::UpgradeItem(int index, BuildCallback callBack) {
    IslandData* island = Own();
    if (!island || index < 0 || static_cast<std::size_t>(index) >= island->buildingDataList.size()) {
        if (callBack) callBack(false);
        return;
    }
    IslandBuildingData& building = island->buildingDataList[static_cast<std::size_t>(index)];
    const int level = building.level;
    if (!CheckCanUpdateItem(index, level + 1)) {
        if (callBack) callBack(false);
        return;
    }
    // The price is looked up with the current level, before it is raised, and the same amount
    // travels with the request so that a failure refunds exactly what was taken.
    const std::int64_t price = island->GetBuildingPrice(index, level, IslandBuildingStatus::None, false);
    if (Coins() < price) {
        if (callBack) callBack(false);
        OnMoneyNotEnough(price);
        return;
    }
    // One entry per star expected to land; OnStarFlyComplete removes one. The stored value is not
    // read, the length is what counts.
    _isStartFlyList.push_back(true);
    auto request = std::make_shared<pb::PlanetOperationReq>();
    auto* op = request->mutable_operatorbuilding();
    // The server's index starts at 1, and level and status describe the building before the
    // upgrade. Index 2 at level 3 is sent as index 3, level 3, and the success handler turns that
    // back into index 2, level 4.
    op->set_index(static_cast<std::uint32_t>(index + 1));
    op->set_level(static_cast<std::uint32_t>(level));
    op->set_status(static_cast<pb::BuildingStatus>(building.BuildingStatus()));
    _isRequestings[static_cast<std::size_t>(index)] = true;
    building.level = level + 1;
    building.hp = 1;
    // Asked after the level went up, so it is true when this very upgrade finishes the island.
    const bool completed = island->IsCompleted();
    if (completed) {
        // The condition relies on the request flag set above; set later, the condition would
        // already hold and release the input.
        GameStateUtils::DisableInputUntil(
            GameStateUtils::Condition([this, index] { return !_isRequestings[static_cast<std::size_t>(index)]; }));
    }
    SetCoins(Coins() - price);
    EventCenter::Invoke(EventNames::Build, ShowBuildInfo{index, true});
    AudioPlayer::Play("UpgradeBuy.mp3");
    engine::Routine routine = RequestPlanetOperation(std::move(request), price, std::move(callBack));
    if (completed) {
        // For the finishing upgrade, input also stays off until the whole routine ends, including
        // any move to the next island. Other upgrades run in the background so the player can go
        // on tapping.
        GameStateUtils::DisableInputUntil(std::move(routine));
    } else {
        CoroutineProxy::Start(std::move(routine));
    }
}

engine::Routine BuildMgr::RequestPlanetOperation(std::shared_ptr<pb::PlanetOperationReq> request, std::int64_t price,
                                                 BuildCallback callBack) {
    auto operation = HTTP::Call<pb::CMD_PLANET_OPERATION_REQ>(*request, true);
    co_await operation;
    const int index = static_cast<int>(request->operatorbuilding().index()) - 1;
    // The flag is cleared before the reply is handled, since OnRequestComplete asks IsRequesting
    // whether this was the last call. A pass request has no building, so its index becomes -1 and
    // no flag is touched.
    if (index >= 0 && index < RequestSlots) _isRequestings[static_cast<std::size_t>(index)] = false;
    const auto* rsp = operation.Reply();
    if (IsGood(rsp)) {
        // Copied into shared ownership because the pass handling keeps the reply across a wait and
        // may fill in a missing planet.
        auto reply = std::make_shared<pb::PlanetOperationRsp>(*rsp);
        if (reply->operation() == pb::OperationNext) {
            co_await HandlePassIslandOperation(reply);
            co_return;
        }
        if (reply->operation() > pb::OperationNext) co_return;
        // The stamp is saved before OnRequestComplete, which may apply it immediately. Without an
        // rpc head nothing is saved from this reply.
        if (const pb::RpcHead* head = operation->GetRpcHead()) MarkTime(*reply, head->time());
        HandleBuildRepairSuccessOperation(*request, *reply);
        OnRequestComplete(reply.get());
        if (callBack) callBack(true);
        co_return;
    }
    std::shared_ptr<pb::PlanetOperationRsp> reply;
    if (rsp) reply = std::make_shared<pb::PlanetOperationRsp>(*rsp);
    // Only a reply of the right type counts; a transfer without one changed nothing here.
    OnRequestFail(reply.get(), price);
    OnRequestComplete(reply.get());
    if (callBack) callBack(false);
}

// Keeps the coins and island of the newest reply, whatever the arrival order: if stamp 1002
// arrives before 1000, the later arrival is ignored. In the tutorial nothing is saved, so
// _lastTime stays 0 and OnRequestComplete leaves the local coins and island alone.
void BuildMgr::MarkTime(const pb::PlanetOperationRsp& reply, std::int64_t time) {
    if (OnNoviceGuide()) return;
    if (_lastTime < static_cast<double>(time)) {
        _lastTime = static_cast<double>(time);
        _money = reply.money();
        _userPlanetInfo = reply.has_planetinfo() ? std::make_shared<pb::UserPlanetInfo>(reply.planetinfo()) : nullptr;
    }
}

void BuildMgr::HandleBuildRepairSuccessOperation(const pb::PlanetOperationReq& request,
                                                 const pb::PlanetOperationRsp& reply) {
    const int index = static_cast<int>(request.operatorbuilding().index()) - 1;
    // The request holds the level before the upgrade, so 2 becomes 3 here.
    const int level = static_cast<int>(request.operatorbuilding().level()) + 1;
    CheckBuildings(reply, index, level);
    int localLevel = 0;
    // Read after CheckBuildings, which may have corrected the level, so the sound matches the
    // building as it now stands. Without an island or with an index outside the list, level 0 is
    // used.
    if (IslandData* island = Own(); island && index >= 0 &&
                                    static_cast<std::size_t>(index) < island->buildingDataList.size())
        localLevel = island->buildingDataList[static_cast<std::size_t>(index)].level;
    AudioPlayer::Play("UpgradeBuildDone" + std::to_string(localLevel) + ".mp3");
    Services::Get<IBuildOffers>().ShowNotification(level);
    Services::Get<IBuildOffers>().ShowBeyondFriendRank();
}

void BuildMgr::CheckBuildings(const pb::PlanetOperationRsp& reply, int index, int level) {
    IslandData* island = Own();
    // A completed island is not compared, so its levels stay as they are while the move to the
    // next island is pending.
    if (!island || island->IsCompleted()) return;
    IslandData server;
    // The scratch island starts with the client's id, so the mismatch below can arise only if
    // parsing the reply put another id there.
    server.islandId = island->islandId;
    server.ParseBuildings(reply.has_planetinfo() ? &reply.planetinfo() : nullptr);
    if (server.islandId != island->islandId) {
        KTDebug::LogError(LogTag, "IslandId inconsistency. Client: " + std::to_string(island->islandId) +
                                      ", Server: " + std::to_string(server.islandId));
        return;
    }
    const int count = island->config ? island->config->BuildingNum() : 0;
    for (int i = 0; i < count; ++i) {
        const auto at = static_cast<std::size_t>(i);
        if (at >= island->buildingDataList.size() || at >= server.buildingDataList.size()) break;
        // Buildings that already agree are skipped, so only the corrected ones are created again.
        if (server.buildingDataList[at].level == island->buildingDataList[at].level) continue;
        island->buildingDataList[at].level = server.buildingDataList[at].level;
        CoroutineProxy::Start(Services::Get<IBuildHost>().CreatBuilding(i));
    }
    EventCenter::Invoke(EventNames::BuildingNumChanged);
    CheckMoneyNotEnoughTask(index, level);
}

// Offers coins to guests through the task queue, with at most one such task held at a time. It
// gives way when a notification or beyond-friend task is already queued.
void BuildMgr::CheckMoneyNotEnoughTask(int index, int level) {
    const IslandData* island = Own();
    if (!Global::IsGuest() || !island || island->IsCompleted() || _task) return;
    TaskManager* tasks = TaskManager::Instance();
    if (!tasks || tasks->IsTaskInvoke(GameTaskNames::Notification) || tasks->IsTaskInvoke(GameTaskNames::BeyondFriend))
        return;
    // The price and coins are compared when the task runs, not now, because either may have
    // changed by then. Resetting _task afterwards lets a later build queue another.
    _task = GameTask::Create(
        [this, index, level] {
            CheckMoneyNotEnough(index, level);
            _task.reset();
        },
        {}, CoinTaskPriority);
    _task->Invoke();
}

void BuildMgr::CheckMoneyNotEnough(int index, int level) {
    const IslandData* island = Own();
    if (!island) return;
    // The level passed in is the one just reached, so this is the cost of the following upgrade:
    // after going from 2 to 3, the price is looked up for level 3.
    const std::int64_t price = island->GetBuildingPrice(index, level, IslandBuildingStatus::None, false);
    if (Coins() < price) OnMoneyNotEnough(price);
}

void BuildMgr::OnMoneyNotEnough(std::int64_t price) {
    if (OnNoviceGuide()) return;
    Services::Get<IBuildOffers>().OfferCoins(price);
}

void BuildMgr::OnRequestFail(const pb::PlanetOperationRsp* reply, std::int64_t price) {
    if (!reply) {
        // Coins, level and star stay as applied while the server may or may not have
        // built: the game data is read anew so that they follow the server.
        CoroutineProxy::Start(ReadBackAfterLanding());
        return;
    }
    // The refund comes first; a less-money reply then replaces the result with the server's own
    // amount.
    SetCoins(Coins() + price);
    const std::int32_t code = reply->has_head() ? reply->head().code() : HTTP::UnknowErrorCode;
    switch (code) {
        case 100017:  // E_PARAM_VERIFY
        case 128402:  // E_USER_WEAPON_ATTACK_GET_TARGET_PLANET
        case 128406:  // E_USER_WEAPON_ATTACK_TYPE_FRIEND
            TopTip::ShowTopTip(Language::GetText("UI.upgrade.buildingInfoError"), 2.0f);
            break;
        case 100018:  // E_LESS_MONEY
            SetCoins(reply->money());
            break;
        default:
            // Limits the general failure tip to one in ten seconds. Since the last time starts at
            // -100, a failure at second 0 gives 100 and shows; another at second 6 stays silent.
            if (engine::Time::time() - _lastNoInternetTime > FailTipInterval) {
                _lastNoInternetTime = engine::Time::time();
                TopTip::ShowTopTip(Language::GetText("UI.upgrade.buildFailed"), 2.0f);
            }
            break;
    }
    // The server has already moved on, so the old island is not parsed or redrawn from this reply.
    if (reply->operation() == pb::OperationNext) {
        StartRoutine(HandlePassIslandOperation(std::make_shared<pb::PlanetOperationRsp>(*reply)));
        return;
    }
    if (IslandData* island = Own()) island->ParseBuildings(reply->has_planetinfo() ? &reply->planetinfo() : nullptr);
    if (Global::userData) Global::userData->Star()->set_Value(reply->star());
    StartRoutine(Services::Get<IBuildHost>().UpdateBuildings());
}

// Runs after each confirmed or failed build, with null for a lost reply. While other requests are
// open, the saved coins must wait: from 1000 coins, upgrades for 200 and 300 leave 500 locally,
// and the first reply's 800 would briefly hand back the 300 still being spent.
void BuildMgr::OnRequestComplete(const pb::PlanetOperationRsp* reply) {
    CheckIslandMax();
    if (IsRequesting()) return;
    if (_lastTime > 0) {
        SetCoins(_money);
        if (IslandData* island = Own()) island->ParseBuildings(_userPlanetInfo.get());
        EventCenter::Invoke(EventNames::BuildRequestAllComplete);
    }
    // Zero marks that nothing is saved, so the next group of requests accepts its first positive
    // stamp.
    _lastTime = 0;
    if (OnNoviceGuide()) return;
    // An earlier wait is stopped so that it cannot write an older star count after this one. After
    // a lost reply no new wait begins, as there is no count to set.
    _resumeStarCor.Stop();
    if (reply) _resumeStarCor = StartRoutine(ResumeStarNum(reply->star()));
}

// The manager may be destroyed during the refresh, so it is held by a Ref and tested before its
// field is written. If the server reports 40 stars with three in flight, three landings are marked
// to be undone and the count settles at 40.
engine::Routine BuildMgr::ReadBackAfterLanding() {
    engine::Ref<BuildMgr> self(this);
    co_await Services::Get<IBuildHost>().UpdateGame();
    // Each star adds one as it lands; those still in flight are in the server's count
    // read back already.
    if (self) _landingsToUndo = static_cast<int>(_isStartFlyList.size());
}

// Waits until no star is in flight; set earlier, the server's total would be raised again by the
// remaining landings.
engine::Routine BuildMgr::ResumeStarNum(std::int64_t star) {
    const engine::Until landed{[this] { return IsAllStartFlyComplete(); }};
    co_await landed;
    if (Global::userData) Global::userData->Star()->set_Value(star);
}

// Moves on to the next island. Any queued coin offer is withdrawn first, since it was priced for a
// building of the island being left.
engine::Routine BuildMgr::HandlePassIslandOperation(std::shared_ptr<pb::PlanetOperationRsp> reply) {
    if (_task && TaskManager::Instance()) TaskManager::Instance()->UnInvoke(_task);
    _task.reset();
    const IslandData* island = Own();
    // The wait for the stars applies when the finished island has a successor; otherwise the reply
    // is handled at once.
    if (island && island->IsCompleted() && Global::userData && island->islandId < Global::userData->maxIslandId) {
        const engine::Until landed{[this] { return IsAllStartFlyComplete(); }};
        co_await landed;
    }
    // A confirmed pass carries the server's coins and stars after the island's last build;
    // the tutorial keeps its own.
    if (IsGood(reply.get()) && Global::userData && !OnNoviceGuide()) {
        SetCoins(reply->money());
        Global::userData->Star()->set_Value(reply->star());
    }
    // Without planet data the next island is made up here: the current id plus one, with five
    // buildings at level 0. Leaving island 12 gives 13, and with no island at all the id is 1.
    if (!reply->has_planetinfo()) {
        auto* info = reply->mutable_planetinfo();
        info->set_planet(static_cast<std::uint32_t>((Own() ? Own()->islandId : 0) + 1));
        for (std::uint32_t i = 1; i <= RequestSlots; ++i) {
            auto* building = info->add_buildings();
            building->set_index(i);
            building->set_level(0);
            building->set_status(pb::BuildingStatusNormal);
        }
    }
    Services::Get<IBuildHost>().TryFindNewIsland(reply);
}

// Returns true for a completed last island even if there is no UI manager to open the window; Show
// relies on this to stop there.
bool BuildMgr::CheckIslandMax() {
    const IslandData* island = Own();
    if (!island || !island->IsCompleted()) return false;
    if (Global::userData && island->islandId >= Global::userData->maxIslandId) {
        if (UIManager* ui = UIManager::Instance()) CoroutineProxy::Start(ui->OpenWin(WinID::UIIslandMax));
        return true;
    }
    return false;
}

void BuildMgr::HandleUIBuildVisibility(bool visible, bool showAni) {
    IBuildPage& page = Services::Get<IBuildPage>();
    page.HandleBuildPartVisibility(visible, showAni);
    page.HandleProgressVisibility(visible, showAni);
    // The main UI is switched through the FindNewIsland channel alone, so settings made on other
    // channels are not overwritten here.
    if (GameStateMgr* states = GameStateMgr::Instance())
        states->UIMainVisible().SetValue(visible, GameStateChannel::FindNewIsland);
}

void BuildMgr::DoCalculateBuildNum() {
    const IslandData* island = Own();
    if (!island || !island->config) return;
    const std::int64_t coins = Coins();
    const int maxLevel = island->config->BuildingMaxLevel();
    int count = 0;
    for (std::size_t i = 0; i < island->buildingDataList.size(); ++i) {
        const int level = island->buildingDataList[i].level;
        // Every building is compared with the full purse, not with what remains after buying the
        // others: 500 coins against prices of 300, 450 and 600 count as 2. Buildings at the
        // maximum level are left out.
        if (level < maxLevel &&
            island->GetBuildingPrice(static_cast<int>(i), level, IslandBuildingStatus::None, false) <= coins)
            ++count;
    }
    // Listeners hear only of changes. The count starts at -1, so even a first result of 0 is
    // announced.
    if (count == _canBuildNum) return;
    _canBuildNum = count;
    EventCenter::Invoke(EventNames::UpdateNoticeNum);
    if (NavigationMgr* nav = NavigationMgr::Instance()) {
        // The cast gives null when the page is absent or carries another kind of data, and the
        // count is then not handed over.
        if (auto data = std::dynamic_pointer_cast<NavigationBuildData>(nav->GetNavigationDataByIndex(kBuildPage)))
            data->SetCanBuildNum(count);
        nav->RefreshNotice(kBuildNavigation);
    }
}

void BuildMgr::OnMoneyChanged() {
    DoCalculateBuildNum();
    // Refreshes the notice also when the count is unchanged, a case in which DoCalculateBuildNum
    // returns early.
    if (NavigationMgr* nav = NavigationMgr::Instance()) nav->RefreshNotice(kBuildNavigation);
}

void BuildMgr::OnMiniShieldBeAttacked(const std::int32_t& index) {
    if (Global::miniShieldData) Global::miniShieldData->RemoveShield(index);
    EventCenter::Invoke(EventNames::MiniShieldViewUpdate);
}

void BuildMgr::OnStarFlyComplete() {
    if (!_isStartFlyList.empty()) _isStartFlyList.erase(_isStartFlyList.begin());
    // The landing star has added one to a total that already included it, so one is taken off
    // again until the marked landings are used up.
    if (_landingsToUndo > 0 && Global::userData) {
        --_landingsToUndo;
        Global::userData->Star()->set_Value(Global::userData->Star()->Value() - 1);
    }
}

engine::Routine BuildMgr::UseMiniShield(int buildingIndex, std::function<void()> callback,
                                        std::function<void()> onOutcomeUnknown) {
    auto form = std::make_shared<WWWForm>();
    form->AddField("id", std::to_string(buildingIndex));
    auto operation = HTTP::Submit(kProtectPath, form, true);
    co_await HTTP::YieldReturnOperation(operation, true);
    const std::shared_ptr<Json>& reply = operation->GetJsonData();
    // A missing reply and a non-zero ret both count as failure. The unknown-outcome callback runs
    // just when the operation itself says so; a plain refusal ends without calling either
    // callback.
    if (!reply || JsonUtils::GetRequestRet(*reply) != 0) {
        if (operation->OutcomeUnknown() && onOutcomeUnknown) onOutcomeUnknown();
        co_return;
    }
    if (Global::miniShieldData) {
        // A success without a data field is parsed as an empty object, so ParseData is still
        // called.
        const auto data = reply->find("data");
        Global::miniShieldData->ParseData(data != reply->end() ? *data : Json::object());
    }
    if (callback) callback();
}

// ---- the client's calls ----

void BuildMgr::CalculateBuildNum() {
    if (BuildMgr* mgr = Instance()) mgr->DoCalculateBuildNum();
}

int BuildMgr::CanBuildNum() {
    BuildMgr* mgr = Instance();
    return mgr ? mgr->_canBuildNum : -1;
}

void BuildMgr::Show() {
    BuildMgr* mgr = Instance();
    const IslandData* island = Own();
    if (!mgr || !island) return;
    // A finished island that has a successor ends quietly, as the move to the next one is handled
    // by the request's reply. The last island goes on to CheckIslandMax, which opens its window.
    if (island->IsCompleted() && Global::userData && island->islandId < Global::userData->maxIslandId) return;
    if (mgr->CheckIslandMax()) return;
    if (!Services::Get<IBuildHost>().IsIslandLoaded(island->islandId)) {
        TopTip::ShowTopTip(Language::GetText("UIUpgradeWin.Assets.DisLoad"), 2.0f);
        return;
    }
    // The mini-shield guide would start here; guides are not part of this client yet.
}

void BuildMgr::SetForceHideBuildPartState(bool force) {
    if (BuildMgr* mgr = Instance()) mgr->_forceHideBuildPart = force;
}

engine::Routine BuildMgr::RequestPlanetOperation(std::shared_ptr<pb::PlanetOperationReq> request, int price,
                                                 std::function<void()> callback) {
    BuildMgr* mgr = Instance();
    if (!mgr) co_return;
    // Drops the success flag, so the caller's callback runs after confirmed and failed builds
    // alike and cannot tell them apart.
    BuildCallback done = [callback = std::move(callback)](bool) {
        if (callback) callback();
    };
    // The callback taking a bool selects the instance's overload; this static one takes a callback
    // without arguments.
    co_await mgr->RequestPlanetOperation(std::move(request), static_cast<std::int64_t>(price), std::move(done));
}

}  // namespace game::island
