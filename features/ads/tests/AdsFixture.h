#pragma once
// Set-up for the feature's tests: fresh persistent and package folders with an empty
// device store, the recording vendor SDKs installed, account settings whose event
// tokens are "tok-" followed by the event name, and a signed-in player record that
// the per-player preferences read.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "core/Services.h"
#include "core/UserData.h"
#include "core/tests/CoreFakes.h"
#include "core/tests/services/ServicesFixture.h"
#include "engine/PlayerPrefs.h"
#include "engine/tests/TempDir.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "features/ads/AdsSettings.h"
#include "features/ads/TrackerReportHandlerAdjust.h"
#include "platform/IAnalytics.h"
#include "platform/IAttribution.h"
#include "platform/ICrashReporter.h"
#include "platform/ISupportSdk.h"
#include "state/Global.h"

namespace game::test {

inline AdsSettings TestAdsSettings() {
    AdsSettings settings;
    settings.attributionAppToken = "apptoken0001";
    for (const std::string& name : TrackerReportHandlerAdjust::EventNames())
        settings.attributionEventTokens[name] = "tok-" + name;
    settings.supportAppKey = "support-key";
    settings.supportDomain = "support.example.test";
    settings.supportAppId = "support-app";
    return settings;
}

// Fresh persistent and package folders and an empty device store.
class AdsTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        std::filesystem::create_directories(temp_.path() / "data");
        std::filesystem::create_directories(temp_.path() / "packed");
        engine::Application::set_persistentDataPath((temp_.path() / "data").string());
        engine::Application::set_streamingAssetsPath((temp_.path() / "packed").string());
        ResetCoreFakes();
        InstallCoreFakes({.userData = [this] { return user_; }, .islandData = [this] { return island_; }});
        savedUser_ = Global::userData;
        savedIsland_ = Global::islandData;
        Global::userData = user_;
        Global::islandData = island_;
        platform::IAttribution::Install(attribution_);
        platform::IAnalytics::Install(analytics_);
        platform::ICrashReporter::Install(crash_);
        platform::ISupportSdk::Install(support_);
        AdsSettings::SetCurrent(TestAdsSettings());
        // Neither Android nor iPhone unless a test says.
        engine::Application::set_platform(engine::RuntimePlatform::LinuxPlayer);
    }
    void TearDown() override {
        for (const auto& go : made_)
            if (go) engine::Destroy(go.get());
        engine().RunFrame();
        Global::userData = savedUser_;
        Global::islandData = savedIsland_;
        Global::loginType = static_cast<pb::LoginType>(999);
        ResetCoreFakes();
        ServicesTest::TearDown();
    }

    // Error lines containing `text`.
    int LoggedError(std::string_view text) const {
        int n = 0;
        for (const std::string& line : errors_) n += line.find(text) != std::string::npos;
        return n;
    }

    // Frames until `done` holds, for at most 20 s of wall time: the SDK fakes answer on
    // threads of their own.
    template <class Done>
    void RunUntil(Done done) {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done() && std::chrono::steady_clock::now() < giveUp) {
            engine().RunFrame();
            std::this_thread::yield();
        }
    }

    engine::GameObject* MakeObject(const char* name) {
        engine::GameObject* go = engine::GameObject::Create(name);
        made_.push_back(go);
        return go;
    }

    std::shared_ptr<UserData> user_ = std::make_shared<UserData>();
    std::shared_ptr<IslandData> island_ = std::make_shared<IslandData>();
    std::shared_ptr<platform::AttributionHeadless> attribution_ = std::make_shared<platform::AttributionHeadless>();
    std::shared_ptr<platform::AnalyticsHeadless> analytics_ = std::make_shared<platform::AnalyticsHeadless>();
    std::shared_ptr<platform::CrashReporterHeadless> crash_ = std::make_shared<platform::CrashReporterHeadless>();
    std::shared_ptr<platform::SupportSdkHeadless> support_ = std::make_shared<platform::SupportSdkHeadless>();

private:
    engine::test::TempDir temp_{"ads"};
    std::shared_ptr<UserData> savedUser_;
    std::shared_ptr<IslandData> savedIsland_;
    std::vector<engine::Ref<engine::GameObject>> made_;
};

}  // namespace game::test
