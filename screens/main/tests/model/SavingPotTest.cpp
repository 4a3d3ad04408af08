// The coin mine's model and requests against the devserver on the virtual clock: the
// grade arithmetic, the coins filling between replies, claims in whole hundreds, level-ups
// (refused for coins, never overlapping) and a refused list on entering.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <any>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "assets/IFucUnlock.h"
#include "assets/tests/GameNetFixture.h"
#include "assets/tests/PlayedSounds.h"
#include "core/EventCenter.h"
#include "core/Services.h"
#include "core/UserData.h"
#include "core/tests/TextPacks.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/assets/Prefab.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/ShownText.h"
#include "engine/ui/Text.h"
#include "features/main/coinmine/IPassedFriends.h"
#include "features/main/coinmine/SavingPotMgr.h"
#include "features/main/coinmine/SavingPotObject.h"
#include "net/WebRequest.h"
#include "screens/main/CoinMinePrefabs.h"
#include "screens/main/UISavingPot.h"
#include "state/GameCamera.h"
#include "state/tests/IdleCamera.h"
#include "state/GameStateMgr.h"
#include "state/GameStateUtils.h"
#include "state/Global.h"
#include "tools/devserver/Features.h"
#include "tools/devserver/PushServer.h"
#include "ui/tests/HeldPlayer.h"

namespace game::test {
namespace {

// Grades as the devserver's: 100, 200, 300, 400, 500 a day; storage 1000 to 15000.
std::map<std::uint32_t, ShellGrade> Grades() {
    return {{1, {1, 5, 1000, 100}}, {2, {2, 5, 3000, 200}}, {3, {3, 5, 6000, 300}},
            {4, {4, 5, 10000, 400}}, {5, {5, 0, 15000, 500}}};
}

Json Reply(int grade, int maxGrade, float money, std::int64_t total = 0) {
    return Json{{"ret", 0}, {"nowGrade", grade}, {"maxGrade", maxGrade}, {"getMoney", money}, {"totalMoney", total}};
}

class CoinMineTest : public GameNetTest {
protected:
    void SetUp() override {
        GameNetTest::SetUp();
        SignIn(700);
        player_.Hold(user_);
        user_->Money()->set_Value(100000);
        servers_ = std::make_unique<devserver::FeatureServers>(devserver::FeatureServers{*server_, *api_, push_, {}});
        devserver::RegisterFeatures(*servers_);
        managers_ = engine::GameObject::Create("Managers");
        managers_->AddComponent<GameStateMgr>();
        managers_->AddComponent<GameStateUtils>();
        mgr_ = managers_->AddComponent<SavingPotMgr>();
        EventCenter::AddListener(EventNames::RequestFail, {this, &CoinMineTest::OnFail}, this);
        EventCenter::AddListener(EventNames::UpdateNoticeNum, {this, &CoinMineTest::OnNotice}, this);
    }
    void TearDown() override {
        EventCenter::RemoveListener(EventNames::RequestFail, {this, &CoinMineTest::OnFail});
        EventCenter::RemoveListener(EventNames::UpdateNoticeNum, {this, &CoinMineTest::OnNotice});
        if (managers_) engine::Destroy(managers_);
        engine().RunFrame();
        player_.Restore();
        GameNetTest::TearDown();
    }
    void OnFail(const std::string& path) { fails_.push_back(path); }
    void OnNotice() { ++notices_; }

    std::vector<std::string> Calls(const std::string& path) const {
        std::vector<std::string> out;
        for (const auto& call : api_->Calls(path)) out.push_back(std::string(call.Field("money").value_or("")));
        return out;
    }
    void Run(engine::Routine routine) {
        auto done = std::make_shared<bool>(false);
        auto wrapped = [](engine::Routine inner, std::shared_ptr<bool> flag) -> engine::Routine {
            co_await std::move(inner);
            *flag = true;
        };
        mgr_->StartRoutine(wrapped(std::move(routine), done));
        for (int i = 0; i < 600 && !*done; ++i) engine().RunFrame();
        ASSERT_TRUE(*done);
    }
    // The list request, ending with its answer.
    std::optional<bool> List() {
        std::optional<bool> ok;
        Run(mgr_->RequestDatas([&ok](bool good) { ok = good; }));
        return ok;
    }
    SavingPotData& Data() { return *mgr_->Data; }

