#pragma once
// What the attribution handler hands up to the client: deferred deep links (to the
// client's deep-link handling, which checks them before anything acts) and the
// attribution identifiers (which the login request sends). Provided by the client at
// start-up; without a provider both are dropped (logged once).

#include <string>
#include <string_view>

namespace game {

class AdjustEventReportParams;

class IAttributionSink {
public:
    static constexpr std::string_view ServiceName = "IAttributionSink";
    static IAttributionSink& Null();
    virtual ~IAttributionSink() = default;

    virtual void OnDeepLink(const std::string& content) = 0;
    virtual void OnAttributionParams(const AdjustEventReportParams& params) = 0;
};

}  // namespace game
