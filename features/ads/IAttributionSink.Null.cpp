#include "features/ads/IAttributionSink.h"

#include "core/NullService.h"

namespace game {

namespace {
class NullAttributionSink final : public NullService<IAttributionSink> {
public:
    void OnDeepLink(const std::string&) override { Missing("OnDeepLink"); }
    void OnAttributionParams(const AdjustEventReportParams&) override { Missing("OnAttributionParams"); }
};
}  // namespace

IAttributionSink& IAttributionSink::Null() { return NullInstance<NullAttributionSink>(); }
ISLAND_SERVICE(IAttributionSink);

}  // namespace game
