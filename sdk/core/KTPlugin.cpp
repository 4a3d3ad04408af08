#include "sdk/core/KTPlugin.h"

#include "sdk/core/KTLogger.h"
#include "sdk/core/PivotraContext.h"
#include "sdk/core/PivotraLifecycleObserver.h"

namespace pivotra {

// Made on first use: during construction the object's class is still the base's.
IKTLogger& KTPlugin::logger() const {
    std::call_once(loggerOnce_, [this] {
        _logger = KTLogger::GetLogger(*this);
        _logger->WithPrefixTag("Pivotra");
    });
    return *_logger;
}

void KTPlugin::LogError(const std::exception& e) const { logger().Error(e); }

void KTPlugin::ScheduleUpdate() {
    if (auto* observer = PivotraContext::Instance().lifecycleObserver()) observer->ScheduleUpdate(this);
}

void KTPlugin::UnscheduleUpdate() {
    if (auto* observer = PivotraContext::Instance().lifecycleObserver()) observer->UnscheduleUpdate(this);
}

}  // namespace pivotra
