/*
 * Drives a login from the login window to the running game as a state machine. ChangeToLoginScene
 * resets it, and ExecuteLoginProgress then moves the status on by one and starts that state's
 * work, which calls ExecuteLoginProgress again when it is done. Failures wait in _resultInfo until
 * that call and lead to a retry dialog or a logout. At PlatformAuth the machine pauses for a tap,
 * an automatic sign-in or a relogin. Relogins run on CoroutineProxy because a reset stops this
 * component's own routines, and they compare _resetCount to tell whether the login they started is
 * still the current one.
 */
#include "client/LoginMgr.h"

#include "features/ads/TrackerReportMgr.h"

#include <cmath>

#include "state/Global.h"
#include "client/GameSettings.h"
#include "client/GameUpdateController.h"
#include "client/LoginPlatformManager.h"
#include "client/LoginReporter.h"
#include "client/NativeInterface.h"
#include "client/PlatformInfoBase.h"
#include "client/UILogin.h"
#include "assets/GlobalAssets.h"
#include "assets/TopTip.h"
#include "core/ProcessState.h"
#include "core/Services.h"
#include "core/CoroutineProxy.h"
#include "core/EventCenter.h"
#include "core/KTDebug.h"
#include "core/Language.h"
#include "core/StringUtils.h"
#include "engine/Application.h"
#include "engine/PlayerPrefs.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "enum.pb.h"
#include "interface.pb.h"
#include "ui/ConfirmDialogs.h"
#include "features/social/IGuestLogin.h"
#include "ui/ILogin.h"
#include "ui/WindowManager.h"

