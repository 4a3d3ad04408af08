#pragma once
// One request to an outside provider's HTTP interface (the web payment channels' order
// and deposit calls): the full address, the form as it is (a GET query or a form POST),
// no default fields, session headers, signature or encryption; the reply is one JSON
// document taken whole, and failures show nothing. Awaited like HTTPOperation; an
// optional single retry, after any failure (HTTP 488 too). Engine thread only.

#include <cstdint>
#include <memory>
#include <string>

#include "core/JsonUtils.h"

namespace game {

class WebRequest;
class WWWForm;

class HTTPExternalOperation {
public:
    static constexpr const char* LogTag = "[HTTPExternalOperation]";

    HTTPExternalOperation(std::string url, std::shared_ptr<WWWForm> wwwForm, float timeout, bool needRetry = false,
                          bool useGetType = false);
    virtual ~HTTPExternalOperation();
    HTTPExternalOperation(const HTTPExternalOperation&) = delete;
    HTTPExternalOperation& operator=(const HTTPExternalOperation&) = delete;

    virtual bool Poll();
    virtual void Dispose();
    bool keepWaiting() { return Poll(); }

    const std::shared_ptr<Json>& GetJsonData() const { return _jsonData; }
    std::string Text() const;
    std::string Error() const;
    bool IsRequestSuccess() const;
    void CleanUpRequest();
    bool isDone() const { return _isDone; }
    // The transfer failed (after its retry, when allowed).
    bool IsFailed() const { return _isFailed; }
    // Done, and the provider may have acted on the request without its answer reading: cut
    // short, held past the time-out, or a body that is no JSON object. Not a refusal, and
    // not an answer that says no.
    bool OutcomeUnknown() const;
    const WebRequest* webRequest() const { return _webRequest.get(); }

    std::string Url;
    std::int32_t ErrorCode = 0;
    bool IsTimeout = false;

private:
    void SendRequest();
    void OnRequestFinish(bool success);
    void DecodeJson();
    std::string FormForLog() const;

    std::shared_ptr<WWWForm> _wwwForm;
    std::int32_t _timeout = 0;
    std::unique_ptr<WebRequest> _webRequest;
    std::shared_ptr<Json> _jsonData;
    double _requestStartTime = 0;
    bool _needRetry = false;
    bool _isDone = false;
    bool _isFailed = false;
    float _duration = 0;
    bool _useGet = false;
    std::int32_t _connectID = 0;
    std::int32_t _retriedTimes = 0;
};

}  // namespace game
