/*
 * Builds the world the activity windows are tested in and takes it down again. SetUp packs the
 * window prefabs, starts the loopback servers, loads the texts, fakes the core's answers, sets the
 * virtual clock, and ends with the managers on one controller object and a game-start event. From
 * there a test feeds records through InstallRows, moves time with Advance and replays a game start
 * with Restart. The controller and its manager pointers are replaced together, while the player,
 * stored settings, clock and window manager carry on across a restart.
 */
#include "screens/activity/tests/windows/ActivityWindowsFixture.h"

#include "engine/ComponentAt.h"
#include "engine/assets/Prefab.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "tools/devserver/LanguageCdn.h"
#include "ui/tests/GameWindowStage.h"

namespace game::test {

void RewardWindowStandIn::OnAwake() {
    if (auto* claim = engine::ComponentAt<engine::ui::Button>(transform(), "Claim"))
        claim->onClick().AddListener([this] { CloseWithoutParam(); });
}

// The claim button is made before the window component is added, because OnAwake looks the button
// up by the child name "Claim" and binds nothing when it finds none.
void BuildRewardWindow(engine::GameObject& root, const json&) {
    root.AddComponent<engine::ui::RectTransform>()->set_sizeDelta({1080, 1920});
    engine::GameObject* claim = engine::GameObject::Create("Claim", &root.transform());
    claim->AddComponent<engine::ui::RectTransform>()->set_sizeDelta({300, 120});
    claim->AddComponent<engine::ui::Image>();
    claim->AddComponent<engine::ui::Button>();
    root.AddComponent<RewardWindowStandIn>();
}

ActivityWindowsTest::ActivityWindowsTest() = default;

ActivityWindowsTest::~ActivityWindowsTest() = default;

void ActivityWindowsTest::SetUp() {
    AssetsTest::SetUp();
    PhysicalBtnBack::Init();
    RegisterWindowPrefabs();
    activity::RegisterActivityPrefabs();
    // This name must match the prefab given to "UI_ActivityReward" in the bundles below.
    engine::assets::PrefabRegistry::Register("Test/RewardWindow", &BuildRewardWindow);
    InstallPopupCurves();
    Pack({Bundle("assets/activitycenter/actionactivity",
                 {ActivityWindowEntry("UIActionActivity", "ActivityCenter/ActionActivity/UIActionActivity")}),
          Bundle("assets/bulletinpicture", {ActivityWindowEntry("UIBulletins", "BulletinPicture/UIBulletins")}),
          Bundle("assets/noticeboard", {ActivityWindowEntry("UI_NoticeBoard", "NoticeBoard/UI_NoticeBoard")}),
          Bundle("assets/gainreward", {ActivityWindowEntry("UI_ActivityReward", "Test/RewardWindow")})});
    LoadManifest();
    // Started ahead of the two file servers below, which are both built on *server_.
    StartCdn();
    files_ = std::make_unique<devserver::CdnFiles>(*server_, root_ / "static");
    // The localised picture table names bulletin n's picture "bn.png".
    fs::create_directories(root_ / "i18n" / "English");
    std::ofstream(root_ / "i18n" / "English" / "ResConf.xml")
        << R"(<I18NResConf><res name="CdnImageUrl" resourcePath="{cdn}English/CdnImageUrl-c0c0.txt" )"
        << R"(unpackerType="stringtable"/></I18NResConf>)";
    std::ofstream pictures(root_ / "i18n" / "English" / "CdnImageUrl-c0c0.txt");
    for (int id = 1; id <= kBulletinPictures; ++id) pictures << "b" << id << " = b" << id << ".png\n";
    // And an activity card's picture.
    pictures << "ActivityImg.pictured = pictured.png\n";
    // Closed by hand so the whole table is on disk before it is served; the stream above was a
    // temporary and closed with its statement.
    pictures.close();
    languages_ = std::make_unique<devserver::LanguageCdn>(
        *server_, devserver::LanguageCdn::Options{.folder = (root_ / "i18n").string()});

    CoreAnswers answers;
    // The answers read the fixture's members when called, so a test that changes channel_ later is
    // answered with the new value.
    answers.Channel = [this] { return channel_; };
    answers.userData = [this] { return user_; };
    answers.islandData = [this] { return island_; };
    answers.CdnUrl = [this] { return files_->Url(""); };
    InstallCoreFakes(std::move(answers));
    I18NManager::Instance()->Initialize(languages_->LocalConfigs());
    // The frame limit turns a load that never finishes into a failed assertion instead of a hang.
    for (int i = 0; i < 600 && I18NManager::Instance()->IsInitializing(); ++i) engine().RunFrame();
    ASSERT_TRUE(I18NManager::Instance()->IsInitedSuccess());
    ReportHelper::ParseSwitchInfo(false);

    player_.Hold(user_, island_);
    island_->islandId = 5;
    Global::gameStatus = GameStatus::Playing;
    Services::Provide<IFucUnlock>(gate_, this);
    Services::Provide<INavigation>(page_, this);
    rig_ = engine::GameObject::Create("Camera")->AddComponent<SpinRig>();
    Global::set_Camera(rig_);
    engine().virtualClock()->SetUtcNowMicros(kStart * 1'000'000);
    Config::TimeZone = 8;
    // Clock, time zone and login time are all set before init, so it starts from the test's day.
    user_->set_LoginTimeStamp(kStart);
    NewDays::init();

    ui_ = MakeWindowManager();
    StartController();
    engine().RunFrame();
    EventCenter::Invoke(EventNames::GameStart);
}

void ActivityWindowsTest::TearDown() {
    if (HasFailure())
        for (const std::string& line : lines_->lines) std::cerr << "  log: " << line << "\n";
    engine::Destroy(controller_);
    Global::set_Camera(nullptr);
    // The controller's destruction gets a frame while the texts and core fakes are still in place.
    engine().RunFrame();
    I18NManager::Instance()->Dispose();
    engine().RunFrame();
    player_.Restore();
    ResetCoreFakes();
    AssetsTest::TearDown();
}

void ActivityWindowsTest::StartController() {
    controller_ = engine::GameObject::Create("GameController");
    states_ = controller_->AddComponent<GameStateMgr>();
    controller_->AddComponent<GameStateUtils>();
    controller_->AddComponent<PopupMgr>();
    controller_->AddComponent<TaskManager>();
    bulletins_ = controller_->AddComponent<activity::BulletinPictureMgr>();
    board_ = controller_->AddComponent<activity::NoticeBoardMgr>();
    mgr_ = controller_->AddComponent<activity::ActivityCenterMgr>();
}

// StartController reassigns the manager pointers, so one copied by a test before a restart must
// not be used after it.
void ActivityWindowsTest::Restart() {
    engine::Destroy(controller_);
    engine().RunFrame();
    StartController();
    engine().RunFrame();
    EventCenter::Invoke(EventNames::GameStart);
}

void ActivityWindowsTest::InstallRows(const std::vector<RowSpec>& rows) {
    pb::GetActivityDataRsp rsp;
    rsp.mutable_head()->set_code(0);
    for (const RowSpec& row : rows) *rsp.add_activitylist() = MakeRow(row);
    mgr_->ApplyList(rsp);
}

// Steps through every daily refresh up to and including the target, setting the clock to that
// moment before calling NewDay, as if the game had run through it. NewDay has to move the refresh
// time on for the loop to end. The target is worked out first because the loop moves the clock.
void ActivityWindowsTest::Advance(std::int64_t seconds) {
    const std::int64_t target = NewDays::LocalTimeStamp() + seconds;
    while (NewDays::timeStampRefresh() <= target) {
        engine().virtualClock()->SetUtcNowMicros(NewDays::timeStampRefresh() * 1'000'000);
        NewDays::NewDay();
    }
    engine().virtualClock()->SetUtcNowMicros(target * 1'000'000);
}

}  // namespace game::test
