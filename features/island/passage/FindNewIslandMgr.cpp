/*
 * Plays the passage from a finished island to the next, from the Next answer to the closing
 * prompts. TryFindNewIsland starts one routine that shows the rewards and then runs
 * DisplayFindIsland. There a find handler plays its effect and window while three background loads
 * fetch the island, the world map and the cut-scenes. The phases meet through shared state: the
 * loads fill members such as _islandLoaderProgress and _aerialMapView, and WaitForResource holds
 * PlayPassIsland back until the loads have ended. PlayPassIsland then swaps the old island for the
 * new one behind the cut-scenes. Resources are released when DisplayFindIsland ends or is stopped,
 * and again in OnDestroyed.
 */
#include "features/island/passage/FindNewIslandMgr.h"

#include <algorithm>
#include <exception>

#include "assets/AssetBundleManager.h"
#include "assets/AudioPlayer.h"
#include "assets/GameAssets.h"
#include "assets/IslandAssetsLoader.h"
#include "core/ConfigCenterMgr.h"
#include "core/CoroutineProxy.h"
#include "core/EventCenter.h"
#include "core/IslandData.h"
#include "core/KTDebug.h"
#include "core/Language.h"
#include "core/Services.h"
#include "core/StringUtils.h"
#include "core/UserData.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/anim/Animator.h"
#include "engine/assets/Prefab.h"
#include "features/ads/TrackingAuthorityMgr.h"
#include "features/island/IWorldMap.h"
#include "features/island/build/BuildMgr.h"
#include "features/island/build/IBuildHost.h"
#include "features/island/build/PlanetUpgradeMgr.h"
#include "features/island/passage/IPassagePrompts.h"
#include "features/island/scene/Island.h"
#include "features/island/scene/IslandLoader.h"
#include "features/reward/RewardData.h"
#include "features/reward/RewardDisplayInfo.h"
#include "features/reward/RewardMgr.h"
#include "interface.pb.h"
#include "net/ReadBacks.h"
#include "state/GameCamera.h"
#include "state/GameStateMgr.h"
#include "state/GameStateUtils.h"
#include "state/GameTask.h"
#include "state/Global.h"
#include "state/IGameRefresh.h"
#include "state/INavigation.h"
#include "state/PlayCamera.h"
#include "table.pb.h"
#include "ui/WindowIds.h"
#include "ui/WindowManager.h"

