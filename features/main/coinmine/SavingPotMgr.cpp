/*
 * Runs the coin mine from entry to exit: it fetches the state, loads the scene, moves the camera
 * and opens the window, and on the way out reverses the camera and unloads after a delay. Entry is
 * a chain in which the data request comes first and its callback starts the resources or, on
 * failure, the exit. Routines that go on using the manager after a wait hold a Ref to it and test
 * it again, because it may be destroyed meanwhile. Data is null after logout, so code that runs
 * late checks it too.
 */
#include "features/main/coinmine/SavingPotMgr.h"

#include <string>

#include <nlohmann/json.hpp>

#include "assets/GameAssets.h"
#include "assets/IFucUnlock.h"
#include "core/ConfigCenterMgr.h"
#include "core/CoroutineProxy.h"
#include "core/EventCenter.h"
#include "core/KTDebug.h"
#include "core/Services.h"
#include "core/Utils.Routines.h"
#include "engine/GameObject.h"
#include "engine/assets/Prefab.h"
#include "features/main/coinmine/IMineInterstitial.h"
#include "net/HTTP.h"
#include "net/HTTPOperation.h"
#include "net/ReadBacks.h"
#include "core/JsonUtils.h"
#include "state/GameCamera.h"
#include "state/GameStateUtils.h"
#include "state/Global.h"
#include "state/IGameRefresh.h"
#include "state/ICloudCover.h"
#include "table.pb.h"
#include "ui/WindowManager.h"

