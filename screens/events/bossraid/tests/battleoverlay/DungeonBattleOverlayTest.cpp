// The battle overlay and the speech bubble from their code-built assets: the invite button
// only in the own battle, the ranking rows following the damage list, the extra-reward
// effect, the union's once-a-day help and the bubble's lines per battle.

#include <algorithm>

#include <gtest/gtest.h>

#include "assets/IFucUnlock.h"
#include "core/DaySignUtils.h"
#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/Services.h"
#include "engine/GameObject.h"
#include "engine/anim/Skeleton.h"
#include "engine/ui/Text.h"
#include "screens/events/bossraid/tests/RaidScreensFixture.h"
#include "features/union/UnionData.h"
#include "features/union/UnionManager.h"

namespace game::test {
namespace {

using dungeon::DungeonDamageInfo;
using dungeon::DungeonDialog;
using dungeon::UIDungeonBattle;

// Answers yes whatever it is asked, so an unlock check that goes through Services cannot decide
// the outcome of the union test. That test provides it from a local under its own this, and takes
// the registration back with RemoveAllFor(this) while the local is still alive.
class Unlocked final : public IFucUnlock {
public:
    bool IsActOpen(std::string_view, bool) override { return true; }
};

class DungeonBattleOverlayTest : public RaidScreensTest {
protected:
    void SetUp() override {
        RaidScreensTest::SetUp();
        auto& texts = LanguageController::Instance()->LanguageDict();
        // Each text is its own key, so a tip that appears can be looked up by key through
        // TipShown.
        for (const char* key : {"UI.Dungeon.Battle.Complete", "Union.help.DungeonFriend.joinUnion",
                                "Union.help.DungeonFriend.sendSucc", "Union.help.DungeonFriend.limitNum"})
            texts[key] = key;
        // Three numbered variants for each kind of line, for example Dungeon.Dialog.Weak0 to
        // Dungeon.Dialog.Weak2. The bubble chooses among the numbers, while its log of shown keys
        // is read by the key without the number.
        for (const char* key : {"Dungeon.Dialog.Weak", "Dungeon.Dialog.Miss", "Dungeon.Dialog.double",
                                "Dungeon.Dialog.NoAttack"})
            for (int i = 0; i < 3; ++i) texts[std::string(key) + std::to_string(i)] = std::string(key) + std::to_string(i);
        // The line for empty shells has one text and so carries no number.
        texts["Dungeon.Dialog.noShell"] = "Dungeon.Dialog.noShell";
    }
    // The overlay and the bubble come with the battle's assets.
    void SummonAndWait() {
        // The wait covers both parts, because the tests read the overlay and send events to the
        // bubble right after it. The null checks come first in the condition, as neither has to
        // exist in the first frames.
        Summon();
        RunUntil([&] { return Battle() && Battle()->visible() && Dialog() && Dialog()->inBattle(); });
    }
    void JoinAndWait(std::int64_t uid, const std::string& id) {
        // The stage is tested first, so an overlay left over from an own battle cannot end the
        // wait early. Dialog() is dereferenced without a check: the bubble must exist by the time
        // the overlay shows, as it does after an earlier SummonAndWait.
        Run(mgr_->JoinBattle(uid, id));
        RunUntil([&] { return mgr_->IsStage(Stage::InOthersBattle) && Battle() && Battle()->visible() &&
                              Dialog()->inBattle(); });
    }
    UIDungeonBattle* Battle() { return UIDungeonBattle::Instance(); }
    // Looks the bubble up below the raid view on each call, and gives null as long as there is no
    // view.
    DungeonDialog* Dialog() {
        return View() ? View()->gameObject().GetComponentInChildren<DungeonDialog>(true) : nullptr;
    }
    // The name follows from the uid, so uid "3" gives "P3", which the ranking test reads back from
    // the row. A set changed flag marks the entry as a newcomer for the extra-reward effect.
    static DungeonDamageInfo Entry(const std::string& uid, int damage, bool changed = false) {
        DungeonDamageInfo info;
        info.uid = uid;
        info.name = "P" + uid;
        info.damage = damage;
        info.hasChange = changed;
        return info;
    }
    // Takes the uids in the order of Rows(), so one comparison checks both which rows are left and
    // how they are sorted.
    std::vector<std::string> RowUids() {
        std::vector<std::string> uids;
        for (auto* row : Battle()->Rows()) uids.push_back(row->DamageInfo().uid);
        return uids;
    }
    // Counts exact matches in the bubble's log for the current battle. The numbers are running
    // totals, so a later check in the same battle still includes the earlier lines.
    int Count(const std::string& key) {
        const auto& keys = Dialog()->shownKeys();
        return static_cast<int>(std::count(keys.begin(), keys.end(), key));
    }
};

TEST_F(DungeonBattleOverlayTest, TheOwnBattleShowsTheInviteButtonAFriendsBattleDoesNot) {
    Enter();
    SummonAndWait();
    ASSERT_NE(Battle(), nullptr);
    EXPECT_TRUE(Battle()->visible());
    EXPECT_TRUE(Battle()->inviteBtn->activeSelf());
    EXPECT_EQ(Battle()->shellNum->text(),
              std::to_string(dungeon::DungeonData::shellNum()) + "/" + std::to_string(mgr_->Data.shellNumEveryDay));
    // A boss already down is not worth an invitation.
    mgr_->Data.joinRemainHp = 0;
    // The hit points were set to zero by hand, so the refusal comes from the raid data and needs
    // no shot.
    Battle()->InviteFriend();
    EXPECT_TRUE(TipShown("UI.Dungeon.Battle.Complete"));
    Run(mgr_->ExitBattle());
    EXPECT_FALSE(Battle()->visible());

    JoinAndWait(1001, "f1001");
    ASSERT_NE(Battle(), nullptr);
    EXPECT_TRUE(Battle()->visible());
    EXPECT_FALSE(Battle()->inviteBtn->activeSelf());
    // The tip from the own battle may still be in the log, so TipShown could not tell whether a
    // new one appeared. Comparing the length of the log before and after does.
    const std::size_t tips = TopTip::ShownLog().size();
    mgr_->Data.joinRemainHp = 0;
    Battle()->InviteFriend();
    EXPECT_EQ(TopTip::ShownLog().size(), tips) << "nothing in a friend's battle";
    // The overlay goes with the event.
    mgr_->ExitDungeon();
    RunUntil([&] { return Battle() == nullptr; });
}

TEST_F(DungeonBattleOverlayTest, ACopyOfTheOverlayMovesItsOwnContainer) {
    Enter();
    SummonAndWait();
    UIDungeonBattle* original = Battle();
    ASSERT_NE(original, nullptr);
    engine::GameObject* originalContainer = original->Container();
    ASSERT_NE(originalContainer, nullptr);
    // A copied component must find its container below its own object. If it kept the original's,
    // setting up the copy would act on the overlay already on screen, which is what the last
    // expectation watches for.
    engine::GameObject* copyGo = engine::Instantiate(original->gameObject());
    auto* copy = copyGo->GetComponent<UIDungeonBattle>();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Container(), &copyGo->transform().GetChild(0)->gameObject());
    EXPECT_TRUE(originalContainer->activeSelf()) << "the copy hid the original's container";
    engine::Destroy(copyGo);
    // One more frame lets the destruction be carried out before the test ends.
    RunFrames(1);
}

TEST_F(DungeonBattleOverlayTest, TheRankingRowsFollowTheListAndTheExtraRewardPlaysOnce) {
    Enter();
    SummonAndWait();
    UIDungeonBattle* battle = Battle();
    ASSERT_NE(battle, nullptr);
    auto& data = mgr_->Data;
    data.damageList = {Entry("1", 300), Entry("2", 200), Entry("3", 100)};
    battle->RefreshView();
    EXPECT_EQ(RowUids(), (std::vector<std::string>{"1", "2", "3"}));
    // Shrinking to two: the first row goes, the rest are put in the list's order by uid.
    data.damageList = {Entry("3", 400), Entry("1", 300)};
    battle->RefreshView();
    // A frame passes before the rows are read, so that the dropped one is gone by then.
    RunFrames(1);
    EXPECT_EQ(RowUids(), (std::vector<std::string>{"3", "1"}));
    // Entry 3 went from 100 to 400, so this shows that the row's content was refreshed and not
    // just its place.
    EXPECT_EQ(battle->Rows()[0]->_damageText->text(), "400");
    EXPECT_EQ(battle->Rows()[0]->_nickText->text(), "P3");

    // A newcomer raising the rate plays the effect once, on the newcomer's row.
    const int plays = battle->extraRewardPlays();
    // The effect needs a raised rate as well as a flagged entry. Further down the flag is set
    // again with the rate left as it is, and the count stays.
    data.joinExtraRewardRate += 10;
    data.damageList.push_back(Entry("4", 50, true));
    battle->RefreshView();
    EXPECT_EQ(battle->extraRewardPlays(), plays + 1);
    // Index 2 is the newcomer "4", placed behind "3" and "1".
    EXPECT_TRUE(battle->Rows()[2]->_nickEffectGo->activeSelf());
    EXPECT_FALSE(battle->Rows()[0]->_nickEffectGo->activeSelf());
    // The refresh writes back into the raid's list: it clears the flag once the newcomer has been
    // shown.
    EXPECT_FALSE(data.damageList[2].hasChange) << "shown";
    data.damageList[2].hasChange = true;
    battle->RefreshView();
    EXPECT_EQ(battle->extraRewardPlays(), plays + 1) << "the same rate again";
    RunFrames(120);
    EXPECT_FALSE(battle->skeleton->gameObject().activeSelf()) << "hidden after one pass";
}

TEST_F(DungeonBattleOverlayTest, TheUnionIsAskedOnceADay) {
    Unlocked unlock;
    Services::Provide<IFucUnlock>(unlock, this);
    managers_->AddComponent<UnionManager>();
    Enter();
    SummonAndWait();
    UIDungeonBattle* battle = Battle();
    ASSERT_NE(battle, nullptr);
    battle->OnSendClickUnionAssist();
    EXPECT_TRUE(TipShown("Union.help.DungeonFriend.joinUnion"));
    UnionData::Instance()->SetUnionId(77);
    // Marks today's help as used without sending one, so the next click must stop at the daily
    // limit. The missing success tip confirms that nothing was sent.
    DaySignUtils::Instance()->SetFinishDay("SendDungeonHelpToUnion");
    battle->OnSendClickUnionAssist();
    EXPECT_TRUE(TipShown("Union.help.DungeonFriend.limitNum"));
    EXPECT_FALSE(TipShown("Union.help.DungeonFriend.sendSucc"));
    // The union data is a shared instance, so the id goes back to none for whatever runs
    // afterwards.
    UnionData::Instance()->SetUnionId(0);
    Services::RemoveAllFor(this);
}

TEST_F(DungeonBattleOverlayTest, TheBubbleSaysEachKindOfLineAFewTimesPerBattle) {
    Enter();
    // The bubble is there as soon as the raid is entered, before a battle begins.
    ASSERT_NE(Dialog(), nullptr);
    SummonAndWait();
    DungeonDialog* dialog = Dialog();
    ASSERT_TRUE(dialog->inBattle());
    // Steady shots keep the idle line away.
    for (int i = 0; i < 8; ++i) {
        // Eight rounds make 24 s, long enough for an idle line, but the gap between two shells
        // stays at 3 s and each shell starts the wait again.
        engine().RunFor(3);
        EventCenter::Invoke(EventNames::DungeonShellBomb, dungeon::DungeonShellBombInfo{});
    }
    EXPECT_EQ(Count("Dungeon.Dialog.NoAttack"), 0);
    // Three events give one line: this kind is limited to one per battle.
    for (int i = 0; i < 3; ++i) EventCenter::Invoke(EventNames::DungeonBossWeak);
    EXPECT_EQ(Count("Dungeon.Dialog.Weak"), 1);
    // A miss line needs five shells since the last one.
    for (int i = 0; i < 4; ++i) {
        // Each of the four rounds meets the five-shell condition, so it is the limit of two per
        // battle that holds the count at 2.
        for (int s = 0; s < 5; ++s) EventCenter::Invoke(EventNames::DungeonShellBomb, dungeon::DungeonShellBombInfo{});
        EventCenter::Invoke(EventNames::DungeonMiss);
    }
    EXPECT_EQ(Count("Dungeon.Dialog.Miss"), 2);
    // The second shell of a rage phase.
    mgr_->Data.remainRageTime = 30;
    View()->BecomeRage();
    RunFrames(2);
    ASSERT_TRUE(dungeon::DungeonSceneManager::IsRage());
    // Three rage events with three shells each would give three lines. The limit of two stops the
    // last one.
    for (int i = 0; i < 3; ++i) {
        EventCenter::Invoke(EventNames::DungeonRage);
        for (int s = 0; s < 3; ++s) EventCenter::Invoke(EventNames::DungeonShellBomb, dungeon::DungeonShellBombInfo{});
    }
    EXPECT_EQ(Count("Dungeon.Dialog.double"), 2);
    // The shells ran out: one line, the next shell after it.
    for (int i = 0; i < 2; ++i) {
        // Set to zero again in each round, so both shells arrive with none left and still give one
        // line between them.
        dungeon::DungeonData::set_shellNum(0);
        EventCenter::Invoke(EventNames::DungeonShellBomb, dungeon::DungeonShellBombInfo{});
    }
    EXPECT_EQ(Count("Dungeon.Dialog.noShell"), 1);
    // Idle: the first line 12 s after the last shell, at most four.
    engine().RunFor(11);
    EXPECT_EQ(Count("Dungeon.Dialog.NoAttack"), 0);
    engine().RunFor(2);
    EXPECT_EQ(Count("Dungeon.Dialog.NoAttack"), 1);
    RunFrames(2);
    EXPECT_TRUE(dialog->dialog->activeSelf());
    // Long enough for many more idle lines, so the total of 4, with the first one included, shows
    // the limit.
    engine().RunFor(120);
    EXPECT_EQ(Count("Dungeon.Dialog.NoAttack"), 4);
    EXPECT_FALSE(dialog->dialog->activeSelf()) << "each line goes after its time";
}

TEST_F(DungeonBattleOverlayTest, ABattleStartsTheIdleLineAfterSixSecondsAndTheCountsAfresh) {
    Enter();
    SummonAndWait();
    DungeonDialog* dialog = Dialog();
    ASSERT_NE(dialog, nullptr);
    // 5 s stays below the six-second start, and 1.5 s more passes it at 6.5 s. After a shell the
    // same line takes 12 s.
    engine().RunFor(5);
    EXPECT_EQ(Count("Dungeon.Dialog.NoAttack"), 0);
    engine().RunFor(1.5);
    EXPECT_EQ(Count("Dungeon.Dialog.NoAttack"), 1);
    // Uses up the single weak line of this battle, so the same event giving a line in the next
    // battle proves that the counts were cleared. The bubble object itself is kept between the two
    // battles.
    EventCenter::Invoke(EventNames::DungeonBossWeak);
    Run(mgr_->ExitBattle());
    EXPECT_FALSE(dialog->inBattle());
    EXPECT_FALSE(dialog->dialog->activeSelf());
    SummonAndWait();
    EXPECT_TRUE(dialog->shownKeys().empty());
    EventCenter::Invoke(EventNames::DungeonBossWeak);
    EXPECT_EQ(Count("Dungeon.Dialog.Weak"), 1);
}

TEST_F(DungeonBattleOverlayTest, EveryVariantOnceBeforeAnyRepeatsAndNoneGivesZero) {
    auto& texts = LanguageController::Instance()->LanguageDict();
    for (int i = 0; i < 3; ++i) texts["Line" + std::to_string(i)] = "x";
    std::vector<int> used;
    // PickVariant records its choice in the list it is given, so three calls fill the list with
    // three different numbers. Their order is not fixed, hence the sorted copy.
    for (int i = 0; i < 3; ++i) DungeonDialog::PickVariant("Line", used);
    std::vector<int> sorted = used;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{0, 1, 2}));
    // With 0, 1 and 2 used up the choice starts over, and any of the three may come, so just the
    // range is checked.
    const int again = DungeonDialog::PickVariant("Line", used);
    EXPECT_GE(again, 0);
    EXPECT_LT(again, 3);
    std::vector<int> none;
    EXPECT_EQ(DungeonDialog::PickVariant("Missing", none), 0);
}

}  // namespace
}  // namespace game::test