namespace game::island {

namespace {

std::string IslandName(int islandId) { return Services::Get<IBuildHost>().GetIslandNameById(islandId); }

// A text whose placeholders do not fit the argument makes Format throw. The unformatted text is
// returned then, so a bad translation costs the name in a title and not the whole passage.
std::string Formatted(const std::string& key, const std::string& arg) {
    const std::string text = Language::GetText(key);
    try {
        return StringUtils::Format(text, arg);
    } catch (const std::exception&) {
        return text;
    }
}

void PlaySound(const std::string& name, float delay = 0) {
    if (AudioPlayer::HasInstance()) AudioPlayer::Instance().Play(AudioParms(name).Delay(delay));
}

// Holds the under-popup state off on the FindNewIsland channel for as long as it lives,
// so a sequence stopped mid-way gives it back too.
class UnderPopupHold {
public:
    UnderPopupHold() { Set(false); }
    ~UnderPopupHold() { Set(true); }
    // A copy's destructor would switch the state back on while the first hold is still alive, so
    // copying is barred.
    UnderPopupHold(const UnderPopupHold&) = delete;
    UnderPopupHold& operator=(const UnderPopupHold&) = delete;

private:
    static void Set(bool value) {
        if (GameStateMgr* states = GameStateMgr::Instance())
            states->UnderPopupEnabled().SetValue(value, GameStateChannel::FindNewIsland);
    }
};

// Polls once a frame and carries no result, so callers pass results through shared pointers. With
// a handle that is not running it returns without waiting a frame, which lets PlayPassIsland wait
// on a map routine it never started.
engine::Routine WaitHandle(engine::RoutineHandle handle) {
    while (handle.IsRunning()) co_await engine::NextFrame{};
}

// The handler's steps as routines of their own, each keeping the handler alive.
engine::Routine RunFind(std::shared_ptr<FindNewIslandMgr::FindBase> handler) { co_await handler->Find(); }
engine::Routine RunFinish(std::shared_ptr<FindNewIslandMgr::FindBase> handler) { co_await handler->Finish(); }

}  // namespace

// ---- the find handlers ----

FindNewIslandMgr::FindBase::FindBase(engine::Transform* effectParent, std::function<void()> onShowDone)
    : _onShowDone(std::move(onShowDone)), _effectParentTrans(effectParent) {}

// Covers a handler dropped before EndShow, for instance when the sequence is stopped. After
// EndShow both members are empty and nothing is released twice.
FindNewIslandMgr::FindBase::~FindBase() {
    if (_effectRequest) _effectRequest->Unload();
    if (_effectGO) engine::Destroy(_effectGO.get());
}

// The music is turned down here and comes back up in EndShow, so a caller that runs Find through
// must also call EndShow. The camera goes first because the effect and the window are meant to
// appear over the build page.
engine::Routine FindNewIslandMgr::FindBase::Find() {
    if (AudioPlayer::HasInstance()) AudioPlayer::Instance().DownMusic(0);
    co_await Camera2Island();
    co_await PlayEffect();
    co_await Show();
}

// Ends with the build page showing or after BuildPageWait seconds, whichever comes first. If the
// page is already up, neither the camera move nor the wait takes place.
engine::Routine FindNewIslandMgr::FindBase::Camera2Island() {
    INavigation& navigation = Services::Get<INavigation>();
    if (!navigation.IsOnBuildPage()) co_await PlayCamera(CameraStatus::Build);
    // The camera's Build status brings the build page; a page that never comes must not
    // keep the passage waiting.
    const double until = engine::Time::timeAsDouble() + BuildPageWait;
    while (!navigation.IsOnBuildPage() && engine::Time::timeAsDouble() < until) co_await engine::NextFrame{};
    if (!navigation.IsOnBuildPage()) KTDebug::LogWarning(LogTag, "the build page did not show; the passage goes on");
}

engine::Routine FindNewIslandMgr::FindBase::PlayEffect() {
    // The request stays in a member because EndShow and the destructor unload through it. A second
    // call would reuse it, and the check on _effectGO below keeps a second copy of the effect from
    // being made.
    if (!_effectRequest) {
        _effectRequest = GameAssets::LoadAsync<engine::assets::Prefab>(EffectPath);
        co_await *_effectRequest;
    }
    auto prefab = _effectRequest->Get<engine::assets::Prefab>();
    if (!prefab || !prefab->gameObject()) {
        KTDebug::LogWarning(LogTag, std::string("the effect ") + EffectPath + " did not load; the passage goes on without it");
    } else if (!_effectGO) {
        _effectGO = engine::Instantiate(*prefab->gameObject(), _effectParentTrans.get(), false);
        _effectGO->SetActive(true);
    }
    // Placed after the branches, so the sound plays even when the prefab did not load.
    PlaySound(EffectSound, EffectSoundDelay);
}

// The base shows nothing and does not call _onShowDone. FindNormal's own Show takes on that duty,
// since DisplayFindIsland waits for the callback.
engine::Routine FindNewIslandMgr::FindBase::Show() { co_return; }

// Clears both members after releasing them, so the destructor finds nothing left to do.
void FindNewIslandMgr::FindBase::EndShow() {
    if (AudioPlayer::HasInstance()) AudioPlayer::Instance().UpMusic();
    if (_effectRequest) _effectRequest->Unload();
    _effectRequest.reset();
    if (_effectGO) engine::Destroy(_effectGO.get());
    _effectGO = nullptr;
}

engine::Routine FindNewIslandMgr::FindBase::Finish() { co_return; }

// DisplayFindIsland waits without a time limit for the flag that _onShowDone sets. The callback
// therefore has to run one way or the other: the window gets it when it opens, and the branch
// below calls it directly when there is no window.
engine::Routine FindNewIslandMgr::FindNormal::Show() {
    UIManager* ui = UIManager::Instance();
    if (ui) co_await ui->OpenWin(WindowIds::UINewIsland, {}, _onShowDone);
    if (!ui || !ui->GetWinInstance(WinID::UINewIsland)) {
        // Nobody could confirm a window that is not there.
        KTDebug::LogError(LogTag, "the new-island window did not open; the passage goes on");
        if (_onShowDone) _onShowDone();
    }
}

// The base part releases the effect and raises the music. The event then tells listeners to hide
// the new-island panel, which has stayed open while the resources were loading.
void FindNewIslandMgr::FindNormal::EndShow() {
    FindBase::EndShow();
    EventCenter::Invoke(EventNames::HideNewIslandPanel);
}

// Gives the new island 1.2 seconds on screen before the camera moves to its Wheel status.
// DisplayFindIsland runs this after PlayPassIsland has ended.
engine::Routine FindNewIslandMgr::FindNormal::Finish() {
    co_await engine::Seconds{1.2f};
    co_await PlayCamera(CameraStatus::Wheel);
}

// ---- the manager ----

void FindNewIslandMgr::OnAwake() {
    // The share reward has nothing to read it back by but the coins it pays.
    ReadBacks::Register({"cmd 370020"}, this, [] { return Services::Get<IGameRefresh>().UpdateGame(); });
}

// The sequence is stopped before the release, so that it cannot go on with cut-scene objects that
// have just been destroyed. If stopping it has already released them, the second call finds empty
// members and does nothing.
void FindNewIslandMgr::OnDestroyed() {
    _sequence.Stop();
    ReleaseResource();
}

IslandData* FindNewIslandMgr::CurrentIslandData() { return Global::islandData.get(); }

// The table is parsed again only when the config centre hands out one at another address, so
// repeated calls cost a lookup. Without a config centre the last parsed data is used, and without
// island data the lookup is made for id 0.
std::shared_ptr<const PassIslandRewardData> FindNewIslandMgr::GetPassIslandDataByIslandID() {
    if (ConfigCenterMgr* centre = ConfigCenterMgr::Instance()) {
        auto table = ConfigCenterMgr::As<pb::GoPlanetRewardConfigAry>(centre->GetConfig(PassIslandData::ConfigKey));
        if (table && table.get() != _passTable) {
            _passIslandData.ParseConfig(*table);
            _passTable = table.get();
        }
    }
    const IslandData* island = CurrentIslandData();
    return _passIslandData.GetPassIslandRewardDataByIslandID(island ? island->islandId : 0);
}

std::shared_ptr<RewardData> FindNewIslandMgr::ShareReward() { return GetPassIslandDataByIslandID()->ShareReward; }

// An island has two bundles, one for the scene and one for its UI, and both must go together.
void FindNewIslandMgr::UnloadIslandAsset(int islandId) {
    const IslandAsset asset = AssetBundleManager::GetIslandAsset(islandId);
    AssetBundleManager::Unload(asset.IslandAssetBundleName);
    AssetBundleManager::Unload(asset.UIIslandAssetBundleName);
}

engine::Component* FindNewIslandMgr::AerialMapView() const { return _aerialMapView.get(); }

// The index follows the order of the array: 0 is the seagull, 1 the sky cloud, 2 the opening
// cloud. Null comes back for any other index, and also for a cut-scene that is not loaded at the
// moment.
engine::GameObject* FindNewIslandMgr::CutScene(int index) const {
    const CutSceneObject* cuts[] = {&_seagullAnimator, &_skyCloudAnimator, &_cloudOpenAnimator};
    if (index < 0 || index > 2) return nullptr;
    return cuts[index]->go.get();
}

void FindNewIslandMgr::Log(std::string step) {
    // Logged before the line below moves the string away.
    KTDebug::LogInfo(LogTag, step);
    _trace.emplace_back(engine::Time::timeAsDouble(), std::move(step));
}

// A null answer is ignored, and one passage runs at a time. A second sequence would share the same
// cut-scene slots, load list and progress value with the first.
void FindNewIslandMgr::TryFindNewIsland(std::shared_ptr<const pb::PlanetOperationRsp> nextPlanet) {
    if (!nextPlanet) return;
    if (_sequence.IsRunning()) {
        KTDebug::LogWarning(LogTag, "a passage plays already; the second Next answer is ignored");
        return;
    }
    _sequence = StartRoutine(DoFindNewIslandProgress(std::move(nextPlanet)));
    GameStateUtils::DisableContentUntil(_sequence);
}

engine::Routine FindNewIslandMgr::DoFindNewIslandProgress(std::shared_ptr<const pb::PlanetOperationRsp> nextPlanet) {
    // Lives in the coroutine's frame, so the hold spans the rewards and the passage and ends with
    // the routine.
    const UnderPopupHold underPopup;
    // An answer without rewards goes straight to the passage. Of several entries the first is the
    // one displayed.
    if (nextPlanet->has_extra() && nextPlanet->extra().reward_size() > 0)
        co_await DisplayRewards(nextPlanet->extra().reward(0));
    co_await DisplayFindIsland(nextPlanet);
}

// ---- the reward phase ----

engine::Routine FindNewIslandMgr::DisplayRewards(pb::CommonRewardData rewardData) {
    // The outer pointer is a slot shared with the request routine, which fills it later. The inner
    // one stays null when no reward was offered.
    auto result = std::make_shared<std::shared_ptr<RewardDisplayInfo>>();
    // Started before the reward box and not awaited here, so the answer can arrive while the
    // player is still looking at the box.
    engine::RoutineHandle request = StartRoutine(PreRequestPlanetUpgradeReward(result));
    co_await DisplayPassIslandReward(std::move(rewardData));
    co_await TryDisplayPlanetUpgradeReward(request, result);
}

engine::Routine FindNewIslandMgr::PreRequestPlanetUpgradeReward(
    std::shared_ptr<std::shared_ptr<RewardDisplayInfo>> result) {
    PlanetUpgradeMgr* offer = PlanetUpgradeMgr::Instance();
    // Leaves the slot null, which TryDisplayPlanetUpgradeReward reads as nothing to show.
    if (!offer) co_return;
    // Both flags are on the heap and shared with the callback. An answer that comes after this
    // routine was stopped then still writes to live memory.
    auto ended = std::make_shared<bool>(false);
    offer->RequestReward([result, ended](std::shared_ptr<RewardDisplayInfo> info) {
        *result = std::move(info);
        *ended = true;
    });
    while (!*ended) co_await engine::NextFrame{};
}

// Hides the build UI and waits half a second before sending the event, so the effect starts with
// the UI out of the way.
engine::Routine FindNewIslandMgr::PlayBuildDoneEffect() {
    if (BuildMgr* build = BuildMgr::Instance()) build->HandleUIBuildVisibility(false, true);
    co_await engine::Seconds{0.5f};
    Log("BuildEffect");
    EventCenter::Invoke(EventNames::BuildEffect);
}

// The reward is taken by value, so the coroutine's frame owns it across the waits and the pointer
// passed to GetRewardDisplayInfo stays valid. The build effect plays even if there turns out to be
// no reward to display.
engine::Routine FindNewIslandMgr::DisplayPassIslandReward(pb::CommonRewardData rewardData) {
    co_await PlayBuildDoneEffect();
    Log("Begin DisplayPassIslandReward");
    auto info = RewardMgr::GetRewardDisplayInfo(&rewardData);
    if (!info || !info->HasRewardToDisplay()) {
        Log("End DisplayPassIslandReward without reward to display");
        co_return;
    }
    co_await engine::Seconds{0.8f};
    const IslandData* island = CurrentIslandData();
    const std::string title = Formatted(RewardTitleKey, IslandName(island ? island->islandId : 0));
    info->MultipleWithBox(title).SetUseNewBoxAni().SetMaskAlpha(0.6f).SetWaitBoxDownShowMask(true);
    Log("Reward box");
    info->Display();
    co_await info->WaitForComplete();
    Log("End DisplayPassIslandReward");
}

// The slot may be read only after the wait on the request, since until then a null could just mean
// that the answer is still on its way. A loading state covers that wait. The panel is then
// followed until it reports its close or is no longer showing.
engine::Routine FindNewIslandMgr::TryDisplayPlanetUpgradeReward(
    engine::RoutineHandle request, std::shared_ptr<std::shared_ptr<RewardDisplayInfo>> result) {
    Log("Begin TryDisplayPlanetUpgradeReward");
    auto loading = GameStateUtils::ActiveLoadingUntil(request);
    co_await WaitHandle(request);
    PlanetUpgradeMgr* offer = PlanetUpgradeMgr::Instance();
    if (*result && offer) {
        auto closed = std::make_shared<bool>(false);
        // Named first: GCC 12 destroys a capturing lambda made inside a co_await twice.
        auto onClose = [closed](const WinClosed<>&) { *closed = true; };
        engine::Routine display = offer->DisplayReward(*result, std::move(onClose));
        co_await std::move(display);
        UIManager* ui = UIManager::Instance();
        // A panel that did not open cannot report its close.
        while (!*closed && ui && ui->GetWinInstance(WinID::UIRushIslandRewardPanel) &&
               ui->IsWinShowing(WinID::UIRushIslandRewardPanel))
            co_await engine::NextFrame{};
    }
    Log("End TryDisplayPlanetUpgradeReward");
}

// ---- the passage ----

engine::Routine FindNewIslandMgr::DisplayFindIsland(std::shared_ptr<const pb::PlanetOperationRsp> rsp) {
    Log("Begin DisplayFindIsland");
    // Cleared, and the resources released, however the passage ends.
    struct Playing {
        FindNewIslandMgr* self;
        explicit Playing(FindNewIslandMgr* s) : self(s) { self->_isPlayingFindIsland = true; }
        ~Playing() {
            self->_isPlayingFindIsland = false;
            self->ReleaseResource();
        }
    } playing(this);
    // The loads run behind the effect and the window, so the time the player takes to confirm is
    // used for them.
    PreLoadResource();

    // Held by pointer because the window may keep the callback longer than this coroutine's frame
    // lives.
    auto findBack = std::make_shared<bool>(false);
    auto findHandler = std::make_shared<FindNormal>(&transform(), [findBack] { *findBack = true; });
    Log("findHandler.Find()");
    const engine::RoutineHandle find = StartRoutine(RunFind(findHandler));
    // Input is off for the run of Find only, that is until the window has opened. It has to be
    // back for the wait below, where the player confirms.
    GameStateUtils::DisableInputUntil(find);
    co_await WaitHandle(find);
    Log("New-island window");
    while (!*findBack) co_await engine::NextFrame{};
    Log("WaitForResource()");
    co_await WaitForResource();

    // Called after the resources are ready and not right after the confirmation, so the effect and
    // the panel stay up until the cut-scenes can take over.
    findHandler->EndShow();
    Log("PlayPassIsland: ");
    const engine::RoutineHandle pass = StartRoutine(PlayPassIsland(rsp));
    GameStateUtils::DisableInputUntil(pass);
    co_await WaitHandle(pass);

    Log("findHandler.Finish()");
    const engine::RoutineHandle finish = StartRoutine(RunFinish(findHandler));
    GameStateUtils::DisableInputUntil(finish);
    co_await WaitHandle(finish);

    // Runs while the Playing guard is still alive, so _isPlayingFindIsland is still true and the
    // cut-scenes are not yet released when the prompts are raised.
    OnComplete(*rsp);
    Log("End DisplayFindIsland");
}

// Starts the three loads side by side. Clearing the list drops the handles of the last passage,
// since WaitForResource waits for every handle in it.
void FindNewIslandMgr::PreLoadResource() {
    _loadResourceRoutineList.clear();
    _loadResourceRoutineList.push_back(StartRoutine(LoadIslandResource()));
    _loadResourceRoutineList.push_back(StartRoutine(LoadAerialMapResource()));
    _loadResourceRoutineList.push_back(StartRoutine(LoadCutscenesAsset()));
}

engine::Routine FindNewIslandMgr::LoadIslandResource() {
    Log("Begin LoadIslandResource");
    _islandLoaderProgress = 0;
    const IslandData* island = CurrentIslandData();
    int id = (island ? island->islandId : 0) + 1;
    // Caps the id at the last island there is. With maxIslandId 10, island 4 leads to 5, while
    // island 10 gives 11 and is cut back to 10.
    if (Global::userData) id = std::min(id, Global::userData->maxIslandId);
    auto loader = std::make_unique<IslandAssetsLoader>(id);
    while (true) {
        // The loop ends on the loaded state of the island and not on the loader's progress. An
        // island that is already loaded passes here at once. Failed loads are repeated without
        // limit.
        if (IslandLoader::IsIslandLoaded(id)) break;
        loader->keepWaiting();
        if (!loader->Error().empty()) {
            KTDebug::LogWarning(LogTag, "island " + std::to_string(id) + " did not load (" + loader->Error() +
                                            "); again in 3 s");
            // Drops what the failed try left of the bundles, so the next loader starts afresh. A
            // new loader is needed because the old one keeps its error and would fail the check
            // above again.
            UnloadIslandAsset(id);
            co_await engine::Seconds{IslandLoadRetry};
            loader = std::make_unique<IslandAssetsLoader>(id);
            continue;
        }
        // The progress window reads 0 to 99 % until the bundles are there.
        _islandLoaderProgress = std::min(loader->Progress(), 0.99f);
        co_await engine::NextFrame{};
    }
    // Exactly 1 is the signal that WaitForResource looks for. The cap in the loop guards it: a
    // loader that reports 1.0 before the island counts as loaded is stored as 0.99.
    _islandLoaderProgress = 1;
    Log("End LoadIslandResource");
}

engine::Routine FindNewIslandMgr::LoadAerialMapResource() {
    Log("Begin LoadAerialMapResource");
    // Forgets the view of an earlier passage. PlayPassIsland takes a null view to mean that there
    // is no map part to play.
    _aerialMapView = nullptr;
    // The map may finish loading after this component is gone, so the callback holds a checked
    // reference and not a bare this.
    engine::Ref<FindNewIslandMgr> self(this);
    MapWinParams params;
    params.playingFindNewIslandAnimation = true;
    params.onLoaded = [self](engine::Component* view) {
        if (self) self->_aerialMapView = view;
    };
    params.onFailed = [](engine::Component*) {
        KTDebug::LogWarning(LogTag, "the world map did not load; the passage goes on without it");
    };
    // The opening ends once one of the two has run, or at once when the map's own asset
    // is missing.
    co_await Services::Get<IWorldMap>().Show(std::move(params));
    Log("End LoadAerialMapResource");
}

// Loads the prefabs one after another, with a frame between them to spread the work. A prefab that
// fails leaves its slot empty, and the helpers SetActive, SetTrigger and SetBool skip empty slots.
engine::Routine FindNewIslandMgr::LoadCutscenesAsset() {
    Log("Begin LoadCutscenesAsset");
    struct Entry {
        const char* path;
        CutSceneObject* slot;
        // True places the object under this component's transform; false leaves it without a
        // parent.
        bool parented;
    };
    const Entry entries[] = {{SeagullPath, &_seagullAnimator, true},
                             {SkyCloudPath, &_skyCloudAnimator, false},
                             {CloudOpenPath, &_cloudOpenAnimator, false}};
    for (const Entry& entry : entries) {
        co_await engine::NextFrame{};
        auto request = GameAssets::LoadAsync<engine::assets::Prefab>(entry.path);
        // Stored before the wait, so a passage stopped in the middle of this load can still unload
        // the request in ReleaseResource.
        _assetRequestList.push_back(request);
        co_await *request;
        auto prefab = request->Get<engine::assets::Prefab>();
        if (!prefab || !prefab->gameObject()) {
            // The passage plays without it.
            KTDebug::LogWarning(LogTag, std::string("the cut-scene ") + entry.path + " did not load");
            continue;
        }
        engine::GameObject* go = engine::Instantiate(*prefab->gameObject(), entry.parented ? &transform() : nullptr, false);
        entry.slot->go = go;
        entry.slot->animator = go->GetComponentInChildren<engine::anim::Animator>(true);
        // Stays hidden until PlayPassIsland switches it on at its step.
        go->SetActive(false);
    }
    Log("End LoadCutscenesAsset");
}

// The progress window opens only if the island is still loading when the player has confirmed. It
// follows the island alone; the map and the cut-scenes are covered by the wait on the whole list
// at the end. That wait also covers the island when there is no UIManager.
engine::Routine FindNewIslandMgr::WaitForResource() {
    Log("Begin WaitForResource");
    UIManager* ui = UIManager::Instance();
    if (_islandLoaderProgress < 1 && ui) {
        Log("Progress window");
        engine::Ref<FindNewIslandMgr> self(this);
        // If the manager is gone the window reads 1, the value of a finished load, and does not
        // touch a dead object.
        NewIslandProgressWinParams params{[self] { return self ? self->_islandLoaderProgress : 1.0f; }};
        co_await ui->OpenWin(WindowIds::UINewIslandProgress, {}, std::move(params));
        while (_islandLoaderProgress < 1) co_await engine::NextFrame{};
        ui->CloseWin(WinID::UINewIslandProgress);
    }
    for (const engine::RoutineHandle& load : _loadResourceRoutineList) co_await WaitHandle(load);
    Log("End WaitForResource");
}

void FindNewIslandMgr::SetActive(const CutSceneObject& cut, bool active) {
    if (cut.go) cut.go->SetActive(active);
}

void FindNewIslandMgr::SetTrigger(const CutSceneObject& cut, const char* name) {
    if (cut.animator) cut.animator->SetTrigger(name);
}

void FindNewIslandMgr::SetBool(const CutSceneObject& cut, const char* name, bool value) {
    if (cut.animator) cut.animator->SetBool(name, value);
}

// The order of steps hides the swap. The seagull and sky cloud come up first, the opening cloud
// takes over, and behind it the old island is hidden, the data replaced and the new island built.
// The camera and the build UI return once that is done. The answer is shared so that its planet
// info outlives the waits.
engine::Routine FindNewIslandMgr::PlayPassIsland(std::shared_ptr<const pb::PlanetOperationRsp> rsp) {
    Log("Begin PlayPassIsland 0");
    SetActive(_seagullAnimator, true);
    SetTrigger(_seagullAnimator, "ToSky");
    SetActive(_skyCloudAnimator, true);
    SetBool(_skyCloudAnimator, "Active", true);
    PlaySound(PassageSound);
    co_await PlayCamera(CameraStatus::FindNewIsland);

    Log("Begin PlayPassIsland 1");
    // Stays an empty handle when the world map did not load, and the wait on it further down then
    // has nothing to wait for.
    engine::RoutineHandle mapRoutine;
    if (_aerialMapView) {
        Log("Map passage");
        mapRoutine = CoroutineProxy::Start(Services::Get<IWorldMap>().ShowOnPlayFindNewIsland());
    }
    co_await engine::Seconds{0.25f};

    SetActive(_seagullAnimator, false);
    SetBool(_skyCloudAnimator, "Active", false);
    SetActive(_cloudOpenAnimator, true);
    co_await engine::Seconds{0.5f};

    SetActive(_skyCloudAnimator, false);
    co_await engine::NextFrame{};
    co_await WaitHandle(mapRoutine);

    auto cloudShowing = std::make_shared<bool>(false);
    // Started without being awaited, so that the old island can be hidden while the map goes back.
    // The flag loop below joins the two again: the buildings are not touched before the callback
    // has run.
    StartRoutine(Services::Get<IWorldMap>().GoBackAndDestroy([cloudShowing] { *cloudShowing = true; }));
    Log("Begin PlayPassIsland 2");
    if (Island* self = Global::selfIsland.get()) co_await self->Hide(false);
    while (!*cloudShowing) co_await engine::NextFrame{};

    // The data is replaced after the old island is hidden and before CreatIsland runs, so that the
    // new island is built from the new buildings. An answer without planet info passes null.
    if (IslandData* island = CurrentIslandData()) island->ParseBuildings(rsp->has_planetinfo() ? &rsp->planetinfo() : nullptr);
    if (Island* self = Global::selfIsland.get()) co_await self->CreatIsland();

    Log("NewIsland");
    // Sent after CreatIsland has ended, so listeners find the new island already built.
    EventCenter::Invoke(EventNames::NewIsland);
    co_await engine::Seconds{0.2f};

    SetActive(_cloudOpenAnimator, false);
    SetActive(_seagullAnimator, true);
    SetTrigger(_seagullAnimator, "ToIsland");
    co_await engine::Seconds{0.2f};

    // Not awaited, so the camera moves to the build view while the island shows itself.
    if (GameCamera* camera = Global::Camera()) CoroutineProxy::Start(camera->Play(CameraStatus::Build));
    if (Island* self = Global::selfIsland.get()) co_await self->Show(true);

    if (BuildMgr* build = BuildMgr::Instance()) build->HandleUIBuildVisibility(true, true);
    const IslandData* island = CurrentIslandData();
    // Relies on the island data holding the new id by now. If it reads 5, the bundles of island 4,
    // the one just left, are unloaded. The id is read afresh because it is not the one
    // LoadIslandResource started from.
    UnloadIslandAsset((island ? island->islandId : 0) - 1);
    Log("End PlayPassIsland");
}

// The answer's ismark flag decides about the rating panel alone; the other steps run after every
// finished passage. The pre-authority window is wrapped in a named GameTask instead of being
// awaited here.
void FindNewIslandMgr::OnComplete(const pb::PlanetOperationRsp& rsp) {
    if (rsp.has_extra() && rsp.extra().ismark()) {
        Log("Rating");
        Services::Get<IPassagePrompts>().ShowRatePanel();
    }
    Services::Get<IPassagePrompts>().CompleteFindNewIsland();
    auto task = GameTask::Create(TrackingAuthorityMgr::PopPreAuthorityWin(InvokeScene::PassIsland), {}, 0);
    task->SetTaskName("PassIslandPreAuthority");
    task->Invoke();
    Services::Get<IPassagePrompts>().ShowAchieveGiftBagPanel();
}

// May be called repeatedly, as both the end of the passage and OnDestroyed do, because slots and
// list are emptied along the way. Clearing the animators matters too, since SetTrigger and SetBool
// test them and not the object.
void FindNewIslandMgr::ReleaseResource() {
    for (CutSceneObject* cut : {&_seagullAnimator, &_skyCloudAnimator, &_cloudOpenAnimator}) {
        if (cut->go) engine::Destroy(cut->go.get());
        cut->go = nullptr;
        cut->animator = nullptr;
    }
    for (const auto& request : _assetRequestList)
        if (request) request->Unload();
    _assetRequestList.clear();
}

}  // namespace game::island
