// The returning player's protection against the devserver on the virtual clock: the
// reward request and what it repaired, the recovery scene's events, the heads, and the
// chest window's animations, sound and input hold.

#include <gtest/gtest.h>

#include <set>

#include <nlohmann/json.hpp>

#include "assets/tests/GameNetFixture.h"
#include "assets/tests/PlayedSounds.h"
#include "core/EventCenter.h"
#include "core/Services.h"
#include "engine/GameObject.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Skeleton.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Press.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "features/guide/GuideConfig.h"
#include "features/guide/GuideMgr.h"
#include "features/guide/protect/BrokeProtectGuide.h"
#include "features/guide/tests/RecordingOverlay.h"
#include "features/reward/RewardDisplayInfo.h"
#include "features/slot/spin/BrokeProtect.h"
#include "features/social/FriendMgr.h"
#include "features/social/HeadImage.h"
#include "screens/slot/UIBrokeProtect.h"
#include "state/GameStateMgr.h"
#include "state/GameStateUtils.h"
#include "state/Global.h"
#include "state/INavigation.h"
#include "tools/devserver/Features.h"
#include "tools/devserver/PushServer.h"
#include "ui/GameCanvas.h"
#include "ui/Popup.h"
#include "ui/tests/GameWindowStage.h"
#include "ui/tests/HeldPlayer.h"

namespace game::slot::test {
namespace {

// Base of the guide and chest fixtures too. It signs a player in on a devserver, gives the island
// two damaged buildings, and counts the events that the recovery raises, so a test can tell which
// buildings recovered and whether the main UI was refreshed.
class BrokeProtectTest : public game::test::GameNetTest {
protected:
    void SetUp() override {
        GameNetTest::SetUp();
        SignIn(700);
        player_.Hold(user_, island_);
        servers_ = std::make_unique<devserver::FeatureServers>(devserver::FeatureServers{*server_, *api_, push_, {}});
        devserver::RegisterFeatures(*servers_);
        managers_ = engine::GameObject::Create("Managers");
        states_ = managers_->AddComponent<GameStateMgr>();
        managers_->AddComponent<GameStateUtils>();
        island_->islandId = 1;
        // Buildings 0 and 1 are damaged, with hit points 0 and 0.5; the other three are whole. A
        // reply repairs a building when it raises these hit points, so the expected lists in the
        // tests depend on this line.
        island_->buildingDataList = {{3, 0, 0}, {2, 0.5f, 0}, {4, 1, 0}, {0, 1, 0}, {0, 1, 0}};
        EventCenter::AddListener(EventNames::RecoverBuilding, {this, &BrokeProtectTest::OnRecover},
                                 this);
        EventCenter::AddListener(EventNames::RefreshUIMain, {this, &BrokeProtectTest::OnRefresh},
                                 this);
    }
    void TearDown() override {
        EventCenter::RemoveListener(EventNames::RecoverBuilding,
                                    {this, &BrokeProtectTest::OnRecover});
        EventCenter::RemoveListener(EventNames::RefreshUIMain,
                                    {this, &BrokeProtectTest::OnRefresh});
        // The scene is held by a Ref because it normally removes itself during a test. What is
        // left is destroyed here, before the managers it works with.
        if (scene_) engine::Destroy(scene_.get());
        if (managers_) engine::Destroy(managers_);
        // HasInstance is asked first, so that tests which never had a guide manager do not reach
        // for one while tearing down.
        if (GuideMgr::HasInstance()) engine::Destroy(&GuideMgr::Instance().gameObject());
        // One frame lets the destroyed objects really go before the player they refer to is
        // restored.
        engine().RunFrame();
        player_.Restore();
        GameNetTest::TearDown();
    }
    // Reads just the protection's own channel, so a hold that something else places on the same
    // state does not change the answer.
    static bool Protect(const GameState& state) { return state.GetChannelValue(GameStateChannel::BrokeProtect); }
    void OnRecover(const int& arg) { recovered_.push_back(arg); }
    void OnRefresh() { ++refreshes_; }

