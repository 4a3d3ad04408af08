/*
 * Stands in for the tutorial server when none is provided: no command counts as its own, and
 * GuideRespond leaves the operation untouched.
 */
#include "net/IGuideServer.h"

#include "core/NullService.h"

namespace game {

namespace {
class NullGuideServer final : public NullService<IGuideServer> {
public:
    bool IsGuideRequest(std::int32_t) override { return Missing("IsGuideRequest", false); }
    void GuideRespond(HTTPOperation&, std::int32_t) override { Missing("GuideRespond"); }
};
}  // namespace

IGuideServer& IGuideServer::Null() { return NullInstance<NullGuideServer>(); }
ISLAND_SERVICE(IGuideServer);

}  // namespace game
