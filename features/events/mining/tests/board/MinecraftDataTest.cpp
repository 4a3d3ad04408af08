// The board and its dig rules as tables of small boards: the shovel's reach and hit
// points, the cascade, the bomb's window, the firework's seeded picks, the highlight of
// row 1, default cells, the current line and the pointer's cell.

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/ProcessState.h"
#include "engine/Random.h"
#include "features/events/mining/MinecraftData.h"
#include "struct.pb.h"

namespace game::mining {
namespace {

// One row per string, rows from `firstRow` down; cells by blank: a kind ("n" normal ice,
// "e" empty, "#" cement, "o" an open empty cell), hit points, "*" for a one-coin reward.
pb::MineMapColumn Row(std::int32_t row, const std::string& cells) {
    pb::MineMapColumn column;
    column.set_row(row);
    std::istringstream in(cells);
    std::string token;
    while (in >> token) {
        pb::MineMapItem* item = column.add_mapcolumn();
        const char kind = token[0];
        item->set_type(kind == 'n' ? pb::MapGridNormal : kind == '#' ? pb::MapGridCement : pb::MapGridEmpty);
        item->set_isexcavate(kind == 'o');
        item->set_num(token.size() > 1 && std::isdigit(static_cast<unsigned char>(token[1])) ? token[1] - '0' : 0);
        if (token.back() == '*') {
            pb::CommonRewardItem* reward = item->add_reward();
            reward->set_type("money");
            reward->set_num(1);
        }
    }
    return column;
}

MinecraftData Board(const std::vector<std::string>& rows, std::int32_t firstRow = 1) {
    google::protobuf::RepeatedPtrField<pb::MineMapColumn> columns;
    for (std::size_t i = 0; i < rows.size(); ++i) *columns.Add() = Row(firstRow + static_cast<std::int32_t>(i), rows[i]);
    MinecraftData board;
    board.ParseMap(columns, true);
    return board;
}

std::set<Position> Keys(const BlockDict& dict) {
    std::set<Position> keys;
    for (const auto& [pos, cell] : dict) keys.insert(pos);
    return keys;
}

class MinecraftDataTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Random::InitState(7); }
    void TearDown() override { ProcessState::ResetAll(); }

    // One use; returns whether a reward came out.
    bool Use(MinecraftData& board, const char* prop, Position pos, DigResult& result, std::int32_t curLine = 7) {
        result = DigResult();
        return board.Dig({prop, pos, 1}, curLine, result);
    }
};

TEST_F(MinecraftDataTest, AShovelOpensAHighlightedThreePointCellOnTheThirdUse) {
    MinecraftData board = Board({"n3* n1", "n1 n1"});
    struct Step {
        bool excavated;
        std::int32_t left;
        bool open;
        bool rewarded;
    };
    const Step steps[] = {{true, 2, false, false}, {true, 1, false, false}, {true, 0, true, true}};
    for (int i = 0; i < 3; ++i) {
        DigResult result;
        EXPECT_EQ(Use(board, MinecraftData::Shovel, {1, 0}, result), steps[i].rewarded) << "use " << i + 1;
        EXPECT_EQ(Keys(result.dictDig), (std::set<Position>{{1, 0}})) << "use " << i + 1;
        const MinecraftBlockData* cell = board.Find({1, 0});
        EXPECT_EQ(cell->IsExcavate, steps[i].excavated) << "use " << i + 1;
        EXPECT_EQ(cell->Remaining2Dig, steps[i].left) << "use " << i + 1;
        EXPECT_EQ(cell->IsOpen(), steps[i].open) << "use " << i + 1;
    }
    EXPECT_FALSE(board.Find({1, 0})->HasReward());
    // Open now: its neighbour below is in reach.
    EXPECT_TRUE(board.IsHighlight({2, 0}));
    EXPECT_FALSE(board.IsHighlight({2, 1}));
}

TEST_F(MinecraftDataTest, AShovelOutOfReachOnOpenOrZeroPointCellsHitsNothing) {
    // Row 1: an open cell, a closed one, a zero-point one nobody hit; row 3 out of reach.
    MinecraftData board = Board({"o0 n1 e0", "n1 n1 n1", "n1 n1 n1"});
    struct Case {
        const char* name;
        Position pos;
    };
    for (const Case& c : {Case{"open cell", {1, 0}}, Case{"zero points", {1, 2}}, Case{"not highlighted", {3, 1}},
                          Case{"no cell", {1, 9}}, Case{"above the map", {0, 0}}}) {
        DigResult result;
        EXPECT_FALSE(Use(board, MinecraftData::Shovel, c.pos, result)) << c.name;
        EXPECT_TRUE(result.dictDig.empty()) << c.name;
        EXPECT_TRUE(result.dictTriggerOpen.empty()) << c.name;
    }
    // An unknown prop hits nothing either, even on a diggable cell.
    DigResult result;
    EXPECT_FALSE(Use(board, "mineHammer", {1, 1}, result));
    EXPECT_TRUE(result.dictDig.empty());
    EXPECT_EQ(board.Find({1, 1})->Remaining2Dig, 1);
}

