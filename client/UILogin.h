#pragma once
// The login window: the login buttons or the loading panel (never both), and during
// the loading steps a bar with a step text and rotating tips. Opened by the login state
// machine as WinID::UILogin; it lives across the scene changes and closes after a
// successful login or a failed one without the retry dialog.

#include <functional>
#include <memory>
#include <string>

#include "engine/EngineFwd.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "ui/WindowBase.h"

namespace game {

class LoadingProgress;
class LoginButtonProxy;
class LoginSpine;
class LoginSpineLoader;

class UILogin : public UIWin {
public:
    static constexpr const char* PrefabPath = "Login/UILogin";

    engine::Ref<engine::Camera> _uiCamera;

    void SetLoadingDescribe(const std::string& info);
    void SetLoadingProgress(float progress);
    void ResetLoadingProgress();
    void SetLoadingFinishCallback(std::function<void()> onFinish);
    void ShowLoginButton(bool isShow);
    void ShowLoadingProgress(bool isShow);
    void FadeOutOnLoginSuccess();
    engine::Routine StartCheckVersionLoading();
    engine::Routine StopCheckVersionLoading();
    // The step text of a login status, followed by extraDescription.
    void ChangeLoginDescribe(int status, const std::string& extraDescription);
    static std::string DescribeKey(int status);

    // The login animation: loaded once per window (a later login keeps it), put behind
    // the buttons and the panel, which move up by its offsets; then played.
    engine::Routine LoadSpine();
    engine::Routine PlaySpineAnimation();
    LoginSpine* spine() const { return _objSpine.get(); }

    LoginButtonProxy* loginButtonProxy() const { return _loginButtonProxy.get(); }
    LoadingProgress* loading() const { return _loading.get(); }

    void OnAwake() override;
    void OnWinDestroy() override;

    // Registers the window's object tree under PrefabPath (idempotent).
    static void RegisterPrefab();

private:
    engine::Routine ButtonRoutine();

    engine::Ref<LoginButtonProxy> _loginButtonProxy;
    engine::Ref<LoadingProgress> _loading;
    std::shared_ptr<LoginSpineLoader> _spineLoader;
    engine::Ref<LoginSpine> _objSpine;
};

}  // namespace game
