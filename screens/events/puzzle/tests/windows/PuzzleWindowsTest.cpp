// The puzzle's reward detail, rule and message windows from their code-built assets: the
// set reward's previews and the extra price, the numbered rule pages with the set reward
// inside the third (none with fewer pages), each kind of message row, and a long message
// list that makes only the rows in view.

#include <gtest/gtest.h>

#include "core/LanguageController.h"
#include "core/UserData.h"
#include "engine/assets/Prefab.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "features/events/puzzle/tests/PuzzleFixture.h"
#include "features/social/FriendData.h"
#include "screens/events/puzzle/PuzzlePrefabs.h"
#include "screens/events/puzzle/UIPuzzleWindows.h"
#include "screens/reward/RewardPreviewItem.h"
#include "state/Global.h"
#include "ui/VirtualList.h"
#include "ui/tests/PrefabWindowTest.h"

namespace game::test {
namespace {

using namespace puzzle;

// Runs the puzzle's windows on the puzzle fixture without a board. Each test seeds the devserver,
// makes a window from its registered prefab and then opens or fills it.
class PuzzleWindowsTest : public PrefabWindowTest<PuzzleTest> {
protected:
    void SetUp() override {
        PrefabWindowTest::SetUp();
        // The prefabs must be registered before a test calls Make, which builds windows by asset
        // path.
        RegisterPuzzlePrefabs();
    }
    // Under a canvas, which lays the lists out.
    engine::Transform* WindowParent() override { return &MakeCanvas(engine::Vector2{1080, 1920})->transform(); }
    // The live rows of the message list, by row index.
    static std::vector<UIPuzzleMsgItem*> Rows(UIPuzzleMsg& window) {
        // An item without an object adds a null instead of being left out, so the positions still
        // match the list's items. Callers check for null before using a row.
        std::vector<UIPuzzleMsgItem*> rows;
        for (const VirtualListItem& item : window.vlist->items())
            rows.push_back(item.itemObject ? item.itemObject->GetComponent<UIPuzzleMsgItem>() : nullptr);
        return rows;
    }
    void PostMessages(nlohmann::json messages) {
        // Replaces the messages alone and keeps the rest of the server's state, so it belongs
        // after StartPuzzle and before the window opens.
        nlohmann::json state = DevState();
        state["messages"] = std::move(messages);
        ASSERT_EQ(PostDev("/dev/pic/state", state.dump()), 200);
    }
    static std::string TextAt(engine::GameObject& go, const char* path) {
        engine::Transform* found = go.transform().Find(path);
        auto* text = found ? found->gameObject().GetComponent<engine::ui::Text>() : nullptr;
        return text ? text->text() : "<none>";
    }
};

TEST_F(PuzzleWindowsTest, TheRewardDetailPreviewsTheSetRewardAndThePriceOfTheExtra) {
    nlohmann::json state = PuzzleState(std::vector<int>(9, 1));
    // Two rewards for a window that has three items, so the third has nothing to show and must
    // hide.
    state["reward"] = {{{"type", "money"}, {"num", 500}}, {{"type", "tili"}, {"num", 3}}};
    StartPuzzle(state);
    auto* window = Make<UIPuzzleRewardDetail>(UIPuzzleRewardDetail::AssetPath);
    // Asserted before the indexing below, which would otherwise read past the end of a shorter
    // list.
    ASSERT_EQ(window->_rewards.size(), 3u);
    window->Open({}, {});
    engine().RunFrame();
    EXPECT_EQ(window->_priceText->text(), "60");
    ASSERT_NE(window->_rewards[0]->Data(), nullptr);
    EXPECT_EQ(window->_rewards[0]->Data()->PropertyKey(), "money");
    ASSERT_NE(window->_rewards[1]->Data(), nullptr);
    EXPECT_EQ(window->_rewards[1]->Data()->PropertyKey(), "tili");
    EXPECT_FALSE(window->_rewards[2]->gameObject().activeSelf()) << "a surplus item hides";
    // Both claims say which they are.
    EXPECT_EQ(TextAt(window->gameObject(), "Content/Claim/Text"), "Claim");
    EXPECT_EQ(TextAt(window->gameObject(), "Content/DoubleClaim/Text"), "Claim x2");
}

TEST_F(PuzzleWindowsTest, TheRulePagesAreNumberedAndTheThirdHoldsTheSetRewardAfterItsFirstLine) {
    StartPuzzle(PuzzleState(std::vector<int>(9, 1)));
    auto* rule = Make<UIPuzzleRule>(UIPuzzleRule::AssetPath);
    // The first list holds one entry per page, with that page's lines inside; the titles match it
    // by position.
    rule->InitContents({{"a1"}, {"b1", "b2"}, {"c1", "c2"}}, {"A", "B", "C"});
    engine::Transform& contents = rule->_content->transform();
    ASSERT_EQ(contents.childCount(), 3);
    engine::GameObject& third = contents.GetChild(2)->gameObject();
    EXPECT_EQ(TextAt(third, "Num"), "3.");
    EXPECT_EQ(TextAt(third, "Title"), "C");
    ASSERT_NE(rule->_rewardRow, nullptr);
    EXPECT_EQ(rule->_rewardRow->transform().parent(), &third.transform());
    // Title, number, first line, the reward row, second line.
    std::vector<std::string> order;
    for (engine::Transform* child : third.transform().children()) order.push_back(child->gameObject().name());
    EXPECT_EQ(order, (std::vector<std::string>{"Num", "Title", "Line0", "RewardRow", "Line1"}));
    // The page has a title of its own, so the one inside the reward row is switched off.
    EXPECT_FALSE(rule->_rewardRow->transform().Find("Title")->gameObject().activeSelf());
    auto* item = rule->_rewardRow->transform().Find("Items")->GetChild(0)->gameObject().GetComponent<RewardPreviewItem>();
    ASSERT_NE(item->Data(), nullptr);
    EXPECT_EQ(item->Data()->PropertyKey(), "money");

    // With two pages there is no third to hold the reward, so no row may be made and the pointer
    // stays null.
    auto* shorter = Make<UIPuzzleRule>(UIPuzzleRule::AssetPath);
    shorter->InitContents({{"a1"}, {"b1"}}, {"A", "B"});
    EXPECT_EQ(shorter->_content->transform().childCount(), 2);
    EXPECT_EQ(shorter->_rewardRow, nullptr);
}

TEST_F(PuzzleWindowsTest, EachMessageRowShowsItsKindAndStateAndOnlyOpenTradesTheirButtonAndTimeLeft) {
    // Short known texts replace the real ones, so each expected string shows which text was picked
    // and which values went into it. For the finished trade, picId 3 fills {0} and expPicId 4
    // fills {2}.
    auto& texts = LanguageController::Instance()->LanguageDict();
    texts["UI.Puzzle.msg.ITrade"] = "I ask";
    texts["UI.Puzzle.msg.TradeMe"] = "asks me";
    texts["UI.Puzzle.msg.ITradeOver"] = "traded {0} {1} {2}";
    texts["UI.Puzzle.msg.news"] = "got {0}{1}";
    texts["UI.Puzzle.msg.news0"] = "gave {0}{1}";
    texts["UI.TradeMsg.RemainSecond"] = "left {0}";
    texts["Common.LeftTime.Hours"] = "{0}h";
    StartPuzzle(PuzzleState(std::vector<int>(9, 1)));
    // The open requests are posted last and with the highest times, so the expected order can't
    // come from the posting order or from time alone.
    PostMessages(nlohmann::json::array(
        {{{"uid", 1}, {"type", 1}, {"time", 5}, {"picId", 2}},
         {{"uid", 1}, {"type", 2}, {"time", 6}, {"picId", 7}},
         {{"uid", 2}, {"type", 4}, {"changeType", 2}, {"time", 7}, {"picId", 3}, {"expPicId", 4}},
         {{"uid", 2}, {"type", 4}, {"time", 8}, {"picId", 3}},
         {{"uid", 2}, {"type", 4}, {"changeType", 1}, {"time", 9}, {"picId", 3}, {"expPicId", 4},
          {"remainTime", 7200}, {"showRemainTime", 0}},
         {{"uid", 3}, {"type", 4}, {"changeType", 0}, {"time", 30}, {"picId", 3}, {"expPicId", 4},
          {"remainTime", 7200}, {"showRemainTime", 1}}}));
    auto* window = Make<UIPuzzleMsg>(UIPuzzleMsg::AssetPath);
    window->Open({}, {});
    // The list makes rows only for what is in view. Six rows of 120 take 720 of a view of 1000, so
    // all six can be checked at once.
    RunUntil([&] { return window->vlist->items().size() == 6; });
    const std::vector<UIPuzzleMsgItem*> shown = Rows(*window);
    struct Row {
        std::string desc;
        bool remain, look, gift;
    };
    // Open sent, open received, then the rest by time.
    const Row rows[] = {{"I ask", true, true, false},      {"asks me", false, true, false},
                        {"got 2", false, false, true},     {"gave 7", false, false, true},
                        {"traded 3  4", false, false, false}, {"", false, false, false}};
    // By posted time the rows come out as 30, 9, 5, 6, 7 and 8. The second carries a remainTime of
    // 7200 too, but its showRemainTime of 0 keeps the time hidden. The last has no changeType, so
    // it shows no text and no button.
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        UIPuzzleMsgItem* row = shown[i];
        ASSERT_NE(row, nullptr) << i;
        EXPECT_EQ(row->_msgDescText->text(), rows[i].desc) << i;
        EXPECT_EQ(row->_msgRemainSecondText->gameObject().activeSelf(), rows[i].remain) << i;
        EXPECT_EQ(row->_lookTradeBtn->activeSelf(), rows[i].look) << i;
        EXPECT_EQ(row->_sendPuzzleGo->activeSelf(), rows[i].gift) << i;
    }
    // 7200 seconds are 2 hours, so the hours text gives "2h" and the row's text wraps it as "left
    // 2h".
    EXPECT_EQ(shown[0]->_msgRemainSecondText->text(), "left 2h");
    // The own nameplate on a request the player sent, the friend's on one received.
    ASSERT_TRUE(shown[0]->_nickInfo->infoParam());
    EXPECT_EQ(shown[0]->_nickInfo->infoParam()->PlayerData, Global::userData->BaseData());
    ASSERT_TRUE(shown[1]->_nickInfo->infoParam());
    EXPECT_EQ(shown[1]->_nickInfo->infoParam()->PlayerData, shown[1]->_msgItemData.friendData->BaseData());
    EXPECT_EQ(shown[1]->_nickInfo->infoParam()->NameLengthLimit, UIPuzzleMsgItem::NickLengthLimit);
    // Type 1 is a piece received and type 2 a piece given, and each shows its own arrow.
    EXPECT_TRUE(shown[2]->_receivedArrow->activeSelf());
    EXPECT_TRUE(shown[3]->_givenArrow->activeSelf());
    EXPECT_FALSE(shown[3]->_receivedArrow->activeSelf());
    // This row has neither the trade button nor the gift, so its text gets the larger width.
    const auto* large = shown[4]->_msgDescText->gameObject().GetComponent<engine::ui::RectTransform>();
    EXPECT_FLOAT_EQ(large->sizeDelta().x, UIPuzzleMsgItem::MsgDescTextMaxSize.x);
}

// Rows are made only for what the view shows; closing empties the list, and an empty
// reply shows the placeholder instead of the list.
TEST_F(PuzzleWindowsTest, AListOfManyMessagesMakesOnlyTheRowsInViewAndAnEmptyOneShowsThePlaceholder) {
    auto& texts = LanguageController::Instance()->LanguageDict();
    texts["UI.Puzzle.msg.news"] = "got {1}";
    StartPuzzle(PuzzleState(std::vector<int>(9, 1)));
    constexpr int Count = 60;
    nlohmann::json messages = nlohmann::json::array();
    // Times fall from 100 to 41, so the last message posted is the earliest and must come out on
    // top.
    for (int i = 0; i < Count; ++i) messages.push_back({{"uid", 1}, {"type", 1}, {"time", 100 - i}, {"picId", i % 9 + 1}});
    PostMessages(messages);
    auto* window = Make<UIPuzzleMsg>(UIPuzzleMsg::AssetPath);
    window->Open({}, {});
    // ItemCount covers the whole data list, while items() holds just the live rows; the two are
    // compared below.
    RunUntil([&] { return window->vlist->ItemCount() == Count; });
    // Lets the list settle before its live rows are counted.
    engine().RunFor(2);
    ASSERT_FALSE(window->vlist->items().empty());
    // 1000 / 120 is a little over eight rows; the limit of 15 leaves room for a few extra at the
    // edges but fails if the list makes a row for each message.
    EXPECT_LT(window->vlist->items().size(), 15u) << "a view of 1000 holds about eight rows of 120";
    // The search includes inactive objects, so parked rows and the template are counted too. It
    // catches rows that are hidden and piled up instead of reused.
    EXPECT_LT(window->gameObject().GetComponentsInChildren<UIPuzzleMsgItem>(true).size(), 17u) << "the template, the live rows, a few parked";
    // Earlier first: the first live row is the last message of the reply.
    const std::vector<UIPuzzleMsgItem*> shown = Rows(*window);
    ASSERT_NE(shown.front(), nullptr);
    EXPECT_EQ(window->vlist->items().front().Index, 0);
    // For the last message, i is 59 and 59 % 9 + 1 is 6, so the row reads "got 6".
    EXPECT_EQ(shown.front()->_msgDescText->text(), "got " + std::to_string((Count - 1) % 9 + 1)) << "piece of the last message";
    EXPECT_TRUE(window->_msgContainerGo->activeSelf());
    EXPECT_FALSE(window->_noMsg->activeSelf());

    // Both lists must be empty as soon as the call returns; no frame is run in between.
    window->CloseWithoutParam();
    EXPECT_EQ(window->vlist->ItemCount(), 0);
    EXPECT_TRUE(window->_dataList.empty());

    PostMessages(nlohmann::json::array());
    auto* empty = Make<UIPuzzleMsg>(UIPuzzleMsg::AssetPath);
    empty->Open({}, {});
    // Waits for the placeholder and not for an item count of 0, which an unanswered request could
    // satisfy as well.
    RunUntil([&] { return empty->_noMsg->activeSelf(); });
    EXPECT_FALSE(empty->_msgContainerGo->activeSelf());
    EXPECT_EQ(empty->vlist->ItemCount(), 0);
}

}  // namespace
}  // namespace game::test
