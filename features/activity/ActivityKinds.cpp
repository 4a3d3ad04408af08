/*
 * Decides when several small activity kinds show and when they carry a mark, mainly by asking a
 * manager singleton at the moment of the call, so the answers follow that manager's state. The
 * show checks that need such a manager answer false while it does not exist. Three kinds also act
 * on their own: the group banner settles its mark while it is constructed, the planet upgrade
 * requests its data there, and the pet record loads and binds its entrance in a routine. That
 * routine must cope with the record being dropped or reloaded while it waits.
 */
#include "features/activity/ActivityKinds.h"

#include "assets/GameAssets.h"
#include "assets/IFucUnlock.h"
#include "core/DynamicConfig.h"
#include "core/IslandData.h"
#include "core/CoroutineProxy.h"
#include "core/KTDebug.h"
#include "core/ProcessState.h"
#include "core/Services.h"
#include "engine/GameObject.h"
#include "engine/assets/Prefab.h"
#include "features/activity/ActivityCenterMgr.h"
#include "features/main/entrance/MainEntranceKinds.h"
#include "features/pet/PetMgr.h"
#include "features/guide/GuideMgr.h"
#include "features/island/build/PlanetUpgradeMgr.h"
#include "features/unlock/FucUnlockMgr.h"
#include "interface.pb.h"
#include "state/Global.h"
#include "state/NewDays.h"

