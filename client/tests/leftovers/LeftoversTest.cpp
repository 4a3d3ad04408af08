// The simulated update service, the screen reduction and its wait, the native bridge's
// push and vibration wrappers, the sign-in helpers and the manager root's logout.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/AndroidNative.h"
#include "client/DeviceQuality.h"
#include "client/FakeUpdateService.h"
#include "client/GameManager.h"
#include "client/NativeInterface.h"
#include "client/PlatformUtil.h"
#include "core/FireBaseMessageHelper.h"
#include "engine/Screen.h"
#include "engine/tests/EngineFixture.h"
#include "platform/AndroidActivity.h"
#include "ui/tests/UiLayerReset.h"
#include "platform/IPushMessaging.h"

namespace game::test {
namespace {

class LeftoversTest : public engine::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ResetUiLayerState();
        host_ = engine::GameObject::Create("Host")->AddComponent<FakeUpdateService>();
    }
    void TearDown() override {
        ResetUiLayerState();
        EngineTest::TearDown();
    }
    FakeUpdateService* host_ = nullptr;
};

// --- the simulated update service ---

TEST_F(LeftoversTest, TheCheckAnswersAfterHalfASecondWithAnOptionalUpdate) {
    std::optional<VersionInfoOfUpdate> answer;
    host_->StartCheckUpdate([&](const VersionInfoOfUpdate& info) { answer = info; });
    ASSERT_TRUE(host_->IsOnCheckingUpdate());
    ASSERT_TRUE(host_->VersionData().has_value());

    engine().RunFor(0.4);
    EXPECT_TRUE(host_->IsOnCheckingUpdate());
    EXPECT_FALSE(answer.has_value());

    engine().RunFor(0.2);
    EXPECT_FALSE(host_->IsOnCheckingUpdate());
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(answer->version, "1.3.6");
    EXPECT_EQ(answer->newVersionDesc, "From Fake VersionInfo|Fake2");
    EXPECT_TRUE(answer->isNeedUpdate);
    EXPECT_FALSE(answer->isForce);
}

TEST_F(LeftoversTest, ACheckWithoutCallbackStillEnds) {
    host_->StartCheckUpdate(nullptr);
    engine().RunFor(0.6);
    EXPECT_FALSE(host_->IsOnCheckingUpdate());
    EXPECT_TRUE(host_->VersionData()->isNeedUpdate);
}

TEST_F(LeftoversTest, TheDownloadRisesOverTwentySecondsAndNeverFinishes) {
    bool finished = false;
    host_->StartDownloadNewVersion([&](bool) { finished = true; });
    EXPECT_TRUE(host_->IsOnDownloading());
    EXPECT_FLOAT_EQ(host_->DownloadProgress(), 0);

    engine().RunFor(10);
    EXPECT_NEAR(host_->DownloadProgress(), 0.5, 0.01);
    float last = host_->DownloadProgress();
    engine().RunFor(5);
    EXPECT_GT(host_->DownloadProgress(), last);

    engine().RunFor(10);
    EXPECT_FLOAT_EQ(host_->DownloadProgress(), 1);
    EXPECT_TRUE(host_->IsOnDownloading());
    EXPECT_FALSE(finished);
    EXPECT_EQ(host_->RunningRoutineCount(), 0);
}

TEST_F(LeftoversTest, TheControllerSeesAnAttachedService) {
    auto* controller = engine::GameObject::Create("Controller")->AddComponent<GameUpdateController>();
    EXPECT_FALSE(controller->IsUsingUpdateService());
    controller->SetUpdateService(host_);
    EXPECT_TRUE(controller->IsUsingUpdateService());
}

// --- the screen reduction ---

struct ResolutionCase {
    const char* name;
    int width, height;
    int reducedWidth, reducedHeight;
};

class ReduceResolutionTest : public LeftoversTest, public ::testing::WithParamInterface<ResolutionCase> {};

TEST_P(ReduceResolutionTest, FitsTheScreenTo640By960) {
    const auto& c = GetParam();
    engine::Screen::SetResolution(c.width, c.height);
    DeviceQuality::ReduceResolution();
    EXPECT_EQ(engine::Screen::width(), c.reducedWidth);
    EXPECT_EQ(engine::Screen::height(), c.reducedHeight);
    EXPECT_TRUE(engine::Screen::fullScreen());
}

