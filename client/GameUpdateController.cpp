/*
 * Finds out at launch whether the running version is too old and leads the player to the update.
 * StartUpdateService sets off the attached service's own check and a throwaway request;
 * CheckUpdateOnStartUp then settles the service's answer first and sends the real check after it.
 * A good reply goes through ParseCheckUpdateData, Global and the language managers before the
 * callback sees the result. Whether _updateService is set decides if a confirmed update is
 * downloaded in the app or opened on the store page.
 */
#include "client/GameUpdateController.h"

#include <memory>

#include "state/Global.h"
#include "state/GameStateMgr.h"
#include "client/GameSettings.h"
#include "client/LoginMgr.h"
#include "client/PlatformInfoBase.h"
#include "client/LoginReporter.h"
#include "assets/GlobalAssets.h"
#include "core/CoroutineProxy.h"
#include "assets/TopTip.h"
#include "core/Services.h"
#include "core/I18NManager.h"
#include "core/KTDebug.h"
#include "core/Language.h"
#include "core/LanguageController.h"
#include "core/StringUtils.h"
#include "core/Utils.Images.h"
#include "core/Utils.Text.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "interface.pb.h"
#include "net/DownloadHelper.h"
#include "net/HTTP.h"
#include "net/HTTPOperation.h"
#include "net/NetSettings.h"
#include "net/ServerHostConfig.h"
#include "platform/AndroidActivity.h"
#include "ui/IAppUpdate.h"
#include "ui/UIUpgrade.h"
#include "core/Services.h"
#include "ui/WindowIds.h"
#include "ui/WindowManager.h"

