#pragma once
// The server login and the loading steps after it, as the login state machine runs
// them. The machine (LoginMgr) owns the bookkeeping these steps report to: the result
// record, the progress bar, the step timers and funnel events, the overload protector
// and the current login platform. It hands them over as a LoginStepHost, so the steps
// stay apart from the machine's own code and can be driven by a test host.
//
//   LoginMgr : public LoginStepHost
//   LoginServerStep(*this).LoginServer()      at status LoginServer
//   LoginLoadingSteps (LoginLoadingSteps.h)   at LoadConfig .. Done
//
// The accepted login reply is kept here, process-wide, until the next accepted reply
// (LoginMgr.LoginRspData forwards to ServerLogin::LoginRspData()). Engine thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Routine.h"
#include "core/URLs.h"

namespace pb {
class AccountLoginReq;
class AccountLoginRsp;
class GameBindReq;
}  // namespace pb

namespace game {

class HTTPOperation;

// The login statuses as the progress bookkeeping counts them (LoginMgr.LoginStatus).
namespace LoginStepStatus {
inline constexpr int LoginServer = 3;
inline constexpr int LoadConfig = 4;
inline constexpr int LoadMain = 5;
inline constexpr int CreateModel = 6;
inline constexpr int LoadIsland = 7;
inline constexpr int Done = 8;
}  // namespace LoginStepStatus

// What the login steps need of the state machine that runs them.
class LoginStepHost {
public:
    virtual ~LoginStepHost() = default;

    // LoginMgr.ResultInfo: IsSuccess, SetFail(message, showRetryPanel); an empty
    // message stands for the text of "Common.loginFail".
    virtual bool IsLoginSuccess() const = 0;
    virtual void SetLoginFail(const std::string& message, bool showRetryPanel) = 0;
    // The transition rule: on to the next status, or the failure outcome.
    virtual void ExecuteLoginProgress() = 0;

    // Progress bookkeeping of this login (LoginProgress).
    virtual void AddMainStep(int status, std::string_view name, int subStepCount) = 0;
    virtual void AddSubStep(int status, std::string_view name) = 0;
    virtual void SetSpecifiedProgress(int status, float fraction) = 0;
    virtual void SetProgressDone(int status) = 0;

    // Login reporting: funnel events and the step timers ("Login", "LoadConfig", ...).
    virtual void SendFunnelEvent(std::string_view event) = 0;
    virtual void StartTimer(std::string_view timer) = 0;
    virtual void StopTimer(std::string_view timer) = 0;
    // Stops the timers "AllLoginTime" and "ProgressExtraTime" and reports every timing.
    virtual void ReportLoginTimings() = 0;

    // The overload protector: one more counted failure; LoginFailTimes back to 0.
    virtual void NotifyLoginFail() = 0;
    virtual void ClearLoginFailTimes() = 0;

    // The current login platform: its base request (type and account fields), null
    // when there is no platform; and its sign-out.
    virtual std::unique_ptr<pb::AccountLoginReq> CreateBaseLoginReq() = 0;
    virtual void LogoutCurrentPlatform() = 0;
    // The built-in tracker name of the build platform (may be empty).
    virtual std::string BuildInTrackerName() const = 0;
    // The device's unique identifier from the native bridge.
    virtual std::string DeviceUniqueIdentifier() const = 0;

    // The login window: whether it is still open; the bar's finish callback (called
    // once when the bar is full); its fade-out on success.
    virtual bool HasLoginUI() const = 0;
    virtual void SetLoadingFinishCallback(std::function<void()> onFinish) = 0;
    virtual void FadeOutLoginUIOnLoginSuccess() = 0;
};

// The attribution SDK's identifiers, when the analytics manager has them.
struct AttributionParams {
    std::string googleAdId;   // "Googldidad"
    std::string idfa;         // "Idfa"
    std::string adjustId;     // "Adjustid"
    std::string trackerName;  // used when the build has no tracker name of its own
};

class ServerLogin {
public:
    static constexpr const char* LogTag = "LoginMgr";
    static constexpr const char* LoginPath = URLs::GameLogin;
    static constexpr std::int32_t TimeoutCode = -2147483648;

    // The accepted login reply; null before the first.
    static std::shared_ptr<const pb::AccountLoginRsp> LoginRspData();
    static void SetLoginRspData(std::shared_ptr<const pb::AccountLoginRsp> rsp);

    // The attribution identifiers; absent until the analytics manager sets them.
    static void SetAttributionParams(std::optional<AttributionParams> params);
    static const std::optional<AttributionParams>& GetAttributionParams();

    // Back to the first state (tests).
    static void Reset();
};

// The server-login step of one login.
class LoginServerStep {
public:
    explicit LoginServerStep(LoginStepHost& host) : host_(host) {}

    // The step: progress, the request, funnel events, then ExecuteLoginProgress.
    engine::Routine LoginServer();
    // Completes, sends and evaluates the request; sends once more on the time-out code.
    engine::Routine LoginRequest(std::shared_ptr<pb::AccountLoginReq> loginReq);
    void SetupReportFields(pb::AccountLoginReq& loginReq) const;
    // Records the failure; true when the same request is to be sent again.
    bool ParseLoginRequestFailInfo(const pb::AccountLoginRsp* rsp, int& retryTimes);
    // The request layer's failure callback: funnel events only.
    void OnLoginRequestFail(const HTTPOperation* operation);

    // Binds the current account to a platform account (command 204004), with the
    // request layer's default error handling; a callback not given is skipped.
    static engine::Routine SendGuestDataBindRequest(std::shared_ptr<pb::GameBindReq> bindReq,
                                                    std::function<void()> onBindSucceed,
                                                    std::function<void()> onBindFailed);

private:
    LoginStepHost& host_;
};

}  // namespace game
