#pragma once
// The login state machine: from the login window to play. Its statuses run in one line
// (update check, platform sign-in, server login beside the main-scene load, tables,
// main screen beside the island bundles, slot model, island, done); each step is a
// routine on this component that ends with ExecuteLoginProgress, which moves on or,
// after a recorded failure, ends the login with a tip or a retry dialog.
//
// A component on the manager root; Instance() is the one created. The steps after the
// sign-in are LoginServerStep and LoginLoadingSteps; they reach this machine as their
// LoginStepHost. Engine thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "client/LoginLoadingSteps.h"
#include "client/LoginProgress.h"
#include "client/ServerLogin.h"
#include "core/ComponentSingleton.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "sdk/core/EnumExtensions.h"

namespace pb {
enum LoginType : int;
class AccountLoginRsp;
}  // namespace pb

namespace game {

class UILogin;

class LoginMgr : public ComponentSingleton<LoginMgr>, public LoginStepHost {
public:
    static constexpr const char* LogTag = "LoginMgr";
    static constexpr const char* AutoLoginTypeKey = "AutoLoginType";
    // Game-clock seconds within which a second update-check step runs no check.
    static constexpr double CheckUpdateInterval = 90;

    enum class LoginStatus : std::int32_t {
        None = 0,
        CheckUpdate = 1,
        PlatformAuth = 2,
        LoginServer = 3,
        LoadConfig = 4,
        LoadMain = 5,
        CreateModel = 6,
        LoadIsland = 7,
        Done = 8,
    };

    struct ResultInfo {
        bool IsSuccess = true;
        std::string Message;
        bool ShowRetryPanel = false;
        void Reset();
        void SetFail(const std::string& message, bool showRetryPanel);
    };

    LoginMgr();
    ~LoginMgr() override;

    // Provides ILogin (the guest's binding button) once per process; it reaches the
    // machine of the moment, and does nothing while there is none.
    static void ProvideLogin();

    LoginOverloadProtector OverloadProtecter;
    bool IsOnlyShowLoginUI = false;
    std::shared_ptr<const pb::AccountLoginRsp> LoginRspData() const { return ServerLogin::LoginRspData(); }

    LoginStatus status() const { return _status; }
    const ResultInfo& resultInfo() const { return _resultInfo; }
    const LoginProgress& loadProgress() const { return *_loadProgress; }
    pb::LoginType lastLoginType() const { return _lastLoginType; }
    UILogin* loginUI() const { return _loginUI.get(); }
    // Resets of the machine so far (each ChangeToLoginScene is one).
    int resetCount() const { return _resetCount; }

    engine::Routine ChangeToLoginScene();
    void ExecuteLoginProgress() override;
    void ChangeLoginStatus(LoginStatus status);

    pb::LoginType AutoLoginType();
    void set_AutoLoginType(pb::LoginType type);
    bool CanUseAutoLogin();
    void PlatformAuth();
    void LoginByType(pb::LoginType loginType, bool readLocalAccount);
    void Login(pb::LoginType loginType, bool readLocalAccount);
    void OnPlatformLoginSuccess();
    void OnPlatformLoginFail(bool isCancel, const std::string& error);
    void ReloginByLastLoginType();
    // Ends at the sign-in step, or (without reaching it) when the machine is reset
    // once more than the logout asks for.
    engine::Routine LogoutAndPrepareToLogin(bool isNeedLogout, pb::LoginType autoLoginType);
    void ReloginWithGuestDataBind(pb::LoginType loginType);
    void AddListener();

    void SetupDownloadProcess(float progress, const std::string& msg);
    void RefreshLoadingProgress();
    void OnIslandLoadingProgress(float progress);

    // A funnel event of the first login, through the analytics manager.
    static void SendFunnel(std::string_view event);

    // ---- LoginStepHost ----
    bool IsLoginSuccess() const override { return _resultInfo.IsSuccess; }
    void SetLoginFail(const std::string& message, bool showRetryPanel) override;
    void AddMainStep(int status, std::string_view name, int subStepCount) override;
    void AddSubStep(int status, std::string_view name) override;
    void SetSpecifiedProgress(int status, float fraction) override;
    void SetProgressDone(int status) override;
    void SendFunnelEvent(std::string_view event) override { SendFunnel(event); }
    void StartTimer(std::string_view timer) override;
    void StopTimer(std::string_view timer) override;
    void ReportLoginTimings() override;
    void NotifyLoginFail() override { OverloadProtecter.NotifyLoginFail(); }
    void ClearLoginFailTimes() override { OverloadProtecter.set_LoginFailTimes(0); }
    std::unique_ptr<pb::AccountLoginReq> CreateBaseLoginReq() override;
    void LogoutCurrentPlatform() override;
    std::string BuildInTrackerName() const override;
    std::string DeviceUniqueIdentifier() const override;
    bool HasLoginUI() const override { return static_cast<bool>(_loginUI); }
    void SetLoadingFinishCallback(std::function<void()> onFinish) override;
    void FadeOutLoginUIOnLoginSuccess() override;

    void OnAwake() override;
    void OnDestroyed() override;

private:
    void ResetStatus();
    void ProcessLoginFail();
    static engine::Routine RetryDialog(std::string message);
    engine::Routine EnterLoginScene(std::shared_ptr<bool> entered);
    engine::Routine CheckUpdateStep();
    engine::Routine LoginAfterCheck(pb::LoginType loginType, bool readLocalAccount);
    engine::Routine ReloginRoutine(pb::LoginType loginType);
    engine::Routine GuestDataBindRoutine(pb::LoginType targetType);
    static void OnLogoutClearAutoLogin(const pb::LoginType&);

    LoginStatus _status = LoginStatus::None;
    engine::Ref<UILogin> _loginUI;
    std::unique_ptr<LoginProgress> _loadProgress;
    ResultInfo _resultInfo;
    std::unique_ptr<LoginServerStep> _serverStep;
    std::unique_ptr<LoginLoadingSteps> _loadingSteps;
    pb::LoginType _lastLoginType;
    double _lastCheckUpdateTimestamp = 0;
    bool _hasCheckedUpdate = false;
    pb::LoginType _autoLoginType;
    int _resetCount = 0;

};

}  // namespace game

template <>
struct pivotra::EnumInfo<game::LoginMgr::LoginStatus> {
    using S = game::LoginMgr::LoginStatus;
    static constexpr EnumMember<S> members[] = {
        {S::None, "None"},           {S::CheckUpdate, "CheckUpdate"}, {S::PlatformAuth, "PlatformAuth"},
        {S::LoginServer, "LoginServer"}, {S::LoadConfig, "LoadConfig"},   {S::LoadMain, "LoadMain"},
        {S::CreateModel, "CreateModel"}, {S::LoadIsland, "LoadIsland"},   {S::Done, "Done"},
    };
};
