// The friend-help and attack-friend guides on the virtual clock, against the devserver's
// finish reports: the guide engine with a recording overlay, the friend help's staging,
// the target panel and the skill bar as small fakes, targets the tests register.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/Services.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Transform.h"
#include "engine/ui/Selectable.h"
#include "features/attack/AttackFriendsGuide.h"
#include "features/attack/AttackPets.h"
#include "features/attack/FriendHelpGuide.h"
#include "features/attack/FriendHelpMgr.h"
#include "features/attack/IAttackPanels.h"
#include "features/attack/tests/AttackFixture.h"
#include "features/guide/GuideConfig.h"
#include "features/guide/GuideMgr.h"
#include "features/guide/tests/RecordingOverlay.h"
#include "state/GameStateMgr.h"
#include "state/GameStateUtils.h"
#include "state/INavigation.h"
#include "state/ISlot.h"
#include "state/tests/IdleCamera.h"

namespace game::attack::test {
namespace {

// One entry for each line the tests expect. The overlay records the ids, so a test compares
// numbers such as 192 and not the text.
const char* Dialogs = R"({"dialog": [
  {"id": 192, "content": "g.192", "type": 37}, {"id": 193, "content": "g.193", "type": 37},
  {"id": 194, "content": "g.194", "type": 37}, {"id": 195, "content": "g.195", "type": 37},
  {"id": 196, "content": "g.196", "type": 37}, {"id": 197, "content": "g.197", "type": 37},
  {"id": 198, "content": "g.198", "type": 37}]})";
const char* Targets = R"({"target": [{"targetid": 30, "scaleX": 1, "scaleY": 1},
  {"targetid": 84, "scaleX": 1, "scaleY": 1}, {"targetid": 85, "scaleX": 1, "scaleY": 1}]})";

// The target panel: whether it exists and whether its list is open.
class Panels final : public IAttackPanels {
public:
    engine::Routine ShowBuildingButtons(std::shared_ptr<IslandData>) override { co_return; }
    void HideBuildingButtons() override {}
    void DestroyBuildingButtons() override {}
    void Change2GoldBubble() override {}
    engine::Routine ShowTargetPanel(float, std::shared_ptr<AttackInfoData>, std::shared_ptr<InteractTargetDataBase>) override {
        co_return;
    }
    engine::Routine ShowHelpTargetPanel(float, std::shared_ptr<InteractInfoDataBase>, bool,
                                        std::shared_ptr<InteractTargetDataBase>) override {
        // The panel exists from the moment the help asks for it, without any loading, so the
        // guide's wait for the panel ends at once.
        exists = true;
        co_return;
    }
    void HideTargetPanel() override {}
    void DestroyTargetPanel() override {}
    bool TargetListVisible() override { return listOpen; }
    bool TargetPanelExists() override { return exists; }
    engine::Routine ShowTargetUser(std::shared_ptr<const PlayerBaseData>) override { co_return; }
    void HideTargetUser() override {}
    engine::Routine ShowFace(EmojiStatus, std::function<void(engine::GameObject*)>) override { co_return; }
    engine::Routine DestroyFace(engine::GameObject*) override { co_return; }
    engine::Routine ShowConfirmPanel(std::shared_ptr<ConfirmParms>) override { co_return; }
    bool exists = false;
    // Opened and closed by the tests to play the part of the player unfolding the slider's list.
    bool listOpen = false;
};

// The skill bar: whether the shark can act, whether the bar is up, the shark's option.
class Pets final : public IAttackPets {
public:
    bool IsUsingAnyPet() override { return false; }
    bool IsPlayingEffect() override { return false; }
    bool IsUsingPet(int) override { return false; }
    // Answers only for the shark, so a guide that asked about another pet would not start.
    bool CanUseSkill(int petId) override { return canUse && petId == SharkId; }
    bool IsSkillBarActive() override { return barActive; }
    engine::Transform* GetSkillOption(int petId) override { return petId == SharkId ? option : nullptr; }
    bool canUse = true;
    bool barActive = false;
    // Null until a test supplies one, which is also the case of a bar without the shark's option.
    engine::Transform* option = nullptr;
};

// The reels, spinning while `playing`.
class Reels final : public ISlot {
public:
    bool IsPlaying() override { return playing; }
    bool playing = false;
};

