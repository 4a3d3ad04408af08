// The boss raid's main and exit overlays from their code-built assets: the summon or
// attack texts and counts, the count at the summon effect, the exit button's rules, and
// the overlays' hearing of the extra-UI visibility, which ends when they go.

#include <gtest/gtest.h>

#include "core/LanguageController.h"
#include "core/tests/TextPacks.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/ShownText.h"
#include "features/adverts/SceneSubsidyMgr.h"
#include "features/guide/GuideBase.h"
#include "features/guide/GuideMgr.h"
#include "engine/ui/Text.h"
#include "screens/events/bossraid/tests/RaidScreensFixture.h"
#include "state/GameStateMgr.h"

namespace game::test {
namespace {

using dungeon::DungeonData;
using dungeon::UIDungeonExit;
using dungeon::UIDungeonMain;

// Maps each of the summon button's language keys to itself, so a label reads back as the key the
// overlay chose. The tests can then tell which state was picked without depending on its wording.
class DungeonOverlaysTest : public RaidScreensTest {
protected:
    void SetUp() override {
        RaidScreensTest::SetUp();
        auto& texts = LanguageController::Instance()->LanguageDict();
        for (const char* key : {"UI.Dungeon.Main.Attack", "UI.Dungeon.Main.Summon", "UI.Dungeon.Main.FreeSummon",
                                "UI.Dungeon.Main.Cost"})
            texts[key] = key;
    }
    // Dereferences the instance unchecked, so this and the readers below are valid only between
    // Enter and the overlay's end.
    UIDungeonMain& Main() { return *UIDungeonMain::Instance(); }
    std::string Status() { return Main().summonStatus->text(); }
    std::string Count() { return Main().summonNum->text(); }
    std::string Desc() { return Main().summonDesc->text(); }
};

TEST_F(DungeonOverlaysTest, TheMainOverlayShowsTheSummonOrTheAttack) {
    nlohmann::json raid = RaidJson();
    // With no free summon and three props the overlay has to show a price. The state is posted
    // before Enter, so the raid is entered with it.
    raid["free"] = 0;
    raid["summons"] = 3;
    ASSERT_EQ(PostDev("/dev/dungeon/state", raid.dump()), 200);
    // The hints take the served English wording instead of their keys, because the bubble's lines
    // are compared with it below and checked for faults as the player would see them.
    const auto served = game::test::ServedEnglishTexts();
    for (const char* hint : {"Hint1", "Hint2", "Hint3"}) {
        const std::string key = std::string("UI.Dungeon.Main.") + hint;
        ASSERT_TRUE(served.contains(key)) << key;
        LanguageController::Instance()->LanguageDict()[key] = served.at(key);
    }
    Enter();
    ASSERT_NE(UIDungeonMain::Instance(), nullptr);
    ASSERT_NE(UIDungeonExit::Instance(), nullptr);
    EXPECT_TRUE(Main().visible);
    EXPECT_EQ(Status(), "UI.Dungeon.Main.Summon");
    // The first number is the props held, 3 from the posted state. The summon effect later makes
    // it "2/1".
    EXPECT_EQ(Count(), "3/1");
    EXPECT_EQ(Desc(), "UI.Dungeon.Main.Cost");
    // Above the button, before a summon, the bubble reads the summon hint.
    RunFrames(2);
    for (const char* hint : {"Hint1", "Hint2", "Hint3"}) {
        const auto* line = Main().transform().Find(std::string("Panels/Bottom/Dialog/Lines/") + hint);
        ASSERT_NE(line, nullptr) << hint;
        EXPECT_TRUE(line->gameObject().activeInHierarchy()) << hint;
        EXPECT_EQ(line->gameObject().GetComponent<engine::ui::Text>()->text(), served.at(std::string("UI.Dungeon.Main.") + hint));
    }
    // Faults elsewhere in the overlay do not count here; a fault fails the test only if its path
    // lies under the bubble's lines.
    for (const engine::ui::LabelFault& fault : engine::ui::ShownFaults(&Main().gameObject(), {}))
        EXPECT_EQ(fault.path.find("/Dialog/Lines/"), std::string::npos) << fault.path << " " << fault.what;
    // The summon effect takes one off the count it showed.
    Summon();
    EXPECT_EQ(Count(), "2/1");
    EXPECT_FALSE(Main().visible) << "hidden in a battle";
    // Summoned without props left: the attack, the count keeps its last value.
    DungeonData::set_summonNum(0);
    Run(mgr_->ExitBattle());
    EXPECT_TRUE(Main().visible);
    Main().RefreshView(false);
    EXPECT_EQ(Status(), "UI.Dungeon.Main.Attack");
    EXPECT_EQ(Count(), "2/1");
    EXPECT_EQ(Main().shellNum->text(), std::to_string(DungeonData::shellNum()));
}

// The overlays' buttons say what they do: the rules, friends, rewards, shells and exit.
TEST_F(DungeonOverlaysTest, EachButtonReadsWhatItDoes) {
    ASSERT_EQ(PostDev("/dev/dungeon/state", RaidJson().dump()), 200);
    Enter();
    ASSERT_NE(UIDungeonMain::Instance(), nullptr);
    ASSERT_NE(UIDungeonExit::Instance(), nullptr);
    // Only faults that speak of a caption count. ADD_FAILURE does not end the test, so one run
    // lists them for both overlays.
    for (engine::GameObject* overlay : {&Main().gameObject(), &UIDungeonExit::Instance()->gameObject()})
        for (const engine::ui::LabelFault& fault : engine::ui::ShownFaults(overlay, {}))
            if (fault.what.find("caption") != std::string::npos) ADD_FAILURE() << fault.path << " " << fault.what;
}

TEST_F(DungeonOverlaysTest, AFreeSummonShowsNoCountAndTheEffectLeavesIt) {
    Enter();
    // Exactly one listener is wanted: none would leave the button dead, and two would run its
    // action twice for one click.
    for (const char* path : {"Panels/Bottom/SummonButton", "Panels/Bottom/ShellBuy", "Panels/Rules/Rule",
                             "Panels/Rules/Friends", "Panels/Rules/Rewards"}) {
        engine::Transform* button = Main().transform().Find(path);
        ASSERT_NE(button, nullptr) << path;
        EXPECT_EQ(button->gameObject().GetComponent<engine::ui::Button>()->onClick().listenerCount(), 1) << path;
    }
    EXPECT_EQ(Count(), "") << "one free summon";
    EXPECT_EQ(Desc(), "UI.Dungeon.Main.FreeSummon");
    // The effect takes one off a shown count, as "3/1" becomes "2/1" with props. With a free
    // summon there is no count, so the text has to stay empty.
    UIDungeonMain::PlaySummonEff();
    EXPECT_EQ(Count(), "");
}

// The same Click is tried in three states: it is ignored while a shell flies, leaves the battle
// once the shot is over, and leaves the event when there is no battle.
TEST_F(DungeonOverlaysTest, ExitLeavesTheBattleButNotDuringAShot) {
    Enter();
    Summon();
    dungeon::DungeonAttackController* cannon = Cannon();
    // Handle begins the aim and PointUp, 0.3 s later, fires. Waiting for IsShooting makes sure
    // that the first Click falls within the shot.
    cannon->Handle();
    engine().RunFor(0.3);
    cannon->PointUp();
    RunUntil([&] { return View()->IsShooting(); });
    UIDungeonExit::Instance()->Click();
    RunFrames(5);
    EXPECT_TRUE(mgr_->IsStage(Stage::InMyBattle)) << "the shell is in the air";
    // Waiting for the shot to end is what makes the second Click count; the first one was dropped,
    // not kept for later.
    RunUntil([&] { return !View()->IsShooting(); });
    UIDungeonExit::Instance()->Click();
    RunUntil([&] { return mgr_->IsStage(Stage::NotInBattle); });
    // Outside a battle the exit leaves the event; both overlays go with it.
    UIDungeonExit::Instance()->Click();
    // The stage and both instances are waited for together, so the test does not depend on which
    // of them changes first.
    RunUntil([&] { return mgr_->IsStage(Stage::OutOfDungeon) && !UIDungeonMain::Instance() && !UIDungeonExit::Instance(); });
}

TEST_F(DungeonOverlaysTest, TheOverlaysHearTheExtraUIVisibilityUntilTheyGo) {
    ASSERT_NE(GameStateMgr::Instance(), nullptr);
    GameState& extra = GameStateMgr::Instance()->UIExtraVisible();
    // The counts are taken relative to this one, so listeners that other parts registered earlier
    // do not matter: two more after Enter, three more in the battle, and back to this number at
    // the end.
    const std::size_t before = extra.OnValueChanged.Count();
    Enter();
    EXPECT_EQ(extra.OnValueChanged.Count(), before + 2) << "the main overlay and the exit";
    Summon();
    // The battle's overlay is not there at once after the summon, so its listener is counted only
    // when its instance exists.
    RunUntil([] { return dungeon::UIDungeonBattle::Instance() != nullptr; });
    EXPECT_EQ(extra.OnValueChanged.Count(), before + 3) << "and the battle's";
    UIDungeonExit::Instance()->Click();
    RunUntil([&] { return mgr_->IsStage(Stage::NotInBattle); });
    UIDungeonExit::Instance()->Click();
    RunUntil([&] {
        return mgr_->IsStage(Stage::OutOfDungeon) && !UIDungeonMain::Instance() && !UIDungeonExit::Instance() &&
               !dungeon::UIDungeonBattle::Instance();
    });
    RunFrames(1);
    EXPECT_EQ(extra.OnValueChanged.Count(), before);
    // A flip after they went reaches none of them.
    extra.SetValue(false, GameStateChannel::Popup);
    // No expectation follows, since the check is that both calls return without reaching a
    // destroyed overlay. The second call also leaves the popup channel visible again.
    extra.SetValue(true, GameStateChannel::Popup);
}

TEST_F(DungeonOverlaysTest, NoFreeSummonNoPropAndTheBossSubsidyOfferAFreeSummon) {
    nlohmann::json raid = RaidJson();
    raid["free"] = 0;
    raid["summons"] = 0;
    ASSERT_EQ(PostDev("/dev/dungeon/state", raid.dump()), 200);
    // The subsidy is offered before Enter and checked on its own, so a failure there is not
    // mistaken for one of the overlay. With free and summons both 0, it is the only thing left
    // that can turn the attack into a free summon.
    SceneSubsidyMgr* subsidies = OfferBossSubsidy();
    RunFrames(5);
    ASSERT_TRUE(subsidies->IsTriggerAble("boss"));
    Enter();
    EXPECT_EQ(Status(), "UI.Dungeon.Main.Summon");
    EXPECT_EQ(Count(), "") << "the subsidy stands in for the prop";
    EXPECT_EQ(Desc(), "UI.Dungeon.Main.FreeSummon");
}

// A forced raid guide that holds until the test lets it go.
class HeldDungeonGuide final : public ForceGuideBase {
public:
    // Carries the real raid guide's id, because the manager is asked about the forced guide by id.
    HeldDungeonGuide() : ForceGuideBase(GuideID::Dungeon) {}
    // Start ends at once and MainGuide looks at the flag once a frame, so the guide stays current
    // until the test sets done and more frames have run.
    engine::Routine Start() override { co_return; }
    engine::Routine MainGuide() override {
        while (!done) co_await engine::NextFrame{};
    }
    bool done = false;
};

TEST_F(DungeonOverlaysTest, ExitDoesNothingDuringTheForcedRaidGuide) {
    // The guide manager is added here by hand, on the fixture's managers object, as this test
    // needs one to run the guide.
    auto* guides = managers_->AddComponent<GuideMgr>();
    Enter();
    Summon();
    // The test keeps its own shared pointer beside the one it hands to the manager, so it can
    // still set done while the guide runs.
    auto guide = std::make_shared<HeldDungeonGuide>();
    guides->StartGuide(guide);
    RunFrames(2);
    ASSERT_TRUE(guides->IsForceGuideingById(static_cast<int>(GuideID::Dungeon)));
    UIDungeonExit::Instance()->Click();
    RunFrames(30);
    EXPECT_TRUE(mgr_->IsStage(Stage::InMyBattle));
    guide->done = true;
    // The click comes only after the manager has let the guide go. That it now leaves the battle
    // shows that the guide was what held the exit back.
    RunUntil([&] { return !guides->IsForceGuideingById(static_cast<int>(GuideID::Dungeon)); });
    UIDungeonExit::Instance()->Click();
    RunUntil([&] { return mgr_->IsStage(Stage::NotInBattle); });
}

}  // namespace
}  // namespace game::test
