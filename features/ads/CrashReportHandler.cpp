#include "features/ads/CrashReportHandler.h"

#include <string>

#include "core/KTDebug.h"
#include "platform/ICrashReporter.h"

namespace game {

void CrashReportHandlerFirebase::InitHandler() {
    std::shared_ptr<std::atomic<bool>> inited = _inited;
    std::shared_ptr<platform::ICrashReporter> reporter = platform::ICrashReporter::Instance();
    reporter->CheckAndFixDependenciesAsync([inited, reporter](platform::DependencyStatus status) {
        if (status == platform::DependencyStatus::Available) {
            reporter->GetDefaultApp();
            inited->store(true);
            KTDebug::LogEvent(LogTag, "Firebase Crashlytics init.");
        } else {
            KTDebug::LogError(LogTag, std::string("[Crashlytics]Could not resolve all Firebase dependencies: ") +
                                          platform::ToString(status));
            inited->store(false);
        }
    });
}

void CrashReportHandlerFirebase::SetUID(UserId userID) {
    if (enabled()) platform::ICrashReporter::Instance()->SetUserId(std::to_string(userID));
}

}  // namespace game