class AttackGuidesTest : public AttackTest {
protected:
    void SetUp() override {
        AttackTest::SetUp();
        managers_->AddComponent<GameStateMgr>();
        managers_->AddComponent<GameStateUtils>();
        // Replaces the configuration source with the two tables above. Any other path gets an
        // empty list, so no further guide data can reach the tests.
        GuideConfig::SetSource([](const std::string& path) -> std::string {
            if (path == "GuideConfig/dialogConfig") return Dialogs;
            if (path == "GuideConfig/targetConfig") return Targets;
            return R"({"_d": []})";
        });
        Services::Provide<INavigation>(pages_, this);
        Services::Provide<IAttackPanels>(panels_, this);
        Services::Provide<IAttackPets>(pets_, this);
        Services::Provide<IGuideOverlay>(overlay_, this);
        Services::Provide<ISlot>(reels_, this);
        camera_ = managers_->AddComponent<game::test::IdleCamera>();
        // The guides look at the camera's status; the tests start at the wheel and move it by hand
        // from there.
        camera_->status = CameraStatus::Wheel;
        Global::set_Camera(camera_);
        mgr_ = &GuideMgr::Instance();
        mgr_->InitData();
        // Starts with no guide marked finished, since a finished guide is not started again.
        mgr_->InitGuideFinishData(0);
        // Registered after the services and the finish data are in place, because the guides may
        // be asked for as soon as they are known.
        AttackFriendsGuide::Register();
        FriendHelpGuide::Register();
        FriendHelpUseGuide::Register();
    }
    void TearDown() override {
        // The guide engine is a singleton outside `managers_`, so it is destroyed here, or its
        // guides and finish marks would carry over into the next test.
        if (GuideMgr::HasInstance()) engine::Destroy(&GuideMgr::Instance().gameObject());
        Global::set_Camera(nullptr);
        engine().RunFrame();
        AttackTest::TearDown();
    }

    // Counts the finish reports the devserver received for one guide, by comparing the form's
    // "pos" with the guide's number as text. The count covers the whole test, so a test that loops
    // must compare with an earlier count.
    int Reports(GuideID id) {
        int n = 0;
        for (const auto& call : api_->Calls("guideMark/set"))
            for (const auto& [k, v] : call.form)
                if (k == "pos" && v == std::to_string(static_cast<int>(id))) ++n;
        return n;
    }
    bool Running(GuideID id) const { return mgr_->CurrentGuide() && mgr_->CurrentGuide()->Type() == id; }
    void Press() {
        // Down and up fall in separate frames, so the input sees a press that is held and then
        // released.
        engine::Input::InjectPointerDown({10, 10});
        engine().RunFrame();
        engine::Input::InjectPointerUp({10, 10});
        engine().RunFrame();
    }
    engine::GameObject* Card() {
        engine::GameObject* card = engine::GameObject::Create("Card");
        button_ = card->AddComponent<engine::ui::Button>();
        // Both steps of the guide point at the same card, so one button serves the first pick and
        // the middle card. A later call makes a new card and `button_` follows it.
        mgr_->SetTarget(GuideTargetID::HelpCard, &card->transform(), GuideTargetType::Scene);
        mgr_->SetTarget(GuideTargetID::HelpCardMiddle, &card->transform(), GuideTargetType::Scene);
        return card;
    }
    // A help offer of a type, limited by `limitType` above 0.
    FriendHelpMgr* Offer(int limitType) {
        // The manager is kept between offers, as a test may make several in one run.
        help_ = managers_->GetComponent<FriendHelpMgr>();
        if (!help_) help_ = managers_->AddComponent<FriendHelpMgr>();
        // The smallest target that has an island: one planet with a single building.
        Json target = {{"uid", 30010}, {"name", "Randolph"},
                       {"planet", {{"cur_planet", 1}, {"building", Json::array({Json{{"lv", 1}, {"hp", 1}}})}}}};
        help_->ReadyForHelp(Json{{"type", 2}, {"limitType", limitType}, {"fireTarget", target}, {"friend", Json::array()},
                                 {"data", {{"reward", Json::array({Json{{"type", "money"}, {"num", 300}}})}}}},
                            1);
        // Gives the offer a few frames to be taken in before a test touches its stages.
        RunFrames(5);
        return help_;
    }
    // Moves the help on by hand; the tests set the stages that the cards' animation would
    // otherwise go through.
    void Stage(FriendHelpActionStage stage) { help_->Action()->SetStage(stage); }
    // Through the first card's pick to the moment the cards fly.
    void PickFirstCard() {
        // The press has to wait for the finger, because the guide listens to the card only once it
        // points at it. The frames after `rotate` let the guide see that stage before the next one
        // replaces it.
        RunUntil([&] { return overlay_.fingerOn == GuideTargetID::HelpCard; });
        button_->Press();
        Stage(FriendHelpActionStage::rotate);
        RunFrames(3);
        Stage(FriendHelpActionStage::prepareToFly);
    }

