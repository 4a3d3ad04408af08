#pragma once
// Rewarded adverts on the virtual clock: the window system with the real confirm dialog
// and test windows standing for the advert confirm and lottery windows, the scripted
// advert SDK, a data centre on loopback whose "t_advert" lines the test reads, a
// recording reward claim, and the advertising manager on its controller.

#include <algorithm>
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>
#include <string>
#include <vector>

#include "core/DynamicConfig.h"
#include "core/Language.h"
#include "core/LanguageController.h"
#include "core/ReportHelper.h"
#include "core/Services.h"
#include "core/UserData.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/adverts/AdvertisingMgr.h"
#include "features/adverts/AdvertisingSdk.h"
#include "features/adverts/SceneSubsidyData.h"
#include "core/tests/ClientSetting.h"
#include "features/adverts/tests/Outcome.h"
#include "features/adverts/tests/RecordingClaims.h"
#include "features/social/ISceneSubsidyReward.h"
#include "platform/FacebookSdk.h"
#include "platform/IRewardedAds.h"
#include "state/Global.h"
#include "table.pb.h"
#include "tools/devserver/DataCenter.h"
#include "assets/tests/ShownTips.h"
#include "ui/tests/windows/WindowsFixture.h"

namespace game::test {

class PlayTest : public WindowsTest {
protected:
    using Load = platform::RewardedAdsHeadless::Load;
    using Show = platform::RewardedAdsHeadless::Show;

    void SetUp() override {
        WindowsTest::SetUp();
        Pack({Bundle("assets/ui", {DialogEntry("UIConfirmOption")}),
              Bundle("assets/advertising", {WindowEntry("UIConfirmAdvertising")}),
              Bundle("assets/lottery", {WindowEntry("UIAdvertisingLottery")})});
        LoadManifest();
        StartCdn();
        dataCenter_ = std::make_unique<devserver::DataCenter>(*server_);
        ReportHelper::SetReportApi(dataCenter_->Url());
        Global::userData->uid = 777;
        auto& texts = LanguageController::Instance()->LanguageDict();
        texts["Advertising.ConfirmTips.NoAdEnable"] = "No advert";
        texts["Advertising.ConfirmTips.VideoDamaged"] = "Damaged";
        texts["Advertising.ConfirmTips.AskAuth"] = "May we?";
        texts["Advertising.Tips.PlayFailed"] = "Play failed";
        platform::IRewardedAds::Install(ads_);
        platform::FacebookSdkHeadless::SetCurrent(facebook_);
        Services::Provide<ISceneSubsidyReward>(claims_, this);
        controller_ = engine::GameObject::Create("Adverts");
        mgr_ = controller_->AddComponent<AdvertisingMgr>();
        tips_.clear();
    }
    void TearDown() override {
        if (controller_) engine::Destroy(controller_);
        Frames(2);
        platform::FacebookSdkHeadless::SetCurrent(nullptr);
        WindowsTest::TearDown();
    }

    static void SetConfig(const std::string& key, const std::string& value) { SetClientSetting(key, value); }

    static platform::RewardedAdsHeadless::ShowScript Script(Show outcome, std::string error = {}) {
        platform::RewardedAdsHeadless::ShowScript script;
        script.outcome = outcome;
        script.error = std::move(error);
        return script;
    }

    AdmobAdvertising& Admob() { return *dynamic_cast<AdmobAdvertising*>(mgr_->Sdk()); }

    std::shared_ptr<SceneSubsidyData> Offer(const std::string& type) {
        return std::make_shared<SceneSubsidyData>(type);
    }
    // Plays an offer of the type with the outcome recorded in outcomes_.
    void Play(const std::string& type) {
        mgr_->Show(Offer(type), [this](bool isCancel, bool isSuccess) { outcomes_.push_back(Outcome(isCancel, isSuccess)); });
        Frames(3);
    }
    // The SDK initialised and its first advert loaded.
    void Ready() {
        mgr_->InitSdk();
        Frames(3);
        ASSERT_TRUE(mgr_->IsAdvertisingEnable("")) << "the first advert did not load";
    }

    // The newest confirm dialog, or null.
    UIWin* Dialog() {
        auto all = manager_->GetWinAllInstance(WinID::UIConfirmOption);
        for (auto it = all.rbegin(); it != all.rend(); ++it)
            if ((*it)->gameObject().activeInHierarchy()) return *it;
        return nullptr;
    }
    std::string DialogText() {
        Frames(3);
        UIWin* dialog = Dialog();
        engine::Transform* t = dialog ? dialog->transform().Find("UISmallWin/Content/Content") : nullptr;
        return t ? t->gameObject().GetComponent<engine::ui::Text>()->text() : std::string("<none>");
    }
    void Press(const char* path) {
        Frames(3);
        UIWin* dialog = Dialog();
        ASSERT_NE(dialog, nullptr) << "no dialog for " << path;
        engine::Transform* t = dialog->transform().Find(path);
        ASSERT_NE(t, nullptr) << path;
        t->gameObject().GetComponent<engine::ui::Button>()->onClick().Invoke();
        Frames(5);
    }
    void Confirm() { Press("UISmallWin/Buttons/RightBtn"); }
    void Refuse() { Press("UISmallWin/Buttons/LeftBtn"); }
    void Dismiss() { Press("UISmallWin/LargeBtn"); }

    // The "t_advert" steps received, each "step:channel:error" (revenue columns apart),
    // sorted: each report is a post of its own, and two of one frame may land in either order.
    std::vector<std::string> Steps(std::size_t atLeast = 0) {
        // The reports travel on the SDK's HTTP client, whose replies come in real time.
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (dataCenter_->Records().size() < atLeast && std::chrono::steady_clock::now() < giveUp) {
            engine().RunFrame();
            std::this_thread::yield();
        }
        std::vector<std::string> out;
        for (const auto& record : dataCenter_->Records()) {
            const std::vector<std::string> c = record.Columns();
            if (c.empty() || c[0] != AdvertisingReportData::TableName || c.size() < 21) continue;
            out.push_back(c[16] + ":" + c[15] + ":" + c[17]);
        }
        std::sort(out.begin(), out.end());
        return out;
    }
    // The revenue columns of the "t_advert" lines, "value|adapter|currency", sorted.
    std::vector<std::string> Revenues(std::size_t atLeast = 0) {
        Steps(atLeast);
        std::vector<std::string> out;
        for (const auto& record : dataCenter_->Records()) {
            const std::vector<std::string> c = record.Columns();
            if (c.size() < 21 || c[0] != AdvertisingReportData::TableName) continue;
            out.push_back(c[18] + "|" + c[19] + "|" + c[20]);
        }
        std::sort(out.begin(), out.end());
        return out;
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine().RunFrame();
    }

    std::shared_ptr<platform::RewardedAdsHeadless> ads_ = std::make_shared<platform::RewardedAdsHeadless>();
    std::shared_ptr<platform::FacebookSdkHeadless> facebook_ = std::make_shared<platform::FacebookSdkHeadless>();
    std::unique_ptr<devserver::DataCenter> dataCenter_;
    RecordingClaims claims_;
    ShownTips tips_;
    engine::GameObject* controller_ = nullptr;
    AdvertisingMgr* mgr_ = nullptr;
    std::vector<std::string> outcomes_;
};

}  // namespace game::test
