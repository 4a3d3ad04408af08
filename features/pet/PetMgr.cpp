/*
 * Keeps the player's pets in step with the server: the list fills the records, their sorted order,
 * the carry slots and the free hearts, and a failed list load is tried again after growing pauses.
 * _isLoading gates the lookups as well as the requests, so while a load runs callers get
 * placeholder records and no pet counts as owned. Carry changes are made locally and sent
 * afterwards as one set of slots. Loaded templates are counted by path and released on logout or
 * destruction. Routines fetch the manager again after a wait, as it may be gone by then.
 */
#include "features/pet/PetMgr.h"

#include <algorithm>
#include <utility>

#include "assets/GameAssets.h"
#include "cmd.pb.h"
#include "core/ConfigCenterMgr.h"
#include "core/EventCenter.h"
#include "core/KTDebug.h"
#include "core/Services.h"
#include "engine/GameObject.h"
#include "engine/assets/Prefab.h"
#include "features/pet/PetText.h"
#include "features/reward/RewardMgr.h"
#include "interface.pb.h"
#include "net/HTTP.h"
#include "net/HTTPOperation.h"
#include "net/ReadBacks.h"
#include "state/GameStateMgr.h"
#include "state/GameTask.h"
#include "state/IGameRefresh.h"
#include "state/IGuide.h"
#include "state/TaskManager.h"
#include "struct.pb.h"
#include "table.pb.h"
#include "ui/WindowManager.h"

