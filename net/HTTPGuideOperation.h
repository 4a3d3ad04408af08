#pragma once
// A request that the novice tutorial answers on the device: built like a server request
// (address, "time", crypt configuration) but nothing is sent; it waits four polls and at
// the fifth takes the tutorial's scripted reply as its protobuf data. No time-out, no
// retry, no statistics, no "RequestSuccess". Without a reply (the tutorial ended, or
// has none for the command) it finishes failed.

#include "net/HTTPOperation.h"

namespace game {

class HTTPGuideOperation : public HTTPOperation {
public:
    bool Poll() override;
    std::string_view LogTag() const override { return "HTTPGuideOperation"; }

protected:
    friend class HTTPFactory;
    HTTPGuideOperation(std::string gameUrl, std::shared_ptr<WWWForm> wwwForm, float timeout,
                       bool processErrorCodeByDefault, std::optional<std::string> reqProtoBytes, std::int32_t cmd);
    void SendRequest() override { LogSendRequestParam(); }

private:
    std::int32_t _guideWaitedFrameCount = 0;
};

}  // namespace game