namespace game {

namespace {
constexpr int kLoginScene = 1;

std::string StatusName(LoginMgr::LoginStatus status) { return pivotra::EnumExtensions::GetName(status); }

// Lets code that knows just the ILogin interface start a relogin with data binding. The target is
// fixed to Facebook, and without a LoginMgr the call does nothing.
class LoginOfClient final : public ILogin {
public:
    void ReloginWithGuestDataBind() override {
        if (LoginMgr* login = LoginMgr::Instance()) login->ReloginWithGuestDataBind(pb::LoginTypeFacebook);
    }
};

// The guest windows' view of the login and of the account this device remembers.
class GuestLoginOfClient final : public IGuestLogin {
public:
    // The casts in this class pass the number through unchanged, so GuestLoginType and
    // pb::LoginType must use the same values.
    void LoginByType(GuestLoginType type, bool readLocalAccount) override {
        if (LoginMgr* login = LoginMgr::Instance())
            login->LoginByType(static_cast<pb::LoginType>(type), readLocalAccount);
    }
    void ReloginWithGuestDataBind(GuestLoginType type) override {
        if (LoginMgr* login = LoginMgr::Instance()) login->ReloginWithGuestDataBind(static_cast<pb::LoginType>(type));
    }
    GuestLoginType GetSavedPlatform() override {
        return static_cast<GuestLoginType>(GuestDataStoreHelper::GetSavedPlatform());
    }
    std::string GetSavedUserNick() override { return GuestDataStoreHelper::GetSavedUserNick(); }
    std::int64_t GetSavedUserStar() override { return GuestDataStoreHelper::GetSavedUserStar(); }
};
}  // namespace

void LoginMgr::ProvideLogin() {
    // Static, because the service registry is given the object itself and it has to outlive this
    // call.
    static LoginOfClient login;
    // An implementation that is already registered stays in place.
    if (!Services::Has<ILogin>()) Services::Provide<ILogin>(login, &login);
    static GuestLoginOfClient guestLogin;
    // The static flag makes the Join happen once however often this runs. The handler assigns new
    // values to the same objects, so the addresses given to Services stay valid.
    [[maybe_unused]] static const bool joined =
        ProcessState::Join("LoginMgr::ProvideLogin", [] { login = {}; guestLogin = {}; });
    if (!Services::Has<IGuestLogin>()) Services::Provide<IGuestLogin>(guestLogin, &guestLogin);
}

// ---- ResultInfo ----

void LoginMgr::ResultInfo::Reset() {
    // True means that no failure has been recorded so far, not that the login is complete.
    IsSuccess = true;
    Message.clear();
    ShowRetryPanel = false;
}

void LoginMgr::ResultInfo::SetFail(const std::string& message, bool showRetryPanel) {
    IsSuccess = false;
    // Callers may pass an empty message, as the island bundle load does, and get the general
    // failure text.
    Message = message.empty() ? Language::GetText("Common.loginFail") : message;
    ShowRetryPanel = showRetryPanel;
}

// ---- life ----

LoginMgr::LoginMgr()
    : _loadProgress(std::make_unique<LoginProgress>()),
      _lastLoginType(pb::LoginTypeNone),
      _autoLoginType(pb::LoginTypeNone) {}

LoginMgr::~LoginMgr() = default;

void LoginMgr::OnAwake() {
    // Both helpers report back through this object as their host, so they are created here and
    // owned by it.
    _serverStep = std::make_unique<LoginServerStep>(*this);
    _loadingSteps = std::make_unique<LoginLoadingSteps>(*this);
}

void LoginMgr::OnDestroyed() {}

void LoginMgr::SendFunnel(std::string_view event) {
    KTDebug::LogEvent(LogTag, "funnel event: " + std::string(event));
    TrackerReportMgr::TrackNewUserConversion(event);
}

// ---- the machine ----

void LoginMgr::ResetStatus() {
    // A new login: the steps of the previous one stop here.
    StopAllRoutines();
    // The count identifies a login. Sign-in callbacks and relogin routines remember it and give up
    // when it has moved on.
    ++_resetCount;
    // Done while the old progress object still exists, since ChangeLoginStatus reports to
    // _loadProgress; the object is replaced right after.
    ChangeLoginStatus(LoginStatus::None);
    _loadProgress = std::make_unique<LoginProgress>([this] { RefreshLoadingProgress(); });
    _resultInfo.Reset();
    // Comes after the routines were stopped, so no half-finished load can write its status over
    // the reset fields.
    if (_loadingSteps) _loadingSteps->Reset();
}

engine::Routine LoginMgr::ChangeToLoginScene() {
    ResetStatus();
    // Started without waiting; the preload goes on while the window opens.
    StartRoutine(Global::Assets().PreloadOnStartup());
    UIManager* windows = UIManager::Instance();
    if (windows) {
        co_await windows->OpenWin(WinID::UILogin);
        // This timer is stopped in PlatformAuth, so it covers the way from the open window to the
        // sign-in step.
        LoginReporter::Instance().RecordStartTime(LoginStep::AutoLoad);
        _loginUI = windows->GetWinInstance<UILogin>(WinID::UILogin);
    } else {
        KTDebug::LogError(LogTag, "no window manager: the login runs without its window");
        LoginReporter::Instance().RecordStartTime(LoginStep::AutoLoad);
    }
    // The window stays disabled during the scene change; EnterLoginScene enables it again.
    if (_loginUI) _loginUI->set_enabled(false);
    if (_loginUI) {
        engine::Ref<UILogin> window = _loginUI;
        co_await window->LoadSpine();
    }
    engine::SceneManager::LoadScene(kLoginScene);
    // The caller's host may go with the old scene; the rest runs on this component.
    auto entered = std::make_shared<bool>(false);
    StartRoutine(EnterLoginScene(entered));
    // The flag is shared because the caller's routine may be gone before EnterLoginScene sets it.
    engine::Until done([entered] { return *entered; });
    co_await done;
}

engine::Routine LoginMgr::EnterLoginScene(std::shared_ptr<bool> entered) {
    // A scene asked for with LoadScene is in place from the next frame on, hence the wait before
    // the window is touched.
    co_await engine::NextFrame{};
    if (_loginUI) {
        _loginUI->set_enabled(true);
        StartRoutine(_loginUI->PlaySpineAnimation());
    }
    *entered = true;
    // The status is still None here, so this first call leads to CheckUpdate.
    ExecuteLoginProgress();
}

// The single way forward: a step calls this once, when it has finished. A second call from the
// same step would skip a state. A recorded failure is dealt with here, before the status changes.
void LoginMgr::ExecuteLoginProgress() {
    if (!_resultInfo.IsSuccess) {
        ProcessLoginFail();
        return;
    }
    // The numeric order of LoginStatus is the order of the login, so a new state must be placed
    // where it is to run.
    const auto next = static_cast<LoginStatus>(static_cast<int>(_status) + 1);
    ChangeLoginStatus(next);
    switch (next) {
        case LoginStatus::CheckUpdate: StartRoutine(CheckUpdateStep()); break;
        case LoginStatus::PlatformAuth: PlatformAuth(); break;
        case LoginStatus::LoginServer:
            // Runs beside the server login and does not advance the machine; the LoadMain state
            // joins it later.
            StartRoutine(_loadingSteps->LoadMainScene());
            StartRoutine(_serverStep->LoginServer());
            break;
        case LoginStatus::LoadConfig: StartRoutine(_loadingSteps->LoadConfig()); break;
        case LoginStatus::LoadMain:
            StartRoutine(_loadingSteps->LoadIslandBundle());
            StartRoutine(_loadingSteps->LoadMain());
            break;
        case LoginStatus::CreateModel: StartRoutine(_loadingSteps->CreateModel()); break;
        case LoginStatus::LoadIsland: StartRoutine(_loadingSteps->LoadIsland()); break;
        case LoginStatus::Done: _loadingSteps->EnterGame(); break;
        default: break;
    }
}

void LoginMgr::ChangeLoginStatus(LoginStatus status) {
    KTDebug::LogInfoFormat(LogTag, false, "ChangeLoginStatus {0} from {1}", StatusName(status), StatusName(_status));
    if (status == _status) return;
    _status = status;
    // Every state but None counts as Loading, Done included. Playing is set by
    // StartGameOnLoginFinish when the bar has finished.
    Global::gameStatus = status == LoginStatus::None ? GameStatus::Login : GameStatus::Loading;
    _loadProgress->ChangeStatus(static_cast<int>(status));
}

void LoginMgr::ProcessLoginFail() {
    // With the retry panel the window stays open behind the dialog. Without it a tip is shown, the
    // window closes and the Logout event ends the login.
    if (_resultInfo.ShowRetryPanel) {
        // The player's only answer relogs in with the last login type.
        CoroutineProxy::StartWithoutStop(RetryDialog(_resultInfo.Message));
        return;
    }
    TopTip::ShowTopTip(_resultInfo.Message, 2);
    if (UIManager* windows = UIManager::Instance()) windows->CloseWin(WinID::UILogin);
    _loginUI = nullptr;
    EventCenter::Invoke(EventNames::Logout, pb::LoginTypeNone);
}

engine::Routine LoginMgr::RetryDialog(std::string message) {
    // Shared with the answer handler, which may run after this routine has moved on.
    auto answered = std::make_shared<bool>(false);
    // Whichever answer the player gives, the login starts again with the last type.
    ConfirmOptionParam::Handler onAnswer = [answered](bool) {
        *answered = true;
        if (LoginMgr* login = Instance()) login->ReloginByLastLoginType();
    };
    engine::Routine show = UIConfirmOption::Show(message, true, onAnswer, std::string(), false,
                                                 ConfirmOptionParam::RoleType::LittleGirlInset);
    co_await std::move(show);
    UIManager* windows = UIManager::Instance();
    // If the dialog could not be opened, nobody can answer it, so the login restarts by itself.
    // The flag keeps a dialog that was answered and closed from causing a second restart.
    if (!*answered && (!windows || !windows->IsWinOpened(WinID::UIConfirmOption))) {
        KTDebug::LogError(LogTag, "no retry dialog; logging in again");
        if (LoginMgr* login = Instance()) login->ReloginByLastLoginType();
    }
}

engine::Routine LoginMgr::CheckUpdateStep() {
    if (_loginUI) _loginUI->ShowLoadingProgress(true);
    // Set while a relogin is being prepared: the version check is left out and the machine goes
    // straight on to PlatformAuth.
    if (!IsOnlyShowLoginUI) {
        // Game time: a slowed or sped-up clock stretches or shortens the 90 seconds.
        const double now = engine::Time::timeAsDouble();
        // The flag makes the first check run even when little game time has passed. After a check
        // at 100 s, a login at 150 s skips it (50 is not above 90) and one at 200 s checks again.
        if (!_hasCheckedUpdate || now - _lastCheckUpdateTimestamp > CheckUpdateInterval) {
            _hasCheckedUpdate = true;
            _lastCheckUpdateTimestamp = now;
            if (_loginUI) StartRoutine(_loginUI->StartCheckVersionLoading());
            co_await GameUpdateController::Instance().CheckUpdateOnStartUp();
            if (_loginUI) co_await _loginUI->StopCheckVersionLoading();
        }
    }
    ExecuteLoginProgress();
}

// ---- sign-in ----

pb::LoginType LoginMgr::AutoLoginType() {
    // None also stands for "not read yet", so with nothing saved the preferences are read again on
    // the next call.
    if (_autoLoginType == pb::LoginTypeNone)
        _autoLoginType = static_cast<pb::LoginType>(engine::PlayerPrefs::GetInt(AutoLoginTypeKey, pb::LoginTypeNone));
    return _autoLoginType;
}

void LoginMgr::set_AutoLoginType(pb::LoginType type) {
    _autoLoginType = type;
    // Cache and saved value are written together; changing one alone would let AutoLoginType
    // differ after a restart.
    engine::PlayerPrefs::SetInt(AutoLoginTypeKey, type);
}

// Besides a remembered type this needs a successful update check and a failure count of 0, so
// after a failed login the player picks a button instead of repeating the failure. The editor does
// not sign in automatically.
bool LoginMgr::CanUseAutoLogin() {
    return !engine::Application::isEditor() && GameUpdateController::Instance().IsCheckUpdateSuccess &&
           AutoLoginType() != pb::LoginTypeNone &&
           OverloadProtecter.LoginFailTimes() == 0;
}

void LoginMgr::PlatformAuth() {
    LoginReporter::Instance().RecordFinishTime(LoginStep::AutoLoad);
    // A relogin waiting for this step signs in itself.
    if (IsOnlyShowLoginUI) return;
    // Either way the machine stays in PlatformAuth until OnPlatformLoginSuccess or
    // OnPlatformLoginFail moves it on.
    if (CanUseAutoLogin()) {
        LoginByType(AutoLoginType(), true);
    } else if (_loginUI) {
        _loginUI->ShowLoginButton(true);
    }
}

void LoginMgr::LoginByType(pb::LoginType loginType, bool readLocalAccount) {
    if (_loginUI) _loginUI->ShowLoadingProgress(true);
    // Remembered before the update check, so a relogin after a failure at any later point repeats
    // this type.
    _lastLoginType = loginType;
    if (GameUpdateController::Instance().IsCheckUpdateSuccess) {
        Login(loginType, readLocalAccount);
    } else {
        // Signing in requires a successful update check; if the earlier one failed, it is asked
        // again first.
        StartRoutine(LoginAfterCheck(loginType, readLocalAccount));
    }
}

engine::Routine LoginMgr::LoginAfterCheck(pb::LoginType loginType, bool readLocalAccount) {
    co_await GameUpdateController::Instance().SendCheckUpdateRequest(nullptr);
    if (GameUpdateController::Instance().IsCheckUpdateSuccess) {
        Login(loginType, readLocalAccount);
    } else {
        // Recording the failure and then advancing sends the machine into ProcessLoginFail. With
        // false there is no retry panel.
        _resultInfo.SetFail(Language::GetText("Login.Request.Fail"), false);
        ExecuteLoginProgress();
    }
}

void LoginMgr::Login(pb::LoginType loginType, bool readLocalAccount) {
    LoginReporter::Instance().RecordStartTime(LoginStep::Login);
    LoginReporter::Instance().RecordStartTime(LoginStep::AllLoginTime);
    // The stored account is used when the caller allows it and a login type is remembered. After a
    // logout the type is None, so even a call with true signs in afresh.
    const bool useLocalRecord = readLocalAccount && AutoLoginType() != pb::LoginTypeNone;
    Global::loginType = loginType;
    LoginPlatformBase* platform = LoginPlatformManager::Instance().SwitchPlatform(loginType, false);
    if (!platform) {
        KTDebug::LogError(LogTag, "No LoginPlatform Found, Invalid loginType:" + std::to_string(loginType));
        return;
    }
    SendFunnel("4_ClickLoginButtonV2");
    // The guest login involves no outside platform and is left out of this funnel event.
    if (loginType != pb::LoginTypeGuest) SendFunnel("5_PlatformLoginV2");
    // A sign-in that answers after this login was reset is dropped.
    const int login = _resetCount;
    // The reference covers a destroyed LoginMgr, the count a LoginMgr that has started another
    // login; the callbacks need both tests.
    engine::Ref<LoginMgr> self = this;
    platform->Login(
        [self, login] {
            if (self && self->_resetCount == login) self->OnPlatformLoginSuccess();
        },
        [self, login](bool isCancel, const std::string& error) {
            if (self && self->_resetCount == login) self->OnPlatformLoginFail(isCancel, error);
        },
        useLocalRecord);
}

// Also called directly by GuestDataBindRoutine, so it takes the platform from the manager and not
// from a parameter.
void LoginMgr::OnPlatformLoginSuccess() {
    LoginPlatformBase* platform = LoginPlatformManager::Instance().CurrentLoginPlatform();
    Global::IsHideShareEntry = Global::IsAppVerify || Global::IsGuest();
    LoginPlatformManager::Instance().AddEventListeners();
    AddListener();
    const pb::LoginType type = platform ? platform->LoginPlatformType() : pb::LoginTypeNone;
    KTDebug::LogInfo(LogTag, "OnPlatformLoginSuccess platform = " + std::string(platform ? platform->LogTag() : "none"));
    Global::loginType = type;
    // A plain guest login is not remembered, so the next start offers the buttons again. A guest
    // platform with another login type is stored like the rest; hence both conditions.
    if (platform && platform->IsGuest() && type == pb::LoginTypeGuest) {
        engine::PlayerPrefs::DeleteKey(AutoLoginTypeKey);
        _autoLoginType = pb::LoginTypeNone;
        SendFunnel("5_GuestLoginOKV2");
    } else {
        set_AutoLoginType(type);
        SendFunnel("5_PlatformLoginOKV2");
    }
    ExecuteLoginProgress();
}

void LoginMgr::OnPlatformLoginFail(bool isCancel, const std::string& error) {
    LoginPlatformBase* platform = LoginPlatformManager::Instance().CurrentLoginPlatform();
    std::string text = error;
    // A cancelled sign-in shows the platform's default text even if an error came with it, as does
    // a failure without a text.
    if (text.empty() || isCancel)
        text = Language::GetText(platform ? platform->DefaultFailTipsKey() : std::string("Common.loginFail"));
    TrackerReportMgr::ReportPlatformLoginFail(platform ? platform->LoginPlatformType() : pb::LoginTypeNone);
    _resultInfo.SetFail(text, false);
    KTDebug::LogError(LogTag, StringUtils::Format("platformloginfail{0}", text));
    ExecuteLoginProgress();
}

void LoginMgr::AddListener() {
    EventCenter::AddListener(EventNames::Logout, &LoginMgr::OnLogoutClearAutoLogin, WhileLoggedIn());
}

void LoginMgr::OnLogoutClearAutoLogin(const pb::LoginType&) {
    // Forgets the remembered type on logout, so the next login waits for the player.
    if (LoginMgr* login = Instance()) login->set_AutoLoginType(pb::LoginTypeNone);
}

// ---- relogin ----

engine::Routine LoginMgr::LogoutAndPrepareToLogin(bool isNeedLogout, pb::LoginType autoLoginType) {
    // With this set CheckUpdateStep skips its check and PlatformAuth returns without signing in,
    // which parks the machine for the calling routine.
    IsOnlyShowLoginUI = true;
    // Read before the Logout event, because that event leads to the reset being waited for.
    const int resets = _resetCount;
    if (isNeedLogout)
        EventCenter::Invoke(EventNames::Logout, pb::LoginTypeNone);
    else
        EventCenter::Invoke(EventNames::Logout, _lastLoginType);
    // Has to follow the event: OnLogoutClearAutoLogin clears the type during the logout and would
    // wipe a value set earlier.
    if (autoLoginType != pb::LoginTypeNone) set_AutoLoginType(autoLoginType);
    engine::Ref<LoginMgr> self = this;
    // The logout resets the machine once; a second reset means that login went another
    // way, and the wait ends without the sign-in step.
    engine::Until reached([self, resets] {
        // With 4 resets before, the wait ends at count 5 once PlatformAuth is reached, or at count
        // 6 in any state. Requiring more than 4 keeps a PlatformAuth left from the old login from
        // ending it early.
        return !self || self->_resetCount > resets + 1 ||
               (self->_resetCount > resets && self->_status == LoginStatus::PlatformAuth);
    });
    co_await reached;
    if (self) self->IsOnlyShowLoginUI = false;
}

// The type is passed by value and the routine runs on the proxy, so neither a later sign-in nor
// the reset of this component disturbs it.
void LoginMgr::ReloginByLastLoginType() { CoroutineProxy::StartWithoutStop(ReloginRoutine(_lastLoginType)); }

engine::Routine LoginMgr::ReloginRoutine(pb::LoginType loginType) {
    const int resets = _resetCount;
    engine::Ref<LoginMgr> self = this;
    engine::Routine prepare = LogoutAndPrepareToLogin(false, pb::LoginTypeNone);
    co_await std::move(prepare);
    // Signs in only if exactly one reset took place and the machine is parked; otherwise another
    // login has taken over.
    if (self && self->_status == LoginStatus::PlatformAuth && self->_resetCount == resets + 1)
        self->LoginByType(loginType, true);
}

void LoginMgr::ReloginWithGuestDataBind(pb::LoginType loginType) {
    CoroutineProxy::StartWithoutStop(GuestDataBindRoutine(loginType));
}

// Signs in to the target platform, binds the guest's data to that account and then logs in again
// with it. The current login is left running until the binding has succeeded, so a failure in the
// first two parts changes nothing about it.
engine::Routine LoginMgr::GuestDataBindRoutine(pb::LoginType targetType) {
    enum class State { Requesting, Fail, Success };
    auto state = std::make_shared<State>(State::Requesting);
    // A separate platform object is created instead of switching, so the guest platform remains
    // the current one during the sign-in.
    std::unique_ptr<LoginPlatformBase> target = LoginPlatformManager::Instance().CreatePlatform(targetType);
    // The failure handler uses this pointer while the routine keeps ownership in target.
    LoginPlatformBase* raw = target.get();
    target->Login([state] { *state = State::Success; },
                  [state, raw](bool isCancel, const std::string& error) {
                      std::string text = error;
                      if (text.empty() || isCancel) text = Language::GetText(raw->DefaultFailTipsKey());
                      if (text.empty()) text = Language::GetText("Common.loginFail");
                      TopTip::ShowTopTip(text, 2);
                      *state = State::Fail;
                  },
                  false);
    engine::Until answered([state] { return *state != State::Requesting; });
    // The sign-in may answer before Login returns, in which case there is nothing to wait for.
    if (*state == State::Requesting) co_await answered;
    if (*state != State::Success) co_return;
    *state = State::Requesting;
    std::shared_ptr<pb::GameBindReq> bind = target->GameBindParam();
    std::function<void()> onBound = [state] { *state = State::Success; };
    std::function<void()> onBindFailed = [state] { *state = State::Fail; };
    engine::Routine binding = LoginServerStep::SendGuestDataBindRequest(bind, onBound, onBindFailed);
    co_await std::move(binding);
    // Leaving here comes before any logout, so the player goes on as a guest.
    if (*state != State::Success) co_return;
    engine::Ref<LoginMgr> self = this;
    // Taken after the binding, so resets that happened while the player was signing in are not
    // counted.
    const int resets = _resetCount;
    engine::Routine prepare = LogoutAndPrepareToLogin(true, targetType);
    co_await std::move(prepare);
    // If the machine went elsewhere, the signed-in target platform is dropped along with this
    // routine.
    if (!self || self->_status != LoginStatus::PlatformAuth || self->_resetCount != resets + 1) co_return;
    // The machine waits at the sign-in step for this routine (IsOnlyShowLoginUI).
    LoginPlatformManager::Instance().ResetPlatformCustom(std::move(target));
    // The target has already signed in, so LoginByType is bypassed. The target has to be installed
    // as the current platform first, because this call reads it from there and then advances the
    // machine.
    self->OnPlatformLoginSuccess();
}

// ---- the window ----

void LoginMgr::SetupDownloadProcess(float progress, const std::string& msg) {
    if (!_loginUI) return;
    if (!msg.empty()) _loginUI->SetLoadingDescribe(msg);
    // A progress of 0, within rounding, resets the bar, while a value such as 0.4 is set as it is.
    if (std::abs(progress) < 1e-6f)
        _loginUI->ResetLoadingProgress();
    else
        _loginUI->SetLoadingProgress(progress);
}

void LoginMgr::RefreshLoadingProgress() {
    if (!_loginUI) return;
    // Reached through the callback given to LoginProgress in ResetStatus, so the steps need not
    // update the window themselves.
    _loginUI->SetLoadingProgress(_loadProgress->CurProgress());
    _loginUI->ChangeLoginDescribe(static_cast<int>(_status), _loadProgress->GetStepDetailContent());
}

void LoginMgr::OnIslandLoadingProgress(float progress) {
    if (_loadingSteps) _loadingSteps->OnIslandLoadingProgress(progress);
}

// ---- LoginStepHost ----

void LoginMgr::SetLoginFail(const std::string& message, bool showRetryPanel) {
    _resultInfo.SetFail(message, showRetryPanel);
}
void LoginMgr::AddMainStep(int status, std::string_view name, int subStepCount) {
    _loadProgress->MoveStep(status, name, subStepCount);
}
void LoginMgr::AddSubStep(int status, std::string_view name) { _loadProgress->MoveSubStep(status, name); }
void LoginMgr::SetSpecifiedProgress(int status, float fraction) {
    _loadProgress->SetStepSpecifyProgress(status, fraction);
}
void LoginMgr::SetProgressDone(int status) { _loadProgress->MarkStepDone(status); }

void LoginMgr::StartTimer(std::string_view timer) {
    // A name that StepByName does not know is ignored, so a misspelt timer leaves no entry and no
    // error.
    if (auto step = LoginReporter::StepByName(timer)) LoginReporter::Instance().RecordStartTime(*step);
}
void LoginMgr::StopTimer(std::string_view timer) {
    if (auto step = LoginReporter::StepByName(timer)) LoginReporter::Instance().RecordFinishTime(*step);
}
void LoginMgr::ReportLoginTimings() {
    // The two timers closed here were started in Login and in EnterGame.
    LoginReporter::Instance().RecordFinishTime(LoginStep::AllLoginTime);
    LoginReporter::Instance().RecordFinishTime(LoginStep::ProgressExtraTime);
    LoginReporter::Instance().ReportLoginStepDatas();
}

std::unique_ptr<pb::AccountLoginReq> LoginMgr::CreateBaseLoginReq() {
    LoginPlatformBase* platform = LoginPlatformManager::Instance().CurrentLoginPlatform();
    // Null when no platform is current; otherwise the caller owns the request.
    return platform ? platform->CreateBaseLoginReq() : nullptr;
}

void LoginMgr::LogoutCurrentPlatform() {
    if (LoginPlatformBase* platform = LoginPlatformManager::Instance().CurrentLoginPlatform()) platform->Logout();
}

std::string LoginMgr::BuildInTrackerName() const {
    return GameSettings::Instance().PlatformInfo().GetBuildInTrackerName();
}

std::string LoginMgr::DeviceUniqueIdentifier() const { return NativeInterface::DeviceUniqueIdentifier(); }

void LoginMgr::SetLoadingFinishCallback(std::function<void()> onFinish) {
    // Without the window the callback is dropped. EnterGame allows for that by starting the game
    // itself.
    if (_loginUI) _loginUI->SetLoadingFinishCallback(std::move(onFinish));
}

void LoginMgr::FadeOutLoginUIOnLoginSuccess() {
    if (_loginUI) _loginUI->FadeOutOnLoginSuccess();
}

}  // namespace game
