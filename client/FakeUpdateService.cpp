/*
 * Stands in for the update flow with timers alone. Each start method sets its busy flag and leaves
 * the timed part to a routine: the check fills in its answer first and delivers it later, while
 * the download advances a fraction once per frame.
 */
#include "client/FakeUpdateService.h"

#include <algorithm>

#include "engine/Time.h"

namespace game {

void FakeUpdateService::StartCheckUpdate(std::function<void(const VersionInfoOfUpdate&)> onCheckFinish) {
    _isOnCheckingUpdate = true;
    VersionInfoOfUpdate info;
    info.isForce = false;
    info.isNeedUpdate = true;
    info.version = "1.3.6";
    info.newVersionDesc = "From Fake VersionInfo|Fake2";
    _versionData = info;
    StartRoutine(FinishCheck(std::move(onCheckFinish)));
}

engine::Routine FakeUpdateService::FinishCheck(std::function<void(const VersionInfoOfUpdate&)> onCheckFinish) {
    co_await engine::Seconds{CheckSeconds};
    // The checking flag is still set while the callback runs and is cleared only once it returns.
    if (onCheckFinish) onCheckFinish(*_versionData);
    _isOnCheckingUpdate = false;
}

void FakeUpdateService::StartDownloadNewVersion(std::function<void(bool)> /*onDownloadFinish*/) {
    // The finish callback is never called: a fake download has nothing to install.
    _isOnDownloading = true;
    _downloadProgress = 0;
    StartRoutine(RunDownload());
}

engine::Routine FakeUpdateService::RunDownload() {
    float elapsed = 0;
    // Elapsed 10 gives a fraction of 0.5.
    while (elapsed <= DownloadSeconds) {
        co_await engine::NextFrame{};
        elapsed += engine::Time::deltaTime();
        // The last frame overshoots; progress stays within 0 to 1.
        _downloadProgress = std::min(elapsed / DownloadSeconds, 1.0F);
    }
}

}  // namespace game
