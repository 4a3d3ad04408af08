/*
 * Runs one raid, from the arrival of its target to the return to the wheel. Initialize stores the
 * target and loads the raid assets over several frames; the ToSteal event starts Raid, which waits
 * for that load before the camera moves and the picks open. The first pick fetches the server's
 * results for the whole raid, and later picks reveal the next stored one. After the third pick the
 * result dialog leads through BackToWheel and Return to Deactivate, which frees the copies so that
 * the next raid can load. The routines wait on each other through the status, the camera and the
 * initialized flag.
 */
#include "features/attack/StealController.h"
#include "core/FormatOrText.h"
#include "core/Language.h"
#include "state/PlayCamera.h"
#include "ui/WindowManager.h"

#include <algorithm>
#include <exception>
#include <string>

#include "assets/GameAssets.h"
#include "cmd.pb.h"
#include "core/EventCenter.h"
#include "core/ILoadingCover.h"
#include "core/IslandData.h"
#include "core/KTDebug.h"
#include "core/NetUtils.h"
#include "core/PlayerBaseData.h"
#include "core/Services.h"
#include "core/StealData.h"
#include "core/UserData.h"
#include "core/Utils.Money.h"
#include "core/Utils.Text.h"
#include "engine/GameObject.h"
#include "engine/assets/Prefab.h"
#include "features/attack/ConfirmParms.h"
#include "features/attack/IAttackPanels.h"
#include "features/attack/PanelLayer.h"
#include "features/island/scene/Island.h"
#include "features/island/scene/IslandLoader.h"
#include "features/island/scene/RaidPieces.h"
#include "features/slot/SlotMgr.h"
#include "features/slot/SlotRecords.h"
#include "interface.pb.h"
#include "net/HTTP.h"
#include "net/HTTPOperation.h"
#include "net/ReadBacks.h"
#include "net/PushDispatch.h"
#include "sdk/core/EnumExtensions.h"
#include "state/GameCamera.h"
#include "state/GameState.h"
#include "state/GameStateMgr.h"
#include "state/Global.h"
#include "state/IGameRefresh.h"
#include "state/INavigation.h"
#include "struct.pb.h"