    // The reply of "backUser/protectReward": the island with these levels and hit points.
    void Reply(const std::vector<std::pair<int, float>>& buildings, int friendHelp = 0) {
        nlohmann::ordered_json list = nlohmann::ordered_json::array();
        for (auto [lv, hp] : buildings) list.push_back({{"lv", lv}, {"hp", hp}});
        nlohmann::ordered_json help = nlohmann::ordered_json::array();
        // The pictures are named "pic0", "pic1" and so on, which lets a test recognise a head from
        // the help list by its prefix and tell the heads apart.
        for (int i = 0; i < friendHelp; ++i) help.push_back({{"fbPic", "pic" + std::to_string(i)}});
        // The reward of 700 comes with the resulting total of 1700. Tests that start the player at
        // 1000 can therefore read from the money whether the reward has been applied.
        const nlohmann::ordered_json reply = {
            {"ret", 0},
            {"data", {{"reward", nlohmann::ordered_json::array({{{"type", "money"}, {"num", 700}}})}, {"money", 1700}}},
            {"planet", {{"star", 33}, {"cur_planet", 1}, {"building", list}}},
            {"friendHelpList", help}};
        // The handler runs after this method has returned, so it keeps its own copy of the reply.
        api_->HandleForm("backUser/protectReward", [reply](const devserver::GameCall&) { return reply; });
    }

    // The scene as its asset makes it: heads, and an animation raising the recovery of
    // buildings 0 to 4 in turn and then the end.
    BrokeProtect* Scene() {
        scene_ = engine::GameObject::Create("BrokeProtect");
        scene_->AddComponent<engine::ui::RectTransform>();
        for (int i = 0; i < BrokeProtect::HeadCount; ++i) {
            auto* head = engine::GameObject::Create("Head");
            head->transform().SetParent(&scene_->transform(), false);
            head->AddComponent<HeadImage>();
        }
        auto* broke = scene_->AddComponent<BrokeProtect>();
        auto* anim = engine::GameObject::Create("Anim");
        anim->transform().SetParent(&scene_->transform(), false);
        auto controller = std::make_shared<engine::anim::AnimatorController>("Recover");
        engine::anim::AnimatorController::Clip clip{"Recover", 3.0f, false, {}};
        // The building events fall at 0.5, 0.9, 1.3, 1.7 and 2.1 seconds, the integer argument
        // being the building's index. The end comes at 3.0, so a test can stop at 2.5 seconds with
        // every building event raised and the end still ahead.
        for (int i = 0; i < 5; ++i) clip.events.push_back({0.5f + 0.4f * static_cast<float>(i), "OnShowBuildEffect", "", i, 0});
        clip.events.push_back({3.0f, "OnEffectFinish", "", 0, 0});
        controller->clips.push_back(clip);
        controller->states.push_back({"Recover", "Recover", 1});
        controller->defaultState = "Recover";
        controller->Validate();
        anim->AddComponent<engine::anim::Animator>()->set_runtimeAnimatorController(controller);
        anim->AddComponent<BrokeProtectAniReceiver>();
        // Made inactive, so the animation does not run before the request is answered; the first
        // test checks that the reply has made the scene active.
        scene_->SetActive(false);
        return broke;
    }
    std::shared_ptr<BrokeProtect::Param> Param() {
        return std::make_shared<BrokeProtect::Param>(1, BrokeProtect::ProtectRewardUrl);
    }
    // Waits at most 300 frames for the request to reach the server, then five more for the reply
    // to travel back and be handled. A request that never comes shows up as failed expectations
    // rather than as an endless loop.
    void RunUntilReplied() {
        for (int i = 0; i < 300 && api_->Calls("backUser/protectReward").empty(); ++i) engine().RunFrame();
        engine().RunFrames(5);
    }

