#pragma once
// Set-up for the social platform layer: the devserver's game API with the features'
// handlers and a data centre on loopback, an Android device with the social network's
// apps, the SDK and activity stand-ins, and a platform manager with the test's rows.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "assets/tests/GameNetFixture.h"
#include "core/LanguageController.h"
#include "core/ReportHelper.h"
#include "core/Services.h"
#include "core/UserPrefs.h"
#include "core/Utils.Platform.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "features/social/FriendData.h"
#include "features/social/PlatformSocialMgr.h"
#include "platform/AndroidActivity.h"
#include "platform/DeviceServicesHeadless.h"
#include "platform/FacebookSdk.h"
#include "sdk/core/KTHttpClient.h"
#include "state/Global.h"
#include "table.pb.h"
#include "tools/devserver/DataCenter.h"
#include "tools/devserver/Features.h"
#include "tools/devserver/PushServer.h"

namespace game::test {

// The defaults let a test name only the leading columns it needs: {"FindIsland", "1", 0, 0, 5} is
// a row that opens at island 5. The way is a list separated by '|'.
struct Row {
    std::string type;
    std::string way;
    int mainType = 0;
    int reportId = 0;
    int openIslandId = 0;
    int shareLimit = 0;
    int canReward = 0;
    int defaultSelect = 0;
};

class PlatformSocialTest : public GameNetTest {
protected:
    void SetUp() override {
        GameNetTest::SetUp();
        SignIn(500);
        devserver::FeatureServers servers{*server_, *api_, push_, {}};
        devserver::RegisterFeatures(servers);
        // The local servers object ends with this method, so what it keeps alive for the handlers
        // moves to the fixture.
        keep_ = std::move(servers.keep);
        pivotra::KTHttpClient::Setup();
        dataCenter_ = std::make_unique<devserver::DataCenter>(*server_);
        ReportHelper::SetReportApi(dataCenter_->Url());
        httpSettler_ = engine().AddSettler(server_->Settler([] { return pivotra::KTHttpClient::InFlight(); }));

        engine::Application::set_platform(engine::RuntimePlatform::Android);
        Utils::ResetNativeServices();
        apps_ = std::make_shared<platform::InstalledAppsHeadless>(
            std::set<std::string, std::less<>>{"com.facebook.katana", "com.facebook.orca"});
        sheet_ = std::make_shared<platform::ShareSheetHeadless>();
        Utils::NativeServices services;
        services.share = sheet_;
        services.installedApps = apps_;
        Utils::BindNativeServices(std::move(services));
        sdk_ = std::make_shared<platform::FacebookSdkHeadless>();
        platform::FacebookSdkHeadless::SetCurrent(sdk_);
        activity_ = std::make_shared<platform::AndroidActivityHeadless>();
        platform::AndroidActivityHeadless::SetCurrent(activity_);
        Global::set_ShareCgi("https://share.example/fbShare/show");
        Global::IsHideShareEntry = false;
        Global::IsAppVerify = false;

        // The showings are a saved preference; counts left by an earlier test would use up this
        // test's limits.
        UserPrefs::DeleteKey(UserPrefsKeys::ShareToggleExposureCount);
        managers_ = engine::GameObject::Create("Managers");
        mgr_ = managers_->AddComponent<PlatformSocialMgr>();
    }
    void TearDown() override {
        // Open requests finish while the server and the manager still exist; only then do the
        // settler and the managers go.
        server_->Settle([] { return pivotra::KTHttpClient::InFlight(); });
        engine().RemoveSettler(httpSettler_);
        if (managers_) engine::Destroy(managers_);
        engine().RunFrame();
        platform::FacebookSdkHeadless::SetCurrent(nullptr);
        platform::AndroidActivityHeadless::SetCurrent(nullptr);
        Utils::ResetNativeServices();
        engine::Application::set_platform(engine::RuntimePlatform::LinuxPlayer);
        Global::set_ShareCgi("");
        Global::IsHideShareEntry = false;
        GameNetTest::TearDown();
    }

    // Hands a table built in memory to the manager, so no request is made. A second call replaces
    // rows of the same type and keeps the others.
    void SetRows(const std::vector<Row>& rows) {
        pb::ShareSwitchConfigAry table;
        for (const Row& r : rows) {
            auto* row = table.add_ary();
            row->set_type(r.type);
            row->set_way(r.way);
            row->set_maintype(r.mainType);
            row->set_reportid(r.reportId);
            row->set_openislandid(r.openIslandId);
            row->set_sharelimit(r.shareLimit);
            row->set_canreward(r.canReward);
            row->set_defaultselect(r.defaultSelect);
        }
        mgr_->ApplyShareSwitchConfig(table);
    }
    // A text of the language table.
    static void Text(const std::string& key, const std::string& text) {
        LanguageController::Instance()->LanguageDict()[key] = text;
    }
    // Lets requests and reports reach the servers.
    void Drain() {
        // The frames let running routines send their requests, Settle waits for those in flight,
        // and the last frame lets the answers be handled.
        for (int i = 0; i < 20; ++i) engine().RunFrame();
        server_->Settle([] { return pivotra::KTHttpClient::InFlight(); });
        engine().RunFrame();
    }
    // Other tables' records are left out. The columns still include the header, so content starts
    // at index 13.
    std::vector<std::vector<std::string>> ShareReports() {
        std::vector<std::vector<std::string>> out;
        for (const auto& record : dataCenter_->Records())
            if (record.line.starts_with("t_user_shareaction|")) out.push_back(record.Columns());
        return out;
    }
    static std::vector<std::shared_ptr<FriendData>> Friends(int n) {
        std::vector<std::shared_ptr<FriendData>> friends;
        // Friends(3) has uids 2000 to 2002 and siteuids "9000" to "9002"; the siteuids are what a
        // quiet request carries as recipients.
        for (int i = 0; i < n; ++i)
            friends.push_back(std::make_shared<FriendData>(Json{{"uid", 2000 + i}, {"siteuid", std::to_string(9000 + i)}}));
        return friends;
    }

    devserver::PushServer push_;
    std::vector<std::shared_ptr<void>> keep_;
    std::unique_ptr<devserver::DataCenter> dataCenter_;
    int httpSettler_ = 0;
    std::shared_ptr<platform::InstalledAppsHeadless> apps_;
    std::shared_ptr<platform::ShareSheetHeadless> sheet_;
    std::shared_ptr<platform::FacebookSdkHeadless> sdk_;
    std::shared_ptr<platform::AndroidActivityHeadless> activity_;
    // Owned by the engine: destroying managers_ in the tear-down takes mgr_ with it.
    engine::GameObject* managers_ = nullptr;
    PlatformSocialMgr* mgr_ = nullptr;
};

}  // namespace game::test
