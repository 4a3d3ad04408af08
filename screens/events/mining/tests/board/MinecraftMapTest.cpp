// The mining board's view against the devserver: a scripted dig session (the rows the
// view asks for ahead of the front, the scroll down a long cascade row by row, a finished
// map, its 30 s countdown and the new map scrolling in), the pointer's cell, the drag
// preview and the refusal tips.

#include <gtest/gtest.h>

#include "engine/Transform.h"
#include "engine/assets/Prefab.h"
#include "engine/ui/Text.h"
#include "screens/events/mining/tests/board/MinecraftBoardFixture.h"

namespace game::test {
namespace {

using mining::MinecraftData;
using mining::Position;
using mining::UIMinecraftMap;
using mining::UIMinecraftPropBtn;

class MinecraftMapTest : public MinecraftBoardTest {
protected:
    void SetUp() override {
        MinecraftBoardTest::SetUp();
        auto& texts = LanguageController::Instance()->LanguageDict();
        for (const char* key : {"Minecraft.DisableTip.mineShovel.empty", "Minecraft.DisableTip.mineShovel.mask",
                                "Minecraft.DisableTip.mineShovel.rock", "Minecraft.DisableTip.mineBomb"})
            texts[key] = key;
    }
    // One use run to its end, recording every row the view scrolls to.
    std::vector<int> Use(UIMinecraftMap& map, const char* prop, Position pos) {
        std::vector<int> trace;
        engine::RoutineHandle use = map.StartRoutine(map.UseProp({prop, pos, 1}));
        for (int i = 0; i < 60 * 60 && use.IsRunning(); ++i) {
            engine().RunFrame();
            if (trace.empty() || trace.back() != map.ShowingLine()) trace.push_back(map.ShowingLine());
        }
        EXPECT_FALSE(use.IsRunning());
        // The report's reply applies on the next frame, before a finger could use again.
        engine().RunFrames(2);
        return trace;
    }
    static std::vector<std::string> Tips() {
        std::vector<std::string> tips;
        for (const ShownTip& tip : TopTip::ShownLog()) tips.push_back(tip.message);
        return tips;
    }
};

// Row 1 closed; under its first cell a chain of zero-point cells down to row 12; rows to
// 20, then cement.
std::vector<std::string> DeepCascade() {
    std::vector<std::string> rows = {"n1 n1 n1 n1 n1"};
    for (int row = 2; row <= 20; ++row) rows.push_back(row <= 12 ? "e0 n2 n2 n2 n2" : "n2 n2 n2 n2 n2");
    rows.push_back("#0 #0 #0 #0 #0");
    return rows;
}

TEST_F(MinecraftMapTest, ADigSessionPreloadsScrollsDownTheCascadeAndStopsAtClosedGround) {
    StartMine(MineEvent(DeepCascade()));
    mining::UIMinecraft& window = Window();
    UIMinecraftMap& map = *window.Map();
    map.Show();
    // The seven rows 7 to 1; rows 9 on were missing ahead of the front: asked for.
    EXPECT_EQ(map.ShowingLine(), 7);
    EXPECT_EQ(map.Blocks().size(), 7u);
    RunUntil([&] { return mgr_->Board().HasRow(14); });
    EXPECT_GE(Calls(Mgr::RandMapCommand), 1);

    // The shovel opens (1, 0); the zero-point chain under it opens to row 12, below the
    // shown rows: the view follows it one row per scroll until the lowest row is closed.
    const std::vector<int> trace = Use(map, MinecraftData::Shovel, {1, 0});
    EXPECT_EQ(trace, (std::vector<int>{7, 8, 9, 10, 11, 12, 13}));
    EXPECT_FALSE(map.IsPlayingAim);
    for (int row = 1; row <= 12; ++row) EXPECT_TRUE(mgr_->Board().Find({row, 0})->IsOpen()) << row;
    ASSERT_NE(map.BlockAt({12, 0}), nullptr);
    EXPECT_FALSE(map.BlockAt({12, 0})->Visible());
    EXPECT_TRUE(map.BlockAt({13, 0})->Visible());
    // Rows that scrolled out went back to the reuse list: rows 7 to 14 stay.
    EXPECT_EQ(map.BlockAt({1, 0}), nullptr);
    EXPECT_EQ(map.Blocks().begin()->first, 7);
    EXPECT_EQ(map.Blocks().rbegin()->first, 14);
    // The row counter reads the rows left below the front.
    EXPECT_EQ(mgr_->MaxLine, 21);
    // Twelve cells dug by one shovel: reported at once, the server's count applied.
    EXPECT_EQ(mgr_->GetPropNum(MinecraftData::Shovel), 29);
    EXPECT_EQ(mgr_->CacheDigCount(), 0);
    ASSERT_EQ(DevCalls(Mgr::RewardCommand).size(), 1u);
    EXPECT_EQ(DevCalls(Mgr::RewardCommand)[0]["grid"].size(), 12u);

    // A shovel on open ground, away from the front, on rock: each its own tip.
    Use(map, MinecraftData::Shovel, {12, 0});
    Use(map, MinecraftData::Shovel, {13, 3});
    Use(map, MinecraftData::Bomb, {13, 1});
    EXPECT_EQ(Tips(), (std::vector<std::string>{"Minecraft.DisableTip.mineShovel.empty",
                                                "Minecraft.DisableTip.mineShovel.mask",
                                                "Minecraft.DisableTip.mineBomb"}));
    // A bomb on open ground hits around it and costs one bomb.
    Use(map, MinecraftData::Bomb, {12, 0});
    EXPECT_EQ(mgr_->GetPropNum(MinecraftData::Bomb), 1);
    EXPECT_TRUE(mgr_->Board().Find({13, 0})->IsExcavate);
}

TEST_F(MinecraftMapTest, AFinishedMapWaitsThirtySecondsThenANewMapScrollsIn) {
    StartMine(MineEvent({"n1*", "e0", "e0", "e0", "e0", "e0", "#0", "#0"}));
    mining::UIMinecraft& window = Window();
    UIMinecraftMap& map = *window.Map();
    map.Show();
    Use(map, MinecraftData::Shovel, {1, 0});
    EXPECT_TRUE(mgr_->IsFinish);
    EXPECT_EQ(Calls(Mgr::RewardCommand), 1);
    // The report's reply is applied after the scroll: the wait starts.
    RunUntil([&] { return mgr_->RemainTime() > 0; });
    EXPECT_EQ(mgr_->RemainTime(), 30);

    mining::UIMinecraftWaiting& waiting = *window.Waiting();
    map.Hide();
    waiting.Show();
    engine().RunFor(15);
    EXPECT_EQ(Calls(Mgr::RefreshMapCommand), 0);
    RunUntil([&] { return Calls(Mgr::RefreshMapCommand) == 1; }, 60 * 20);
    RunUntil([&] { return !mgr_->IsFinish; });
    // The new map scrolls in over 3 s from below.
    engine().RunFor(3.5);
    EXPECT_EQ(map.ShowingLine(), 7);
    ASSERT_NE(map.BlockAt({1, 0}), nullptr);
    EXPECT_TRUE(map.BlockAt({1, 0})->Visible());
}

TEST_F(MinecraftMapTest, APointerFindsItsCellAndTheDragPreviewsThePropsCells) {
    StartMine(MineEvent(DeepCascade()));
    mining::UIMinecraft& window = Window();
    UIMinecraftMap& map = *window.Map();
    map.Show();
    for (const Position& cell : {Position{1, 0}, Position{3, 4}, Position{7, 2}})
        EXPECT_EQ(map.ScreenToCell({map.CellToScreen(cell).x, map.CellToScreen(cell).y, 0}), cell);
    // Outside the shown rows or beyond the last column: not valid, nothing to preview.
    EXPECT_FALSE(map.IsValid({8, 0}));
    EXPECT_FALSE(map.IsValid({1, 5}));
    EXPECT_TRUE(map.FocusList(MinecraftData::Shovel, {1, 5}).empty());
    EXPECT_EQ(map.FocusList(MinecraftData::Shovel, {1, 2}), (std::set<Position>{{1, 2}}));
    EXPECT_TRUE(map.FocusList(MinecraftData::Bomb, {1, 2}).empty());

    // A move over (1, 3) marks it; the release there digs it.
    const engine::Vector2 at = map.CellToScreen({1, 3});
    map.OnPropBtnHandle({MinecraftData::Shovel, UIMinecraftPropBtn::HandleType::Move, {at.x, at.y, 0}});
    EXPECT_TRUE(map.BlockAt({1, 3})->Focused());
    EXPECT_FALSE(map.BlockAt({1, 2})->Focused());
    map.OnPropBtnHandle({MinecraftData::Shovel, UIMinecraftPropBtn::HandleType::PointerUp, {at.x, at.y, 0}});
    RunUntil([&] { return mgr_->Board().Find({1, 3})->IsOpen() && !map.IsPlayingAim; });
    EXPECT_FALSE(map.BlockAt({1, 3})->Focused());
    EXPECT_EQ(mgr_->GetPropNum(MinecraftData::Shovel), 29);
}

TEST_F(MinecraftMapTest, PropButtonsShowTheirCountsAndAnEmptyOneTakesThePress) {
    nlohmann::json event = MineEvent(DeepCascade(), 0);
    event["bomb"] = 12;
    StartMine(event);
    mining::UIMinecraft& window = Window();
    UIMinecraftMap& map = *window.Map();
    struct Case {
        const char* prop;
        const char* text;
        bool buy;
    };
    for (const Case& c : {Case{MinecraftData::Shovel, "", true}, Case{MinecraftData::Bomb, "12", false},
                          Case{MinecraftData::Firework, "2", false}}) {
        UIMinecraftPropBtn* button = map.PropBtn(c.prop);
        ASSERT_NE(button, nullptr) << c.prop;
        button->Refresh();
        EXPECT_EQ(button->transform().Find("Num")->gameObject().GetComponent<engine::ui::Text>()->text(), c.text) << c.prop;
        EXPECT_EQ(button->transform().Find("Buy")->gameObject().activeSelf(), c.buy) << c.prop;
        // Without props (and no advert on offer) the press is taken and no drag starts.
        EXPECT_EQ(button->CheckBuy(), c.buy) << c.prop;
    }
}

}  // namespace
}  // namespace game::test
