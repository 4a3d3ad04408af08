#pragma once
// The version check before sign-in: "account/check" with host fail-over, the reply's
// addresses and switches taken, the upgrade window when the running version is older,
// and the store page for an update. One kept-alive component, "GameUpdateController".

#include <functional>
#include <optional>
#include <string>

#include "core/ComponentSingleton.h"
#include "engine/Routine.h"
#include "core/URLs.h"

namespace pb {
class AccountCheckRsp;
}

namespace game {

struct VersionInfoOfUpdate {
    std::string version;
    bool isForce = false;
    std::string newVersionDesc;
    bool isNeedUpdate = false;
    std::string DownloadUrl;

    std::string ToString() const;
};

// An in-app update service; none is attached in this build.
class IUpdateServiceInterface {
public:
    virtual ~IUpdateServiceInterface() = default;
    virtual bool IsOnCheckingUpdate() const = 0;
    virtual bool IsOnDownloading() const = 0;
    virtual float DownloadProgress() const = 0;
    virtual const std::optional<VersionInfoOfUpdate>& VersionData() const = 0;
    virtual void StartCheckUpdate(std::function<void(const VersionInfoOfUpdate&)> onCheckFinish) = 0;
    virtual void StartDownloadNewVersion(std::function<void(bool)> onDownloadFinish) = 0;
};

class GameUpdateController : public ComponentSingleton<GameUpdateController, Made::OnFirstUse, Second::Leaves> {
public:
    static constexpr const char* LogTag = "GameUpdateController";
    static constexpr const char* CheckPath = URLs::AccountCheck;
    static constexpr float WarmUpTimeout = 2;
    // Instance() makes the controller with this object on first use; needs a running engine.
    static constexpr const char* ObjectName = "GameUpdateController";

    using ResponseCallback = std::function<void(const std::optional<VersionInfoOfUpdate>&)>;

    bool IsUsingUpdateService() const { return _updateService != nullptr; }
    bool IsCheckUpdateSuccess = false;
    void SetUpdateService(IUpdateServiceInterface* service) { _updateService = service; }

    // At launch: the service's check (when attached) and the warm-up request.
    void StartUpdateService();
    engine::Routine SendCheckUpdateRequest(ResponseCallback onResponse);
    engine::Routine CheckUpdateOnStartUp();
    void StartDownloadNewVersion();
    void OnUpdateUIClose(bool isConfirmUpdate);
    static float GetCheckUpdateTimeout(int tryTimes);
    static VersionInfoOfUpdate ParseCheckUpdateData(const pb::AccountCheckRsp& rsp);

    void OnAwake() override;

private:
    static engine::Routine WarmUp();
    static engine::Routine PreDownloadLoginResources();
    engine::Routine DownloadProgressRoutine();

    IUpdateServiceInterface* _updateService = nullptr;
};

}  // namespace game