namespace game::activity {

namespace {

constexpr ActivityPosition Panel = ActivityPosition::ActivityPositionActivityPanel;
constexpr ActivityPosition Mission = ActivityPosition::ActivityPositionMissionPanel;

// A record that shows no countdown never counts as run out. With a countdown, 1 second left still
// shows and 0 does not.
bool CountdownRanOut(const ActivityData& data) { return data.IsShowLeftSecond() && data.LeftSecond() < 1; }

const ActivityCenterMgr* Registry() { return ActivityCenterMgr::Instance(); }

// Without a registry nothing counts as opened, so the daily marks built on this stay on.
bool OpenedToday(const std::string& id) {
    const ActivityCenterMgr* registry = Registry();
    return registry && registry->HasCheckDetailToday(id);
}

}  // namespace

bool ActDataActivityEntrance::IsShowAble() const {
    if (CountdownRanOut(*this)) return false;
    return Registry() && Registry()->IsAnyActivityShowOnPosition(Panel);
}
bool ActDataActivityEntrance::IsShowNotice() const { return Registry() && Registry()->IsEntryRedPoint(Panel); }
bool ActDataActivityEntrance::IsShowNewFlagOnMainEntrance() const {
    return Registry() && Registry()->IsEntryShowNewFlag(Panel);
}

bool ActDataMissionEntrance::IsShowAble() const {
    if (CountdownRanOut(*this)) return false;
    return Registry() && Registry()->IsAnyActivityShowOnPosition(Mission);
}
bool ActDataMissionEntrance::IsShowNotice() const { return Registry() && Registry()->IsEntryRedPoint(Mission); }

// True holds the entrance back. No manager, everything unlocked and a running tutorial all give
// true, while a missing current item gives false, because then there is no limit to miss.
bool ActDataFunctionUnlock::IsUnReachIslandLimit() const {
    const FucUnlockMgr* unlock = FucUnlockMgr::Instance();
    if (!unlock) return true;
    // The entrance waits for the novice tutorial's end: the player record's guide step,
    // not the running guide (any other guide may run meanwhile).
    const bool inTutorial = Global::userData && Global::userData->IsOnNoviceGuide();
    if (unlock->AllUnlock() || inTutorial) return true;
    const FucUnlockItemPtr current = unlock->CurFucUnlockItemData();
    return current && current->IsUnReachIslandLimit();
}
bool ActDataFunctionUnlock::IsShowAble() const {
    const FucUnlockMgr* unlock = FucUnlockMgr::Instance();
    // Until the unlock configuration has arrived there is no next feature to present, so the
    // entrance stays hidden.
    return unlock && !unlock->AllUnlock() && unlock->IsConfigBack();
}

bool ActDataRankList::IsShowAble() const { return !Global::IsAppVerify; }

bool ActDataBonusExchange::IsShowNotice() const { return !Global::IsAppVerify && !OpenedToday(Id()); }

ActDataGroupBanner::ActDataGroupBanner(const pb::ActData& data, bool debugLog) : ActivityData(data, debugLog) {
    std::int64_t days = 0;
    try {
        std::size_t used = 0;
        days = std::stoll(data.content(), &used);
        // The whole text must be a number: "7" gives 7 days, but "7d" stops after one character of
        // two and gives 0. Empty or oversized text throws and ends at 0 as well.
        if (used != data.content().size()) days = 0;
    } catch (const std::exception&) {
        days = 0;
    }
    const std::int64_t registered = Global::userData ? Global::userData->RegisterTimestamp : 0;
    // Worked out once, so a record that lives past the limit keeps its mark. With "7" the mark
    // holds up to and including the second exactly 7 days after registration.
    _canShowRedDot = registered + days * NewDays::SecondPerDay >= NewDays::LocalTimeStamp();
}
bool ActDataGroupBanner::IsShowNotice() const { return _canShowRedDot && !OpenedToday(Id()); }

ActDataPlanetUpgrade::ActDataPlanetUpgrade(const pb::ActData& row, bool refresh) : ActivityData(row, refresh) {
    if (island::PlanetUpgradeMgr* offer = island::PlanetUpgradeMgr::Instance()) offer->RequestData({});
}
bool ActDataPlanetUpgrade::IsShowAble() const {
    const island::PlanetUpgradeMgr* offer = island::PlanetUpgradeMgr::Instance();
    return offer && offer->IslandLegal() && !offer->IsTimeOver();
}

bool ActDataPet::IsShowAble() const {
    return !CountdownRanOut(*this) && Services::Get<IFucUnlock>().IsActOpen(Id(), false);
}

namespace {

constexpr const char* MainSceneName = "Main Scene";

// The pet entrance of the newest pet record; gone with its scene.
engine::Ref<engine::GameObject>& PetEntrance() {
    static engine::Ref<engine::GameObject> entrance;
    // Runs once, on the first call, and registers the reset that empties the reference, so no
    // entrance is carried over into the next run of the state.
    [[maybe_unused]] static const bool joined = ProcessState::Join("ActivityKinds PetEntrance", [] { entrance = {}; });
    return entrance;
}

}  // namespace

bool ActDataPet::IsShowNotice() const {
    const pet::PetMgr* pets = pet::PetMgr::Instance();
    return pets && pets->IsShowActPetRedPoint();
}

void ActDataPet::OnInitData() { CoroutineProxy::Start(LoadEntrance()); }

// Touches the record directly only before the wait; afterwards it goes through the weak pointer,
// as the list may have dropped the record. The record must be owned by a shared_ptr, or that
// pointer is empty and no entrance is made.
engine::Routine ActDataPet::LoadEntrance() {
    std::weak_ptr<ActivityData> weak = weak_from_this();
    const std::string path = MainEntranceKinds::EntrancePath(Id());
    if (path.empty()) co_return;
    // Gives up an earlier load of this record first, so it holds one request at a time.
    Unload();
    auto request = GameAssets::LoadAsync<engine::assets::Prefab>(path);
    _request = request;
    co_await *request;
    auto self = std::static_pointer_cast<ActDataPet>(weak.lock());
    // Only the latest load may go on. If a second call replaces request A with B, the routine
    // waiting on A finds B here and stops, so one entrance is made. A plain Unload leaves null and
    // stops it too.
    if (!self || self->_request != request) co_return;
    const auto prefab = request->Get<engine::assets::Prefab>();
    if (!prefab || !prefab->gameObject()) {
        KTDebug::LogError(LogTag, "the pet entrance did not load: " + path);
        self->Unload();
        co_return;
    }
    // A newer list's record replaces the entrance of the one before.
    if (engine::GameObject* old = PetEntrance().get()) engine::Destroy(old);
    engine::GameObject* scene = engine::GameObject::Find(MainSceneName);
    engine::GameObject* entrance =
        engine::Instantiate(*prefab->gameObject(), scene ? &scene->transform() : &Global::MainScene());
    // Stored before the binding, so an entrance that fails to bind is still found and destroyed by
    // the next record.
    PetEntrance() = entrance;
    if (!MainEntranceKinds::BindEntrance(*entrance, self, ActivityPosition::ActivityPositionCustom, path))
        KTDebug::LogError(LogTag, "the pet entrance asset carries no entrance: " + path);
}

void ActDataPet::Unload() {
    // The field is emptied before the request is unloaded, which makes a second call harmless and
    // tells a waiting LoadEntrance to stop.
    if (auto request = std::exchange(_request, nullptr)) request->Unload();
}

bool ActDataBindAccount::IsShowAble() const {
    // The list comes after the start-up's configuration, so the island is the configured one.
    if (!Global::IsGuest()) return false;
    // Without island data the island counts as 0, which passes only if the configured island is 0
    // or lower.
    const int island = Global::islandData ? Global::islandData->islandId : 0;
    return island >= DynamicConfig::GetInt(DynamicConfigKeys::ShowPlatformBonusIslandId);
}

}  // namespace game::activity
