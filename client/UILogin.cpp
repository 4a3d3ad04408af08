/*
 * Builds the login window's object tree in code and switches it between its buttons and its
 * loading panel. Awakening finds both parts by name, and the loading setters pass their values on
 * to the panel, or do nothing when there is none. The longer steps are routines: loading and
 * playing the animation, creating the buttons, and opening and closing the update check's progress
 * display. Since objects can be destroyed while a routine waits, references are held as
 * engine::Ref and several are tested again after a wait.
 */
#include "client/UILogin.h"

#include "assets/PrefabBuilder.h"
#include "client/LoadingProgress.h"
#include "client/LoginButtons.h"
#include "client/LoginMgr.h"
#include "client/LoginPlatformManager.h"
#include "client/LoginReporter.h"
#include "client/LoginSpine.h"
#include "client/LoginSpineLoader.h"
#include "core/KTDebug.h"
#include "core/Language.h"
#include "core/LanguageController.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/assets/Prefab.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace game {

void UILogin::OnAwake() {
    // Opened at a logout, the window lands on the leaving scene's canvas; only a root
    // object outlives the scene load that follows.
    if (transform().parent()) transform().SetParent(nullptr, false);
    engine::DontDestroyOnLoad(&gameObject());
    // The names must match the children that BuildLoginWindow makes. A part that is not found
    // leaves its reference empty.
    if (engine::Transform* buttons = transform().Find("LoginButtons"))
        _loginButtonProxy = buttons->gameObject().GetComponent<LoginButtonProxy>();
    if (engine::Transform* panel = transform().Find("LoadingPanel"))
        _loading = panel->gameObject().GetComponent<LoadingProgress>();
    // The matching finish time is recorded in ButtonRoutine, once the buttons have been created.
    LoginReporter::Instance().RecordStartTime(LoginStep::LoginBtnShow);
}

void UILogin::OnWinDestroy() {
    if (_spineLoader) _spineLoader->UnloadBundle();
}

engine::Routine UILogin::LoadSpine() {
    // The loader is stored before the first wait, so a second call returns here even while the
    // bundle is still loading. A load that gave no prefab is not tried again by this window
    // either.
    if (_spineLoader) co_return;
    const engine::Ref<UILogin> self(this);
    // Shared with the routine: the window may go while the bundle loads.
    std::shared_ptr<LoginSpineLoader> loader = std::make_shared<LoginSpineLoader>();
    _spineLoader = loader;
    co_await loader->LoadSpine();
    engine::GameObject* prefab = loader->SpinePrefab();
    // The window may have been destroyed during the wait; self is tested before any member is
    // touched.
    if (!self || !prefab) co_return;
    engine::GameObject* instance = engine::Instantiate(*prefab, &transform(), false);
    _objSpine = instance->GetComponent<LoginSpine>();
    if (!_objSpine) {
        KTDebug::LogError(LoginSpine::LogTag, "the login animation has no LoginSpine");
        engine::Destroy(instance);
        co_return;
    }
    instance->transform().SetAsFirstSibling();
    // Translate adds to the present position, so a second pass would shift both parts again; the
    // loader test at the top prevents that.
    if (_loading) _loading->transform().Translate({0, _objSpine->LoadingOffsetY(), 0});
    if (_loginButtonProxy) _loginButtonProxy->transform().Translate({0, _objSpine->ButtonOffsetY(), 0});
    _objSpine->RectifyPosByCamera(_uiCamera.get());
}

// Ends at once when no animation was loaded, so a caller may await it whatever became of
// LoadSpine.
engine::Routine UILogin::PlaySpineAnimation() {
    if (!_objSpine) co_return;
    engine::Ref<LoginSpine> spine = _objSpine;
    // On the animation's own object, so that it ends with it.
    engine::RoutineHandle playing = spine->StartRoutine(spine->PlayAnimation());
    co_await playing;
}

void UILogin::SetLoadingDescribe(const std::string& info) {
    if (_loading) _loading->SetDescription(info);
}
void UILogin::SetLoadingProgress(float progress) {
    if (_loading) _loading->SetProgress(progress);
}
void UILogin::ResetLoadingProgress() {
    if (_loading) _loading->ResetProgress();
}
void UILogin::SetLoadingFinishCallback(std::function<void()> onFinish) {
    if (_loading) _loading->SetFinishCallback(std::move(onFinish));
}

// Showing the buttons hides the panel, but hiding them does not bring the panel back.
// ShowLoadingProgress(true) relies on this: its call with false returns before the panel is
// touched.
void UILogin::ShowLoginButton(bool isShow) {
    if (!_loginButtonProxy) return;
    _loginButtonProxy->gameObject().SetActive(isShow);
    if (!isShow) return;
    if (_loading) _loading->gameObject().SetActive(false);
    StartRoutine(ButtonRoutine());
}

engine::Routine UILogin::ButtonRoutine() {
    // The buttons are created on the first showing only; later showings go straight to the
    // overload test, which can grey them again.
    engine::Ref<LoginButtonProxy> proxy = _loginButtonProxy;
    if (!proxy->IsButtonCreated()) {
        co_await proxy->CreateLoginButtons();
        LoginReporter::Instance().RecordFinishTime(LoginStep::LoginBtnShow);
    }
    LoginMgr* login = LoginMgr::Instance();
    // The proxy is tested here and again after the protection wait, as it may be gone after either
    // one.
    if (login && proxy && login->OverloadProtecter.IsNeedToProtectLogin()) {
        proxy->SetGreyStatus(true);
        co_await login->OverloadProtecter.WaitForProtection();
        if (proxy) proxy->SetGreyStatus(false);
    }
}