namespace game::pet {

namespace {

bool Succeeded(const pb::RpcRspHead& head) { return head.code() == 0; }

// A new default record per call, so callers need no null test; whatever is written to it is lost.
PetMgr::PetPtr Placeholder() { return std::make_shared<PetData>(); }

// Counts as not enabled while there is no state manager, which holds the migration notice back.
bool ContentEnabled() {
    GameStateMgr* states = GameStateMgr::Instance();
    return states && states->ContentEnabled().Value();
}

}  // namespace

void PetMgr::OnAwake() {
    Services::Provide<IPetGains>(*this, this);
    EventCenter::AddListener(EventNames::Logout, {this, &PetMgr::OnLogout}, WhileLoggedIn());
    // The exchange hands over the remembered feed and clears it, so one lost feed is never charged
    // twice.
    ReadBacks::Register({"cmd 200005", "cmd 200007"}, this,
                        [this] { return ReadBackRoutine(std::exchange(_sentFeed, std::nullopt)); });
}

// A feed or upgrade whose reply was lost: the list holds the pets' levels, mana and free
// hearts, and what the fed pet gained tells what the feed spent; a level-up's stars and a
// starfish's repairs are the player's state.
engine::Routine PetMgr::ReadBackRoutine(std::optional<SentFeed> feed) {
    // The manager can be destroyed during the wait; this reference turns false then, and the
    // members must not be touched.
    engine::Ref<PetMgr> self(this);
    // The load's handle does not tell success from failure, but ApplyList raises this counter, so
    // a changed value means a new list is in.
    const int applied = _listsApplied;
    const engine::RoutineHandle load = StartRoutine(LoadList(0));
    // Read from the handle and not simply set to true: LoadList clears the flag when its answer
    // comes, and if it had already finished, nothing would clear it again.
    _isLoading = load.IsRunning();
    co_await load;
    if (!self) co_return;
    if (_listsApplied != applied) {
        // The list has just reset the slots to the server's state, so choices made locally and not
        // yet sent are laid over them again.
        for (const auto& [slot, id] : _unsentCarry) _socketUseable[slot] = id;
        if (feed) ApplyLostFeed(*feed);
        // Every record is a new one: whatever shows a pet takes its record up again.
        const std::vector<PetPtr> pets = _petsList;
        for (const PetPtr& record : pets) EventCenter::Invoke(EventNames::PetEnergyUpdate, record->Id);
    }
    // Runs even when the list did not load: stars and repairs do not come from it.
    co_await Services::Get<IGameRefresh>().UpdateGame();
}

void PetMgr::OnDestroyed() {
    ReleaseAssets();
    if (_root) engine::Destroy(_root.get());
    _root = nullptr;
}

void PetMgr::ClearDataAndStatus() {
    _datas.clear();
    _petsList.clear();
    _socketUseable.clear();
    _unsentCarry.clear();
    _isLoading = false;
    _isCarring = false;
    _reloadGap = FirstReloadGap;
    _listOffline.clear();
    _trailCardDict.clear();
}

void PetMgr::OnLogout(const ::pb::LoginType&) {
    ReleaseAssets();
    // Without this a waiting retry would ask for the list again after the logout.
    _cWaitAndReloadDatas.Stop();
}

// ---- loading ----

void PetMgr::LoadDatas(const std::any& obj) {
    if (_isLoading) return;
    // Set before the routine starts, so a second call in the same frame is turned away.
    _isLoading = true;
    if (_trailCardDict.empty()) RequestTrailCardTable();
    // A load asked for from outside replaces the waiting retry and starts the pauses over. A retry
    // clears its own handle before it calls in here, so its longer gap is kept.
    if (_cWaitAndReloadDatas.IsRunning()) {
        _cWaitAndReloadDatas.Stop();
        _reloadGap = FirstReloadGap;
    }
    // The pointer form of any_cast gives null for an empty or differently typed argument instead
    // of throwing; that counts as false and sends type 0.
    const bool* boxed = std::any_cast<bool>(&obj);
    StartRoutine(LoadList(boxed && *boxed ? 1 : 0));
}

engine::Routine PetMgr::LoadList(std::int64_t type) {
    pb::PetListRpcReq req;
    if (type != 0) req.set_type(type);
    auto operation = HTTP::Call<pb::CMD_PET_LIST_REQ>(req, true);
    co_await operation;
    // Has to come before ApplyList: GetData and CheckID refuse every id while the flag is set.
    _isLoading = false;
    const auto* rsp = operation.Reply();
    if (!rsp || !Succeeded(rsp->head())) {
        _cWaitAndReloadDatas = StartRoutine(WaitAndReLoadDatas());
        co_return;
    }
    const pb::PetListRpcRsp reply = *rsp;
    ApplyList(reply);
}

engine::Routine PetMgr::WaitAndReLoadDatas() {
    // Gives up once the gap has reached the limit, and resets it so that the next load starts with
    // short pauses again.
    if (_reloadGap >= ReloadGapLimit) {
        _reloadGap = FirstReloadGap;
        _cWaitAndReloadDatas = {};
        co_return;
    }
    co_await engine::Seconds{_reloadGap};
    _cWaitAndReloadDatas = {};
    // Each failure waits half as long again: a first gap of 2 seconds would be followed by 3 and
    // then 4.5.
    _reloadGap *= 1.5f;
    LoadDatas();
}

void PetMgr::ApplyList(const pb::PetListRpcRsp& rsp) {
    _reloadGap = FirstReloadGap;
    _datas.clear();
    SetSocketStatus(std::vector<pb::PetTakeItem>(rsp.take().begin(), rsp.take().end()));
    _petsList.clear();
    for (const pb::PetItem& item : rsp.pets()) {
        auto record = std::make_shared<PetData>(item);
        // Map and list share one record object, so a change through either shows in both.
        auto [it, added] = _datas.try_emplace(record->Id, record);
        if (added) {
            _petsList.push_back(record);
            continue;
        }
        // One record per id: a repeated id's last item wins, in the earlier one's place.
        std::replace(_petsList.begin(), _petsList.end(), it->second, record);
        it->second = record;
    }
    // Stable, so pets of equal Order keep the order in which the server sent them.
    std::stable_sort(_petsList.begin(), _petsList.end(),
                     [](const PetPtr& a, const PetPtr& b) { return a->Order < b->Order; });
    if (rsp.has_magic()) {
        ApplyMagic(rsp.magic());
    } else {
        KTDebug::LogWarning(Tag, "the pet list came without its free hearts; the pool stays as it was");
    }
    SetOfflineList(rsp);
    // Counted only for a list that was really applied; ReadBackRoutine relies on it.
    ++_listsApplied;
    CheckVersionReward(rsp.has_migraterewarddata() ? &rsp.migraterewarddata() : nullptr);
    // Raised after all the state above is in place, because listeners may read it straight away.
    EventCenter::Invoke(EventNames::UpdateNoticeNum);
}

void PetMgr::SetSocketStatus(const std::vector<pb::PetTakeItem>& take) {
    // The server's set replaces the old one entirely; a slot it does not name ends up empty.
    _socketUseable.clear();
    for (const pb::PetTakeItem& item : take) {
        // Checked before the cast, so that only slots from 0 to CarrySlotCount - 1 become a
        // PetStatus.
        if (item.pos() < 0 || item.pos() >= CarrySlotCount) {
            KTDebug::LogWarning(Tag, "a carried pet in slot " + std::to_string(item.pos()) + " is skipped");
            continue;
        }
        _socketUseable[static_cast<PetStatus>(item.pos())] = static_cast<int>(item.id());
        GetData(static_cast<int>(item.id()))->UpdateMpAndTime(item);
    }
}

void PetMgr::RequestFreshPetData(int petID) {
    // Shares the flag with the list load: a request made during either one is dropped, not queued.
    if (_isLoading) return;
    _isLoading = true;
    StartRoutine(RefreshOne(petID));
}

engine::Routine PetMgr::RefreshOne(int petID) {
    pb::PetInfoReq req;
    req.set_petid(petID);
    auto operation = HTTP::Call<pb::CMD_PET_INFO_REQ>(req, true);
    co_await HTTP::YieldReturnOperation(operation, true);
    _isLoading = false;
    const auto* rsp = operation.Reply();
    // A failure keeps the old record and, unlike the list, starts no retry.
    if (!rsp || !Succeeded(rsp->head()) || !rsp->has_pets()) co_return;
    auto it = _datas.find(petID);
    if (it == _datas.end()) {
        auto record = std::make_shared<PetData>(rsp->pets());
        it = _datas.emplace(petID, record).first;
        // A pet not known before goes to the end; the sort by Order happens when the next list is
        // applied.
        _petsList.push_back(record);
    }
    it->second->RefreshData(&rsp->pets());
}

void PetMgr::RequestStatusChange() {
    if (_datas.empty()) return;
    _isCarring = true;
    // The choices go out with this request, so a later read-back must not lay them over the
    // server's slots.
    _unsentCarry.clear();
    std::vector<std::int64_t> news;
    // The position in the message is the slot, so empty slots have to be sent too: pet 4 in slot 0
    // puts 4 first, and an empty slot sends -1.
    for (int slot = 0; slot < CarrySlotCount; ++slot) news.push_back(CarriedId(static_cast<PetStatus>(slot)));
    StartRoutine(SendStatus(std::move(news)));
}

engine::Routine PetMgr::SendStatus(std::vector<std::int64_t> news) {
    pb::PetStatusRpcReq req;
    for (std::int64_t id : news) req.add_news(id);
    auto operation = HTTP::Call<pb::CMD_PET_STATUS_REQ>(req, true);
    co_await operation;
    _isCarring = false;
    const auto* rsp = operation.Reply();
    // A failed request leaves the local slots as the player set them; a good reply overwrites
    // them.
    if (!rsp || !Succeeded(rsp->head())) co_return;
    SetSocketStatus(std::vector<pb::PetTakeItem>(rsp->takeitems().begin(), rsp->takeitems().end()));
}

void PetMgr::CheckVersionReward(const pb::CommonRewardData* migrateRewardData) {
    if (!migrateRewardData || migrateRewardData->reward_size() < 1) return;
    // Copied, because the task can wait long after the list reply is gone.
    auto reward = std::make_shared<const pb::CommonRewardData>(*migrateRewardData);
    auto condition = [] {
        // An optional guide only points at things: it does not hold the notice back.
        return TaskPredicate::CameraAtPlay() && ContentEnabled() && !Services::Get<IGuide>().IsGuideing();
    };
    auto task = GameTask::Create(ShowMigrationReward(std::move(reward)), condition, MigrationTaskPriority);
    task->SetTaskName("PetChangeTip");
    task->Invoke();
}

engine::Routine PetMgr::ShowMigrationReward(std::shared_ptr<const pb::CommonRewardData> reward) {
    auto closed = std::make_shared<bool>(false);
    if (UIManager* ui = UIManager::Instance()) {
        UIManager::CloseCallback onClose = [closed](const WinClosed<>&) { *closed = true; };
        co_await ui->OpenWin(WinID::UIPetChangeTip, onClose);
        // Also ends when the window never opened or the UI manager is gone, so the reward below is
        // still reached.
        const engine::Until windowGone{[closed] {
            UIManager* now = UIManager::Instance();
            return *closed || !now || !now->IsWinOpened(WinID::UIPetChangeTip);
        }};
        co_await windowGone;
    }
    // Without the notice window the reward is still shown: it is the player's.
    RewardMgr::GetRewardDisplayInfo(reward.get())->Display();
}

void PetMgr::RequestTrailCardTable() {
    auto* centre = ConfigCenterMgr::Instance();
    // The table is asked for once at a time; LoadDatas asks again as long as the table is empty.
    if (!centre || _trailCardRequested) return;
    _trailCardRequested = true;
    auto handler = [](const ConfigCenterMgr::Table& table) {
        auto* mgr = Instance();
        if (auto rows = ConfigCenterMgr::As<pb::PetExperienceCardConfigAry>(table); rows && mgr)
            mgr->ApplyTrailCardTable(*rows);
    };
    // The load is passed as a parameter and nothing is captured: the routine owns its parameters,
    // while captures would go with the lambda object when this method returns.
    auto request = [](engine::Routine load) -> engine::Routine {
        co_await std::move(load);
        // Cleared whether or not rows arrived, so that a failed request can be repeated.
        if (auto* mgr = Instance()) mgr->_trailCardRequested = false;
    };
    StartRoutine(request(centre->RequestConfig(TrailCardConfigKey, handler, [] {})));
}

void PetMgr::ApplyTrailCardTable(const pb::PetExperienceCardConfigAry& table) {
    for (const auto& row : table.ary())
        _trailCardDict[row.petid()] = {row.petid(), row.petexperiencetime(), row.petexperiencetimelimit()};
}

// ---- lookups ----

PetMgr::PetPtr PetMgr::GetData(int id) {
    if (!CheckID(id)) return Placeholder();
    return _datas.at(id);
}

PetMgr::PetPtr PetMgr::GetData(PetStatus status) {
    auto it = _socketUseable.find(status);
    return it == _socketUseable.end() ? Placeholder() : GetData(it->second);
}

bool PetMgr::CheckID(int id) const { return !_isLoading && _datas.count(id) > 0; }

bool PetMgr::OwnPet(int id) const {
    if (_isLoading) return false;
    auto it = _datas.find(id);
    return it != _datas.end() && it->second->IsOwn;
}

bool PetMgr::IsCarried(int id) const {
    return std::any_of(_socketUseable.begin(), _socketUseable.end(), [id](const auto& slot) { return slot.second == id; });
}

// -1 stands for an empty slot, also in the message RequestStatusChange sends.
int PetMgr::CarriedId(PetStatus status) const {
    auto it = _socketUseable.find(status);
    return it == _socketUseable.end() ? -1 : it->second;
}

// Changes only local state, noting the choice for a read-back; nothing is sent until
// RequestStatusChange.
void PetMgr::SetCarryStatus(int id, PetStatus status) {
    _socketUseable[status] = id;
    _unsentCarry[status] = id;
}

std::vector<int> PetMgr::GetUseSceneList(PetUseScene scene, PetSkillType skillType) const {
    std::vector<int> ids;
    for (const PetPtr& record : _petsList)
        if (record->UseScene == scene && record->SkillType == skillType) ids.push_back(record->Id);
    return ids;
}

bool PetMgr::IsShowActPetRedPoint() const {
    return std::any_of(_petsList.begin(), _petsList.end(), [](const PetPtr& record) { return record->HasNewTag(); });
}

// Experience pets not owned and passive skills are left out, so the answer is also true when no
// pet fits the scene.
bool PetMgr::IsAllOwnPetCanUseSkill(PetUseScene useScene) const {
    for (const PetPtr& record : _petsList) {
        if (record->IsOwn && record->SkillType == PetSkillType::initiative && record->UseScene == useScene &&
            !record->CanUseSkill())
            return false;
    }
    return true;
}

// ---- assets ----

engine::GameObject* PetMgr::Template(std::map<int, engine::GameObject*>& cache, const char* pattern, int id) {
    // A cached template takes no further load, so each path is loaded and later unloaded once.
    if (auto it = cache.find(id); it != cache.end()) return it->second;
    const std::string path = FormatText(pattern, id);
    auto prefab = GameAssets::Load<engine::assets::Prefab>(path);
    if (!prefab || !prefab->gameObject()) {
        // A missing asset is not kept, so the count it may have taken goes now.
        GameAssets::Unload(path);
        KTDebug::LogError(Tag, "no pet asset " + path);
        return nullptr;
    }
    _loadedPaths.push_back(path);
    cache[id] = prefab->gameObject();
    return prefab->gameObject();
}

engine::GameObject* PetMgr::GetModel(int id) { return Template(_models, ModelPath, id); }
engine::GameObject* PetMgr::GetEffect(int id) { return Template(_petEffects, EffectPath, id); }

// The caches hold bare pointers into the loaded assets, so they are emptied together with the
// unloading; the next GetModel or GetEffect loads again.
void PetMgr::ReleaseAssets() {
    for (const std::string& path : _loadedPaths) GameAssets::Unload(path);
    _loadedPaths.clear();
    _models.clear();
    _petEffects.clear();
}

engine::Transform& PetMgr::Root() {
    // Created on first use and again after it has been destroyed.
    if (!_root) {
        _root = engine::GameObject::Create(RootName);
        engine::Transform& root = _root->transform();
        root.set_position({0, 0, 0});
        root.set_localScale({1, 1, 1});
        root.set_rotation(engine::Quaternion::identity());
    }
    return _root->transform();
}

// ---- trial cards ----

std::string PetMgr::GetTrailCardTime(int cardId) const {
    auto it = _trailCardDict.find(cardId);
    // Whole hours, rounded down: 5400 seconds shows 1. A card without a row shows 0.
    const int hours = it == _trailCardDict.end() ? 0 : it->second.OnesheetTime / 3600;
    return FormatText(Text("UIGainPetTrailCard.RealTime"), hours);
}

// True means the trial had run out and the pet's data is asked for from the server. False means
// the time was added locally, or that the record or the card's row is missing.
bool PetMgr::AddTrailCardTime(int petId) {
    auto record = _datas.find(petId);
    auto row = _trailCardDict.find(petId);
    if (record == _datas.end() || row == _trailCardDict.end()) return false;
    if (record->second->ExperienceLeftTime() == 0) {
        RequestFreshPetData(petId);
        return true;
    }
    record->second->AddTrailLeftTime(row->second.OnesheetTime, row->second.MaxTime);
    return false;
}

}  // namespace game::pet
