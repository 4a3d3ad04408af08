/*
 * Carries one provider request from construction to a decoded reply, driven by repeated polls. The
 * constructor fixes the address and sends the first attempt; Poll then either keeps waiting,
 * finishes, or replaces the failed attempt with a second one through the same SendRequest. On
 * success the body is parsed before the statistics report and the event go out. The current
 * WebRequest is the shared state behind Text, Error and OutcomeUnknown, so those are read before
 * Dispose drops it.
 */
#include "net/HTTPExternalOperation.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "core/EventCenter.h"
#include "core/JsonPrettyPrinter.h"
#include "core/KTDebug.h"
#include "net/LogRedactor.h"
#include "net/NetSettings.h"
#include "net/PivotraNetworkReporter.h"
#include "core/NetUtils.h"
#include "net/FormEncoding.h"
#include "net/WebRequest.h"
#include "net/WebRequestOutcome.h"
#include "engine/JsonParse.h"

namespace game {

// The time-out is cut to whole seconds, 2.9 becoming 2, and NaN or infinity becomes 0. A null form
// is replaced by an empty one because later code dereferences it unchecked.
HTTPExternalOperation::HTTPExternalOperation(std::string url, std::shared_ptr<WWWForm> wwwForm, float timeout,
                                             bool needRetry, bool useGetType)
    : Url(std::move(url)),
      _wwwForm(wwwForm ? std::move(wwwForm) : std::make_shared<WWWForm>()),
      _timeout(std::isfinite(timeout) ? static_cast<std::int32_t>(std::trunc(timeout)) : 0),
      _needRetry(needRetry),
      _useGet(useGetType),
      _connectID(NetSettings::NetConnectionID()) {
    // The query joins Url once, here, so a retry reuses the finished address instead of appending
    // the fields twice.
    if (_useGet) {
        std::string query = FormEncoding::Encode(*_wwwForm);
        if (!query.empty()) Url += "?" + query;
    }
    SendRequest();
}

HTTPExternalOperation::~HTTPExternalOperation() = default;

std::string HTTPExternalOperation::FormForLog() const {
    std::string text = LogRedactor::Form(FormEncoding::Encode(*_wwwForm));
    for (char& c : text)
        if (c == '&') c = '\n';
    return text;
}

void HTTPExternalOperation::SendRequest() {
    auto request = std::make_unique<WebRequest>(Url, _useGet ? "GET" : "POST");
    if (!_useGet) {
        request->SetRequestHeader("Content-Type", "application/x-www-form-urlencoded");
        request->set_uploadData(FormEncoding::Encode(*_wwwForm));
    }
    request->set_timeout(_timeout);
    // Each attempt restarts the clock, so a retry gets the full time-out again.
    _requestStartTime = WebRequest::FrameTime();
    request->SendWebRequest();
    _webRequest = std::move(request);
    KTDebug::LogEventFormat(LogTag, "Send request, url={0}\n{1}\n", LogRedactor::ProviderUrl(Url), FormForLog());
}

bool HTTPExternalOperation::Poll() {
    if (_isDone) return false;
    if (web_request::StillRunning(_webRequest.get(), _requestStartTime, _timeout, _duration, IsTimeout)) return true;
    if (IsRequestSuccess()) {
        // Set before OnRequestFinish, so a RequestSuccess handler already sees isDone() as true.
        _isDone = true;
        OnRequestFinish(true);
        KTDebug::LogInfo(LogTag, "Request done url=" + LogRedactor::ProviderUrl(Url));
        return false;
    }
    if (!_needRetry) {
        _isDone = true;
        _isFailed = true;
        OnRequestFinish(false);
        return false;
    }
    // Logged before the reset below, since Error() reads the failed attempt's WebRequest.
    KTDebug::LogErrorFormat(LogTag, "Retry: url={0},\nerror={1}, cost={2}s", LogRedactor::ProviderUrl(Url), Error(), _duration);
    // Clearing the flag is what limits retries to one: a second failure takes the branch above and
    // finishes as failed.
    _needRetry = false;
    ++_retriedTimes;
    _webRequest.reset();
    SendRequest();
    return true;
}

void HTTPExternalOperation::OnRequestFinish(bool success) {
    if (success) {
        // Decoding comes first so that event handlers find the JSON in place. A body that fails to
        // parse still counts as a successful transfer and raises the event.
        DecodeJson();
        PivotraNetworkReporter::Instance().ReportSCAPICallSuccess(
            Url, static_cast<std::int64_t>(_webRequest->downloadedBytes()), _duration, _connectID, _retriedTimes);
        EventCenter::Invoke(EventNames::RequestSuccess);
        return;
    }
    PivotraNetworkReporter::Instance().ReportSCAPICallFail(_webRequest.get(), _connectID, _retriedTimes);
}

void HTTPExternalOperation::DecodeJson() {
    const std::string& text = _webRequest->text();
    try {
        auto document = std::make_shared<Json>(engine::ParseJson<Json>(text));
        // Assigned only after parsing succeeds, so malformed text leaves the pointer null;
        // assigned before logging, so an exception there cannot lose the document.
        _jsonData = document;
        if (KTDebug::CanLogInfo())
            KTDebug::LogInfoFormat(LogTag, false, "{0}:\n{1}", LogRedactor::ProviderUrl(Url),
                                   JsonPrettyPrinter::FormatJson(LogRedactor::JsonText(*document)));
    } catch (const std::exception& e) {
        // The reply text is the provider's; its size stands in for it.
        KTDebug::LogErrorFormat(LogTag, "Exception on parsing rspdata from {0}:{1}\n{2}", LogRedactor::ProviderUrl(Url),
                                std::to_string(text.size()) + " bytes",
                                dynamic_cast<const Json::parse_error*>(&e) ? "not JSON" : e.what());
    }
}

bool HTTPExternalOperation::OutcomeUnknown() const {
    if (!_isDone) return false;
    if (_isFailed) return web_request::MayHaveReached(_webRequest.get());
    // A reply such as [1,2] parses and stays available from GetJsonData, yet counts as unknown
    // because it is no object.
    return !_jsonData || !_jsonData->is_object();
}

std::string HTTPExternalOperation::Text() const { return IsRequestSuccess() ? _webRequest->text() : std::string(); }

std::string HTTPExternalOperation::Error() const {
    return web_request::ErrorText(_webRequest.get(), _isDone, _isFailed, IsTimeout);
}

bool HTTPExternalOperation::IsRequestSuccess() const { return web_request::Succeeded(_webRequest.get()); }

void HTTPExternalOperation::Dispose() { CleanUpRequest(); }

void HTTPExternalOperation::CleanUpRequest() { _webRequest.reset(); }

}  // namespace game
