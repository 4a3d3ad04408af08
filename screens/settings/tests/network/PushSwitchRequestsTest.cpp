// The settings window's day and night push switches against the devserver: they show the
// login's windows (on only with the phone's permission) and each change is posted as
// "userinfo/pushSwitch" with "id" and "value".

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "core/Utils.Platform.h"
#include "engine/Application.h"
#include "engine/ui/Text.h"
#include "features/main/entrance/NotificationContext.h"
#include "features/main/entrance/tests/PushSwitches.h"
#include "interface.pb.h"
#include "platform/DeviceServicesHeadless.h"
#include "screens/settings/UISwitcher.h"
#include "screens/settings/tests/SettingsFixture.h"

namespace game::test {
namespace {

class PushSwitchRequestsTest : public SettingsTest {
protected:
    void SetUp() override {
        SettingsTest::SetUp();
        engine::Application::set_platform(engine::RuntimePlatform::Android);
        Utils::BindNativeServices({nullptr, nullptr, nullptr, permission_, nullptr});
        texts_["Settings.dayPush.time"] = "Day {0}-{1}";
        texts_["Settings.nightPush.time"] = "Night {0}-{1}";
    }
    void TearDown() override {
        Utils::ResetNativeServices();
        SettingsTest::TearDown();
    }
    // The login reply's windows.
    static void Login(std::initializer_list<std::tuple<int, const char*, const char*, bool>> list) {
        const pb::PushSwitchInfo info = PushSwitches(list);
        NotificationContext::Instance().ParsePushData(&info);
    }
    SettingsPanel& Panel() { return Open<SettingsPanel>("Settings/SettingsPanel"); }
    // The posted changes as "id=value", waiting for `count` of them.
    std::vector<std::string> Posted(std::size_t count) {
        for (int i = 0; i < 600 && api_->Calls("userinfo/pushSwitch").size() < count; ++i) engine().RunFrame();
        std::vector<std::string> out;
        for (const auto& call : api_->Calls("userinfo/pushSwitch"))
            out.push_back(std::string(call.Field("id").value_or("")) + "=" + std::string(call.Field("value").value_or("")));
        return out;
    }

    std::shared_ptr<platform::PushPermissionHeadless> permission_ = std::make_shared<platform::PushPermissionHeadless>(true);
};

TEST_F(PushSwitchRequestsTest, TheSwitchesShowTheLoginsWindowsAndTheirTimes) {
    Login({{1, "09:00", "21:00", false}});
    SettingsPanel& panel = Panel();
    EXPECT_FALSE(panel._dayPushOnOffSwitcher->IsOn());
    EXPECT_TRUE(panel._nightPushOnOffSwitcher->IsOn()) << "the default night window";
    EXPECT_EQ(panel._dayPushTimeText->text(), "Day 09:00-21:00");
    EXPECT_EQ(panel._nightPushTimeText->text(), "Night 22:00-08:00");
    // Without the phone's permission neither shows on.
    permission_->on = false;
    SettingsPanel& again = Panel();
    EXPECT_FALSE(again._nightPushOnOffSwitcher->IsOn());
}

TEST_F(PushSwitchRequestsTest, EachChangeIsPostedWithItsIdAndValue) {
    SettingsPanel& panel = Panel();
    // Taps frames apart, each posted before the next: three posts in one frame go out on
    // parallel connections and reach the server in any order.
    panel._dayPushOnOffSwitcher->OnBtnClick();  // off
    ASSERT_EQ(Posted(1).size(), 1u);
    panel._nightPushOnOffSwitcher->OnBtnClick();  // off
    ASSERT_EQ(Posted(2).size(), 2u);
    panel._nightPushOnOffSwitcher->OnBtnClick();  // on again
    EXPECT_EQ(Posted(3), (std::vector<std::string>{"1=0", "2=0", "2=1"}));
    EXPECT_FALSE(NotificationContext::Instance().GetPushDatabyId(1).isOn);
    EXPECT_TRUE(NotificationContext::Instance().GetPushDatabyId(2).isOn);
    EXPECT_EQ(Opened(WinID::NotificationPanel), 0) << "the permission is on";
}

TEST_F(PushSwitchRequestsTest, WithoutPermissionSwitchingOnStillPostsAndAsksForIt) {
    permission_->on = false;
    SettingsPanel& panel = Panel();
    panel._dayPushOnOffSwitcher->OnBtnClick();  // shown off: turns on
    EXPECT_EQ(Opened(WinID::NotificationPanel), 1);
    EXPECT_EQ(Posted(1), std::vector<std::string>{"1=1"});
    // Reopened with the permission granted meanwhile, the stored choice shows.
    permission_->on = true;
    EXPECT_TRUE(Panel()._dayPushOnOffSwitcher->IsOn());
}

TEST_F(PushSwitchRequestsTest, AWindowTheLoginNeverHadIsNeitherStoredNorPosted) {
    NotificationContext::Instance().Clear();
    SettingsPanel& panel = Panel();
    EXPECT_EQ(panel._dayPushTimeText->text(), "Day -") << "a fresh window has no times";
    panel._dayPushOnOffSwitcher->OnBtnClick();
    engine().RunFrames(30);
    EXPECT_TRUE(api_->Calls("userinfo/pushSwitch").empty());
    EXPECT_TRUE(NotificationContext::Instance().PushDataDic().empty());
}

}  // namespace
}  // namespace game::test
