#pragma once
// The fixture of the logout tests: a logout while windows of every kind are open, through the whole client: the boot, a
// guest login to "GameStart", windows opened (a plain window, animated popups shown and
// hidden, two instances of a multi-instance window, a confirm dialog, a bottom window
// whose asset stays loaded for the process, one still loading at the logout and one
// whose opener went while it loaded), the quit window's logout button, the login
// scene, a tap on the guest button and the second "GameStart".
// Nothing of the first login may be left for the second: open windows, back-key
// entries, popup claims on the game states, the black mask's count, close callbacks,
// window asset references; and every window opens again as before.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "state/GameStateMgr.h"
#include "state/INavigation.h"
#include "state/PhysicalBtnBack.h"
#include "client/GameController.h"
#include "client/tests/login/LoginFixture.h"
#include "assets/AudioPlayer.h"
#include "core/DynamicConfig.h"
#include "core/EventNames.h"
#include "core/Scenes.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "cmd.pb.h"
#include "interface.pb.h"
#include "proto/ConfigKeys.h"
#include "table.pb.h"
#include "tools/devserver/AccountLogin.h"
#include "tools/devserver/ConfigCdn.h"
#include "tools/devserver/Features.h"
#include "features/slot/BetData.h"
#include "features/slot/SlotMgr.h"
#include "state/IPopupState.h"
#include "state/ISlot.h"
#include "ui/IAccountBinding.h"
#include "ui/IInvites.h"
#include "ui/IPlatformSocial.h"
#include "ui/IRewardPreview.h"
#include "ui/IRewards.h"
#include "ui/ISocial.h"
#include "core/Services.h"
#include "net/PushDispatch.h"
#include "tools/devserver/LanguageCdn.h"
#include "tools/devserver/PushServer.h"
#include "ui/BlackMask.h"
#include "ui/ConfirmDialogs.h"
#include "ui/Popup.h"
#include "ui/WindowManager.h"

namespace game::test {

// Close callbacks that count their calls and whose captured state shows whether the
// callback itself is still held somewhere.
class Callbacks {
public:
    UIWin::CloseCallback For(const std::string& label) {
        auto held = std::make_shared<int>(0);
        held_[label].push_back(held);
        // These windows close without a result: all a callback can be handed is a failure.
        return [this, label, held](const WinClosed<>& closed) {
            ++calls_[label];
            if (closed.failure) ++results_[label];
        };
    }
    int Calls(const std::string& label) const { return calls_.contains(label) ? calls_.at(label) : 0; }
    int Results(const std::string& label) const { return results_.contains(label) ? results_.at(label) : 0; }
    // Labels whose callback is still held by someone.
    std::vector<std::string> Held() const {
        std::vector<std::string> out;
        for (const auto& [label, list] : held_)
            if (std::any_of(list.begin(), list.end(), [](const auto& w) { return !w.expired(); })) out.push_back(label);
        return out;
    }

private:
    std::map<std::string, std::vector<std::weak_ptr<int>>> held_;
    std::map<std::string, int> calls_, results_;
};

class LogoutWindowsTest : public LoginTest {
protected:
    void SetUp() override;
    void TearDown() override;
    static void ResetControllerState();
    // The client's packed content with the test windows added to it.
    void PackContentWithTestWindows();
    // An empty table per key the login loads, and the server record naming them.
    void PublishTables();
    void PublishLanguage();
    struct StartCounter {
        int count = 0;
        void On() { ++count; }
        void Subscribe() { EventCenter::AddListener(EventNames::GameStart, {this, &StartCounter::On}, this); }
    };
    // Lets the start-up's own shows and hides run out.
    void Settle();

    UIManager& Windows() { return *UIManager::Instance(); }

    UIWin* OpenNow(WinID id, UIWin::CloseCallback onClose = {});
    void OpenCommonNow(WinID id, UIWin::CloseCallback onClose = {});
    void ConfirmNow(UIWin::CloseCallback onClose);
    // The references on the recorded asset request of a window path; 0 when none.
    static int References(WinID id);
    // The audio bundle is left out: it stays loaded once a sound has played; so is the
    // guest dialogs' bundle, which the asset cache may keep or let go.
    static std::set<std::string> LoadedBundles();
    // The screens of a login: back to the main screen (a bottom window), a plain
    // window, a popup shown and one hidden again, two bulletins, a confirm dialog, a
    // window whose opener went while it loaded (its asset loaded, its window never
    // made), and the black mask.
    void OpenWindowsOfEveryKind(Callbacks& callbacks);
    // The player logs out from the quit window while `whileLoading` is still loading.
    void LogoutFromTheQuitWindow(WinID whileLoading, UIWin::CloseCallback onClose);
    // Back at the login buttons, the player taps the guest button again.
    void SignInAgain(int start);

    StartCounter starts_;
    Callbacks callbacks_;
    std::unique_ptr<devserver::AccountLogin> login_;
    std::unique_ptr<devserver::ConfigCdn> configCdn_;
    std::unique_ptr<devserver::LanguageCdn> languageCdn_;
    devserver::PushServer push_;
    std::unique_ptr<devserver::FeatureServers> features_;
};

}  // namespace game::test