    game::test::HeldPlayer player_;
    // Declared before servers_, which is built with it, so that it is destroyed after them.
    devserver::PushServer push_;
    std::unique_ptr<devserver::FeatureServers> servers_;
    game::test::PlayedSounds sounds_;
    engine::GameObject* managers_ = nullptr;
    engine::Ref<engine::GameObject> scene_;
    GameStateMgr* states_ = nullptr;
    std::vector<int> recovered_;
    int refreshes_ = 0;
};

TEST_F(BrokeProtectTest, RepairedBuildingsRecoverOneByOneAndTheSceneEnds) {
    Reply({{3, 1}, {2, 1}, {4, 1}, {0, 1}, {0, 1}});
    BrokeProtect* broke = Scene();
    broke->Request(Param());
    RunUntilReplied();
    // Buildings 0 and 1 went from 0 and 0.5 to 1. Buildings 2 to 4 were at 1 before the reply and
    // are not listed, although the animation raises events for them as well.
    EXPECT_EQ(broke->BuildList(), (std::vector<int>{0, 1}));
    EXPECT_EQ(user_->Star()->Value(), 33);
    EXPECT_TRUE(island_->buildingDataList[0].IsUndamage()) << "the island is the server's";
    EXPECT_TRUE(scene_->activeSelf());
    // False means held: the protection keeps input off and the main UI hidden for as long as the
    // recovery plays.
    EXPECT_FALSE(Protect(states_->InputEnabled()));
    EXPECT_FALSE(Protect(states_->UIMainVisible()));
    EXPECT_EQ(sounds_.played(), std::vector<std::string>{"BrokenProtect.mp3"});
    // Past the last building event at 2.1 seconds but short of the end at 3.0, hence no refresh
    // yet.
    engine().RunFor(2.5);
    EXPECT_EQ(recovered_, (std::vector<int>{0, 1})) << "only the repaired buildings recover";
    EXPECT_EQ(refreshes_, 0);
    // Crosses the end event, which refreshes the main UI once and releases the protection's
    // channels.
    engine().RunFor(1.0);
    EXPECT_EQ(refreshes_, 1);
    EXPECT_TRUE(Protect(states_->InputEnabled()));
    EXPECT_TRUE(Protect(states_->UIMainVisible()));
    EXPECT_TRUE(Protect(states_->BuildButtonVisible()));
    // The scene object is destroyed at the end of the recovery and is gone a frame later.
    engine().RunFrame();
    EXPECT_EQ(BrokeProtect::Instance(), nullptr);
    scene_ = nullptr;
}

TEST_F(BrokeProtectTest, NothingRepairedPresentsTheRewardAtOnce) {
    // The same hit points the island already has, 0 and 0.5 included: damaged buildings that stay
    // damaged count as nothing repaired.
    Reply({{3, 0}, {2, 0.5f}, {4, 1}, {0, 1}, {0, 1}});
    user_->Money()->set_Value(1000);
    Scene()->Request(Param());
    RunUntilReplied();
    EXPECT_TRUE(recovered_.empty());
    EXPECT_EQ(refreshes_, 1);
    EXPECT_TRUE(sounds_.played().empty()) << "no recovery scene";
    EXPECT_EQ(user_->Money()->Value(), 1700) << "the reward is presented (applied) at once";
    engine().RunFrame();
    EXPECT_EQ(BrokeProtect::Instance(), nullptr) << "the scene object is removed";
    scene_ = nullptr;
}

TEST_F(BrokeProtectTest, AFailedReplyRemovesTheScene) {
    api_->HandleForm("backUser/protectReward",
                     [](const devserver::GameCall&) { return nlohmann::ordered_json{{"ret", 3}}; });
    Scene()->Request(Param());
    RunUntilReplied();
    EXPECT_EQ(refreshes_, 0);
    engine().RunFrame();
    EXPECT_EQ(BrokeProtect::Instance(), nullptr);
    scene_ = nullptr;
}

TEST_F(BrokeProtectTest, HeadsComeFromFriendsAboveUidZeroThenFromTheHelpList) {
    auto* friends = managers_->AddComponent<FriendMgr>();
    // An empty friend list still leaves the built-in friend of uid 0, so the list is not empty and
    // yet has no head to offer. That makes the help list the source of all five pictures.
    friends->ApplyFriendList(nlohmann::ordered_json{{"data", nlohmann::ordered_json::object()}});
    ASSERT_FALSE(friends->GetAllFriendList().empty()) << "the built-in friend of uid 0";
    // Seven helpers for five heads, so the pictures have to be a selection and a repeated one
    // would show in the set below.
    Reply({{3, 1}, {2, 0.5f}, {4, 1}, {0, 1}, {0, 1}}, 7);  // building 0 repaired: the scene stays a while
    BrokeProtect* broke = Scene();
    broke->Request(Param());
    RunUntilReplied();
    const auto& pics = broke->HeadPicList();
    ASSERT_EQ(pics.size(), 5u) << "five, the friend of uid 0 giving none";
    // rfind with position 0 can match at the very start alone, which makes this a prefix test.
    for (const auto& pic : pics) EXPECT_EQ(pic.rfind("pic", 0), 0u) << pic;
    std::set<std::string> distinct(pics.begin(), pics.end());
    EXPECT_EQ(distinct.size(), 5u) << "drawn without repetition";
    scene_ = nullptr;
}

// ---- the guide after the recovery ----

// The guide engine with the protection's lines 61 and 62 and a recording overlay.
class BrokeProtectGuideTest : public BrokeProtectTest {
protected:
    // The config source is in place before InitData runs, and the protection's guide is registered
    // once the manager has its data. Money starts at 1000 so that 1700 marks the reward as given.
    void SetUp() override {
        BrokeProtectTest::SetUp();
        GuideConfig::SetSource([](const std::string& path) -> std::string {
            if (path == "GuideConfig/dialogConfig")
                return R"({"dialog": [{"id": 61, "content": "g.61", "type": 28}, {"id": 62, "content": "g.62", "type": 28}]})";
            return R"({"target": []})";
        });
        Services::Provide<INavigation>(pages_, this);
        Services::Provide<IGuideOverlay>(overlay_, this);
        // A line stays up for one second, which leaves room to look at the state while it shows.
        overlay_.lineSeconds = 1;
        mgr_ = &GuideMgr::Instance();
        mgr_->InitData();
        mgr_->InitGuideFinishData(0);
        BrokeProtectGuide::Register();
        user_->Money()->set_Value(1000);
    }
    // Builds the parameter as it stands after a successful reply, so the guide can be started
    // directly without a request or a recovery scene. The level chooses the line.
    std::shared_ptr<BrokeProtect::Param> Rewarded(int level) {
        auto param = std::make_shared<BrokeProtect::Param>(level, BrokeProtect::ProtectRewardUrl);
        param->Reward = RewardDisplayInfo::Make(
            nlohmann::json{{"reward", nlohmann::json::array({{{"type", "money"}, {"num", 700}}})}, {"money", 1700}});
        return param;
    }
    // Looks at the guide's channel, not the protection's: the guide hides the main UI on its own
    // account.
    bool MainHidden() const { return !states_->UIMainVisible().GetChannelValue(GameStateChannel::Guide); }

