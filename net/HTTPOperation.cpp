#include "net/HTTPOperation.h"

#include <curl/curl.h>

#include <google/protobuf/message.h>

#include <cmath>

#include "core/AESUtils.h"
#include "core/ISessionState.h"
#include "core/ProcessState.h"
#include "core/Services.h"
#include "core/NetUtils.h"
#include "core/UserData.h"
#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/KTDebug.h"
#include "core/Utils.h"
#include "engine/Application.h"
#include "net/Base64.h"
#include "net/HTTPCallbackDecoder.h"
#include "net/LogRedactor.h"
#include "net/NetSettings.h"
#include "net/PivotraNetworkReporter.h"
#include "net/ProtocolModeDefine.h"
#include "net/FormEncoding.h"
#include "net/ReadBacks.h"
#include "net/WebRequest.h"
#include "net/WebRequestOutcome.h"
#include "proto/MessageUtil.h"
#include "cmd.pb.h"
#include "rpc.pb.h"
#include "sdk/core/KTTimeUtils.h"
#include "core/URLs.h"

namespace game {

namespace {

constexpr std::string_view kAccountCheck = URLs::AccountCheck;
constexpr std::string_view kAccountLogin = URLs::GameLogin;
constexpr std::string_view kGateway = URLs::CommonPbProtocol;

std::string CommandName(std::int32_t cmd) {
    const auto* value = pb::CMD_descriptor()->FindValueByNumber(cmd);
    return value ? value->name() : std::to_string(cmd);
}

// The signature of a call: the MD5 of what it signs, which changes only with the login
// key, the player, the key version and the path, so one signature stays good for call
// after call; those are compared as they are, so a call builds no text to sign.
const std::string& Sign(std::string_view uid, std::string_view gameUrl) {
    struct Signed {
        std::string symKey, uid, version, gameUrl, sign;
    };
    static Signed last;
    [[maybe_unused]] static const bool joined = ProcessState::Join("HTTPOperation Sign", [] { last = {}; });
    if (last.sign.empty() || last.symKey != NetSettings::SymKey || last.uid != uid ||
        last.version != NetSettings::SymVersion || last.gameUrl != gameUrl) {
        last.sign = Utils::StringToMD5(std::string(AESUtils::GetAES128CryptKey(NetSettings::SymKey))
                                           .append(uid)
                                           .append(NetSettings::SymVersion)
                                           .append(NetUtils::GetFunctionName(gameUrl)));
        last.symKey = NetSettings::SymKey;
        last.uid = uid;
        last.version = NetSettings::SymVersion;
        last.gameUrl = gameUrl;
    }
    return last.sign;
}

std::string Replace(std::string text, char from, char to) {
    for (char& c : text)
        if (c == from) c = to;
    return text;
}

}  // namespace

HTTPOperation::HTTPOperation(std::string gameUrl, std::shared_ptr<WWWForm> wwwForm, float timeout,
                             bool processErrorCodeByDefault, std::optional<std::string> reqProtoBytes,
                             std::int32_t cmd)
    : _cmd(cmd) {
    GameUrl = std::move(gameUrl);
    Url = NetUtils::AddCGIBaseURL(GameUrl);
    _wwwForm = wwwForm ? std::move(wwwForm) : std::make_shared<WWWForm>();
    RequestTimestamp = pivotra::KTTimeUtils::CurrentUnixMs();
    _wwwForm->AddField("time", std::to_string(RequestTimestamp));
    ReqProtoBytes = std::move(reqProtoBytes);
    _timeout = std::isfinite(timeout) ? static_cast<std::int32_t>(std::trunc(timeout)) : 0;
    ProcessErrorCodeByDefault = processErrorCodeByDefault;
    _connectID = NetSettings::NetConnectionID();
    ConfigCrypt();
}

HTTPOperation::~HTTPOperation() = default;

namespace {
// A reply body beyond this fails its transfer as it arrives: game replies are small, and
// one from outside must not fill the memory and the log.
constexpr std::size_t kMaxReplyBytes = 8 * 1024 * 1024;
}  // namespace

void HTTPOperation::ConfigCrypt() {
    IsUseSymCrypt = NetSettings::IsEnableSymCrypt;
    const auto user = Services::Get<ISessionState>().userData();
    SymCryptKey = user ? user->cryptKey : std::string();
    if (GameUrl == kAccountCheck)
        IsUseSymCrypt = false;
    else if (GameUrl == kAccountLogin)
        SymCryptKey = NetSettings::SymKey;
}

std::string_view HTTPOperation::LogTag() const { return "HttpOperation"; }

std::optional<std::string> HTTPOperation::SetupPostData() {
    std::string form = FormEncoding::Encode(*_wwwForm);
    if (!IsUseSymCrypt) return form;
    auto cipher = AESUtils::EnCrypt(
        std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(form.data()), form.size()),
        AESUtils::GetAES128CryptKey(SymCryptKey));
    if (!cipher) return std::nullopt;
    return Base64::Encode(std::string_view(reinterpret_cast<const char*>(cipher->data()), cipher->size()));
}

