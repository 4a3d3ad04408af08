/*
 * Runs the start-up scenes frame by frame until the login machine reaches its sign-in step, then
 * lets a test drive it and read back what the server received. Boot has to come first, since the
 * other members of the fixture rely on the server and the login manager it brings up.
 */
#pragma once
// The login flow's fixture: the client's packed content, the devserver with a scripted
// "account/login" reply, and the boot up to the platform sign-in.

#include <functional>
#include <string>
#include <vector>

#include "client/LoadingProgress.h"
#include "features/ads/AdsSettings.h"
#include "features/ads/TrackerReportHandlerAdjust.h"
#include "platform/IAnalytics.h"
#include "platform/IAttribution.h"
#include "client/LoginButtons.h"
#include "client/ScreenNotices.h"
#include "core/Language.h"
#include "ui/ConfirmDialogs.h"
#include "client/UILogin.h"
#include "client/tests/login/LoginFixture.h"
#include "engine/Time.h"
#include "engine/ui/EventSystem.h"
#include "enum.pb.h"
#include "interface.pb.h"

namespace game::test {

// Climbs from the object to its root, putting each parent's name in front: "GuestButton" under
// "Group" ends in "Group/GuestButton".
inline std::string PathOf(engine::Transform& t) {
    std::string path = t.gameObject().name();
    for (engine::Transform* p = t.parent(); p; p = p->parent()) path = p->gameObject().name() + "/" + path;
    return path;
}

class LoginFlowTest : public LoginTest {
protected:
    void Boot(const std::function<void()>& beforeStart = {}) {
        PackContent();
        StartServer(1, "Wg");
        // The handler reads the code and message at the time of each call, so a test can change
        // them between two logins.
        api_->HandlePathCall("account/login", [this](const devserver::GameCall& call) {
            logins_.push_back(call.body);
            pb::AccountLoginRsp rsp;
            rsp.mutable_head()->set_code(loginCode_);
            rsp.mutable_head()->set_msg(loginMsg_);
            return rsp.SerializeAsString();
        });
        StartScene::RegisterStartup();
        engine::SceneManager::Register(1, "Login", [] { engine::GameObject::Create("LoginScene"); });
        // Runs with the server up and the settings written but no scene loaded, so a test can
        // still stop a front here.
        if (beforeStart) beforeStart();
        engine::SceneManager::LoadScene(0);
        RunUntil([] { return LoginMgr::Instance() && LoginMgr::Instance()->status() >= LoginMgr::LoginStatus::PlatformAuth; });
    }

    LoginMgr& Login() { return *LoginMgr::Instance(); }
    // Two recorded checks give 1; with none recorded the result is -1.
    int RealChecks() const { return static_cast<int>(Checks().size()) - 1; }  // without the warm-up

    LoginButtonFacebook* Buttons() { return engine::GameObject::FindObjectOfType<LoginButtonFacebook>(); }
    std::string GuestButtonPath() {
        LoginButtonFacebook* buttons = Buttons();
        engine::Transform* guest = buttons ? buttons->transform().Find("Group/GuestButton") : nullptr;
        // Empty when the buttons or the guest button are not there yet.
        return guest ? PathOf(*guest) : std::string();
    }
    void RunFrames(int n) {
        for (int i = 0; i < n; ++i) engine().RunFrame();
    }

    std::vector<std::string> logins_;
    // The login reply's head: code and message.
    std::int32_t loginCode_ = 100001;
    std::string loginMsg_;
};

}  // namespace game::test