void UILogin::ShowLoadingProgress(bool isShow) {
    if (_loading) _loading->gameObject().SetActive(isShow);
    if (isShow) ShowLoginButton(false);
}

void UILogin::FadeOutOnLoginSuccess() {
    // With nothing cleared, the camera draws over what the frame already holds instead of wiping
    // it first.
    if (_uiCamera) _uiCamera->set_clearFlags(engine::CameraClearFlags::Nothing);
    CloseWithoutParam();
}

// The bar gets a small random start, between 0.1 and 0.2, before the wait, while the text is
// looked up only once the language is initialized.
engine::Routine UILogin::StartCheckVersionLoading() {
    SetLoadingProgress(engine::Random::Range(0.1f, 0.2f));
    auto language = LanguageController::Instance();
    engine::Until ready([language] { return language->IsInitialized(); });
    if (!language->IsInitialized()) co_await ready;
    SetLoadingDescribe(Language::GetText("Login.CheckUpdate"));
}

engine::Routine UILogin::StopCheckVersionLoading() {
    // The flag is shared because the callback stays with the panel and may outlive this routine's
    // frame.
    auto full = std::make_shared<bool>(false);
    // Set before the progress goes to 1, so that the finish cannot come before there is a callback
    // to note it.
    SetLoadingFinishCallback([full] { *full = true; });
    SetLoadingProgress(1);
    // Without a panel no callback was stored, and waiting for the flag would never end.
    if (_loading) {
        engine::Until filled([full] { return *full; });
        co_await filled;
        co_await _loading->DoFade();
    }
    ResetLoadingProgress();
    ShowLoadingProgress(false);
}

// The sign-in step takes its key from the current platform. An empty result means that there is no
// text to show, as for no platform or a status not listed.
std::string UILogin::DescribeKey(int status) {
    switch (static_cast<LoginMgr::LoginStatus>(status)) {
        case LoginMgr::LoginStatus::PlatformAuth: {
            LoginPlatformBase* platform = LoginPlatformManager::Instance().CurrentLoginPlatform();
            return platform ? platform->LoginingTipsKey() : std::string();
        }
        case LoginMgr::LoginStatus::LoginServer: return "Login.prepareLogin";
        case LoginMgr::LoginStatus::LoadConfig: return "Login.loadConfig";
        case LoginMgr::LoginStatus::LoadMain:
        case LoginMgr::LoginStatus::CreateModel: return "Login.loadingResources0";
        case LoginMgr::LoginStatus::LoadIsland: return "Login.loadIsland";
        case LoginMgr::LoginStatus::Done: return "Login.initializeGame";
        default: return {};
    }
}

void UILogin::ChangeLoginDescribe(int status, const std::string& extraDescription) {
    const std::string key = DescribeKey(status);
    // An empty key clears the text and drops extraDescription too. With " 3/5" as the extra,
    // LoadIsland shows the text of "Login.loadIsland" followed by " 3/5", while an unlisted status
    // shows nothing.
    SetLoadingDescribe(key.empty() ? std::string() : Language::GetText(key) + extraDescription);
}

namespace {

using PrefabBuilder::Child;
using PrefabBuilder::Rect;

// Both parts start inactive, so neither shows until ShowLoginButton or ShowLoadingProgress turns
// one on.
void BuildLoginWindow(engine::GameObject& root, const nlohmann::json&) {
    root.AddComponent<engine::ui::RectTransform>()->set_sizeDelta({720, 1280});
    root.AddComponent<engine::ui::Canvas>();
    engine::GameObject& buttons = Child(root, "LoginButtons", {500, 400});
    buttons.AddComponent<LoginButtonProxy>();
    buttons.SetActive(false);

    engine::GameObject& panel = Child(root, "LoadingPanel", {600, 120});
    auto* loading = panel.AddComponent<LoadingProgress>();
    loading->_canvasGroup = panel.AddComponent<engine::ui::CanvasGroup>();
    engine::GameObject& mask = Child(panel, "Mask", {560, 30});
    loading->_maskRectTrans = &Rect(mask);
    loading->_progressImage = Child(mask, "Bar", {560, 30}).AddComponent<engine::ui::Image>();
    loading->_descriptionText = Child(panel, "Description", {560, 40}).AddComponent<engine::ui::Text>();
    loading->_tipsText = Child(panel, "Tips", {560, 40}).AddComponent<engine::ui::Text>();
    panel.SetActive(false);

    // Added last, when the children that OnAwake looks up exist.
    auto* window = root.AddComponent<UILogin>();
    window->winType = WinType::Bottom;
    window->_backButtonType = BackButtonInteractiveType::Ignore;
}

}  // namespace

void UILogin::RegisterPrefab() {
    engine::assets::PrefabRegistry::Register(PrefabPath, &BuildLoginWindow);
    // A second path to the same builder, so either name gives the same window.
    engine::assets::PrefabRegistry::Register("Login/Login", &BuildLoginWindow);
    RegisterLoginButtonPrefab();
    LoginSpine::RegisterPrefab();
}

}  // namespace game