    game::test::GuidePages pages_;
    Reels reels_;
    Panels panels_;
    Pets pets_;
    game::test::RecordingOverlay overlay_;
    game::test::IdleCamera* camera_ = nullptr;
    GuideMgr* mgr_ = nullptr;
    FriendHelpMgr* help_ = nullptr;
    engine::ui::Button* button_ = nullptr;
};

// ---- the first help ----

TEST_F(AttackGuidesTest, ALimitedHelpShowsOneLineByItsTypeReturnsToTheSpinAndIsMarked) {
    struct Case {
        int limitType;
        int line;
    };
    for (const Case c : {Case{1, 195}, Case{2, 196}, Case{3, 197}, Case{4, 196}, Case{5, 197}, Case{9, 195}}) {
        SCOPED_TRACE(c.limitType);
        // Clears the mark left by the round before; otherwise the guide would count as finished
        // and not start.
        mgr_->InitGuideFinishData(0);
        overlay_.lines.clear();
        Offer(c.limitType);
        Card();
        // Reports add up over the rounds, so each round checks for exactly one more than before.
        const int reportsBefore = Reports(GuideID::HelpUnlock);
        mgr_->ActiveGuide(GuideID::HelpUnlock);
        PickFirstCard();
        RunUntil([&] { return !mgr_->CurrentGuide(); });
        EXPECT_EQ(overlay_.lines, std::vector<int>{c.line});
        EXPECT_FALSE(help_->Action()->IsInitial()) << "the help's assets are let go as it returns to the spin";
        EXPECT_EQ(Reports(GuideID::HelpUnlock), reportsBefore + 1);
        // The mark arrives after the report is sent, so it is awaited before the next round clears
        // it.
        RunUntil([&] { return mgr_->IsGuideFinish(GuideID::HelpUnlock); });
    }
    // No limit at all also maps to the fallback line.
    EXPECT_EQ(FriendHelpGuide::LimitDialog(0), 195);
}

TEST_F(AttackGuidesTest, TheDragHintFollowsTheSliderAndLeavingTheHelpViewEndsTheMarkedGuide) {
    // A limit type of 0 takes the guide on its long route over the middle card and the help view,
    // where the limited types above show one line and go back.
    Offer(0);
    Card();
    mgr_->ActiveGuide(GuideID::HelpUnlock);
    PickFirstCard();
    RunUntil([&] { return overlay_.fingerOn == GuideTargetID::HelpCardMiddle; });
    EXPECT_EQ(overlay_.lines, std::vector<int>{192});
    button_->Press();
    // The trip: the panel comes, the camera reaches the help view, the card waits.
    RunUntil([&] { return overlay_.dragShown; });
    EXPECT_EQ(overlay_.lines, (std::vector<int>{192, 193}));
    // The test set the wheel in SetUp and has not touched the camera since, so the help itself has
    // moved it.
    EXPECT_EQ(camera_->status, CameraStatus::Help);
    auto* guide = dynamic_cast<FriendHelpGuide*>(mgr_->CurrentGuide().get());
    ASSERT_NE(guide, nullptr);
    EXPECT_TRUE(guide->IsShowingDrag());
    panels_.listOpen = true;
    // The guide polls the list on its frames, so the change shows after a frame or two and not at
    // once.
    RunFrames(2);
    EXPECT_FALSE(overlay_.dragShown) << "the slider's list hides the hand";
    panels_.listOpen = false;
    RunFrames(2);
    EXPECT_TRUE(overlay_.dragShown) << "and it comes back with the list folded";
    // One show on arrival and one after the list is folded: the hint is not shown anew on each
    // frame in between.
    EXPECT_EQ(overlay_.dragShows, 2);
    // Nothing is reported while the drag hint is up, so the single report below comes from leaving
    // the view.
    EXPECT_EQ(Reports(GuideID::HelpUnlock), 0);
    // Stands for the player walking out: the guide ends because the camera is no longer at the
    // help view.
    camera_->status = CameraStatus::Main;
    RunUntil([&] { return !mgr_->CurrentGuide(); });
    EXPECT_FALSE(overlay_.dragShown);
    EXPECT_EQ(Reports(GuideID::HelpUnlock), 1) << "left early, still marked finished";
}

