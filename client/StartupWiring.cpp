#include "client/StartupWiring.h"

#include <memory>

#include "client/Features.h"
#include "core/Services.h"
#include "state/GameCamera.h"
#include "state/GameStateMgr.h"
#include "state/GameStateUtils.h"
#include "state/Global.h"
#include "client/CoreServices.h"
#include "client/GameSettings.h"
#include "client/LoginMgr.h"
#include "client/PlatformInfoBase.h"
#include "assets/AssetsStartup.h"
#include "assets/GameAssets.h"
#include "assets/GlobalAssets.h"
#include "core/CdnFetch.h"
#include "core/CoroutineProxy.h"
#include "core/FireBaseMessageHelper.h"
#include "core/Language.h"
#include "core/LanguageController.h"
#include "core/Utils.Images.h"
#include "core/Utils.Platform.h"
#include "net/DownloadHelper.h"
#include "net/HTTP.h"
#include "net/NetSettings.h"
#include "platform/DeviceServicesHeadless.h"
#include "ui/CloudManage.h"
#include "ui/ConfirmDialogs.h"

#include "enum.pb.h"

namespace game {

namespace {

// The token report's remote call; the reply callback runs exactly once, with null when
// the request layer never answered.
engine::Routine SubmitThroughHttp(std::int32_t cmd, std::shared_ptr<const google::protobuf::Message> request,
                                  std::function<void(const google::protobuf::Message* reply)> onReply) {
    auto answered = std::make_shared<bool>(false);
    HTTPCallback callback = [answered, onReply](const std::shared_ptr<Json>&,
                                                const std::shared_ptr<google::protobuf::Message>& reply) {
        *answered = true;
        if (onReply) onReply(reply.get());
    };
    // A background call: failures are retried by the caller, never shown to the player.
    engine::Routine call = HTTP::SubmitProtoInCoroutine(cmd, *request, std::move(callback), false);
    co_await std::move(call);
    if (!*answered && onReply) onReply(nullptr);
}

void ProvideCoreContext() {
    ProvideCoreServices();

    Utils::NativeServices services;
    platform::StorePagesHeadless::Settings store;
    store.packageName = GameSettings::Instance().PlatformInfo().ApplicationIdentifierAndroid();
    services.storePages = std::make_shared<platform::StorePagesHeadless>(std::move(store));
    Utils::BindNativeServices(std::move(services));
}

void InstallCoreServices() {
    InstallReportContext();

    FireBaseMessageHelper::BindSubmitProto(SubmitThroughHttp);
}

}  // namespace

void InstallStartupContext() {
    InitializeAssets();
    Features::RunStartup();
    ProvideCoreContext();
    InstallCoreServices();


    CdnFetch::Downloader downloader;
    downloader.DownloadData = [](std::string url, CdnFetch::DoneCallback onDone, int timeoutSeconds) {
        return DownloadHelper::Instance().DownloadData(std::move(url), std::move(onDone), timeoutSeconds);
    };
    downloader.DropCachedCopy = [](std::string_view url) { DownloadHelper::DropCachedCopy(url); };
    CdnFetch::InstallDownloader(std::move(downloader));

    LoginMgr::ProvideLogin();
}

}  // namespace game
