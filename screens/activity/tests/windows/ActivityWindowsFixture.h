#pragma once
// The activity centre's windows on the virtual clock: the shipped window prefabs packed
// into test bundles, the window manager and the game controller's managers, a camera at
// the spin page, a loopback CDN serving the bulletin pictures, and records installed as
// an accepted list.

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "assets/IFucUnlock.h"
#include "assets/tests/AssetsFixture.h"
#include "assets/tests/ShownTips.h"
#include "core/Config.h"
#include "core/I18NManager.h"
#include "core/CoroutineProxy.h"
#include "core/EventCenter.h"
#include "core/tests/TestTexts.h"
#include "core/ReportHelper.h"
#include "core/Services.h"
#include "core/tests/CoreFakes.h"
#include "engine/GameObject.h"
#include "features/activity/ActivityCenterMgr.h"
#include "screens/activity/ActivityPrefabs.h"
#include "features/activity/BulletinPictureMgr.h"
#include "features/activity/NoticeBoardMgr.h"
#include "features/activity/tests/ActivityFixture.h"
#include "interface.pb.h"
#include "state/GameCamera.h"
#include "state/GameStateMgr.h"
#include "state/GameStateUtils.h"
#include "state/Global.h"
#include "state/INavigation.h"
#include "state/NewDays.h"
#include "state/TaskManager.h"
#include "tools/devserver/CdnFiles.h"
#include "tools/devserver/LanguageCdn.h"
#include "assets/GameAssets.h"
#include "state/PhysicalBtnBack.h"
#include "ui/Popup.h"
#include "ui/WindowManager.h"
#include "ui/WindowPrefabs.h"
#include "ui/tests/PopupCurves.h"
#include "ui/tests/UiLayerReset.h"

namespace game::test {

class SpinRig final : public GameCamera {
public:
    CameraStatus Status() const override { return CameraStatus::Wheel; }
    CloudManage* Cloud() const override { return nullptr; }
    bool IsPlaying() const override { return false; }
    bool IsShaking() const override { return false; }
    engine::Camera* CameraComponent() const override { return nullptr; }
    engine::Camera* GetCamera(int) const override { return nullptr; }
    engine::Routine Play(CameraStatus, std::any, std::function<void()> callback) override {
        if (callback) callback();
        co_return;
    }
    engine::Routine Shake(float) override { co_return; }
    void SetScale(int, float, float) override {}
    void ResetScale(int, float) override {}
};

class SpinPage final : public INavigation {
public:
    bool IsOnWheelPage() override { return true; }
    bool IsOnBuildPage() override { return false; }
    NavigationPageIndex CurrentPageIndex() override { return NavigationPageIndex::Wheel; }
    float CurrentTotalProgress() override { return 0; }
    void JumpToAssignedPage(NavigationPageIndex, SelectPageChangeSceneType) override {}
    void ShowNaviationPage(bool, bool) override {}
};

inline json ActivityWindowEntry(const std::string& name, const std::string& prefab) {
    return {{"name", name}, {"kind", "Prefab"}, {"prefab", prefab}};
}

class ActivityWindowsTest : public AssetsTest {
protected:
    // 2026-03-05 10:00:00 UTC, as in ActivityTest.
    static constexpr std::int64_t kStart = 1772704800;

    void SetUp() override {
        AssetsTest::SetUp();
        PhysicalBtnBack::Init();
        RegisterWindowPrefabs();
        activity::RegisterActivityPrefabs();
        InstallPopupCurves();
        Pack({Bundle("assets/activitycenter/actionactivity",
                     {ActivityWindowEntry("UIActionActivity", "ActivityCenter/ActionActivity/UIActionActivity")}),
              Bundle("assets/bulletinpicture", {ActivityWindowEntry("UIBulletins", "BulletinPicture/UIBulletins")}),
              Bundle("assets/noticeboard", {ActivityWindowEntry("UI_NoticeBoard", "NoticeBoard/UI_NoticeBoard")})});
        LoadManifest();
        StartCdn();
        files_ = std::make_unique<devserver::CdnFiles>(*server_, root_ / "static");
        // The localised picture table names bulletin n's picture "bn.png".
        fs::create_directories(root_ / "i18n" / "English");
        std::ofstream(root_ / "i18n" / "English" / "ResConf.xml")
            << R"(<I18NResConf><res name="CdnImageUrl" resourcePath="{cdn}English/CdnImageUrl-c0c0.txt" )"
            << R"(unpackerType="stringtable"/></I18NResConf>)";
        std::ofstream pictures(root_ / "i18n" / "English" / "CdnImageUrl-c0c0.txt");
        for (int id = 1; id <= kBulletinPictures; ++id) pictures << "b" << id << " = b" << id << ".png\n";
        pictures.close();
        languages_ = std::make_unique<devserver::LanguageCdn>(
            *server_, devserver::LanguageCdn::Options{.folder = (root_ / "i18n").string()});

        CoreAnswers answers;
        answers.Channel = [this] { return channel_; };
        answers.userData = [this] { return user_; };
        answers.islandData = [this] { return island_; };
        answers.CdnUrl = [this] { return files_->Url(""); };
        InstallCoreFakes(std::move(answers));
        I18NManager::Instance()->Initialize(languages_->LocalConfigs());
        for (int i = 0; i < 600 && I18NManager::Instance()->IsInitializing(); ++i) engine().RunFrame();
        ASSERT_TRUE(I18NManager::Instance()->IsInitedSuccess());
        ReportHelper::ParseSwitchInfo(false);

        savedUser_ = Global::userData;
        savedIsland_ = Global::islandData;
        Global::userData = user_;
        Global::islandData = island_;
        island_->islandId = 5;
        Global::gameStatus = GameStatus::Playing;
        Services::Provide<IFucUnlock>(gate_, this);
        Services::Provide<INavigation>(page_, this);
        rig_ = engine::GameObject::Create("Camera")->AddComponent<SpinRig>();
        Global::set_Camera(rig_);
        engine().virtualClock()->SetUtcNowMicros(kStart * 1'000'000);
        Config::TimeZone = 8;
        user_->set_LoginTimeStamp(kStart);
        NewDays::init();

        engine::GameObject* managerRoot = engine::GameObject::Create("GameManager");
        managerRoot->AddComponent<GameAssets>();
        ui_ = managerRoot->AddComponent<UIManager>();
        StartController();
        engine().RunFrame();
        EventCenter::Invoke(EventNames::GameStart);
    }

