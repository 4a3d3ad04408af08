#include "client/StartupWiring.h"

#include <memory>

#include "client/Features.h"
#include "state/IGuide.h"
#include "core/Services.h"
#include "state/GameCamera.h"
#include "state/GameStateMgr.h"
#include "state/GameStateUtils.h"
#include "state/Global.h"
#include "state/PhysicalBtnBack.h"
#include "client/GameSettings.h"
#include "client/LoginMgr.h"
#include "client/PlatformInfoBase.h"
#include "assets/AssetsStartup.h"
#include "assets/AudioPlayer.h"
#include "assets/GameAssets.h"
#include "assets/GlobalAssets.h"
#include "core/BackAreaClick.h"
#include "core/CdnFetch.h"
#include "core/CoreContext.h"
#include "core/CoroutineProxy.h"
#include "core/FireBaseMessageHelper.h"
#include "core/Language.h"
#include "core/LanguageController.h"
#include "core/RaycastHelper.h"
#include "core/UIUtils.h"
#include "core/Utils.Images.h"
#include "core/Utils.Platform.h"
#include "core/VariantSprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "net/DownloadHelper.h"
#include "net/HTTP.h"
#include "net/NetSettings.h"
#include "platform/DeviceServicesHeadless.h"
#include "ui/CloudManage.h"
#include "ui/ConfirmDialogs.h"
#include "ui/GameCanvas.h"
#include "ui/SocialHooks.h"

#include "enum.pb.h"

namespace game {

namespace {

// A counted load of the asset facade as core sees it.
class GameAssetLoad final : public IAssetLoadRequest {
public:
    explicit GameAssetLoad(std::shared_ptr<GameAssetRequest> request) : _request(std::move(request)) {}
    std::shared_ptr<engine::assets::Asset> Asset() const override { return _request->Asset(); }
    bool keepWaiting() override { return _request->keepWaiting(); }
    // The facade counts references per load, so a second release must not reach it.
    void Unload() override {
        if (_released) return;
        _released = true;
        _request->Unload();
    }

private:
    std::shared_ptr<GameAssetRequest> _request;
    bool _released = false;
};

engine::ui::RectTransform* LayerOf(engine::Ref<engine::ui::Canvas> GameCanvas::*layer) {
    GameCanvas* canvas = Global::Canvas();
    engine::ui::Canvas* found = canvas ? (canvas->*layer).get() : nullptr;
    return found ? dynamic_cast<engine::ui::RectTransform*>(&found->transform()) : nullptr;
}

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

void InstallCoreContext() {
    CoreContext::Source source;
    source.userData = [] { return Global::userData; };
    source.islandData = [] { return Global::islandData; };
    source.Version = [] { return Global::Version(); };
    source.FullVersion = [] { return Global::FullVersion(); };
    source.ConfigCdnUrl = [] { return Global::ConfigCdnUrl; };
    source.CgiBaseUrl = [] { return Global::CgiBaseUrl; };
    source.IsGuest = [] { return Global::IsGuest(); };
    source.ActiveLoadingUntil = [](engine::Routine routine) {
        return GameStateUtils::ActiveLoadingUntil(std::move(routine));
    };
    source.GetText = [](const std::string& key) { return Language::GetText(key, true); };
    source.ServerLanguageKey = [] { return LanguageController::Instance()->GetCurrentServerLanguageKey(); };
    source.LoadAssetAsync = [](const engine::assets::AssetType& type,
                               const std::string& path) -> std::shared_ptr<IAssetLoadRequest> {
        std::shared_ptr<GameAssetRequest> request = GameAssets::LoadAsync(type, path);
        if (!request) return nullptr;
        return std::make_shared<GameAssetLoad>(std::move(request));
    };
    source.ShowConfirmNotice = [](const std::string& message) {
        CoroutineProxy::Start(UIConfirmOption::Show(message, ConfirmOptionParam::Handler{}));
    };
    source.GetImageGreyMaterial = [] { return Global::Assets().GetImageGreyMaterial(nullptr); };
    // The head-image cache, the friend list and the chat manager are not part of this
    // build: their hooks keep core's idle answers.
    CoreContext::Install(std::move(source));

    Utils::NativeServices services;
    platform::StorePagesHeadless::Settings store;
    store.packageName = GameSettings::Instance().PlatformInfo().ApplicationIdentifierAndroid();
    services.storePages = std::make_shared<platform::StorePagesHeadless>(std::move(store));
    Utils::BindNativeServices(std::move(services));
}

void InstallCoreServices() {
    InstallReportContext();

    FireBaseMessageHelper::BindSubmitProto(SubmitThroughHttp);

    UIUtils::Context ui;
    ui.UiCamera = [] { return Global::UiCamera(); };
    ui.GameCamera = []() -> engine::Camera* {
        GameCamera* camera = Global::Camera();
        return camera ? camera->CameraComponent() : nullptr;
    };
    ui.ContentCanvas = [] { return LayerOf(&GameCanvas::Content); };
    ui.PopupCanvas = [] { return LayerOf(&GameCanvas::Popup); };
    ui.PlaySound = [](const std::string& soundName) { AudioPlayer::Play(soundName); };
    UIUtils::Install(std::move(ui));

    RaycastHelper::Context raycast;
    raycast.InputEnabled = [] {
        GameStateMgr* states = GameStateMgr::Instance();
        return !states || states->InputEnabled().Value();
    };
    raycast.ContentEnabled = [] {
        GameStateMgr* states = GameStateMgr::Instance();
        return !states || states->ContentEnabled().Value();
    };
    RaycastHelper::Install(std::move(raycast));

    BackAreaClick::Context back;
    back.IsForcePetGuide = [] {
        IGuide& guide = Services::Get<IGuide>();
        return guide.IsForceGuideingById(guide.PetGuideId());
    };
    back.OnBackKey = [] { PhysicalBtnBack::OnClick(); };
    BackAreaClick::Install(std::move(back));

    VariantSprite::AssetFacade facade;
    facade.Load = [](const std::string& path) { return GameAssets::Load<engine::assets::Sprite>(path); };
    facade.Unload = [](const std::string& path) { GameAssets::Unload(path); };
    VariantSprite::BindAssetFacade(std::move(facade));
}

}  // namespace

void InstallStartupContext() {
    InitializeAssets();
    Features::RunStartup();
    InstallCoreContext();
    InstallCoreServices();

    NetServices::LanguageContainsKey = [](std::string_view key) { return Language::ContainsKey(std::string(key)); };
    NetSettings::IsEnableSymCrypt = Global::IsEnableSymCrypt;
    NetSettings::SymVersion = Global::SymVersion;
    if (!Global::SymKey.empty()) NetSettings::SymKey = Global::SymKey;

    CdnFetch::Downloader downloader;
    downloader.DownloadData = [](std::string url, CdnFetch::DoneCallback onDone, int timeoutSeconds) {
        return DownloadHelper::Instance().DownloadData(std::move(url), std::move(onDone), timeoutSeconds);
    };
    downloader.DropCachedCopy = [](std::string_view url) { DownloadHelper::DropCachedCopy(url); };
    CdnFetch::InstallDownloader(std::move(downloader));

    SocialHooks::set().ReloginWithGuestDataBind = [] {
        if (LoginMgr* login = LoginMgr::Instance()) login->ReloginWithGuestDataBind(pb::LoginTypeFacebook);
    };
}

}  // namespace game
