#include "features/ads/AdjustEventReportParams.h"

#include "core/StringUtils.h"
#include "platform/IAttribution.h"

namespace game {

namespace {
constexpr const char* kFormat = "adjust: googleadid={0}, idfa={1}, adjustid={2}, trackerName={3}";
std::string Masked(const std::string& id) { return id.empty() ? std::string() : std::string("******"); }
}  // namespace

const std::string& AdjustEventReportParams::AdjustId() {
    if (_adjustid.empty()) _adjustid = platform::IAttribution::Instance()->GetAdid();
    return _adjustid;
}

std::string AdjustEventReportParams::ToString() const {
    return StringUtils::Format(kFormat, googleAdid, idfa, _adjustid, trackerName);
}

std::string AdjustEventReportParams::LogText() const {
    return StringUtils::Format(kFormat, Masked(googleAdid), Masked(idfa), Masked(_adjustid), trackerName);
}

}  // namespace game
