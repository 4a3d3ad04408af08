#pragma once
// How an operation that owns one WebRequest reads its outcome: shared by the game's
// own requests and the ones to outside providers, so both report alike.

#include <cstdint>
#include <string>

#include "core/NetUtils.h"
#include "net/WebRequest.h"

namespace game::web_request {

// False without a request.
inline bool Succeeded(const WebRequest* request) {
    if (!request) return false;
    const WebRequestResult outcome = request->Outcome();
    return NetUtils::IsWebRequestSuccess(&outcome);
}

// One poll of a request started at startTime (frame time): updates the elapsed time and
// the time-out, and is true while the request is still to be waited for. A request is
// asked whether it is done even once timed out, as that moves every transfer along.
inline bool StillRunning(WebRequest* request, double startTime, std::int32_t timeout, float& duration,
                         bool& isTimeout) {
    duration = static_cast<float>(WebRequest::FrameTime() - startTime);
    isTimeout = duration >= static_cast<float>(timeout);
    const bool finished = request && request->isDone();
    return !isTimeout && request && !finished;
}

// Whether a request that failed may have been read by the server it went to: it was
// cut short or held after it was sent, rather than refused, unresolved or answered with
// an error status. False without a request.
bool MayHaveReached(const WebRequest* request);

// Empty for a finished, good request; else the time-out, the library's text, or the
// HTTP status.
inline std::string ErrorText(const WebRequest* request, bool isDone, bool isFailed, bool isTimeout) {
    if (isDone && !isFailed) return {};
    if (isTimeout) return "Timeout";
    if (!request) return "_webRequest is null";
    if (!request->error().empty()) return request->error();
    return std::to_string(request->responseCode());
}

}  // namespace game::web_request
