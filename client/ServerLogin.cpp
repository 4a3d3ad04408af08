/*
 * Runs the login request from filling in its fields to judging the reply. LoginServer takes a base
 * request from the host, LoginRequest completes and sends it, and ParseLoginRequestFailInfo turns
 * a refusal into a failure on the host or one more try. The routines return no result: callers
 * learn the outcome from the host's record and the stored reply. That reply and the attribution
 * identifiers sit in function-local statics, which outlive any single login step.
 */
#include "client/ServerLogin.h"

#include <algorithm>
#include <exception>

#include "state/Global.h"
#include "core/KTDebug.h"
#include "core/Language.h"
#include "core/UserData.h"
#include "engine/SystemInfo.h"
#include "net/ErrorCodeHelper.h"
#include "net/HTTP.h"
#include "net/HTTPOperation.h"
#include "core/ProcessState.h"
#include "cmd.pb.h"
#include "error.pb.h"
#include "interface.pb.h"

ISLAND_PROCESS_STATE("ServerLogin", &game::ServerLogin::Reset);

namespace game {

namespace {

// The slot is made on first use, and the second static makes the Join call run once, along with
// it.
std::shared_ptr<const pb::AccountLoginRsp>& ReplySlot() {
    static std::shared_ptr<const pb::AccountLoginRsp> rsp;
    [[maybe_unused]] static const bool joined = ProcessState::Join("ServerLogin", &ServerLogin::Reset);
    return rsp;
}

std::optional<AttributionParams>& AttributionSlot() {
    static std::optional<AttributionParams> params;
    [[maybe_unused]] static const bool joined = ProcessState::Join("ServerLogin", &ServerLogin::Reset);
    return params;
}

// A server message shown in one line: every carriage return and line feed a blank.
std::string OneLine(std::string text) {
    // Replaces character by character, so a "\r\n" pair becomes two blanks and the length stays
    // the same.
    std::replace_if(text.begin(), text.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
    return text;
}

}  // namespace

std::shared_ptr<const pb::AccountLoginRsp> ServerLogin::LoginRspData() { return ReplySlot(); }
void ServerLogin::SetLoginRspData(std::shared_ptr<const pb::AccountLoginRsp> rsp) { ReplySlot() = std::move(rsp); }
void ServerLogin::SetAttributionParams(std::optional<AttributionParams> params) {
    AttributionSlot() = std::move(params);
}
const std::optional<AttributionParams>& ServerLogin::GetAttributionParams() { return AttributionSlot(); }
void ServerLogin::Reset() {
    ReplySlot().reset();
    AttributionSlot().reset();
}

// Every path, a missing platform included, ends in StopTimer and ExecuteLoginProgress; an early
// return would leave the login standing at this status. The step object must outlive the routine,
// which uses host_ again after the wait.
engine::Routine LoginServerStep::LoginServer() {
    host_.AddMainStep(LoginStepStatus::LoginServer, "LoginServer", 1);
    host_.SendFunnelEvent("6_LoginStartV2");
    std::shared_ptr<pb::AccountLoginReq> req = host_.CreateBaseLoginReq();
    if (req) {
        co_await LoginRequest(req);
    } else {
        KTDebug::LogError(ServerLogin::LogTag, "LoginServer: no login platform");
        host_.SetLoginFail("", false);
    }
    if (host_.IsLoginSuccess()) host_.SendFunnelEvent("7_LoginOkV2");
    host_.StopTimer("Login");
    host_.ExecuteLoginProgress();
}

// The build's own tracker name wins over the attribution one. The tracker field is set even when
// both are empty, whereas the three identifiers are left untouched without attribution data.
void LoginServerStep::SetupReportFields(pb::AccountLoginReq& loginReq) const {
    std::string tracker = host_.BuildInTrackerName();
    if (const auto& params = ServerLogin::GetAttributionParams()) {
        loginReq.set_googldidad(params->googleAdId);
        loginReq.set_idfa(params->idfa);
        loginReq.set_adjustid(params->adjustId);
        if (tracker.empty()) tracker = params->trackerName;
    }
    loginReq.set_tracker(tracker);
}

engine::Routine LoginServerStep::LoginRequest(std::shared_ptr<pb::AccountLoginReq> loginReq) {
    const std::string deviceId = host_.DeviceUniqueIdentifier();
    const std::string model = engine::SystemInfo::deviceModel();
    loginReq->set_devicetoken(Global::userData->UserDeviceToken());
    loginReq->set_devicemodel(model);
    loginReq->set_openudid(deviceId);
    loginReq->set_clientos(model + "/" + engine::SystemInfo::operatingSystem());
    loginReq->set_clientmac(deviceId);
    // A time zone that cannot be read is only logged; the login goes on without that field.
    try {
        loginReq->set_clientzone(engine::SystemInfo::timeZoneName());
    } catch (const std::exception& e) {
        KTDebug::LogError(ServerLogin::LogTag, std::string("get timezone exception:") + e.what());
    }
    SetupReportFields(*loginReq);
    host_.SendFunnelEvent("6_LoginStart_SendV2");

    // Kept outside the loop, as it must survive from one send to the next: a first time-out raises
    // it to 1 and sends again, a second one ends the login, so there are at most two sends.
    int retryTimes = 0;
    for (;;) {
        std::shared_ptr<HTTPOperation> op = HTTP::SubmitProto(ServerLogin::LoginPath, *loginReq, -1, false);
        op->SetFailCallback([this](HTTPOperation& failed) { OnLoginRequestFail(&failed); });
        co_await *op;
        // The callback captures this step, so it is taken off as soon as the wait is over.
        op->RemoveFailCallback();
        // The cast gives null for a missing reply or one of another type, which then fails like a
        // reply without a head.
        auto rsp = std::dynamic_pointer_cast<pb::AccountLoginRsp>(op->GetProtoData());
        if (rsp && rsp->has_head() && rsp->head().code() == 0) {
            // The reply is stored before progress is marked done, so whoever reacts to the
            // progress already finds it.
            ServerLogin::SetLoginRspData(rsp);
            host_.SetProgressDone(LoginStepStatus::LoginServer);
            co_return;
        }
        if (!ParseLoginRequestFailInfo(rsp.get(), retryTimes)) co_return;
    }
}

bool LoginServerStep::ParseLoginRequestFailInfo(const pb::AccountLoginRsp* rsp, int& retryTimes) {
    // Without a head there is no code to judge: this returns before NotifyLoginFail, so the
    // overload protector does not count it.
    if (!rsp || !rsp->has_head()) {
        host_.SetLoginFail(Language::GetText("Login.Request.Fail"), false);
        return false;
    }
    const std::int32_t code = rsp->head().code();
    switch (code) {
        case pb::E_GAME_LOGIN_DEVICE_REG_LIMIT:
        case pb::E_GAME_LOGIN_IP_REG_LIMIT:
        case pb::E_GAME_LOGIN_DEVIDE_LOGIN_LIMIT:
            host_.SetLoginFail(ErrorCodeHelper::GetErrorMessage(code, true).value_or(""), false);
            break;
        case ServerLogin::TimeoutCode:
            // The first time-out records no failure and is not counted, since the login may still
            // succeed.
            if (retryTimes == 0) {
                ++retryTimes;
                return true;
            }
            host_.SetLoginFail(Language::GetText("Tips_NetWorkTimeOut"), false);
            break;
        default: {
            // A bind refusal also signs the platform out, then takes its message like any other
            // code. Only a text from the server asks for the retry panel.
            if (code == pb::E_GAME_LOGIN_BIND) host_.LogoutCurrentPlatform();
            const std::string& msg = rsp->head().msg();
            if (!msg.empty()) {
                host_.SetLoginFail(OneLine(msg), true);
            } else {
                host_.SetLoginFail(Language::GetText("Common.loginFail"), false);
            }
            break;
        }
    }
    host_.NotifyLoginFail();
    return false;
}

// A null operation is reported as a system error, not as a time-out.
void LoginServerStep::OnLoginRequestFail(const HTTPOperation* operation) {
    host_.SendFunnelEvent(operation && operation->IsTimeout ? "6_LoginTimeoutV2" : "6_LoginSysErrV2");
}

// The request and callbacks are taken by value so that they live through the wait. The request
// must not be null. At most one callback runs, and a missing reply or head counts as failure.
engine::Routine LoginServerStep::SendGuestDataBindRequest(std::shared_ptr<pb::GameBindReq> bindReq,
                                                          std::function<void()> onBindSucceed,
                                                          std::function<void()> onBindFailed) {
    auto op = HTTP::Call<pb::CMD_ACCOUNT_BIND_REQ>(*bindReq, true);
    co_await *op;
    const auto* rsp = op.Reply();
    if (rsp && rsp->has_head() && rsp->head().code() == 0) {
        if (onBindSucceed) onBindSucceed();
    } else if (onBindFailed) {
        onBindFailed();
    }
}

}  // namespace game
