#include "features/ads/IAttributionSink.h"

#include "core/Services.h"

namespace game {

namespace {
class NullAttributionSink final : public IAttributionSink {
public:
    void OnDeepLink(const std::string&) override { Services::LogMissing(ServiceName, "OnDeepLink"); }
    void OnAttributionParams(const AdjustEventReportParams&) override {
        Services::LogMissing(ServiceName, "OnAttributionParams");
    }
};
}  // namespace

IAttributionSink& IAttributionSink::Null() {
    static NullAttributionSink null;
    return null;
}
ISLAND_SERVICE(IAttributionSink);

}  // namespace game
