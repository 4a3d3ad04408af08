/*
 * Shows either another player's island or one of the user's own in a single shared Island view,
 * driven by events. A switch stops the request or show in progress, hides the current island, and
 * then shows the new one, which for another player first needs a server reply. Hiding and
 * requesting run side by side, and ShowIsland waits for the hide to end before it touches the
 * bundle. The island's asset bundle is loaded here only if it is not loaded yet, and the next
 * HideIsland releases it.
 */
#include "features/map/FriendIsland.h"

#include <string>

#include "assets/AssetBundleManager.h"
#include "assets/AssetBundleOperation.h"
#include "assets/GlobalAssets.h"
#include "cmd.pb.h"
#include "core/CoroutineProxy.h"
#include "core/EventCenter.h"
#include "core/IslandData.h"
#include "core/KTDebug.h"
#include "core/PlayerBaseData.h"
#include "core/UserData.h"
#include "engine/ComponentAt.h"
#include "engine/GameObject.h"
#include "engine/Sleep.h"
#include "engine/Transform.h"
#include "engine/anim/Tween.h"
#include "engine/ui/RectTransform.h"
#include "features/island/TotalIslandConfig.h"
#include "features/island/scene/Island.h"
#include "features/island/scene/IslandLoader.h"
#include "interface.pb.h"
#include "net/HTTP.h"
#include "net/HTTPOperation.h"
#include "state/GameCamera.h"
#include "state/Global.h"
#include "ui/CheckIslandInfo.h"