namespace game {

std::string VersionInfoOfUpdate::ToString() const {
    return StringUtils::Format("runVersion={0}, newVersion={1}, isForce={2}, isNeedUpdate={3}", Global::FullVersion(),
                               version, isForce, isNeedUpdate);
}

namespace {

// The upgrade window's view of the update check.
class UpdateOfController final : public IAppUpdate {
public:
    explicit UpdateOfController(GameUpdateController& controller) : controller_(controller) {}
    bool IsUsingUpdateService() override { return controller_.IsUsingUpdateService(); }
    void StartDownloadNewVersion() override { controller_.StartDownloadNewVersion(); }

private:
    // A plain reference, so the adapter must not be called once the controller is gone. OnAwake
    // creates it and hands it out as IAppUpdate.
    GameUpdateController& controller_;
};
UIUpgrade::Param UpgradeParam(const VersionInfoOfUpdate& info) {
    return UIUpgrade::Param{info.version, info.isForce, info.newVersionDesc};
}
}  // namespace

// Clears the service pointer, so SetUpdateService has to come after this and before
// StartUpdateService.
void GameUpdateController::OnAwake() {
    IsCheckUpdateSuccess = false;
    _updateService = nullptr;
    engine::DontDestroyOnLoad(&gameObject());
    Services::Provide<IAppUpdate>(std::make_shared<UpdateOfController>(*this), this);
}

// The limit grows by one per attempt: tryTimes 0, 1 and 2 give the base, base + 1 and base + 2.
float GameUpdateController::GetCheckUpdateTimeout(int tryTimes) {
    return static_cast<float>(Config::TimeoutForFirstHttpRequest + tryTimes);
}

// The service gets no callback, because CheckUpdateOnStartUp polls IsOnCheckingUpdate and reads
// VersionData instead. The warm-up is sent with or without a service.
void GameUpdateController::StartUpdateService() {
    if (_updateService) _updateService->StartCheckUpdate(nullptr);
    CoroutineProxy::StartWithoutStop(WarmUp());
}

// Sends the same request as the real check but drops the reply, so a failure here changes neither
// IsCheckUpdateSuccess nor the chosen host.
engine::Routine GameUpdateController::WarmUp() {
    pb::AccountCheckReq req;
    auto op = HTTP::SubmitProto(CheckPath, req, WarmUpTimeout, false);
    co_await op;
}

// Besides filling the result it writes to Global, so calling it has side effects although it is
// static and returns a value.
VersionInfoOfUpdate GameUpdateController::ParseCheckUpdateData(const pb::AccountCheckRsp& rsp) {
    const int running = Global::VersionCode();
    VersionInfoOfUpdate info;
    info.version = rsp.newversion();
    info.newVersionDesc = rsp.updatemsg();
    info.DownloadUrl = rsp.updateurl();
    // Both tests are strict: an equal version code asks for nothing. With running code 105, a
    // version of 110 and a miniversion of 100, the update is offered but not forced. The text
    // shown to the player comes from newversion, not from the version compared here.
    info.isNeedUpdate = running < Utils::GetVersionCode(rsp.version());
    info.isForce = running < Utils::GetVersionCode(rsp.miniversion());
    // The old CommentUrl stays when the reply's address does not pass IsServerAddress.
    if (Global::IsServerAddress(rsp.commenturl())) Global::CommentUrl = rsp.commenturl();
    Global::ShowFbRewardTips = rsp.showfbtili();
    Global::FbRewardTipsOnLoginButton = static_cast<std::int32_t>(rsp.fbtili());
    return info;
}

// Calls onResponse once, with the parsed info after the first good reply or with nullopt after the
// last failed attempt. The finish time is recorded only on success.
engine::Routine GameUpdateController::SendCheckUpdateRequest(ResponseCallback onResponse) {
    LoginReporter::Instance().RecordStartTime(LoginStep::CheckUpdate);
    const int attempts = 1 + ServerHostConfig::GetOptionalHostCount();
    for (int i = 0; i < attempts; ++i) {
        LoginMgr::SendFunnel("3_CheckUpdateV2");
        pb::AccountCheckReq req;
        auto op = HTTP::SubmitProto(CheckPath, req, GetCheckUpdateTimeout(i), false);
        op->SetSafeToRepeat();  // the version check only reads
        GlobalAssets& assets = Global::Assets();
        engine::Until preloaded([&assets] { return assets.IsPreloaded(); });
        // The request is already submitted at this point, so the preload and the network wait
        // overlap. The reply is not handled before the assets are preloaded.
        if (!assets.IsPreloaded()) co_await preloaded;
        co_await op;
        const auto* rsp = op->GetProtoData<pb::AccountCheckRsp>();
        // A transport failure leaves rsp null, and a reply without a head or with a non-zero code
        // counts as a failed attempt too.
        if (rsp && rsp->has_head() && rsp->head().code() == 0) {
            LoginMgr::SendFunnel("3_CheckUpdateOKV2");
            VersionInfoOfUpdate info = ParseCheckUpdateData(*rsp);
            KTDebug::LogInfo(LogTag, info.ToString());
            Global::ParseData(*rsp);
            if (!rsp->reportapi().empty()) KTDebug::LogInfo(LogTag, "report address: " + rsp->reportapi());
            LanguageController::Instance()->ParseConfig(rsp->i18nlocalswitch());
            I18NManager::Instance()->InitializeByPb(rsp->i18nlocal());
            // Started on its own and not awaited, so slow image downloads do not delay the answer
            // to the caller.
            CoroutineProxy::Start(PreDownloadLoginResources());
            // Set before the callback runs, so the callback already reads the new state.
            IsCheckUpdateSuccess = true;
            if (onResponse) onResponse(info);
            LoginReporter::Instance().RecordFinishTime(LoginStep::CheckUpdate);
            co_return;
        }
        KTDebug::LogWarning(LogTag, StringUtils::Format("account/check attempt {0} failed: {1}", i,
                                                        rsp ? "code " + std::to_string(rsp->head().code())
                                                            : op->Error()));
        // The first failure is repeated on the same host; from the second one on, each failure
        // moves to the next host. With two optional hosts there are three attempts, and i = 0 and
        // i = 1 share a host.
        if (i >= 1) ServerHostConfig::MoveToNextHost();
    }
    IsCheckUpdateSuccess = false;
    if (onResponse) onResponse(std::nullopt);
}

// The image addresses depend on the language, so nothing is requested until I18NManager is ready.
// The callback ignores the texture; the download is made only ahead of its use.
engine::Routine GameUpdateController::PreDownloadLoginResources() {
    auto i18n = I18NManager::Instance();
    engine::Until inited([i18n] { return i18n->IsInitedSuccess(); });
    if (!i18n->IsInitedSuccess()) co_await inited;
    std::vector<std::string> names{"FBBtn.Play"};
    if (engine::Application::platform() == engine::RuntimePlatform::IPhonePlayer) names.emplace_back("AppleLogin");
    for (const auto& name : names) {
        const std::string url = Utils::GetCdnImageUrlByI18N(name, "img/changeLog/");
        if (url.empty()) continue;
        DownloadHelper::Instance().DownloadTexture(url, [](std::shared_ptr<engine::assets::Texture2D>) {},
                                                   DownloadHelper::DownloadTextureTimeoutSec);
    }
}

// Runs in two stages. An attached service is asked first, and a confirmed update there stops the
// routine for good; otherwise the account check follows. That check opens the upgrade window only
// without a service, so the player is not asked twice.
engine::Routine GameUpdateController::CheckUpdateOnStartUp() {
    if (_updateService) {
        IUpdateServiceInterface* service = _updateService;
        engine::Until checked([service] { return !service->IsOnCheckingUpdate(); });
        if (service->IsOnCheckingUpdate()) co_await checked;
        if (service->VersionData() && service->VersionData()->isNeedUpdate) {
            // Shared with the callback, which may run after this block has moved on. Empty means
            // no answer yet, false means closed without a yes, true means confirmed.
            auto closed = std::make_shared<std::optional<bool>>();
            WinCloseCallback<bool> onClose = [closed](const WinClosed<bool>& close) {
                *closed = close.result && *close.result;
            };
            engine::Routine open = UIManager::Instance()->OpenWin(WindowIds::UIUpgrade, onClose, UpgradeParam(*service->VersionData()));
            co_await std::move(open);
            engine::Until answered([closed] { return closed->has_value(); });
            co_await answered;
            if (**closed) {
                StartDownloadNewVersion();
                // This condition is never met, so whoever awaits the routine does not resume and
                // the login goes no further.
                engine::Until never([] { return false; });
                co_await never;  // the download holds the login
            }
        }
    }
    auto version = std::make_shared<std::optional<VersionInfoOfUpdate>>();
    // The callback only stores the result. Since the request is awaited to its end, an empty
    // version afterwards means that every attempt failed.
    ResponseCallback keep = [version](const std::optional<VersionInfoOfUpdate>& info) { *version = info; };
    engine::Routine request = SendCheckUpdateRequest(keep);
    co_await std::move(request);
    if (!*version) {
        if (engine::Application::internetReachability() == engine::NetworkReachability::NotReachable) {
            KTDebug::LogWarning(LogTag, "the device is offline");
            TopTip::ShowTopTip(Language::GetText("UI.Tips.NotReachable"), 2);
        } else {
            // Every host failed: without a tip the login buttons would come up unexplained.
            KTDebug::LogWarning(LogTag, "account/check failed on every host");
            TopTip::ShowTopTip(Language::GetText("Login.Request.Fail"), 2);
        }
        co_return;
    }
    if (!_updateService && (*version)->isNeedUpdate && UIManager::Instance()) {
        auto closed = std::make_shared<std::optional<bool>>();
        WinCloseCallback<bool> onClose = [closed](const WinClosed<bool>& close) {
            *closed = close.result && *close.result;
        };
        engine::Routine open = UIManager::Instance()->OpenWin(WindowIds::UIUpgrade, onClose, UpgradeParam(**version));
        co_await std::move(open);
        engine::Until answered([closed] { return closed->has_value(); });
        // Only onClose can end this wait, so it is entered only while the window is really open;
        // otherwise the login could hang on a window that never came up.
        if (UIManager::Instance()->IsWinOpened(WinID::UIUpgrade)) co_await answered;
        // No stored answer counts as a no. After a yes the routine still ends, because the store
        // page opens outside the game, unlike the service's download above.
        if (closed->value_or(false)) StartDownloadNewVersion();
    }
}

void GameUpdateController::StartDownloadNewVersion() {
    if (!_updateService) {
        const std::string address = engine::Application::platform() == engine::RuntimePlatform::IPhonePlayer
                                        ? Global::UpdateUrl
                                        : "market://details?id=" + GameSettings::Instance().PlatformInfo().ApplicationIdentifierAndroid();
        platform::StorePageHeadless::Open(address);
        return;
    }
    // The download is started before the progress routine, whose loop ends as soon as
    // IsOnDownloading is false.
    _updateService->StartDownloadNewVersion(nullptr);
    StartRoutine(DownloadProgressRoutine());
    if (GameStateMgr* states = GameStateMgr::Instance()) states->InputEnabled().SetValue(false, GameStateChannel::Game);
}

engine::Routine GameUpdateController::DownloadProgressRoutine() {
    LoginMgr* login = LoginMgr::Instance();
    if (!login) co_return;
    login->SetupDownloadProcess(0, Language::GetText("Login.DownloadNewVersion"));
    // The service and LoginMgr are looked up again each frame, because either may be gone after
    // the wait for the next one.
    while (_updateService && _updateService->IsOnDownloading() && LoginMgr::Instance()) {
        LoginMgr::Instance()->SetupDownloadProcess(_updateService->DownloadProgress(), "");
        co_await engine::NextFrame{};
    }
}

void GameUpdateController::OnUpdateUIClose(bool isConfirmUpdate) {
    if (isConfirmUpdate) StartDownloadNewVersion();
}

}  // namespace game
