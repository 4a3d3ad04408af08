#include "sdk/logger/KTLoggerPlugin.h"

#include "pivotra/logsrv_api.pb.h"
#include "sdk/core/KTLogger.h"
#include "sdk/core/KTTimeUtils.h"
#include "sdk/logger/KTLoggerConfig.h"

namespace pivotra {

void KTLoggerPlugin::Initialize() {
    logger().Info("Initialize");
    KTLoggerConfig::Initialize();
    logManager_ = KTLogManager::Create(ctx);
    logManager_->StartReceiving();
}

void KTLoggerPlugin::OnStartUp() {
    logger().Info("StartUp");
    if (logManager_) logManager_->StartWorker();
}

void KTLoggerPlugin::Destroy() {
    logger().Info("Destroy");
    if (logManager_) logManager_->Destroy();
}

Task<> KTLoggerPlugin::OnPivotraPullParam(pb::LogSrvPullReq& req) {
    if (logManager_) {
        req.set_uid(logManager_->gamePlayerUID().value_or(""));
        req.set_platform(logManager_->gamePlatform().value_or(""));
    }
    return Task<>::CompletedTask();
}

Task<> KTLoggerPlugin::OnPivotraPullRsp(const pb::LogSrvPullRsp& rsp) {
    if (!logManager_) return Task<>::CompletedTask();
    if (rsp.has_clientlogcfg() && rsp.clientlogcfg().enabled()) {
        logManager_->set_uploadTimeStart(rsp.clientlogcfg().logtimestart());
        logManager_->set_uploadTimeEnd(rsp.clientlogcfg().logtimeend());
        logManager_->uploadFilesTrigger().Raise();
    } else {
        logManager_->set_uploadTimeStart(0);
        logManager_->set_uploadTimeEnd(0);
    }
    return Task<>::CompletedTask();
}

void KTLoggerPlugin::OnGamePlayerLogin(const std::string& uid, const std::map<std::string, std::string>& extraParams) {
    if (!logManager_) return;
    auto entry = [&](const char* key) {
        auto it = extraParams.find(key);
        return it == extraParams.end() ? std::string() : it->second;
    };
    logManager_->OnGamePlayerLogin(uid, entry("Platform"), entry("Environment"));
}

void KTLoggerPlugin::OnGamePlayerLogout() {
    if (logManager_) logManager_->OnGamePlayerLogout();
}

void KTLoggerPlugin::ForceUploadAllLogs() {
    logger().Event("Force upload all logs requested");
    if (!logManager_) return;
    logManager_->FlushToFile();
    logManager_->set_uploadTimeStart(1);
    logManager_->set_uploadTimeEnd(KTTimeUtils::CurrentUnixMs());
    logManager_->forceUploadAllLogsTrigger().Raise();
    logManager_->uploadFilesTrigger().Raise();
}

}  // namespace pivotra