    void TearDown() override {
        if (HasFailure())
            for (const std::string& line : lines_->lines) std::cerr << "  log: " << line << "\n";
        engine::Destroy(controller_);
        Global::set_Camera(nullptr);
        engine().RunFrame();
        I18NManager::Instance()->Dispose();
        engine().RunFrame();
        NewDays::Reset();
        Global::userData = savedUser_;
        Global::islandData = savedIsland_;
        ResetCoreFakes();
        ReportHelper::Reset();
        AssetsTest::TearDown();
    }

    // The game controller's managers, as at a game start.
    void StartController() {
        controller_ = engine::GameObject::Create("GameController");
        states_ = controller_->AddComponent<GameStateMgr>();
        controller_->AddComponent<GameStateUtils>();
        controller_->AddComponent<PopupMgr>();
        controller_->AddComponent<TaskManager>();
        bulletins_ = controller_->AddComponent<activity::BulletinPictureMgr>();
        board_ = controller_->AddComponent<activity::NoticeBoardMgr>();
        mgr_ = controller_->AddComponent<activity::ActivityCenterMgr>();
    }
    // A logout and the next game start.
    void Restart() {
        engine::Destroy(controller_);
        engine().RunFrame();
        StartController();
        engine().RunFrame();
        EventCenter::Invoke(EventNames::GameStart);
    }

    void InstallRows(const std::vector<RowSpec>& rows) {
        pb::GetActivityDataRsp rsp;
        rsp.mutable_head()->set_code(0);
        for (const RowSpec& row : rows) *rsp.add_activitylist() = MakeRow(row);
        mgr_->ApplyList(rsp);
    }

    void Advance(std::int64_t seconds) {
        const std::int64_t target = NewDays::LocalTimeStamp() + seconds;
        while (NewDays::timeStampRefresh() <= target) {
            engine().virtualClock()->SetUtcNowMicros(NewDays::timeStampRefresh() * 1'000'000);
            NewDays::NewDay();
        }
        engine().virtualClock()->SetUtcNowMicros(target * 1'000'000);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine().RunFrame();
    }
    std::vector<UIWin*> Windows(WinID id) const { return ui_->GetWinAllInstance(id); }

    LanguageEntries texts_;
    ShownTips tips_;
    std::string channel_ = "google";
    std::shared_ptr<TestGate> gate_ = std::make_shared<TestGate>();
    std::shared_ptr<SpinPage> page_ = std::make_shared<SpinPage>();
    std::shared_ptr<UserData> user_ = std::make_shared<UserData>();
    std::shared_ptr<IslandData> island_ = std::make_shared<IslandData>();
    std::shared_ptr<UserData> savedUser_;
    std::shared_ptr<IslandData> savedIsland_;
    static constexpr int kBulletinPictures = 9;
    std::unique_ptr<devserver::CdnFiles> files_;
    std::unique_ptr<devserver::LanguageCdn> languages_;
    SpinRig* rig_ = nullptr;
    UIManager* ui_ = nullptr;
    engine::GameObject* controller_ = nullptr;
    GameStateMgr* states_ = nullptr;
    activity::ActivityCenterMgr* mgr_ = nullptr;
    activity::BulletinPictureMgr* bulletins_ = nullptr;
    activity::NoticeBoardMgr* board_ = nullptr;
};

}  // namespace game::test