TEST_F(MinecraftDataTest, ZeroPointCellsNextToAHitOpenInACascadeOfAnyLength) {
    for (const int length : {1, 2, 40, 300}) {
        // A column of zero-point cells under row 1's first cell, the last one with a reward.
        std::vector<std::string> rows = {"n1 n1"};
        for (int i = 0; i < length; ++i) rows.push_back(i + 1 == length ? "e0* n1" : "e0 n1");
        MinecraftData board = Board(rows);
        DigResult result;
        EXPECT_TRUE(Use(board, MinecraftData::Shovel, {1, 0}, result)) << length;
        ASSERT_EQ(result.dictTriggerOpen.size(), static_cast<std::size_t>(length)) << length;
        const Position last{1 + length, 0};
        // The copy still holds the reward; the board's cell has given it up and is open.
        EXPECT_TRUE(result.dictTriggerOpen.at(last)->HasReward()) << length;
        EXPECT_FALSE(board.Find(last)->HasReward()) << length;
        for (int row = 2; row <= 1 + length; ++row) EXPECT_TRUE(board.Find({row, 0})->IsOpen()) << length << " " << row;
        // Cells with points stay closed.
        EXPECT_FALSE(board.Find({2, 1})->IsOpen()) << length;
    }
}

TEST_F(MinecraftDataTest, AHitThatLeavesPointsStillOpensItsZeroPointNeighbours) {
    MinecraftData board = Board({"n2 e0 e0 #0"});
    DigResult result;
    EXPECT_FALSE(Use(board, MinecraftData::Shovel, {1, 0}, result));
    EXPECT_EQ(Keys(result.dictTriggerOpen), (std::set<Position>{{1, 1}, {1, 2}}));
    EXPECT_FALSE(board.Find({1, 0})->IsOpen());
    // Rock never opens, whatever its points.
    EXPECT_FALSE(board.Find({1, 3})->IsOpen());
}

TEST_F(MinecraftDataTest, TheBombHitsClosedNonRockCellsAroundAnOpenCellInsideTheWindow) {
    // Rows 1 to 9; the bomb goes off at (5, 1) (open) or (2, 1) (closed).
    MinecraftData board = Board({"n1 n1 n1", "n1 n1 #1", "o0 n1 n1", "n1 o0 n1", "n1 o0 #1", "n1 n1 o0", "n1 n1 n1",
                                 "n1 n1 n1", "n1 n1 n1"});
    struct Case {
        const char* name;
        Position pos;
        std::int32_t curLine;
        std::set<Position> hits;
    };
    const Case cases[] = {
        // Around (5, 1): (4, 1) and (5, 1)'s open ground, (5, 2) rock and (6, 2) open are left out.
        {"inside the window", {5, 1}, 7, {{5, 0}, {4, 0}, {6, 1}, {4, 2}, {6, 0}}},
        // Rows above curLine - 7 + 1 = 0 and below the front: the front at 5 keeps row 6 out.
        {"front at 5", {5, 1}, 5, {{5, 0}, {4, 0}, {4, 2}}},
        // Front at 11: rows 5 and 4 are above 11 - 7 = 4? Row 4 is not (4 > 4 fails): left out.
        {"window's top", {5, 1}, 11, {{5, 0}, {6, 1}, {6, 0}}},
        {"on a closed cell", {2, 1}, 7, {}},
        {"on no cell", {0, 1}, 7, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(Keys(board.GetBombDict(c.pos, c.curLine)), c.hits) << c.name;
    DigResult result;
    Use(board, MinecraftData::Bomb, {5, 1}, result);
    EXPECT_EQ(result.dictDig.size(), 5u);
    EXPECT_TRUE(board.Find({5, 0})->IsOpen());
    EXPECT_FALSE(board.Find({5, 2})->IsExcavate);
}

TEST_F(MinecraftDataTest, AFireworkPicksUpToFiveDiggableCellsWithTheSeededSource) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        std::size_t hits;
    };
    const Case cases[] = {
        // Diggable: the three closed cells of row 1 (o0 is where it lands).
        {"three candidates", {"o0 n1 n1 n1", "#0 #0 #0 #0"}, 3},
        {"more than five", {"o0 n1 n1 n1 n1 n1 n1 n1", "o0 n1 n1 n1 n1 n1 n1 n1"}, 5},
        // Rock without points is not diggable.
        {"none", {"o0 o0", "#0 #0"}, 0},
    };
    for (const Case& c : cases) {
        for (const std::int32_t seed : {1, 2, 3}) {
            MinecraftData board = Board(c.rows);
            engine::Random::InitState(seed);
            std::set<Position> diggable;
            for (const auto& [pos, cell] : board.dictDataPos)
                if (board.CanDig(pos)) diggable.insert(pos);
            const BlockDict picks = board.GetFireworkList({1, 0}, 7);
            EXPECT_EQ(picks.size(), c.hits) << c.name << " seed " << seed;
            for (const Position& pos : Keys(picks)) EXPECT_TRUE(diggable.count(pos)) << c.name;
            // The same seed picks the same cells.
            engine::Random::InitState(seed);
            EXPECT_EQ(Keys(board.GetFireworkList({1, 0}, 7)), Keys(picks)) << c.name;
        }
    }
    // Launched from a closed cell: nothing.
    MinecraftData board = Board({"n1 n1"});
    EXPECT_TRUE(board.GetFireworkList({1, 0}, 7).empty());
}

