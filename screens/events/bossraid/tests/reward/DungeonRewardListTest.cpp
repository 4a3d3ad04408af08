// The boss raid's reward list (20): each entry's text by owner and multiple, the claim
// button only on a claimable entry, and a claim through window 17 that takes the entry
// off the list.

#include <gtest/gtest.h>

#include "core/Language.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "screens/events/bossraid/UIDungeonRewardList.h"
#include "screens/events/bossraid/tests/reward/RewardWindowsFixture.h"

namespace game::test {
namespace {

using dungeon::UIDungeonRewardItem;
using dungeon::UIDungeonRewardList;

// Gives each of the four reward texts its own wording, so a row shows which key was chosen and
// which argument filled each place. For example, "helped {1} {0} x{3}" with Ann, Kraken and 2
// reads "helped Ann Kraken x2".
class DungeonRewardListTest : public DungeonRewardWindowsTest {
protected:
    void SetUp() override {
        DungeonRewardWindowsTest::SetUp();
        auto& texts = LanguageController::Instance()->LanguageDict();
        texts["UI.Dungeon.RewardList.reward.noMultiple"] = "own {0} {2}";
        texts["UI.Dungeon.RewardList.reward"] = "own {0} {2} x{3}";
        texts["UI.Dungeon.RewardList.reward.assist.noMultiple"] = "helped {1} {0}";
        texts["UI.Dungeon.RewardList.reward.assist"] = "helped {1} {0} x{3}";
        texts["Common.hasClaim"] = "claimed";
        texts["Common.RewardFail"] = "expired";
        nlohmann::json raid = RaidJson();
        auto entry = [](const char* id, std::int64_t uid, const char* type, int multiple) {
            return nlohmann::json{{"dungeon_id", id}, {"uid", uid},        {"name", "Ann"},
                                  {"type", type},     {"multiple", multiple}, {"damage", 90},
                                  {"result", {{{"type", "money"}, {"num", 20000}}}}};
        };
        // Uid 501 is the player and 1001 a friend. The types give a claimable, a claimed, an
        // expired and again a claimable entry, and the multiples 1, 2, 1, 2 give each owner one
        // text with a multiple and one without.
        raid["rewards"] = {entry("501_1", 501, "reward", 1), entry("501_2", 501, "rewardDone", 2),
                           entry("1001_1", 1001, "rewardOut", 1), entry("1001_2", 1001, "reward", 2)};
        ASSERT_EQ(PostDev("/dev/dungeon/state", raid.dump()), 200);
    }
    // Items that have no object at the moment are skipped, so the result can be shorter than the
    // list. The tests therefore wait until it holds four rows before they use an index.
    std::vector<UIDungeonRewardItem*> Rows(UIDungeonRewardList& win) {
        std::vector<UIDungeonRewardItem*> rows;
        for (const VirtualListItem& item : win._virtualList->items())
            if (auto* row = item.itemObject ? item.itemObject->GetComponent<UIDungeonRewardItem>() : nullptr)
                rows.push_back(row);
        return rows;
    }
};

TEST_F(DungeonRewardListTest, EachEntryReadsByOwnerAndMultipleAndOnlyAClaimableOneHasTheButton) {
    Enter();
    auto* win = Open<UIDungeonRewardList>(WinID::UIDungeonRewardList);
    ASSERT_NE(win, nullptr);
    RunUntil([&] { return Rows(*win).size() == 4; });
    const std::vector<UIDungeonRewardItem*> rows = Rows(*win);
    struct Case {
        const char* start;
        bool button;
        const char* status;
    };
    // The cases stand in the order of the posted rewards, and the loop below matches them to the
    // rows by index.
    const Case cases[] = {{"own Kraken ", true, ""}, {"own Kraken ", false, "claimed"},
                          {"helped Ann Kraken", false, "expired"}, {"helped Ann Kraken x2", true, ""}};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Finding the text at position 0 makes this a check of the beginning only; what follows
        // the boss's name in the player's own rows is left open.
        EXPECT_EQ(rows[i]->text->text().rfind(cases[i].start, 0), 0u) << rows[i]->text->text();
        EXPECT_EQ(rows[i]->btn->activeSelf(), cases[i].button) << i;
        // The status image is the button's opposite: a row shows one or the other, and never both.
        EXPECT_EQ(rows[i]->_imgGo->activeSelf(), !cases[i].button) << i;
        if (*cases[i].status) {
            EXPECT_EQ(rows[i]->_claimStatusText->text(), cases[i].status) << i;
        }
    }
    // The beginnings compared above do not reach the multiple in the player's own rows, so it is
    // checked here: row 0 has multiple 1 and no "x", row 1 has multiple 2 and reads "x2".
    EXPECT_EQ(rows[0]->text->text().find(" x"), std::string::npos) << "a multiple below 2 is not shown";
    EXPECT_NE(rows[1]->text->text().find(" x2"), std::string::npos);
}

TEST_F(DungeonRewardListTest, AClaimFromTheListGoesThroughTheRewardWindowAndTakesTheEntryOff) {
    Enter();
    auto* win = Open<UIDungeonRewardList>(WinID::UIDungeonRewardList);
    ASSERT_NE(win, nullptr);
    RunUntil([&] { return Rows(*win).size() == 4; });
    int assists = 0;
    // The listener is in place before the claim, so the event cannot be missed. It concerns help
    // with another player's boss, which is why the entry claimed below is one of Ann's.
    EventCenter::AddListener(EventNames::DungeonGetAssistReward, [&] { ++assists; }, this);
    // Row 3 is "1001_2", the claimable one of the two entries from Ann's boss.
    Rows(*win)[3]->btn->GetComponent<engine::ui::Button>()->onClick().Invoke();
    RunUntil([&] { return ui_->IsWinShowing(WinID::UIDungeonReward); });
    EXPECT_FALSE(ui_->IsWinOpened(WinID::UIDungeonRewardList));
    ASSERT_TRUE(mgr_->Data.LastRewardInfo.has_value());
    EXPECT_EQ(mgr_->Data.LastRewardInfo->Id, "1001_2");
    // The list's form, an array of type and num pairs, has been turned into one object keyed by
    // type, which is the form the reward window is given.
    EXPECT_EQ(mgr_->Data.LastRewardInfo->rewardJson.dump(), R"({"money":20000})");
    RunFrames(3);
    auto* reward = dynamic_cast<dungeon::UIDungeonRewardGet*>(ui_->GetWinInstance(WinID::UIDungeonReward));
    ASSERT_NE(reward, nullptr);
    reward->ClaimReward();
    // Both conditions are needed: the call is counted once the request is made, while the event
    // shows that the claim has been dealt with. Only then may the entry be expected to be gone,
    // leaving three of the four.
    RunUntil([&] { return CountOf("dungeon/reward") == 1 && assists == 1; });
    EXPECT_EQ(mgr_->Data.rewardInfo.size(), 3u);
    for (const auto& entry : mgr_->Data.rewardInfo) EXPECT_NE(entry.id, "1001_2");
    EventCenter::RemoveListenersOf(this);
}

}  // namespace
}  // namespace game::test
