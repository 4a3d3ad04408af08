#include "sdk/core/TaskExtensions.h"

#include "sdk/core/KTLogger.h"

namespace pivotra {

namespace {
IKTLogger& Logger() {
    static const std::shared_ptr<IKTLogger> logger = SdkLogger("Task");
    return *logger;
}
}  // namespace

void TaskExtensions::LogOutcome(TaskStatus status, const std::exception_ptr& error) {
    if (!error || (status != TaskStatus::Canceled && status != TaskStatus::Faulted)) return;
    const KTLogLevel level = status == TaskStatus::Canceled ? KTLogLevel::DEBUG : KTLogLevel::ERROR;
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        Logger().Log(level, {}, &e);
    } catch (...) {
        Logger().Log(level, "unknown exception", nullptr);
    }
}

}  // namespace pivotra
