#pragma once
// A stand-in in-app update service for trying the update flow without a store: the
// check answers after 0.5 s with a needed, optional update to "1.3.6"; the download
// only runs its progress up over 20 s and never reports an end.

#include <functional>
#include <optional>

#include "client/GameUpdateController.h"
#include "engine/Component.h"
#include "engine/Routine.h"

namespace game {

class FakeUpdateService : public engine::Component, public IUpdateServiceInterface {
public:
    static constexpr float CheckSeconds = 0.5F;
    static constexpr float DownloadSeconds = 20;

    bool IsOnCheckingUpdate() const override { return _isOnCheckingUpdate; }
    bool IsOnDownloading() const override { return _isOnDownloading; }
    float DownloadProgress() const override { return _downloadProgress; }
    const std::optional<VersionInfoOfUpdate>& VersionData() const override { return _versionData; }
    void StartCheckUpdate(std::function<void(const VersionInfoOfUpdate&)> onCheckFinish) override;
    void StartDownloadNewVersion(std::function<void(bool)> onDownloadFinish) override;

private:
    engine::Routine FinishCheck(std::function<void(const VersionInfoOfUpdate&)> onCheckFinish);
    engine::Routine RunDownload();

    bool _isOnCheckingUpdate = false;
    bool _isOnDownloading = false;
    float _downloadProgress = 0;
    std::optional<VersionInfoOfUpdate> _versionData;
};

}  // namespace game