INSTANTIATE_TEST_SUITE_P(
    Screens, ReduceResolutionTest,
    ::testing::Values(ResolutionCase{"FullHdPhone", 1080, 1920, 640, 1138},  // width bound, 1137.8 rounds up
                      ResolutionCase{"QhdPhone", 1440, 2560, 640, 1138},
                      ResolutionCase{"Tablet", 1536, 2048, 720, 960},  // height bound
                      ResolutionCase{"AlreadyReduced", 640, 960, 640, 960},
                      ResolutionCase{"SmallScreenGrows", 320, 480, 640, 960},
                      ResolutionCase{"Landscape", 1920, 1080, 1707, 960},
                      ResolutionCase{"NoSizeStaysAsItIs", 0, 0, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

class WaitForCompletionTest : public LeftoversTest {
protected:
    void Start() { wait_ = host_->StartRoutine(DeviceQuality::WaitForCompletion()); }
    engine::RoutineHandle wait_;
};

TEST_F(WaitForCompletionTest, EndsInTheFirstFrameOnceReduced) {
    engine::Screen::SetResolution(640, 1138);
    Start();
    engine().RunFrame();
    EXPECT_FALSE(wait_.IsRunning());
}

TEST_F(WaitForCompletionTest, A960HighScreenIsReducedToo) {
    engine::Screen::SetResolution(720, 960);
    Start();
    engine().RunFrame();
    EXPECT_FALSE(wait_.IsRunning());
}

TEST_F(WaitForCompletionTest, EndsInTheFrameTheScreenChanges) {
    engine::Screen::SetResolution(1080, 1920);
    Start();
    engine().RunFrames(3);
    EXPECT_TRUE(wait_.IsRunning());
    DeviceQuality::ReduceResolution();
    engine().RunFrame();
    EXPECT_FALSE(wait_.IsRunning());
}

TEST_F(WaitForCompletionTest, GivesUpAfterHalfASecond) {
    engine::Screen::SetResolution(1080, 1920);
    Start();
    engine().RunFor(0.4);
    EXPECT_TRUE(wait_.IsRunning());
    engine().RunFor(0.2);
    EXPECT_FALSE(wait_.IsRunning());
}

// --- the native bridge's wrappers ---

class NativeWrapperTest : public LeftoversTest {
protected:
    void SetUp() override {
        LeftoversTest::SetUp();
        activity_ = std::make_shared<platform::AndroidActivityHeadless>();
        platform::AndroidActivityHeadless::SetCurrent(activity_);
    }
    void TearDown() override {
        platform::AndroidActivityHeadless::SetCurrent(std::make_shared<platform::AndroidActivityHeadless>());
        LeftoversTest::TearDown();
    }
    std::vector<std::string> Vibrations() const {
        std::vector<std::string> lengths;
        for (const auto& call : activity_->Calls())
            if (call.method == "vibrate") lengths.push_back(call.args.at(0));
        return lengths;
    }
    std::shared_ptr<platform::AndroidActivityHeadless> activity_;
};

TEST_F(NativeWrapperTest, VibrationsReachTheActivityWithTheirLengths) {
    engine::Application::set_platform(engine::RuntimePlatform::Android);
    NativeInterface::VibrateShort();
    NativeInterface::VibrateMiddle();
    NativeInterface::VibrateLong();
    EXPECT_EQ(Vibrations(), (std::vector<std::string>{"30", "100", "300"}));
}

TEST_F(NativeWrapperTest, ADoubleVibrationPausesBetweenTwoShortOnes) {
    engine::Application::set_platform(engine::RuntimePlatform::Android);
    auto routine = NativeInterface::VibrateShortTwice();
    ASSERT_TRUE(routine.has_value());
    auto handle = host_->StartRoutine(std::move(*routine));
    engine().RunFrame();
    EXPECT_EQ(Vibrations(), (std::vector<std::string>{"30"}));
    engine().RunFor(0.1);
    EXPECT_EQ(Vibrations(), (std::vector<std::string>{"30", "30"}));
    EXPECT_FALSE(handle.IsRunning());
}

TEST_F(NativeWrapperTest, OffAndroidNothingVibrates) {
    for (auto platform : {engine::RuntimePlatform::IPhonePlayer, engine::RuntimePlatform::LinuxPlayer}) {
        engine::Application::set_platform(platform);
        NativeInterface::VibrateShort();
        NativeInterface::VibrateLong();
        EXPECT_FALSE(NativeInterface::VibrateShortTwice().has_value());
    }
    EXPECT_TRUE(activity_->Calls().empty());
}

TEST_F(NativeWrapperTest, PushRegistrationStartsTheMessagingHelperOnAndroidOnly) {
    engine::Application::set_platform(engine::RuntimePlatform::IPhonePlayer);
    NativeInterface::RegisterNotify();
    EXPECT_FALSE(FireBaseMessageHelper::HasInstance());

    engine::Application::set_platform(engine::RuntimePlatform::Android);
    NativeInterface::RegisterNotify();
    ASSERT_TRUE(FireBaseMessageHelper::HasInstance());
    FireBaseMessageHelper* helper = &FireBaseMessageHelper::Instance();
    NativeInterface::RegisterNotify();  // a second login keeps the running helper
    EXPECT_EQ(&FireBaseMessageHelper::Instance(), helper);

    NativeInterface::DisposePush();
    EXPECT_TRUE(activity_->Calls().empty());
}

// --- the sign-in helpers ---

TEST_F(LeftoversTest, TheMessengerLoginIsNeverAvailable) {
    EXPECT_FALSE(PlatformUtil::IsWXInstalled());
    engine::Application::set_platform(engine::RuntimePlatform::Android);
    EXPECT_FALSE(PlatformUtil::NeedHideWXLoginButton());
    engine::Application::set_platform(engine::RuntimePlatform::IPhonePlayer);
    EXPECT_TRUE(PlatformUtil::NeedHideWXLoginButton());

    TencentUserData data;
    EXPECT_EQ(data.Flag, 0);
    EXPECT_EQ(data.Platform, 0);
    EXPECT_TRUE(data.AccessToken.empty() && data.OpenID.empty() && data.AccessTokenRealTime.empty());
}

// --- the manager root's logout ---

TEST_F(LeftoversTest, LogoutDropsThePauseAndFocusListeners) {
    auto* root = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
    int pauses = 0;
    int focuses = 0;
    GameManager::PauseListener onPause = [&](bool) { ++pauses; };
    GameManager::PauseListener onFocus = [&](bool) { ++focuses; };
    GameManager::AddGamePauseEvent(onPause);
    GameManager::AddGameFocusEvent(onFocus);
    root->OnApplicationPause(true);
    root->OnApplicationFocus(false);
    ASSERT_EQ(pauses, 1);
    ASSERT_EQ(focuses, 1);

    root->OnLogOut();  // no window manager: nothing to clear
    root->OnApplicationPause(false);
    root->OnApplicationFocus(true);
    EXPECT_EQ(pauses, 1);
    EXPECT_EQ(focuses, 1);
    EXPECT_EQ(GameManager::PauseListenerCount(), 0U);
}

TEST_F(NativeWrapperTest, SystemLanguageIsIndonesianOnlyForItsTwoCodesOnAndroid) {
    const struct {
        engine::RuntimePlatform platform;
        const char* code;
        engine::SystemLanguage expected;
    } cases[] = {
        {engine::RuntimePlatform::Android, "id_ID", engine::SystemLanguage::Indonesian},
        {engine::RuntimePlatform::Android, "in_id", engine::SystemLanguage::Indonesian},
        {engine::RuntimePlatform::Android, "id", engine::SystemLanguage::Unknown},
        {engine::RuntimePlatform::Android, "Unknown", engine::SystemLanguage::Unknown},
        {engine::RuntimePlatform::IPhonePlayer, "id_id", engine::SystemLanguage::Unknown},
    };
    for (const auto& c : cases) {
        engine::Application::set_platform(c.platform);
        AndroidNative::language = c.code;
        EXPECT_EQ(NativeInterface::GetSystemLanguage(), c.expected) << c.code;
    }
}

}  // namespace
}  // namespace game::test