namespace game {

namespace {

// False when there is no camera, so the routine that polls this keeps waiting until a camera
// exists and has reached the status.
bool CameraAt(CameraStatus status) { return Global::Camera() && Global::Camera()->Status() == status; }

// Written under the raid's own channel. Prepare sets false and Return sets true again, so a raid
// that has hidden the main UI must pass through Return.
void SetMainVisible(bool visible) {
    if (GameStateMgr* states = GameStateMgr::Instance()) states->UIMainVisible().SetValue(visible, GameStateChannel::Steal);
}

// A copy of `original` under `parent`, or null (and no copy) when it has no T.
template <class T>
engine::GameObject* CopyWith(engine::GameObject* original, engine::Transform* parent) {
    if (!original) return nullptr;
    engine::GameObject* go = engine::Instantiate(*original, parent, false);
    go->SetActive(true);
    // The component is looked for on the copy, so a copy that lacks it is destroyed at once and
    // the caller has just a null to handle.
    if (go->GetComponent<T>()) return go;
    engine::Destroy(go);
    return nullptr;
}

template <class T>
T* Copy(engine::GameObject* original, engine::Transform* parent) {
    // Gives the component and not its object; whoever destroys the copy must go through
    // gameObject(), as Deactivate does.
    engine::GameObject* go = CopyWith<T>(original, parent);
    return go ? go->GetComponent<T>() : nullptr;
}

}  // namespace

std::string_view StealStatusName(StealStatus status) {
    switch (status) {
        case StealStatus::Inactive: return "Inactive";
        case StealStatus::Prepare: return "Prepare";
        case StealStatus::Ready: return "Ready";
        case StealStatus::Stealing: return "Stealing";
        case StealStatus::Stole: return "Stole";
        case StealStatus::Backing: return "Backing";
    }
    // Reached for a number outside the enum, for instance one cast from an integer.
    return "Unknown";
}

void StealController::OnAwake() {
    // Whatever the scene supplies, both references are set afterwards: without an island both
    // parts are made on a new child object, and an island without a loader gets one on its own
    // object.
    if (!island) {
        engine::GameObject* view = engine::GameObject::Create("StealIsland", &transform());
        island = view->AddComponent<Island>();
        _islandLoader = view->AddComponent<IslandLoader>();
    } else if (!_islandLoader) {
        _islandLoader = island->gameObject().AddComponent<IslandLoader>();
    }
    Services::Provide<ISlotStealHandOver>(*this, this);
    // A steal whose reply was lost reads the game back where it is made.
    ReadBacks::RegisterAtCallSite({"cmd 800006"}, this);
    // The push and the steal's own reply both end in ChangeCashKing, so a new cash king is handled
    // alike whichever brings it.
    PushDispatch::RegisterCKChange(
        [this](const Json&, const pb::BroadcastCKChange& change) {
            if (change.has_ck()) OnCKChange(change.ck());
        },
        this);
}

void StealController::OnDestroyed() {
    // The panels may hang under the game canvas's layer and not under this object, so they would
    // outlive the controller if they were not destroyed here.
    Deactivate();
}

void StealController::Start() {
    if (island) island->StartRoutine(island->Hide(false));
}

void StealController::OnEnable() {
    EventCenter::AddListener(EventNames::ToSteal, {this, &StealController::OnSteal}, WhileEnabled());
    EventCenter::AddListener(EventNames::IslandButtonClick, {this, &StealController::OnSelectArgs}, WhileEnabled());
}

void StealController::SetStatus(StealStatus status) {
    // Setting the same status again is silent. The second and third picks set Stealing once more,
    // and listeners hear of it only the first time. The field is written before the event, so a
    // listener that asks for Status() gets the new value.
    if (_status == status) return;
    _status = status;
    KTDebug::LogEvent(LogTag(), "StealStatus: " + std::string(StealStatusName(status)));
    EventCenter::Invoke(EventNames::StealStatus, status);
}

bool StealController::Initialize(const pb::SlotStealTarget& target) {
    // A target without a name block or a planet cannot be shown as an island. It is refused before
    // any member changes, so a false return leaves the earlier state as it was.
    if (!target.has_profile() || !target.profile().has_info() || !target.profile().has_property() ||
        !target.profile().property().has_planetinfo())
        return false;
    _target = std::make_shared<StealTargetData>(target);
    // Kept apart from the target because Deactivate drops the target, while Multiple() still
    // answers with the last raid's value.
    _multiple = _target->Multiple;
    _islandData = std::make_shared<IslandData>();
    _islandData->ParseViewData(target.profile());
    StartRoutine(SetUp());
    return true;
}

engine::Routine StealController::SetUp() {
    // A held request means the assets are already loading or loaded. A repeated Initialize then
    // replaces the target and island data but makes no second set of copies.
    if (_request) co_return;
    co_await engine::NextFrame{};
    _request = GameAssets::LoadAsync<engine::assets::Prefab>(AssetPath);
    // The local copy keeps the request alive across the wait and tells it apart from a later one:
    // Deactivate clears the member, and a new Initialize may have put another request there.
    const auto request = _request;
    co_await request;
    if (_request != request) co_return;  // deactivated meanwhile
    const auto prefab = request->Get<engine::assets::Prefab>();
    if (!prefab || !prefab->gameObject()) {
        KTDebug::LogError(LogTag(), std::string("the raid assets \"") + AssetPath + "\" could not be loaded");
        co_return;
    }
    co_await engine::NextFrame{};
    _assets = Copy<StealAssets>(prefab->gameObject(), &transform());
    if (!_assets) co_return;
    co_await engine::NextFrame{};
    engine::Transform* layer = PanelLayer();
    // Falls back to the controller's own transform when there is no canvas layer. The copy is held
    // as a game object, and GetCashKingPanel finds the interface on it.
    _cashKingPanel = CopyWith<IRaidPanel>(_assets->cashKingPanel.get(), layer ? layer : &transform());
    if (!_cashKingPanel) {
        KTDebug::LogError(LogTag(), "the raid assets hold no raid panel");
        co_return;
    }
    co_await engine::NextFrame{};
    // Looked up again after the frame's wait, since the layer found before it may be gone by now.
    layer = PanelLayer();
    _islandLoading = Copy<StealIslandLoading>(_assets->islandLoading.get(), layer ? layer : &transform());
    StartRoutine(IslandAndPanel());
    // Raid polls this flag, so it is set only when the panel exists. The island may still be
    // loading at this point; IslandRoutine goes on by itself.
    _isInitialized = true;
}

engine::Routine StealController::IslandAndPanel() {
    StartRoutine(IslandRoutine());
    while (_status != StealStatus::Ready) co_await engine::NextFrame{};
    while (!island || !island->Visible()) co_await engine::NextFrame{};
    // Raid has filled the panel once already; this fills it again when the picks are open and the
    // island is visible.
    if (IRaidPanel* panel = GetCashKingPanel()) panel->SetContent();
}

engine::Routine StealController::IslandRoutine() {
    if (!island || !_islandData) co_return;
    island->set_Data(_islandData);
    engine::Ref<StealController> self(this);
    // The bar is shown only while the status is Ready, that is when the camera has arrived before
    // the island is loaded. A load that ends earlier shows no bar. The reference is tested first
    // because the loader may report after the controller is gone.
    auto progress = [self](float value) {
        if (self && self->_status == StealStatus::Ready && self->_islandLoading && self->_islandLoading->loading)
            self->_islandLoading->loading->Show(value);
    };
    co_await _islandLoader->LoadAsset(_islandData->islandId, progress);
    if (_islandLoading && _islandLoading->loading) _islandLoading->loading->Hide();
    while (_isCreatingIsland) co_await engine::NextFrame{};
    // Lets one island be built at a time: a routine that finds the flag set waits above until the
    // other build has cleared it.
    _isCreatingIsland = true;
    co_await engine::NextFrame{};
    co_await island->CreatIsland();
    _isCreatingIsland = false;
    while (!CameraAt(CameraStatus::StealPrepare)) co_await engine::NextFrame{};
    // The island is shown only after it is built and the camera has reached the raid, whichever
    // comes last. IslandAndPanel waits for this visibility.
    island->StartRoutine(island->Show(true));
    while (_status != StealStatus::Ready) co_await engine::NextFrame{};
    // The buttons come half a second after the status is Ready, and on an island already told to
    // show, since they pop up over its buildings.
    co_await engine::Seconds{0.5};
    if (IRaidPanel* panel = GetCashKingPanel()) panel->StartTargetBubbles();
}

void StealController::OnSteal() {
    // A raid may start from the wheel page, or with the camera already at the raid's place. Any
    // other place, or a raid still running, is logged and refused.
    const bool placed = Services::Get<INavigation>().IsOnWheelPage() || CameraAt(CameraStatus::StealPrepare);
    if (_status != StealStatus::Inactive || !placed) {
        const CameraStatus camera = Global::Camera() ? Global::Camera()->Status() : CameraStatus::None;
        KTDebug::LogError(LogTag(), "Steal at error status. StealStatus: " + std::string(StealStatusName(_status)) +
                                        " CameraStatus: " + pivotra::EnumExtensions::GetName(camera));
        return;
    }
    // A countdown left from an earlier return to the app must not run into the new raid and end it
    // while its result is showing.
    if (_resumeRoutine.IsRunning()) _resumeRoutine.Stop();
    StartRoutine(Raid());
}

engine::Routine StealController::Raid() {
    bool warned = false;
    // The spin can end before the assets are there. The status stays Inactive during this wait,
    // and the warning is logged once, not on each frame.
    while (!_isInitialized) {
        if (!warned) KTDebug::LogWarning(LogTag(), "Steal initialize is too slow.");
        warned = true;
        co_await engine::NextFrame{};
    }
    SetStatus(StealStatus::Prepare);
    StartRoutine(Prepare());
    if (IRaidPanel* panel = GetCashKingPanel()) panel->SetContent();
}

// Hides the main UI, plays the effect on the wheel, and then takes the camera to the island. The
// order matters: IslandRoutine shows the island when the camera gets there, and Ready, set last,
// opens the picks after the panel is up.
engine::Routine StealController::Prepare() {
    SetMainVisible(false);
    EventCenter::Invoke(EventNames::UIMainBuyActive, false);
    Services::Get<INavigation>().ShowNaviationPage(false, false);
    co_await PlayCamera(CameraStatus::Wheel);
    EventCenter::Invoke(EventNames::ShowStealEffectOnWheel);
    co_await engine::Seconds{3.0};
    if (UIManager* windows = UIManager::Instance()) windows->StartRoutine(windows->OpenWin(WinID::UICashKingHead));
    co_await PlayCamera(CameraStatus::StealPrepare);
    if (IRaidPanel* panel = GetCashKingPanel()) panel->Show();
    SetStatus(StealStatus::Ready);
}

void StealController::OnSelectArgs(const std::int32_t& index) {
    // The pick buttons are held to the two statuses in which picks are open; OnSelect, which pet
    // skills call directly, has a looser test of its own.
    if (_status != StealStatus::Ready && _status != StealStatus::Stealing) return;
    OnSelect(index);
}

void StealController::OnSelect(std::int32_t index) {
    // Pet skills pick without the status test: past the third pick the raid is over.
    if (_stealTimes >= Picks || _status == StealStatus::Stole || _status == StealStatus::Backing ||
        _status == StealStatus::Inactive)
        return;
    SetStatus(StealStatus::Stealing);
    // The reply to the first pick holds the results of all picks, so the later ones are revealed
    // without asking the server.
    if (_stealTimes > 0) {
        Reveal(index);
        return;
    }
    // Until the first reply is in, the count is still 0 and a second tap would send a second
    // steal.
    if (_isRequesting) return;
    engine::Ref<StealController> self(this);
    // A failure needs nothing here: the reply's handling has already set the status back to Ready
    // or ended the raid, and the pick is not counted.
    RequestSteal([self, index](bool ok) {
        if (ok && self) self->Reveal(index);
    });
}

void StealController::Reveal(std::int32_t index) {
    const auto count = static_cast<std::int32_t>(_resultDataList.size());
    // Results are taken in the order of the picks, not by building: the first pick shows entry 0,
    // the third entry 2, whatever the index. With a list shorter than that the panel gets null,
    // and the pick still counts.
    std::shared_ptr<const StealData> result =
        _stealTimes < count ? _resultDataList[static_cast<std::size_t>(_stealTimes)] : nullptr;
    if (IRaidPanel* panel = GetCashKingPanel()) panel->OnSelect(index, result);
    ++_stealTimes;
    if (_stealTimes < Picks) return;
    SetStatus(StealStatus::Stole);
    engine::Ref<StealController> self(this);
    auto done = [self] {
        if (self) self->ShowConfirmPanel();
    };
    if (IRaidPanel* panel = GetCashKingPanel()) {
        panel->HideAllBubble(done);
    } else {
        // Without a panel there are no buttons to wait for, so the result dialog is opened at once
        // and the raid can still end.
        done();
    }
}

void StealController::RequestSteal(std::function<void(bool)> callBack) {
    // Set before the routine starts, so there is no gap in which another first pick gets through.
    // OnReply and RefreshAfterLostSteal clear it.
    _isRequesting = true;
    Services::Get<ILoadingCover>().ActiveLoadingUntil(RequestRoutine(std::move(callBack)));
}

engine::Routine StealController::RequestRoutine(std::function<void(bool)> callBack) {
    engine::Ref<StealController> self(this);
    const pb::SlotStealRpcReq req;
    auto operation = HTTP::Call<pb::CMD_SLOT_STEAL_REQ>(req, true);
    co_await operation;
    // The controller may be destroyed during the wait; from here on its members may be used only
    // if it is still there.
    if (!self) co_return;
    const auto* reply = operation.Reply();
    if (!reply && operation->OutcomeUnknown()) {
        co_await RefreshAfterLostSteal(std::move(callBack));
        co_return;
    }
    // A transfer that failed, or a reply with a code, has had its tip from the request
    // layer's default handling.
    OnReply(reply, operation->IsFailed() || operation->ErrorCode != 0, callBack);
}

engine::Routine StealController::RefreshAfterLostSteal(std::function<void(bool)> callBack) {
    // The server may have played the raid: asking again could steal twice, and its
    // results and coins are missing here. The slot detail says whether the raid is still
    // to be played. The request layer has shown the lost reply's tip, so the read shows
    // none of its own; no pick is taken before its answer.
    KTDebug::LogError(LogTag(), "the steal's reply was lost; the raid's state is read from the server");
    engine::Ref<StealController> self(this);
    auto detail = HTTP::Call<pb::CMD_SLOT_DETAIL_REQ>(pb::SlotDetailRpcReq(), false);
    detail->SetSafeToRepeat();
    co_await detail;
    if (!self) co_return;
    // Held through both the steal and this read, so that no new steal could be sent before the
    // server's answer.
    _isRequesting = false;
    const auto* rsp = detail.Reply();
    const bool read = rsp && rsp->has_head() && rsp->head().code() == 0;
    // The server still holds the raid, so nothing was taken: the picks open again, and the
    // callback's false keeps the failed pick from being revealed.
    if (read && rsp->unusedtype() == slot::SlotResultType::Steal && rsp->has_unusedsteal()) {
        SetStatus(StealStatus::Ready);
        if (callBack) callBack(false);
        co_return;
    }
    // Played, or still unknown: the raid ends, and the coins and the cash king follow the
    // server's. A raid the server still holds comes back with the next slot detail.
    if (read && rsp->has_ck()) ChangeCashKing(&rsp->ck());
    if (callBack) callBack(false);
    BackToWheel();
    co_await Services::Get<IGameRefresh>().UpdateGame();
}

void StealController::OnReply(const pb::SlotStealRpcRsp* rsp, bool failureShown,
                              const std::function<void(bool)>& callBack) {
    _isRequesting = false;
    if (!rsp || !rsp->has_head() || rsp->head().code() != 0) {
        // Reached for a reply that arrived without a head or with a bad code that the request
        // layer did not report; otherwise the player would see two tips.
        if (!failureShown) NetUtils::BadNetwork();
        SetStatus(StealStatus::Ready);
        if (callBack) callBack(false);
        return;
    }
    // Emptied first, so that entry 0 belongs to this reply and Reveal's count matches the list.
    _resultDataList.clear();
    for (const pb::SlotStealResultItem& item : rsp->resultlist())
        _resultDataList.push_back(std::make_shared<const StealData>(item));
    if (Global::userData) Global::userData->Money()->SyncRealValue(rsp->moneyamount());
    if (rsp->has_ck()) ChangeCashKing(&rsp->ck());
    _isSelectedCK = rsp->isselectedck();
    EventCenter::Invoke(EventNames::ActivityStatistic, std::string(_isSelectedCK ? "StealCashKing" : "StealNormal"));
    if (callBack) callBack(true);
}

void StealController::OnCKChange(const pb::SlotStealCK& ck) { ChangeCashKing(&ck); }

void StealController::ChangeCashKing(const pb::SlotStealCK* ck) {
    if (!ck) return;
    // The record is replaced, not altered, so a holder of the old one keeps a stable copy. The
    // event is raised even when there is no slot machine to store it.
    if (slot::SlotMgr* slot = slot::SlotMgr::Instance())
        slot->slotData.cashKing = std::make_shared<const StealCashKingInfo>(ck);
    EventCenter::Invoke(EventNames::CashKingChange, CashKingUpdateParam(false, true, 0));
}

std::int64_t StealController::TotalMoney() const {
    std::int64_t sum = 0;
    for (const auto& result : _resultDataList)
        if (result) sum += result->money;
    // Picks of 100, 200 and 300 with a multiple of 2 give 1200. After Deactivate the list is empty
    // and the total is 0.
    return sum * (_target ? _target->Multiple : 1);
}

std::shared_ptr<ConfirmParms> StealController::FormatParms() {
    auto parms = std::make_shared<ConfirmParms>();
    parms->showShare = false;
    engine::Ref<StealController> self(this);
    parms->OnConfirm = [self] {
        // Goes through OnConfirm, which acts only in Stole, so a dialog confirmed late or twice
        // does not start a second return.
        if (self) self->OnConfirm();
    };
    return parms;
}

IRaidPanel* StealController::GetCashKingPanel() const {
    return _cashKingPanel ? _cashKingPanel->GetComponent<IRaidPanel>() : nullptr;
}

void StealController::HideCashKingPanel() {
    if (IRaidPanel* panel = GetCashKingPanel()) panel->HideSelf();
}

void StealController::ShowCashKingPanel() {
    if (IRaidPanel* panel = GetCashKingPanel()) panel->Show();
}

void StealController::ShowConfirmPanel() {
    auto parms = FormatParms();
    const std::string name = _target && _target->PlayerData ? _target->PlayerData->Name : std::string();
    parms->content = FormatOrText(Language::GetText("StealResult.suc"), ConfirmParms::NickText(name),
                                  ConfirmParms::MoneyText(TotalMoney()));
    StartRoutine(Services::Get<IAttackPanels>().ShowConfirmPanel(parms));
    // The balance was synced with the reply to the first pick; it is resumed here, when the player
    // is told the total.
    if (Global::userData) Global::userData->Money()->ResumeValueOnShow();
}

void StealController::OnConfirm() {
    if (_status == StealStatus::Stole) BackToWheel();
}

void StealController::BackToWheel() {
    // Set at once, before the return's delay, so picks, a second confirm and the resume check are
    // all refused from here on.
    SetStatus(StealStatus::Backing);
    StartRoutine(Return());
}

engine::Routine StealController::Return() {
    co_await engine::Seconds{0.3};
    SetMainVisible(true);
    co_await PlayCamera(CameraStatus::Main);
    EventCenter::Invoke(EventNames::UIMainBuyActive, true);
    // Inactive comes after the camera is back, because from then on OnSteal accepts a new raid.
    // The status is set here since Deactivate leaves it alone.
    SetStatus(StealStatus::Inactive);
    Deactivate();
}

void StealController::Deactivate() {
    if (_cashKingPanel) engine::Destroy(_cashKingPanel.get());
    if (_islandLoading) engine::Destroy(&_islandLoading->gameObject());
    if (_assets) engine::Destroy(&_assets->gameObject());
    _cashKingPanel = nullptr;
    _islandLoading = nullptr;
    _assets = nullptr;
    if (CashKingEffect::instance) engine::Destroy(&CashKingEffect::instance->gameObject());
    if (island) {
        // A routine is started only on an active object; Deactivate also runs while the controller
        // is being destroyed.
        if (gameObject().activeInHierarchy()) island->StartRoutine(island->Hide(false));
        island->set_Data(nullptr);
    }
    _isRequesting = false;
    _isInitialized = false;
    _resultDataList.clear();
    _stealTimes = 0;
    _target.reset();
    // Unloaded after the copies made from it are destroyed. Clearing the member lets the next
    // SetUp load again and makes one still waiting for this request give up.
    if (_request) _request->Unload();
    _request.reset();
}

void StealController::OnApplicationPause(bool paused) {
    // Each pause or return stops the running countdown, so the delay is counted from the latest
    // return to the app.
    if (_resumeRoutine.IsRunning()) _resumeRoutine.Stop();
    if (!paused && gameObject().activeInHierarchy()) _resumeRoutine = StartRoutine(ResumeAfterDelay());
}

engine::Routine StealController::ResumeAfterDelay() {
    co_await engine::Seconds{ResumeDelaySeconds};
    DelayEnsureCallback();
}

void StealController::DelayEnsureCallback() {
    try {
        // If the result is still unconfirmed five seconds after the return, the raid goes back by
        // itself. The status is read after the delay, so a raid confirmed meanwhile is left alone.
        if (gameObject().activeInHierarchy() && _status == StealStatus::Stole) BackToWheel();
    } catch (const std::exception& e) {
        KTDebug::LogError(LogTag(), std::string(e.what()));
    }
}

}  // namespace game