namespace game::map {

// Also true when there is no camera, so a wait for the camera to arrive cannot hang. A caller that
// needs a real camera has to test for one itself.
bool CameraOnCheckIsland() {
    GameCamera* camera = Global::Camera();
    return !camera || camera->Status() == CameraStatus::CheckIsland;
}

// ---- the visit island ----

void FriendIsland::Awake() {
    _island = gameObject().GetComponentInParent<Island>();
    Global::friendIsland = _island;
    if (_island) CoroutineProxy::Start(_island->Hide(false));
}

void FriendIsland::Start() {
    if (engine::GameObject* prefab = Global::Assets().IslandLoadingPrefab()) {
        engine::GameObject* go = engine::Instantiate(*prefab);
        go->SetActive(true);
        // The true argument includes inactive children in the search. _loading stays null without
        // a prefab or the component, which is why each use of it checks.
        _loading = go->GetComponentInChildren<IslandLoading>(true);
    }
}

void FriendIsland::Update() {
    engine::CatchUpAtRest(*this);  // shows or hides an effect of the scene
    // The second test is not redundant: without a camera CameraOnCheckIsland is true, and the
    // effect would be switched on.
    if (_island) _island->set_HideEffectActive(CameraOnCheckIsland() && Global::Camera());
}

void FriendIsland::OnEnable() {
    EventCenter::AddListener(EventNames::ToFriendIsland, {this, &FriendIsland::OnToFriendIsland}, WhileEnabled());
    EventCenter::AddListener(EventNames::ToSelfIsland, {this, &FriendIsland::OnToSelfIsland}, WhileEnabled());
    EventCenter::AddListener(EventNames::HideFriendIsland, {this, &FriendIsland::OnHideFriendIsland}, WhileEnabled());
}

// The camera move is started and not awaited; code that depends on its arrival polls
// CameraOnCheckIsland.
void FriendIsland::StartCamera() {
    if (GameCamera* camera = Global::Camera()) CoroutineProxy::Start(camera->Play(CameraStatus::CheckIsland));
}

void FriendIsland::OnToFriendIsland(const UserId& uid) {
    StartCamera();
    if (_island && _island->Data() && _island->Data()->PlayerData && _island->Data()->PlayerData->Uid == uid) {
        EventCenter::Invoke(EventNames::FriendIslandDataBack, _island->Data());
        return;
    }
    // Stops the earlier request first, so a late reply for the previous player cannot start a show
    // over this one. A hide already under way is left to finish and is not started twice.
    Deactive();
    if (!_hideRoutine.IsRunning()) _hideRoutine = StartRoutine(HideIsland());
    _requestDataRoutine = StartRoutine(GetIslandData(uid));
}

void FriendIsland::OnToSelfIsland(const std::int32_t& id) {
    StartCamera();
    // The id alone is not enough, since another player's island can have the same one; the data
    // must also be the user's own object.
    if (_island && _island->Data() && _island->Data()->islandId == id &&
        _island->Data() == _selfIslandData)
        return;
    Deactive();
    if (!_hideRoutine.IsRunning()) _hideRoutine = StartRoutine(HideIsland());
    _showRoutine = StartRoutine(ShowIsland(GetSelfIslandData(id)));
}

void FriendIsland::OnHideFriendIsland() {
    Deactive();
    if (_island) {
        CoroutineProxy::Start(_island->Hide(true));
        // With the data cleared, the next visit to the same player requests it again and does not
        // match the uid check.
        _island->set_Data(nullptr);
    }
    if (_loading) _loading->Hide();
}

// Leaves _hideRoutine alone on purpose: that routine also unloads the bundle, and stopping it
// halfway would leave the bundle loaded.
void FriendIsland::Deactive() {
    _requestDataRoutine.Stop();
    _showRoutine.Stop();
    _requestDataRoutine = {};
    _showRoutine = {};
}

// uid is taken by value because the coroutine outlives the caller's reference. On a missing reply,
// a missing head or a non-zero code it ends without an event or a show.
engine::Routine FriendIsland::GetIslandData(UserId uid) {
    pb::PlanetInfoReq request;
    request.set_uid(uid);
    auto operation = HTTP::Call<pb::CMD_PLANET_INFO_REQ>(request, true);
    co_await operation;
    const auto* rsp = operation.Reply();
    if (!rsp || !rsp->has_head() || rsp->head().code() != 0) {
        _requestDataRoutine = {};
        co_return;
    }
    // ParseViewData reads a whole profile, so the planet info from the reply is wrapped in one
    // that holds nothing else but the uid.
    pb::UserProfile profile;
    profile.set_uid(uid);
    *profile.mutable_property()->mutable_planetinfo() = rsp->planetinfo();
    auto data = std::make_shared<IslandData>(std::make_shared<PlayerBaseData>());
    data->ParseViewData(profile);
    _showRoutine = StartRoutine(ShowIsland(data));
    // Listeners get the data once it is parsed, which can be well before the island is visible.
    EventCenter::Invoke(EventNames::FriendIslandDataBack, data);
}

// Fills one reused object, whose identity OnToSelfIsland relies on, with every building at its top
// level. With 5 buildings and a top level of 4, the entries run from {4, 1, 1} to {4, 1, 5};
// without a config the list is empty.
std::shared_ptr<IslandData> FriendIsland::GetSelfIslandData(int islandId) {
    if (!_selfIslandData)
        _selfIslandData = std::make_shared<IslandData>(Global::userData ? Global::userData->BaseData() : nullptr);
    _selfIslandData->islandId = islandId;
    _selfIslandData->config = island::TotalIslandConfig::Instance().GetIslandConfig(islandId);
    // The object is reused, so without this each call would add its buildings to those of the
    // last.
    _selfIslandData->buildingDataList.clear();
    const int count = _selfIslandData->config ? _selfIslandData->config->BuildingNum() : 0;
    const int top = _selfIslandData->config ? _selfIslandData->config->BuildingMaxLevel() : 0;
    for (int i = 0; i < count; ++i) _selfIslandData->buildingDataList.push_back({top, 1, i + 1});
    return _selfIslandData;
}

engine::Routine FriendIsland::HideIsland() {
    if (_island) co_await _island->Hide(true);
    // No wait stands between here and the unload, so a waiting ShowIsland cannot slip in and have
    // its new load released.
    _hideRoutine = {};
    if (_operation) {
        AssetBundleManager::Unload(_operationBundle);
        _operation.reset();
    }
}

// Waits for the hide first, because HideIsland releases whatever _operation holds, and a load
// started too early would be thrown away.
engine::Routine FriendIsland::ShowIsland(std::shared_ptr<IslandData> islandData) {
    while (_hideRoutine.IsRunning()) co_await engine::NextFrame{};
    if (!_island || !islandData) co_return;
    const int id = islandData->islandId;
    if (!IslandLoader::IsIslandLoaded(id)) {
        _operationBundle = AssetBundleManager::GetIslandAsset(id).IslandAssetBundleName;
        // An island that needs decompressing starts loading only once the camera has arrived.
        if (Island::IsNeedDecompress(id))
            while (!CameraOnCheckIsland()) co_await engine::NextFrame{};
        _operation = AssetBundleManager::Load(_operationBundle);
    }
    // Checks once a frame until the island is loaded. If it already is, the first pass shows it
    // and the loading view never appears.
    while (true) {
        if (IslandLoader::IsIslandLoaded(id)) {
            if (_loading) _loading->Hide();
            _island->set_Data(islandData);
            co_await _island->CreatIsland();
            co_await _island->Show(true);
            _showRoutine = {};
            co_return;
        }
        // A failed load is retried without limit, RetryInterval apart. The failed one is unloaded
        // before the new one starts, so loads and unloads stay paired.
        if (_operation && _operation->IsDone() && !_operation->Error().empty()) {
            KTDebug::LogWarning(LogTag, "island bundle " + _operationBundle + ": " + _operation->Error());
            co_await engine::Seconds{RetryInterval};
            AssetBundleManager::Unload(_operationBundle);
            _operation = AssetBundleManager::Load(_operationBundle);
        }
        co_await engine::NextFrame{};
        if (_loading) _loading->Show(_operation ? _operation->Progress() : 0);
    }
}

}  // namespace game::map