TEST_F(MinecraftDataTest, ReachRowOneAndDefaultCells) {
    MinecraftData board = Board({"n1 e0 #1 o0", "n1 n1 n1 n1"});
    // Every closed cell of row 1 is highlighted, open neighbours or not; the open one is not.
    for (int col = 0; col < 3; ++col) EXPECT_TRUE(board.IsHighlight({1, col})) << col;
    EXPECT_FALSE(board.IsHighlight({1, 3}));
    EXPECT_TRUE(board.IsHighlight({2, 3}));
    EXPECT_FALSE(board.IsHighlight({2, 2}));
    // A position the board does not hold is lit by an open neighbour, but never diggable.
    EXPECT_TRUE(board.IsHighlight({1, 4}));
    EXPECT_FALSE(board.CanDig({1, 4}));

    const BlockPtr above = MinecraftBlockData::Default({0, 2});
    EXPECT_EQ(above->Type, MinecraftBlockType::Empty);
    EXPECT_TRUE(above->IsOpen());
    const BlockPtr below = MinecraftBlockData::Default({5, -1});
    EXPECT_EQ(below->Type, MinecraftBlockType::Rock);
    EXPECT_EQ(below->Remaining2Dig, 1);
    EXPECT_FALSE(below->IsExcavate);
    EXPECT_FALSE(below->IsOpen());
}

TEST_F(MinecraftDataTest, TheCurrentLineAndMerging) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        std::int32_t line;
    };
    const Case cases[] = {
        {"nothing loaded", {}, 0},
        {"first row closed", {"n1 n1", "o0 n1"}, 1},
        {"first closed row", {"o0 n1", "n1 o0", "n1 n1", "n1 n1"}, 3},
        {"every row has an open cell", {"o0 n1", "o0 n1"}, 1},
    };
    for (const Case& c : cases) EXPECT_EQ(Board(c.rows).CalculateCurLine(), c.line) << c.name;

    // Loading a row again without clearing keeps the cells held.
    MinecraftData board = Board({"n1 n1"});
    board.Find({1, 0})->Remaining2Dig = 9;
    google::protobuf::RepeatedPtrField<pb::MineMapColumn> again;
    *again.Add() = Row(1, "e0 e0 e0");
    *again.Add() = Row(2, "n2");
    board.ParseMap(again, false);
    EXPECT_EQ(board.Find({1, 0})->Remaining2Dig, 9);
    EXPECT_EQ(board.Row(1).size(), 3u);
    EXPECT_EQ(board.Row(2).size(), 1u);
    board.ParseMap(again, true);
    EXPECT_EQ(board.Find({1, 0})->Remaining2Dig, 0);
}

TEST_F(MinecraftDataTest, APointerFindsItsCellRoundingHalvesToEven) {
    struct Case {
        float x, y;
        Position cell;
    };
    const Case cases[] = {
        {50, 100, {0, 0}},   {50, 0, {1, 0}},    {50, -100, {2, 0}},  {150, -600, {7, 1}},
        // Halfway points: y / 100 = 0.5 -> 0, 1.5 -> 2, -0.5 -> 0, -1.5 -> -2.
        {50, 50, {1, 0}},    {50, 150, {-1, 0}}, {50, -50, {1, 0}},   {50, -150, {3, 0}},
        // (x - 50) / 100 = 0.5 -> 0, 1.5 -> 2, 2.5 -> 2, -0.5 -> 0.
        {100, 0, {1, 0}},    {200, 0, {1, 2}},   {300, 0, {1, 2}},    {0, 0, {1, 0}},
        {-100, 0, {1, -2}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MinecraftData::PointToCell(c.x, c.y), c.cell) << c.x << "," << c.y;
}

}  // namespace
}  // namespace game::mining