void HTTPOperation::SendRequest() {
    IsTimeout = false;
    _webRequest.reset();
    auto body = SetupPostData();
    if (!body) {
        // Possible only for a request other than the update check and the login made
        // with encryption on before the login reply has given the session secret.
        KTDebug::LogErrorFormat(LogTag(), "Encrypt request body failed, the request is not sent: url={0}", UrlForLog());
    } else {
        auto request = std::make_unique<WebRequest>(Url, "POST");
        const auto user = Services::Get<ISessionState>().userData();
        request->SetRequestHeader("Cookie", "deviceToken=" + (user ? user->UserDeviceToken() : std::string()));
        request->SetRequestHeader("Vusk-TS", std::to_string(pivotra::KTTimeUtils::CurrentUnixMs()));
        if (engine::Application::isEditor()) request->SetRequestHeader(DevHeaderTag, "1");
        if (!IsUseSymCrypt) {
            request->SetRequestHeader("Content-Type", "application/x-www-form-urlencoded");
        } else {
            std::string uid =
                GameUrl == kAccountCheck || GameUrl == kAccountLogin || !user ? "0" : std::to_string(user->uid);
            const std::string& sign = Sign(uid, GameUrl);
            // The encrypted body is not a form: no content type at all.
            request->SetRequestHeader("Content-Type", "");
            request->SetRequestHeader("Vusk-Uid", uid);
            request->SetRequestHeader("Vusk-Version", NetSettings::SymVersion);
            request->SetRequestHeader("Vusk-Sign", sign);
        }
        request->set_uploadData(std::move(*body));
        request->set_timeout(_timeout);
        request->set_maxBytes(kMaxReplyBytes);
        request->SendWebRequest();
        _webRequest = std::move(request);
    }
    _requestStartTime = WebRequest::FrameTime();
    LogSendRequestParam();
}

void HTTPOperation::LogSendRequestParam() {
    _sendParam.reset();
    if (KTDebug::CanLogEvent())
        KTDebug::LogEventFormat(LogTag(), "Send request, url={0}\n{1}", UrlForLog(), SendParam());
}

const std::string& HTTPOperation::SendParam() const {
    if (_sendParam) return *_sendParam;
    std::string dump;
    _reqCmdLogText.clear();
    if (ReqProtoBytes) {
        std::int32_t cmd = 0;
        try {
            dump = HTTPCallbackDecoder::Instance()->GetRpcReqDecode(GameUrl, *ReqProtoBytes, cmd);
            if (cmd != 0) _reqCmdLogText.append("/").append(CommandName(cmd));
        } catch (const std::exception& e) {
            KTDebug::LogErrorFormat(LogTag(), "Parse rpcReqProtoBytes error : {0}", e.what());
            dump.clear();
        }
    }
    _sendParam =
        StringUtils::Format("{0}\n{1}", Replace(LogRedactor::Form(FormEncoding::Encode(*_wwwForm)), '&', '\n'), dump);
    return *_sendParam;
}

bool HTTPOperation::Poll() {
    if (_isDone) return false;
    if (web_request::StillRunning(_webRequest.get(), _requestStartTime, _timeout, Duration, IsTimeout)) return true;
    if (IsRequestSuccess()) {
        MarkDone(false);
        OnRequestFinish(true);
        if (KTDebug::CanLogEvent())
            KTDebug::LogEventFormat(LogTag(), "Request done({0:F2}s), url={1}\n{2}", Duration, UrlForLog(),
                                    SendParam());
        return false;
    }
    const bool mayHaveReachedServer = AttemptMayHaveReachedServer();
    if (mayHaveReachedServer) _mayHaveReachedServer = true;
    if (_onRequestFail) _onRequestFail(*this);
    // An attempt the server may have read is not sent again: a server need not tell a
    // repeat, and a second spend or build is worse than a lost reply, which the caller
    // reads back (OutcomeUnknown). A read marked safe to repeat is sent again regardless.
    if (!_isRetry && (!mayHaveReachedServer || _safeToRepeat) &&
        (!_webRequest || _webRequest->responseCode() != NO_RETRY_RESPONE_CODE)) {
        KTDebug::LogErrorFormat(LogTag(), "Retry: url={0},\nerror={1}, cost={2}s\n{3}", UrlForLog(), Error(), Duration,
                                SendParam());
        _isRetry = true;
        ++_retriedTimes;
        _webRequest.reset();
        SendRequest();
        return true;
    }
    MarkDone(true);
    OnRequestFinish(false);
    KTDebug::LogErrorFormat(LogTag(), "Error: url={0},\nerror={1}, cost={2}s\n{3}", UrlForLog(), Error(), Duration,
                            SendParam());
    return false;
}

void HTTPOperation::MarkDone(bool failed) {
    _isDone = true;
    _isFailed = failed;
}