    game::test::GuidePages pages_;
    game::test::RecordingOverlay overlay_;
    GuideMgr* mgr_ = nullptr;
};

TEST_F(BrokeProtectGuideTest, TheLevelsLineComesBeforeTheReward) {
    // Both levels run on the same manager, so the second pass also shows that a finished guide can
    // start again. Lines and money are reset for each pass.
    for (int level : {1, 2}) {
        SCOPED_TRACE(level);
        overlay_.lines.clear();
        user_->Money()->set_Value(1000);
        mgr_->ActiveGuide(GuideID::BrokeProtect, {std::any(Rewarded(level))});
        engine().RunFor(0.5);
        EXPECT_EQ(overlay_.lines, std::vector<int>{60 + level});
        EXPECT_TRUE(MainHidden());
        EXPECT_EQ(user_->Money()->Value(), 1000) << "no reward while the line is up";
        // Runs until the guide ends by itself, with 300 frames as the limit.
        for (int i = 0; i < 300 && mgr_->CurrentGuide(); ++i) engine().RunFrame();
        EXPECT_FALSE(mgr_->CurrentGuide());
        EXPECT_EQ(user_->Money()->Value(), 1700);
        EXPECT_FALSE(MainHidden());
    }
    EXPECT_TRUE(api_->Calls("guideMark/set").empty()) << "never marked: it runs whenever the protection asks";
}

TEST_F(BrokeProtectGuideTest, ALevelWithoutALineGoesStraightToTheRewardAndNoParameterStartsNothing) {
    mgr_->ActiveGuide(GuideID::BrokeProtect, {std::any(Rewarded(5))});
    for (int i = 0; i < 60 && mgr_->CurrentGuide(); ++i) engine().RunFrame();
    EXPECT_FALSE(mgr_->CurrentGuide());
    EXPECT_TRUE(overlay_.lines.empty());
    EXPECT_EQ(user_->Money()->Value(), 1700);
    mgr_->ActiveGuide(GuideID::BrokeProtect);
    // An int in place of the parameter object is turned down just like no parameter at all.
    mgr_->ActiveGuide(GuideID::BrokeProtect, {std::any(7)});
    EXPECT_FALSE(mgr_->CurrentGuide());
}

TEST_F(BrokeProtectGuideTest, TheRecoverysEndStartsTheGuideWithTheProtectionsParameter) {
    Reply({{3, 1}, {2, 1}, {4, 1}, {0, 1}, {0, 1}});
    Scene()->Request(Param());
    RunUntilReplied();
    // The end event at 3.0 seconds has passed, but the one-second line that it leads to is still
    // up, so the reward has not been applied yet.
    engine().RunFor(3.2);
    ASSERT_TRUE(mgr_->CurrentGuide());
    EXPECT_EQ(mgr_->CurrentGuide()->Type(), GuideID::BrokeProtect);
    EXPECT_EQ(overlay_.lines, std::vector<int>{61});
    EXPECT_EQ(user_->Money()->Value(), 1000);
    for (int i = 0; i < 300 && mgr_->CurrentGuide(); ++i) engine().RunFrame();
    EXPECT_EQ(user_->Money()->Value(), 1700) << "the reply's reward, after the line";
    scene_ = nullptr;
}

// ---- the chest window ----

class ChestTest : public BrokeProtectTest {
protected:
    // Under `layer`, the window is made as its asset makes it: a scaling popup that a
    // close hides rather than destroys.
    UIBrokeProtect* Window(engine::Transform* layer = nullptr) {
        window_ = engine::GameObject::Create("UI_BrokeProtect", layer);
        window_->AddComponent<engine::ui::RectTransform>()->set_sizeDelta({1080, 1920});
        auto* chest = engine::GameObject::Create("Chest");
        chest->transform().SetParent(&window_->transform(), false);
        auto data = std::make_shared<engine::anim::SkeletonData>("Chest");
        // box1 ends at 0.6 seconds and box2 at 1.4, after which box3 loops. The waits in the tests
        // below are chosen around these two moments.
        for (auto [name, duration] : {std::pair{"box1", 0.6f}, {"box2", 0.8f}, {"box3", 1.2f}})
            data->animations.push_back({name, duration, {}});
        chest->AddComponent<engine::anim::SkeletonGraphic>()->set_skeletonDataAsset(data);
        if (layer) window_->AddComponent<Popup>()->type = PopupType::Scale;
        auto* win = window_->AddComponent<UIBrokeProtect>();
        if (layer) win->_destroyAtClose = true;
        return win;
    }
    void TearDown() override {
        // The window goes before the base fixture destroys the managers. The Ref is empty if the
        // window has already removed itself.
        if (window_) engine::Destroy(window_.get());
        BrokeProtectTest::TearDown();
    }
    engine::Ref<engine::GameObject> window_;
};

TEST_F(ChestTest, InputIsHeldUntilTheChestLoops) {
    UIBrokeProtect* win = Window();
    win->Open({}, std::any(Param()));
    engine().RunFrame();
    EXPECT_TRUE(win->IsPlayingChestAnim());
    EXPECT_FALSE(states_->InputEnabled().Value()) << "held while box1 plays";
    // Just past box1's 0.6 seconds, so box2 is playing.
    engine().RunFor(0.7);
    EXPECT_TRUE(win->IsPlayingChestAnim());
    EXPECT_FALSE(states_->InputEnabled().Value()) << "held while box2 plays";
    EXPECT_EQ(sounds_.played(), std::vector<std::string>{"backProtect.mp3"});
    // About 1.6 seconds in all, beyond the 1.4 at which box3 takes over.
    engine().RunFor(0.9);
    EXPECT_FALSE(win->IsPlayingChestAnim());
    // The hold is let go within the next frames, not in the same instant as the animation's
    // change.
    engine().RunFrames(2);
    EXPECT_TRUE(states_->InputEnabled().Value()) << "free once box3 loops";
}

// The game may close the chest window while its chest opens (a window that closes every
// other): hidden, its chest stops where it is, and the screen is the next window's. Its
// button, pressed by a finger where it shows once the chest would have opened, takes the
// press rather than the canvas's blocker of every touch.
TEST_F(ChestTest, ClosedWhileItsChestOpensItLeavesTheNextWindowItsPress) {
    engine::GameObject* canvas = game::test::MakeMainGameCanvas();
    managers_->AddComponent<PopupMgr>();
    auto* root = canvas->GetComponent<GameCanvas>();
    ASSERT_TRUE(root && root->Popup && root->disableAll());
    UIBrokeProtect* win = Window(&root->Popup->transform());
    engine().RunFrame();
    win->Open({}, std::any(Param()));
    // Half of box1 has played, so the close comes while input is still held.
    engine().RunFor(0.3);
    ASSERT_TRUE(win->IsPlayingChestAnim());
    win->CloseWithoutParam();

    engine::GameObject* next = engine::GameObject::Create("Next", &root->Popup->transform());
    next->AddComponent<engine::ui::RectTransform>()->set_sizeDelta({300, 200});
    next->AddComponent<engine::ui::Image>();
    int pressed = 0;
    next->AddComponent<engine::ui::Button>()->onClick().AddListener([&pressed] { ++pressed; });
    // Longer than the whole opening would have taken; a hold that waited for the chest's animation
    // would still be there.
    engine().RunFor(3);
    EXPECT_TRUE(states_->InputEnabled().Value()) << "held by " << states_->InputEnabled().GetChangedChannels();
    EXPECT_FALSE(root->disableAll()->activeSelf());
    const engine::Vector2 at = engine::ui::ScreenCenterOf(*next);
    // The reach is taken at the press itself, so a failure names the object that got in the way.
    // The click counts after the release a frame later.
    const engine::ui::PressReach reach = engine::ui::PressDown(at);
    EXPECT_TRUE(reach.Reaches(*next)) << "the press lands on " << (reach.hit ? reach.hit->name() : "nothing");
    engine().RunFrame();
    engine::ui::PressUp(at);
    EXPECT_EQ(pressed, 1);
    engine::Destroy(canvas);
}

TEST_F(ChestTest, TheSoundPlaysOnlyForTheProtectionPath) {
    UIBrokeProtect* win = Window();
    win->Open({}, std::any(std::make_shared<BrokeProtect::Param>(1, std::string("backUser/other"))));
    // The chest has opened fully by now, so the silence is due to the path and not to a sound
    // still to come.
    engine().RunFor(2);
    EXPECT_TRUE(sounds_.played().empty());
    EXPECT_FALSE(win->IsPlayingChestAnim());
}

TEST_F(ChestTest, AWrongParameterClosesTheWindow) {
    // Kept as a Ref, which turns false once the window is destroyed; a plain pointer could not be
    // asked.
    engine::Ref<UIBrokeProtect> win(Window());
    win->Open({}, std::any(42));
    EXPECT_FALSE(win->IsOpened());
    engine().RunFrame();
    EXPECT_FALSE(win) << "a window without a popup goes when it closes";
    EXPECT_TRUE(states_->InputEnabled().Value());
}

}  // namespace
}  // namespace game::slot::test
