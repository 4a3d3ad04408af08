// The boss raid's rules and failure windows from their code-built assets, opened by id
// in the raid: the rank table once per opening, the counting lines, the failure's hit
// points and its refusal of a wrong parameter.

#include <gtest/gtest.h>

#include "core/CoroutineProxy.h"
#include "engine/ui/Text.h"
#include "state/NewDays.h"
#include "screens/events/bossraid/tests/RaidScreensFixture.h"
#include "screens/events/bossraid/BossRaidWindowPrefabs.h"
#include "screens/events/bossraid/UIDungeonFailed.h"
#include "ui/UISmallWin.h"
#include "screens/events/bossraid/UIDungeonRule.h"
#include "ui/RuleItems.h"
#include "ui/UntypedWindowOpen.h"

namespace game::test {
namespace {

using dungeon::UIDungeonFailed;
using dungeon::UIDungeonRule;

// Opens the windows with short texts of its own, whose placeholders make the filled-in values easy
// to compare.
class BossRaidWindowsTest : public RaidScreensTest {
protected:
    void SetUp() override {
        RaidScreensTest::SetUp();
        dungeon::RegisterBossRaidWindowPrefabs();
        ServeWindows(WinID::UIDungeonFailed, {WinID::UIDungeonRule, WinID::UIDungeonFailed});
        auto& texts = LanguageController::Instance()->LanguageDict();
        for (int i = 0; i < 4; ++i) texts["UI.Dungeon.RulesUI.ruleTitles" + std::to_string(i)] = "Title" + std::to_string(i);
        // Replaces the "Title3" the loop has just set, so this line has to come after it.
        texts["UI.Dungeon.RulesUI.ruleTitles3"] = "About {0}";
        texts["UI.Dungeon.RulesUI.ruleContents0_0"] = "Base rate {0}%";
        texts["UI.Dungeon.RulesUI.ruleContents1_0"] = "Shoot";
        // Section 2 gets two lines on purpose: a rank table built for each line instead of each
        // section would then appear twice.
        texts["UI.Dungeon.RulesUI.ruleContents2_0"] = "Ranks";
        texts["UI.Dungeon.RulesUI.ruleContents2_1"] = "More ranks";
        texts["UI.Dungeon.RulesUI.ruleContents3_0"] = "{0} again in {1}";
        texts["UI.Dungeon.RulesUI.ruleContents3_1"] = "{0} shells, next in {1}";
        texts["UI.Dungeon.Fail.Title"] = "{0} ran away";
    }
    // The parameters travel as std::any, so a test may pass a value of whatever type it likes. The
    // result is null for a missing window or one of another type.
    template <class W>
    W* Open(WinID id, std::any params = {}) {
        CoroutineProxy::Start(UntypedWindowOpen::OpenWin(*ui_, id, {}, std::move(params)));
        RunUntil([&] { return ui_->IsWinShowing(id); });
        RunFrames(3);
        UIWin* win = ui_->GetWinInstance(id);
        return win ? dynamic_cast<W*>(win) : nullptr;
    }
};

TEST_F(BossRaidWindowsTest, TheRulesBuildTheRankTableOnceAndCountDown) {
    nlohmann::json rules = {{"baseRate", 20}, {"minDamage", 300}, {"reward", nlohmann::json::array()}};
    // Five ranks with coins from 5000 down to 1000, so the table must have five rows, titled 1 to
    // 5.
    for (int i = 0; i < 5; ++i) rules["reward"].push_back({{"coin", 1000 * (5 - i)}});
    Enter();
    mgr_->Data.RewardRules.Parse(Json::parse(rules.dump()));
    mgr_->Data.shellNumEveryDay = 10;
    // The time lies 50 seconds in the past, so the line has to stop at 00:00:00 and not count
    // below zero.
    mgr_->Data.freeSummonGetTimeRemain = NewDays::LocalTimeStamp() - 50;
    auto* rule = Open<UIDungeonRule>(WinID::UIDungeonRule);
    ASSERT_NE(rule, nullptr);
    engine::GameObject* table = rule->rewardList();
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->transform().childCount(), 5) << "one table although its section has two lines";
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(table->transform().GetChild(k)->gameObject().GetComponent<UIRuleRewardItem>()->_title->text(),
                  std::to_string(k + 1));
    int tables = 0;
    // The search takes in inactive objects too, so a second table would be found even if it were
    // hidden.
    for (auto* t : rule->gameObject().GetComponentsInChildren<engine::Transform>(true)) tables += t->gameObject().name() == "rewardList";
    EXPECT_EQ(tables, 1);
    ASSERT_NE(rule->nextCallBossTime(), nullptr);
    EXPECT_EQ(rule->nextCallBossTime()->text(), "Kraken again in 00:00:00");
    EXPECT_EQ(rule->nextSendPropTime()->text(), "10 shells, next in 00:00:00");
    // The countdown goes on while the window is open.
    mgr_->Data.freeSummonGetTimeRemain = NewDays::LocalTimeStamp() + 3725;
    // 3725 seconds are 1 hour, 2 minutes and 5 seconds, and 1.1 s is long enough for a one-second
    // tick. The checks below look only at the first digit of the hours and at the time not being
    // zero, so the exact second does not matter.
    engine().RunFor(1.1);
    EXPECT_EQ(rule->nextCallBossTime()->text().substr(0, 17), "Kraken again in 0");
    EXPECT_NE(rule->nextCallBossTime()->text(), "Kraken again in 00:00:00");
    ui_->CloseWin(WinID::UIDungeonRule);
    RunFrames(30);
}

TEST_F(BossRaidWindowsTest, TheFailureShowsTheHitPointsLeftAndRefusesAWrongParameter) {
    Enter();
    auto* failed = Open<UIDungeonFailed>(WinID::UIDungeonFailed, dungeon::DungeonFailInfo(120, 260));
    ASSERT_NE(failed, nullptr);
    // The hit points may become active later than the window itself, so their text is read only
    // after this wait.
    RunUntil([&] { return failed->_hpManager->gameObject().activeSelf(); });

    EXPECT_EQ(failed->_hpManager->Hp->text(), "120/260");
    EXPECT_EQ(failed->_title->text(), "Kraken ran away");
    failed->Hide();
    RunFrames(30);
    EXPECT_FALSE(ui_->IsWinOpened(WinID::UIDungeonFailed));

    // The frame's close button closes it as its large button does.
    failed = Open<UIDungeonFailed>(WinID::UIDungeonFailed, dungeon::DungeonFailInfo(120, 260));
    ASSERT_NE(failed, nullptr);
    ASSERT_TRUE(failed->_baseWin && failed->_baseWin->closeBtn);
    failed->_baseWin->closeBtn->onClick().Invoke();
    RunFrames(30);
    EXPECT_FALSE(ui_->IsWinOpened(WinID::UIDungeonFailed));

    // A string stands where DungeonFailInfo belongs. The opening is started directly, not through
    // Open, because Open waits for the window to show and this one is expected to close itself.
    CoroutineProxy::Start(UntypedWindowOpen::OpenWin(*ui_, WinID::UIDungeonFailed, {}, std::string("wrong")));
    RunFrames(60);
    EXPECT_FALSE(ui_->IsWinOpened(WinID::UIDungeonFailed)) << "closed at once";

    // A bare open (a jump from a table) has no hit points to show either.
    CoroutineProxy::Start(ui_->OpenWin(WinID::UIDungeonFailed));
    RunFrames(60);
    EXPECT_FALSE(ui_->IsWinOpened(WinID::UIDungeonFailed)) << "closed at once without parameters";
}

}  // namespace
}  // namespace game::test