TEST_F(AttackGuidesTest, AUsedCardEndsTheFirstHelpWithItsTwoLastLines) {
    Offer(0);
    Card();
    mgr_->ActiveGuide(GuideID::HelpUnlock);
    PickFirstCard();
    RunUntil([&] { return overlay_.fingerOn == GuideTargetID::HelpCardMiddle; });
    button_->Press();
    RunUntil([&] { return overlay_.dragShown; });
    // From here the card is in use, so the hint to drag it has done its work and must go.
    Stage(FriendHelpActionStage::usePause);
    RunFrames(2);
    EXPECT_FALSE(overlay_.dragShown);
    Stage(FriendHelpActionStage::useUnpause);
    // Ten frames are enough for lines that came too early to be recorded, which is what the next
    // check rules out.
    RunFrames(10);
    EXPECT_EQ(overlay_.lines, (std::vector<int>{192, 193})) << "the lines wait for the end of the animation";
    Stage(FriendHelpActionStage::animFinish);
    RunUntil([&] { return !mgr_->CurrentGuide(); });
    // The last two lines follow in this order, 194 and then 198, and the guide is reported once
    // after the whole route.
    EXPECT_EQ(overlay_.lines, (std::vector<int>{192, 193, 194, 198}));
    EXPECT_EQ(Reports(GuideID::HelpUnlock), 1);
}

// ---- the use hint ----

TEST_F(AttackGuidesTest, TheUseHintComesAfterThreeSecondsAndEndsOnATabOrTheCardsNextStage) {
    Offer(0);
    // The hint is about a card waiting to be used, so the help is put in that stage before the
    // hint is asked for.
    Stage(FriendHelpActionStage::readyToUse);
    help_->GuideUse();
    // Stops just short of the three seconds: at 2.9 nothing may have started yet.
    engine().RunFor(2.9);
    EXPECT_FALSE(mgr_->CurrentGuide());
    RunUntil([&] { return Running(GuideID::FriendHelpUseGuide) && overlay_.dragShown; });
    panels_.listOpen = true;
    RunUntil([&] { return !mgr_->CurrentGuide(); });
    EXPECT_FALSE(overlay_.dragShown);
    // Again at the next use; leaving the ready stage ends it too. It is never reported.
    panels_.listOpen = false;
    // Started directly this time, so there is no three-second wait to run through.
    mgr_->ActiveGuide(GuideID::FriendHelpUseGuide);
    RunUntil([&] { return overlay_.dragShown; });
    Stage(FriendHelpActionStage::use);
    RunUntil([&] { return !mgr_->CurrentGuide(); });
    // Checked after two complete runs, so neither way of ending sends a report.
    EXPECT_EQ(Reports(GuideID::FriendHelpUseGuide), 0);
}

// ---- the shark's guide ----

