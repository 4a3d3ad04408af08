#include "net/IGuideServer.h"

#include "core/Services.h"

namespace game {

namespace {
class NullGuideServer final : public IGuideServer {
public:
    bool IsGuideRequest(std::int32_t) override {
        Services::LogMissing(ServiceName, "IsGuideRequest");
        return false;
    }
    void GuideRespond(HTTPOperation&, std::int32_t) override { Services::LogMissing(ServiceName, "GuideRespond"); }
};
}  // namespace

IGuideServer& IGuideServer::Null() {
    static NullGuideServer null;
    return null;
}
ISLAND_SERVICE(IGuideServer);

}  // namespace game