void HTTPOperation::OnRequestFinish(bool success) {
    const std::string call = Call();
    const KnownCall* known = CallEffects::Find(call);
    const bool changes = !known || known->effect == CallEffect::Changes;  // as CallEffects::Of
    // Its lost reply gets the read-back's tip instead of one that invites a second try.
    const bool readsBackWhenLost = changes && ReadBacks::Registered(call);
    if (success) {
        PivotraNetworkReporter::Instance().ReportSCAPICallSuccess(
            Url, static_cast<std::int64_t>(_webRequest->downloadedBytes()), Duration, _connectID, _retriedTimes);
        Decode(readsBackWhenLost, changes);
        EventCenter::Invoke(EventNames::RequestSuccess);
    } else {
        PivotraNetworkReporter::Instance().ReportSCAPICallFail(_webRequest.get(), _connectID, _retriedTimes);
    }
    if (OutcomeUnknown() && readsBackWhenLost) {
        // Before the awaiting caller resumes: the cover is up before it can offer the
        // same call again, and its own bad-network tip for this failure is not shown.
        NetUtils::LostReply();
        ReadBacks::OnOutcomeUnknown(call);
        return;
    }
    if (OutcomeUnknown() && known && known->effect == CallEffect::Changes)
        KTDebug::LogErrorFormat(LogTag(), "{0} may have changed the server's state, and nothing reads it back",
                                call);
    if (!success && ProcessErrorCodeByDefault) NetUtils::BadNetwork();
}

std::string HTTPOperation::Call() const { return GameUrl == kGateway ? CallEffects::Command(_cmd) : GameUrl; }

void HTTPOperation::Decode(bool readsBackWhenLost, bool changes) {
    HTTPCallbackDecoder::Reply reply;
    reply.gameUrl = GameUrl;
    reply.url = Url;
    reply.sendParam = [this]() -> std::string_view { return SendParam(); };
    reply.body = _webRequest->text();
    reply.useSymCrypt = IsUseSymCrypt;
    reply.symCryptKey = SymCryptKey;
    reply.processErrorCodeByDefault = ProcessErrorCodeByDefault;
    reply.unreadTipElsewhere = readsBackWhenLost;
    // A call that changes the server's state hears what became of it: an empty body is
    // what a lost reply leaves, even where it would parse as an empty message.
    reply.emptyIsNoReply = changes;
    auto& decoder = *HTTPCallbackDecoder::Instance();
    auto decoded = IsProtoRequest() ? decoder.ProtoDecode(reply) : decoder.JsonDecode(reply);
    ErrorCode = decoded.code;
    if (decoded.json) SetParsedJsonResult(std::move(decoded.json));
    if (decoded.proto) SetParsedPBResult(std::move(decoded.proto));
    if (decoded.rpcHead) SetRpcHead(std::move(decoded.rpcHead));
}

std::string HTTPOperation::Text() const { return IsRequestSuccess() ? _webRequest->text() : std::string(); }

const std::string* HTTPOperation::Bytes() const { return IsRequestSuccess() ? &_webRequest->text() : nullptr; }

std::string HTTPOperation::Error() const {
    return web_request::ErrorText(_webRequest.get(), _isDone, _isFailed, IsTimeout);
}

bool HTTPOperation::IsRequestSuccess() const { return web_request::Succeeded(_webRequest.get()); }

bool HTTPOperation::AttemptMayHaveReachedServer() const { return web_request::MayHaveReached(_webRequest.get()); }

bool web_request::MayHaveReached(const WebRequest* request) {
    if (!request) return false;  // nothing was sent
    const long status = request->responseCode();
    if (status >= 400) return false;  // the server answered with an error status
    if (status != 0) return true;     // a reply that was cut short or held
    // No connection yet (refused, unresolved, a handshake that failed, a time-out while
    // connecting), or the request could not be written whole: no server read it.
    if (!request->requestStarted()) return false;
    switch (request->errorCode()) {
        case CURLE_COULDNT_RESOLVE_PROXY:
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_CONNECT:
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_SEND_ERROR:
            return false;
        default:
            return true;
    }
}

bool HTTPOperation::OutcomeUnknown() const {
    if (!_isDone) return false;
    if (_isFailed) return _mayHaveReachedServer;
    return !_jsonData && !_protoData;
}

bool HTTPOperation::IsProtoRequest() const {
    return GameUrl == kGateway || ProtocolModeDefine::Instance()->GetUrlResultMessageType(GameUrl) != nullptr;
}

bool HTTPOperation::NoNeedToRetry() const {
    return _webRequest && _webRequest->responseCode() == NO_RETRY_RESPONE_CODE;
}

std::string HTTPOperation::UrlForLog() const {
    SendParam();  // names the call's command
    return Url + _reqCmdLogText;
}

void HTTPOperation::Dispose() { CleanUpRequest(); }

void HTTPOperation::CleanUpRequest() { _webRequest.reset(); }

}  // namespace game
