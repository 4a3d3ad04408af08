/*
 * Chooses who answers a game request, the server or the tutorial, and implements the tutorial's
 * polling. Both kinds are returned as HTTPOperation, so callers await them alike.
 */
#include "net/HTTPFactory.h"

#include "net/HTTPGuideOperation.h"
#include "core/Services.h"
#include "net/IGuideServer.h"

namespace game {

HTTPGuideOperation::HTTPGuideOperation(std::string gameUrl, std::shared_ptr<WWWForm> wwwForm, float timeout,
                                       bool processErrorCodeByDefault, std::optional<std::string> reqProtoBytes,
                                       std::int32_t cmd)
    : HTTPOperation(std::move(gameUrl), std::move(wwwForm), timeout, processErrorCodeByDefault,
                    std::move(reqProtoBytes), cmd) {}

bool HTTPGuideOperation::Poll() {
    if (_isDone) return false;
    // The counter is compared before it is incremented: values 0 to 3 keep waiting, and the fifth
    // poll sees 4 and goes on.
    if (_guideWaitedFrameCount++ < 4) return true;
    Services::Get<IGuideServer>().GuideRespond(*this, _cmd);
    // Must follow GuideRespond, because missing protobuf data at this point is what marks the
    // operation failed.
    MarkDone(GetProtoData() == nullptr);
    return false;
}

std::shared_ptr<HTTPOperation> HTTPFactory::CreateOperation(std::string gameUrl, std::shared_ptr<WWWForm> wwwForm,
                                                            float timeout, bool processErrorCodeByDefault,
                                                            std::optional<std::string> reqProtoBytes,
                                                            std::int32_t cmd) {
    std::shared_ptr<HTTPOperation> operation;
    // Command 0 is ruled out first, so such requests never consult the guide server.
    if (cmd != 0 && Services::Get<IGuideServer>().IsGuideRequest(cmd)) {
        operation.reset(new HTTPGuideOperation(std::move(gameUrl), std::move(wwwForm), timeout,
                                               processErrorCodeByDefault, std::move(reqProtoBytes), cmd));
    } else {
        operation.reset(new HTTPOperation(std::move(gameUrl), std::move(wwwForm), timeout, processErrorCodeByDefault,
                                          std::move(reqProtoBytes), cmd));
    }
    // Called after construction because SendRequest is virtual: from the base constructor, the
    // tutorial's override would not run.
    operation->SendRequest();
    return operation;
}

}  // namespace game