TEST_F(AttackGuidesTest, TheSharksGuideIsMarkedBeforeTheFingerAndAPickedTargetEndsIt) {
    engine::GameObject* option = engine::GameObject::Create("SharkOption");
    // The option needs a child, because the finger is placed on the face inside it and not on the
    // option itself.
    engine::GameObject* face = engine::GameObject::Create("Face", &option->transform());
    pets_.option = &option->transform();
    mgr_->ActiveGuide(GuideID::AttackFriend);
    // The bar is still down here, so the report cannot depend on the player having seen any step.
    RunUntil([&] { return Reports(GuideID::AttackFriend) == 1; });
    EXPECT_EQ(overlay_.fingerOn, GuideTargetID::None) << "reported before any step";
    pets_.barActive = true;
    RunUntil([&] { return overlay_.fingerOn == GuideTargetID::SelectSharkSkill; });
    ASSERT_NE(mgr_->GetTarget(GuideTargetID::SelectSharkSkill), nullptr);
    // The guide registers the target itself from the option the bar hands out; the test has set
    // none.
    EXPECT_EQ(mgr_->GetTarget(GuideTargetID::SelectSharkSkill)->transform.get(), &face->transform());
    EXPECT_FALSE(overlay_.maskActive) << "the bar stays usable";
    EventCenter::Invoke(EventNames::AttackSelect);
    RunUntil([&] { return !mgr_->CurrentGuide(); });
    RunUntil([&] { return mgr_->IsGuideFinish(GuideID::AttackFriend); });
    // Finished: neither caller brings it back, and the event no longer reaches it.
    mgr_->ActiveGuide(GuideID::AttackFriend);
    // Both ways in are tried on the finished guide: the direct call above and the camera's entry
    // into the attack's preparation.
    EventCenter::Invoke(EventNames::CameraStatus, CameraStatus::AttackPrepare);
    EventCenter::Invoke(EventNames::AttackSelect);
    RunFrames(3);
    EXPECT_FALSE(mgr_->CurrentGuide());
    // Still the one report from the first run, so the later calls and events have sent nothing.
    EXPECT_EQ(Reports(GuideID::AttackFriend), 1);
}

TEST_F(AttackGuidesTest, ASharkThatCannotActEndsTheGuideUnmarkedAndItComesBackLater) {
    pets_.canUse = false;
    EventCenter::Invoke(EventNames::CameraStatus, CameraStatus::AttackPrepare);
    EXPECT_FALSE(mgr_->CurrentGuide()) << "not needed: not started";
    // Needed when asked; by the time the spin has stopped and its steps begin, no longer.
    pets_.canUse = true;
    // With the reels spinning, the guide becomes the current one but holds back its steps, which
    // leaves time to change the shark's state in between.
    reels_.playing = true;
    mgr_->ActiveGuide(GuideID::AttackFriend);
    ASSERT_TRUE(Running(GuideID::AttackFriend));
    RunFrames(5);
    // Changed before the reels stop, so the guide finds the shark unable to act at the moment its
    // steps begin.
    pets_.canUse = false;
    reels_.playing = false;
    RunUntil([&] { return !mgr_->CurrentGuide(); });
    // A report sent late would arrive within these frames; without them the check for 0 could pass
    // too early.
    RunFrames(30);
    EXPECT_EQ(Reports(GuideID::AttackFriend), 0);
    EXPECT_FALSE(mgr_->IsGuideFinish(GuideID::AttackFriend));
    // The camera entering the attack's preparation starts it again; only that status does.
    pets_.canUse = true;
    // The shark can act again here, so the status alone is what keeps the guide from starting.
    EventCenter::Invoke(EventNames::CameraStatus, CameraStatus::AttackTarget);
    EXPECT_FALSE(mgr_->CurrentGuide());
    EventCenter::Invoke(EventNames::CameraStatus, CameraStatus::AttackPrepare);
    EXPECT_TRUE(Running(GuideID::AttackFriend));
}

TEST_F(AttackGuidesTest, ASharkOptionMissingFromTheBarEndsTheMarkedGuide) {
    mgr_->ActiveGuide(GuideID::AttackFriend);
    // The bar is up but `option` is still null, so the guide has nothing to point at and must end
    // by itself instead of waiting.
    pets_.barActive = true;
    RunUntil([&] { return !mgr_->CurrentGuide(); });
    EXPECT_EQ(overlay_.fingerOn, GuideTargetID::None);
    // The guide was marked before its first step, so it counts as finished although the finger was
    // never shown.
    RunUntil([&] { return mgr_->IsGuideFinish(GuideID::AttackFriend); });
    mgr_->ActiveGuide(GuideID::AttackFriend);
    EXPECT_FALSE(mgr_->CurrentGuide()) << "an interrupted guide does not return";
}

}  // namespace
}  // namespace game::attack::test