namespace game {

// Can be asked at any time; without a manager the answer is false.
bool SavingPotMgr::IsUIOnClaim() {
    const SavingPotMgr* mgr = Instance();
    return mgr && mgr->isUIOnClaim;
}

// Creates a new data object, which is needed after a logout: while Data is null RequestDatas
// treats even a good reply as a failure.
void SavingPotMgr::ClearDataAndStatus() {
    Data = std::make_shared<SavingPotData>();
    isUIOnClaim = false;
}

void SavingPotMgr::OnAwake() {
    EventCenter::AddListener(EventNames::Logout, {this, &SavingPotMgr::OnLogout}, WhileLoggedIn());
    // Level-up and claim share one read-back routine, which fetches the mine's state again and
    // then updates the game as a whole.
    ReadBacks::Register({SavingPotData::BuyPath, SavingPotData::MoneyPath}, this, [this] { return ReadBackRoutine(); });
}

engine::Routine SavingPotMgr::ReadBackRoutine() {
    const engine::Ref<SavingPotMgr> self(this);
    co_await RequestDatas({});
    if (!self) co_return;
    co_await Services::Get<IGameRefresh>().UpdateGame();
}

// Releases at once instead of calling UnloadRsc, whose delayed routine would find the manager gone
// and return without releasing anything.
void SavingPotMgr::OnDestroyed() {
    if (_request) _request->Unload();
    _request.reset();
    if (_islandObj) engine::Destroy(_islandObj.get());
}

void SavingPotMgr::OnLogout(const ::pb::LoginType&) {
    // Dropping the data makes a list reply that arrives after logout end in the failure branch of
    // RequestDatas.
    Data.reset();
    UnloadRsc();
}

// Stops before touching any window when the feature is not open. The cloud is started without
// waiting for it, so the request runs at the same time.
void SavingPotMgr::Enter() {
    if (!Services::Get<IFucUnlock>().IsActOpen(UnlockId, true)) return;
    if (UIManager* ui = UIManager::Instance()) ui->CloseAllWinNotBottom();
    if (GameCamera* camera = Global::Camera(); camera && camera->Cloud())
        CoroutineProxy::Start(Services::Get<ICloudCover>().Show(*camera->Cloud(), 0));
    const engine::Ref<SavingPotMgr> self(this);
    // The callback holds a Ref, not a bare pointer, since it runs only after the reply. Failure
    // goes through Exit(true), which brings the camera back to the main view.
    auto done = [self](bool ok) {
        if (!self) return;
        if (ok)
            self->StartRoutine(self->OpenResource());
        else
            self->Exit(true);
    };
    StartRoutine(RequestDatas(std::move(done)));
}

// Input stays off until the whole OnExit routine has ended, including the camera move.
void SavingPotMgr::Exit(bool backToMain) { GameStateUtils::DisableInputUntil(OnExit(backToMain)); }

engine::Routine SavingPotMgr::OnExit(bool backToMain) {
    const engine::Ref<SavingPotMgr> self(this);
    if (backToMain)
        if (GameCamera* camera = Global::Camera()) co_await camera->Play(CameraStatus::Main);
    if (!self) co_return;
    // Comes after the camera move, so the mine is still there while the camera leaves it. It only
    // starts the delayed unload, so the advert below does not wait for that.
    UnloadRsc();
    Services::Get<IMineInterstitial>().ShowInterstitialAd(IMineInterstitial::Scene);
}

// A background refresh: it passes no callback and opens nothing, and the request goes out after a
// random delay drawn between 1 and 5.
void SavingPotMgr::RequestData() {
    if (!Services::Get<IFucUnlock>().IsActOpen(UnlockId, false)) return;
    const engine::Ref<SavingPotMgr> self(this);
    StartRoutine(Utils::RandomDelayInvoke(
        [self] {
            if (self) self->StartRoutine(self->RequestDatas({}));
        },
        1, 5));
}

// The callback gets true only for a good reply with Data present, and false otherwise. If the
// manager is gone after the wait, it is not called at all.
engine::Routine SavingPotMgr::RequestDatas(std::function<void(bool)> callBack) {
    const engine::Ref<SavingPotMgr> self(this);
    auto operation = HTTP::Submit(SavingPotData::ListPath, true);
    co_await HTTP::YieldReturnOperation(operation, true);
    if (!self) co_return;
    const std::shared_ptr<Json>& reply = operation->GetJsonData();
    if (!reply || JsonUtils::GetRequestRet(*reply) != 0 || !Data) {
        if (callBack) callBack(false);
        EventCenter::Invoke(EventNames::RequestFail, std::string(SavingPotData::ListPath));
        co_return;
    }
    Data->Parse(*reply);
    Data->RecordRequestTime();
    // Started but not awaited, so a callback of true means the state has arrived, not that the
    // grade table has.
    StartRoutine(RequestConfig());
    EventCenter::Invoke(EventNames::UpdateNoticeNum);
    if (callBack) callBack(true);
}

engine::Routine SavingPotMgr::RequestConfig() {
    ConfigCenterMgr* centre = ConfigCenterMgr::Instance();
    if (!centre) co_return;
    const engine::Ref<SavingPotMgr> self(this);
    // The handler may run after the manager has gone, so it checks its own Ref first.
    ConfigCenterMgr::ConfigHandler handler = [self](const ConfigCenterMgr::Table& table) {
        if (self) self->ParseConfig(ConfigCenterMgr::As<pb::ShellConfigAry>(table).get());
    };
    co_await centre->RequestConfig(ConfigKey, std::move(handler));
}

void SavingPotMgr::ParseConfig(const pb::ShellConfigAry* config) {
    if (Data) Data->ParseConfig(config);
}

// The order is scene, camera, window: the camera turns to the mine once loading has ended, and the
// window opens after the camera has arrived.
engine::Routine SavingPotMgr::OpenResource() {
    const engine::Ref<SavingPotMgr> self(this);
    co_await PrepareRsc();
    if (!self) co_return;
    if (GameCamera* camera = Global::Camera()) co_await camera->Play(CameraStatus::SavingPot);
    if (!self) co_return;
    if (UIManager* ui = UIManager::Instance()) CoroutineProxy::Start(ui->OpenWin(WinID::UISavingPot));
}

engine::Routine SavingPotMgr::PrepareRsc() {
    const engine::Ref<SavingPotMgr> self(this);
    if (!_request) _request = GameAssets::LoadAsync<engine::assets::Prefab>(ScenePath);
    // The local copy keeps the request alive through the wait, even if a delayed unload resets the
    // member meanwhile.
    const std::shared_ptr<GameAssetRequest> request = _request;
    co_await request;
    // Tested after the wait, so two overlapping calls that share one request still create a single
    // scene object.
    if (!self || _islandObj) co_return;
    auto prefab = request->Get<engine::assets::Prefab>();
    if (!prefab || !prefab->gameObject()) {
        KTDebug::LogError(LogTag, std::string("Load failed: ") + ScenePath);
        co_return;
    }
    _islandObj = engine::Instantiate(*prefab->gameObject(), &Global::MainScene(), false);
}

void SavingPotMgr::UnloadRsc() { CoroutineProxy::Start(DelayUnloadRsc()); }

engine::Routine SavingPotMgr::DelayUnloadRsc() {
    const engine::Ref<SavingPotMgr> self(this);
    co_await engine::Seconds{UnloadDelay};
    if (!self) co_return;
    if (_request) _request->Unload();
    // Request and object are both cleared because PrepareRsc tests them: a leftover request would
    // not be loaded again, and a leftover object would keep the next entry from creating its
    // scene.
    _request.reset();
    if (_islandObj) engine::Destroy(_islandObj.get());
    _islandObj = nullptr;
}

}  // namespace game