    HeldPlayer player_;
    devserver::PushServer push_;
    std::unique_ptr<devserver::FeatureServers> servers_;
    engine::GameObject* managers_ = nullptr;
    SavingPotMgr* mgr_ = nullptr;
    std::vector<std::string> fails_;
    int notices_ = 0;
};

TEST_F(CoinMineTest, WithoutAReplyTheMineIsIdle) {
    EXPECT_EQ(Data().Level(), 0);
    EXPECT_FALSE(mgr_->IsMoneyFull());
    EXPECT_FALSE(mgr_->CanUpgrade());
    EXPECT_EQ(Data().GetLevelUpCost(), SavingPotData::NoCost);
    EXPECT_EQ(Data().GetOutputPerDay(3), 0);
}

TEST_F(CoinMineTest, GradeArithmeticFollowsTheTable) {
    Data().ParseConfig(Grades());
    Data().ParseData(Reply(3, 5, 0));
    struct Case {
        int level;
        std::int64_t perDay, storage;
    };
    for (const Case& c : {Case{0, 0, 0}, Case{1, 100, 1000}, Case{2, 300, 3000}, Case{3, 600, 6000},
                          Case{5, 1500, 15000}, Case{6, 0, 0}}) {
        EXPECT_EQ(Data().GetOutputPerDay(c.level), c.perDay) << c.level;
        EXPECT_EQ(Data().GetMaxStorageGold(c.level), c.storage) << c.level;
    }
    // A level above 99998 names the current grade.
    EXPECT_EQ(Data().GetMaxStorageGold(99999), 6000);
    EXPECT_EQ(Data().GetMaxStorageGold(123456), 6000);
    EXPECT_EQ(Data().GetLevelUpCost(), 1500);
    // 600 a day is 0.00694 a second.
    engine().RunFor(1000);
    EXPECT_NEAR(Data().Money(), 6.944f, 0.05f);
}

// A table whose rate times production leaves the whole coins (3e38 x 300 is infinite
// in single precision) gives no price, not an undefined conversion.
TEST_F(CoinMineTest, APriceBeyondWholeCoinsIsNoPrice) {
    Data().ParseConfig({{3, {3, 3e38f, 6000, 300}}});
    Data().ParseData(Reply(3, 5, 0));
    EXPECT_EQ(Data().GetLevelUpCost(), SavingPotData::NoCost);
}

TEST_F(CoinMineTest, ALaterTableIsIgnored) {
    Data().ParseConfig(Grades());
    Data().ParseConfig(std::map<std::uint32_t, ShellGrade>{{1, {1, 1, 1, 1}}});
    Data().ParseData(Reply(1, 5, 0));
    EXPECT_EQ(Data().GetMaxStorageGold(1), 1000);
}

TEST_F(CoinMineTest, AFullMineStaysAtItsMaximum) {
    Data().ParseConfig(Grades());
    Data().ParseData(Reply(1, 5, 999.99f));
    EXPECT_FALSE(Data().MoneyIsFull());
    engine().RunFor(10);
    EXPECT_FLOAT_EQ(Data().Money(), 1000);
    engine().RunFor(60);
    EXPECT_FLOAT_EQ(Data().Money(), 1000);
    EXPECT_TRUE(mgr_->IsMoneyFull());
}

TEST_F(CoinMineTest, CoinsEqualToTheCostCanUpgradeUnlessAtTheTop) {
    Data().ParseConfig(Grades());
    struct Case {
        int grade;
        std::int64_t coins;
        bool can;
    };
    for (const Case& c : {Case{1, 500, true}, Case{1, 499, false}, Case{2, 1000, true}, Case{5, 100000, false}}) {
        Data().ParseData(Reply(c.grade, 5, 0));
        user_->Money()->set_Value(c.coins);
        EXPECT_EQ(mgr_->CanUpgrade(), c.can) << c.grade << "/" << c.coins;
    }
}

TEST_F(CoinMineTest, TheListReplySetsGradeCoinsAndThePlayersMoney) {
    ASSERT_EQ(PostDev("/dev/coinmine/state", R"({"nowGrade": 3, "getMoney": 250.5, "coins": 4321})"), 200);
    Data().ParseConfig(Grades());
    notices_ = 0;
    EXPECT_EQ(List(), true);
    EXPECT_EQ(Data().Level(), 3);
    EXPECT_EQ(Data().MaxLevel(), 5);
    EXPECT_NEAR(Data().Money(), 250.5f, 0.01f);
    EXPECT_EQ(user_->Money()->Value(), 4321);
    EXPECT_GE(notices_, 2);
    EXPECT_TRUE(fails_.empty());
}

TEST_F(CoinMineTest, ARefusedListAnswersFalseAndRaisesRequestFail) {
    ASSERT_EQ(PostDev("/dev/coinmine/state", R"({"ret": 3})"), 200);
    EXPECT_EQ(List(), false);
    EXPECT_EQ(fails_, std::vector<std::string>{"mineShell/list/"});
    EXPECT_EQ(Data().Level(), 0);
}

TEST_F(CoinMineTest, AClaimAsksForWholeHundredsAndHoldsTheRetain) {
    ASSERT_EQ(PostDev("/dev/coinmine/state", R"({"nowGrade": 2, "getMoney": 534.2, "coins": 1000})"), 200);
    ASSERT_EQ(List(), true);
    Data().ParseConfig(Grades());
    int called = 0;
    Run(Data().ClaimRequest([&called] { ++called; }));
    EXPECT_EQ(Calls("mineShell/money/"), std::vector<std::string>{"500"});
    EXPECT_EQ(called, 1);
    EXPECT_EQ(user_->Money()->Value(), 1500);
    EXPECT_NEAR(Data().Money(), 34.0f, 0.01f);
}

TEST_F(CoinMineTest, ARefusedClaimChangesNothing) {
    ASSERT_EQ(PostDev("/dev/coinmine/state", R"({"nowGrade": 2, "getMoney": 50, "coins": 1000})"), 200);
    ASSERT_EQ(List(), true);
    Data().ParseConfig(Grades());
    Data().set_Money(900);  // more than the server holds: refused
    int called = 0;
    Run(Data().ClaimRequest([&called] { ++called; }));
    EXPECT_EQ(called, 0);
    EXPECT_EQ(user_->Money()->Value(), 1000);
}

TEST_F(CoinMineTest, ALevelUpShortOfCoinsTakesTheServersCoins) {
    ASSERT_EQ(PostDev("/dev/coinmine/state", R"({"nowGrade": 1, "coins": 120})"), 200);
    ASSERT_EQ(List(), true);
    Data().ParseConfig(Grades());
    user_->Money()->set_Value(9999);  // the client's view is stale
    Run(Data().RequestLevelup());
    EXPECT_EQ(user_->Money()->Value(), 120);
    EXPECT_EQ(Data().Level(), 1);
    EXPECT_EQ(user_->MoneyHaveCost(), 0);
}

TEST_F(CoinMineTest, OverlappingLevelUpsSendOneRequest) {
    ASSERT_EQ(PostDev("/dev/coinmine/state", R"({"nowGrade": 1, "coins": 5000})"), 200);
    ASSERT_EQ(List(), true);
    Data().ParseConfig(Grades());
    mgr_->StartRoutine(Data().RequestLevelup());
    EXPECT_TRUE(Data().OnRequesting());
    Run(Data().RequestLevelup());  // ends at once
    for (int i = 0; i < 600 && Data().OnRequesting(); ++i) engine().RunFrame();
    EXPECT_EQ(api_->Calls("mineShell/buy/").size(), 1u);
    EXPECT_EQ(Data().Level(), 2);
    EXPECT_EQ(user_->Money()->Value(), 4500);
    EXPECT_EQ(user_->MoneyHaveCost(), 500);
}

TEST_F(CoinMineTest, OnlyAGoodLevelUpAsksForThePassedFriendPopup) {
    struct Friends final : IPassedFriends {
        void ShowBeyondFriendRank() override { ++asked; }
        int asked = 0;
    } friends;
    Services::Provide<IPassedFriends>(friends, &friends);
    ASSERT_EQ(PostDev("/dev/coinmine/state", R"({"nowGrade": 1, "coins": 120})"), 200);
    ASSERT_EQ(List(), true);
    Data().ParseConfig(Grades());
    Run(Data().RequestLevelup());  // short of coins
    EXPECT_EQ(friends.asked, 0);
    ASSERT_EQ(PostDev("/dev/coinmine/state", R"({"nowGrade": 1, "coins": 5000})"), 200);
    ASSERT_EQ(List(), true);
    Run(Data().RequestLevelup());
    EXPECT_EQ(Data().Level(), 2);
    EXPECT_EQ(friends.asked, 1);
    Services::RemoveAllFor(&friends);
}

TEST_F(CoinMineTest, LogoutDropsTheData) {
    EventCenter::Invoke(EventNames::Logout, pb::LoginTypeNone);
    EXPECT_EQ(mgr_->Data, nullptr);
    EXPECT_FALSE(mgr_->CanUpgrade());
    EXPECT_FALSE(SavingPotMgr::IsUIOnClaim());
}

// ---- the window and the scene ----

class MineRig final : public IdleCamera {
public:
    MineRig() { status = CameraStatus::SavingPot; }
    engine::Routine Play(CameraStatus s, std::any, std::function<void()> callback) override {
        plays.push_back(static_cast<int>(s));
        status = s;
        EventCenter::Invoke(EventNames::CameraStatus, s);
        if (callback) callback();
        co_return;
    }
    std::vector<int> plays;
};

class OpenFeatures final : public IFucUnlock {
public:
    bool IsActOpen(std::string_view, bool) override { return open; }
    bool open = true;
};

class CoinMineWindowTest : public CoinMineTest {
protected:
    void SetUp() override {
        CoinMineTest::SetUp();
        RegisterCoinMinePrefabs();
        rig_ = managers_->AddComponent<MineRig>();
        Global::set_Camera(rig_);
        Services::Remove<IFucUnlock>();
        Services::Provide<IFucUnlock>(guide_, this);
        Data().ParseConfig(Grades());
        texts_["UI.MapGold.levelMax"] = "top grade";
    }
    void TearDown() override {
        for (auto& go : made_)
            if (go) engine::Destroy(go.get());
        engine().RunFrame();
        Global::set_Camera(nullptr);
        CoinMineTest::TearDown();
    }
    engine::GameObject* Make(const char* path) {
        std::string error;
        engine::GameObject* tpl = engine::assets::PrefabRegistry::BuildTemplate(path, path, nlohmann::json::object(), &error);
        EXPECT_NE(tpl, nullptr) << error;
        engine::GameObject* go = engine::Instantiate(*tpl);
        go->SetActive(true);
        made_.push_back(go);
        engine().RunFrame();
        return go;
    }
    UISavingPot& Window() {
        auto* win = Make(UISavingPot::AssetPath)->GetComponent<UISavingPot>();
        win->Open({}, {});
        return *win;
    }
    MineRig* rig_ = nullptr;
    PlayedSounds sounds_;
    OpenFeatures guide_;
    std::vector<engine::Ref<engine::GameObject>> made_;
};

TEST_F(CoinMineWindowTest, TheClaimButtonNeedsMoreThanAHundredCoins) {
    struct Case {
        float coins;
        bool enabled;
    };
    UISavingPot& win = Window();
    for (const Case& c : {Case{100, false}, Case{100.5f, true}, Case{0, false}}) {
        Data().ParseData(Reply(1, 5, c.coins));  // within one frame the coins stand still
        win.ClaimTextStatusChange();
        EXPECT_EQ(win.ClaimButton()->interactable(), c.enabled) << c.coins;
    }
}

// The mine's two upgrade buttons read their caption; the screen check names neither.
TEST_F(CoinMineWindowTest, TheUpgradeButtonsReadTheirCaption) {
    for (const auto& [key, text] : game::test::ServedEnglishTexts())
        if (key == "UI.MapGold.UpgradeBtn") texts_[key] = text;
    ASSERT_EQ(PostDev("/dev/coinmine/state", R"({"nowGrade": 1, "coins": 5000})"), 200);
    ASSERT_EQ(List(), true);
    UISavingPot& win = Window();
    win.LevelUp();
    engine().RunFrame();
    ASSERT_TRUE(win.LevelDetail()->activeSelf());
    for (const char* path : {"Container/LevelUpgrade/Text", "Container/LevelDetail/LevelUpBtn/Text"}) {
        engine::Transform* label = win.transform().Find(path);
        ASSERT_NE(label, nullptr) << path;
        EXPECT_EQ(label->gameObject().GetComponent<engine::ui::Text>()->text(), "Upgrade") << path;
    }
    for (const engine::ui::LabelFault& fault : engine::ui::ShownFaults(&win.gameObject(), {}))
        if ((fault.path.find("LevelUpgrade") != std::string::npos || fault.path.find("LevelUpBtn") != std::string::npos) &&
            fault.what.find("lies on one point") == std::string::npos)  // where controls lie is the census's
            ADD_FAILURE() << fault.path << " " << fault.what;
}

TEST_F(CoinMineWindowTest, EachSecondsRefreshShowsTheNewCoinsWithTheDiggingSound) {
    Data().ParseData(Reply(5, 5, 500));  // 1500 a day: a coin every 57.6 s
    UISavingPot& win = Window();
    const int atOpen = sounds_.Count("Digging.mp3");
    EXPECT_EQ(win.GoldText()->text(), "$501") << "rounded up";
    engine().RunFor(0.5);
    EXPECT_EQ(sounds_.Count("Digging.mp3"), atOpen) << "nothing before the first second";
    engine().RunFor(60);
    EXPECT_EQ(win.GoldText()->text(), "$502");
    EXPECT_GE(sounds_.Count("Digging.mp3"), atOpen + 50) << "the coins change at every refresh";
}

TEST_F(CoinMineWindowTest, AtTheTopGradeThePriceHidesAndAPressTipsLevelMax) {
    Data().ParseData(Reply(5, 5, 0));
    UISavingPot& win = Window();
    EXPECT_FALSE(win.Details().levelUpPrice->gameObject().activeSelf());
    win.LevelUp();
    EXPECT_EQ(tips_.messages(), std::vector<std::string>{"top grade"});
    EXPECT_FALSE(win.LevelDetail()->activeSelf());
    EXPECT_TRUE(api_->Calls("mineShell/buy/").empty());
}

TEST_F(CoinMineWindowTest, TheFirstPressShowsTheDetailsAndTheSecondLevelsUp) {
    ASSERT_EQ(PostDev("/dev/coinmine/state", R"({"nowGrade": 1, "coins": 5000})"), 200);
    ASSERT_EQ(List(), true);
    UISavingPot& win = Window();
    win.LevelUp();
    EXPECT_TRUE(win.LevelDetail()->activeSelf());
    EXPECT_TRUE(api_->Calls("mineShell/buy/").empty());
    win.LevelUp();
    for (int i = 0; i < 300 && Data().Level() < 2; ++i) engine().RunFrame();
    engine().RunFor(2);
    EXPECT_EQ(Data().Level(), 2);
    EXPECT_FALSE(win.LevelDetail()->activeSelf());
    EXPECT_EQ(win.Details().curLevel->text(), "2");
}

TEST_F(CoinMineWindowTest, LeavingByAJumpClosesTheWindowWithoutMovingTheCameraBack) {
    Data().ParseData(Reply(1, 5, 0));
    const engine::Ref<UISavingPot> win(&Window());
    EXPECT_TRUE(win->IsOpened());
    rig_->status = CameraStatus::Build;
    EventCenter::Invoke(EventNames::CameraStatus, CameraStatus::Build);
    engine().RunFor(1);
    EXPECT_TRUE(!win || !win->IsOpened());
    EXPECT_TRUE(rig_->plays.empty());
}

TEST_F(CoinMineWindowTest, EnteringAskedForTheMineAndARefusalLeavesAtOnce) {
    struct Case {
        const char* name;
        bool open;
        const char* script;
        std::size_t lists;
        std::vector<int> plays;
    };
    const Case cases[] = {
        {"locked", false, R"({})", 0, {}},
        {"refused", true, R"({"ret": 7})", 1, {static_cast<int>(CameraStatus::Main)}},
        {"accepted", true, R"({"nowGrade": 2})", 1, {static_cast<int>(CameraStatus::SavingPot)}},
    };
    for (const Case& c : cases) {
        guide_.open = c.open;
        rig_->plays.clear();
        const std::size_t before = api_->Calls("mineShell/list/").size();
        ASSERT_EQ(PostDev("/dev/coinmine/state", c.script), 200);
        mgr_->Enter();
        engine().RunFor(2);
        EXPECT_EQ(api_->Calls("mineShell/list/").size() - before, c.lists) << c.name;
        EXPECT_EQ(rig_->plays, c.plays) << c.name;
    }
    rig_->plays.clear();
    mgr_->Exit(true);
    engine().RunFor(1);
    EXPECT_EQ(rig_->plays, std::vector<int>{static_cast<int>(CameraStatus::Main)});
    EXPECT_EQ(mgr_->SceneObject(), nullptr);
}

TEST_F(CoinMineWindowTest, AFullMinePutsTheMinersToSleepWithin40Frames) {
    Data().ParseData(Reply(1, 5, 500));
    auto* scene = Make(SavingPotMgr::ScenePath)->GetComponent<SavingPotObject>();
    engine().RunFrames(41);
    ASSERT_EQ(scene->MinersList().size(), 3u);
    EXPECT_TRUE(scene->Particle()->isPlaying());
    for (Miners* miner : scene->MinersList()) EXPECT_TRUE(miner->IsWorking());
    Data().ParseData(Reply(1, 5, 1000));
    engine().RunFrames(40);
    EXPECT_FALSE(scene->Particle()->isPlaying());
    for (Miners* miner : scene->MinersList()) EXPECT_FALSE(miner->IsWorking());
    // A full pile stands at its built height and size.
    EXPECT_EQ(scene->Pile()->localPosition(), scene->FullPosition());
}

TEST_F(CoinMineWindowTest, AnEmptyMineShowsThePileLowerAndSmaller) {
    Data().ParseData(Reply(1, 5, 0));
    auto* scene = Make(SavingPotMgr::ScenePath)->GetComponent<SavingPotObject>();
    engine().RunFrame();
    EXPECT_NEAR(scene->Pile()->localPosition().y, scene->FullPosition().y - 0.01f, 1e-5);
    EXPECT_NEAR(scene->Pile()->localScale().x, 0.8f, 1e-5);
}

}  // namespace
}  // namespace game::test
