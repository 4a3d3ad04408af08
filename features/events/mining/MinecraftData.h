#pragma once
// The mining board: the loaded rows of cells (row 1 at the top, rows growing downwards,
// columns from 0), and the rules of one prop use applied to it at once: which cells a
// prop reaches, one hit point off each, the cascade of zero-point cells next to a hit,
// and whether a reward came out. Pure logic: the manager reports the same hits.
//
// Read first: MinecraftData::Dig, then IsHighlight.

#include <compare>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "features/reward/RewardData.h"

namespace google::protobuf {
template <class T>
class RepeatedPtrField;
}
namespace pb {
class MineMapColumn;
class MineMapItem;
class MineRewardRsp;
}  // namespace pb

namespace game::mining {

enum class MinecraftBlockType : std::int32_t { Empty = 0, Ice = 1, Rock = 2 };

class MinecraftBlockData {
public:
    struct Position {
        std::int32_t row = 0;
        std::int32_t col = 0;
        auto operator<=>(const Position&) const = default;
        Position Left() const { return {row, col - 1}; }
        Position Right() const { return {row, col + 1}; }
        Position Top() const { return {row - 1, col}; }
        Position Bottom() const { return {row + 1, col}; }
        // Left, right, top, bottom.
        std::vector<Position> Neighbor() const { return {Left(), Right(), Top(), Bottom()}; }
        // The neighbours, then top-left, top-right, bottom-left, bottom-right.
        std::vector<Position> Around() const;
    };

    Position Pos;
    MinecraftBlockType Type = MinecraftBlockType::Empty;
    RewardData Reward;
    std::int32_t Remaining2Dig = 0;
    bool IsExcavate = false;
    // Look variants only: the face (0 to 2) and the top edge.
    std::int32_t BarrierIndex = 0;
    bool IsSpecialEdge = false;

    MinecraftBlockData() = default;
    // A server cell; its look values are drawn from the engine's random source.
    MinecraftBlockData(const pb::MineMapItem& item, Position pos);
    MinecraftBlockData(const MinecraftBlockData&) = delete;
    MinecraftBlockData& operator=(const MinecraftBlockData&) = delete;

    // What the board gives for a position it does not hold: open ground above row 1,
    // closed one-point rock from row 1 down.
    static std::shared_ptr<MinecraftBlockData> Default(Position pos);
    // Position, type, reward, hit points and excavated flag; the look values stay plain.
    std::shared_ptr<MinecraftBlockData> Copy() const;

    std::int32_t Row() const { return Pos.row; }
    std::int32_t Col() const { return Pos.col; }
    bool IsOpen() const;
    bool HasReward() const { return Reward.RewardCount() > 0; }
    // One hit; true when it opened a cell that held a reward.
    bool Dig(std::int32_t strength);
    // Opens a zero-point cell that nobody hit; true when it opened.
    bool TryTriggerOpen();
};

using Position = MinecraftBlockData::Position;
using BlockPtr = std::shared_ptr<MinecraftBlockData>;
using BlockDict = std::map<Position, BlockPtr>;

// One prop use: the prop's name, the cell it was dropped on, the props it costs.
struct DigParam {
    std::string propName;
    Position pos;
    std::int32_t bet = 1;
};

struct DigResult {
    // The report of this use failed; the view redraws from the board.
    bool needRefreshMap = false;
    // The cells hit.
    BlockDict dictDig;
    // Copies, taken before they opened, of the cells the cascade opened (their rewards
    // still in them).
    BlockDict dictTriggerOpen;
    // The report's reply when this use was reported at once.
    std::shared_ptr<const pb::MineRewardRsp> rsp;
};

class MinecraftData {
public:
    static constexpr const char* Shovel = "mineShovel";
    static constexpr const char* Bomb = "mineBomb";
    static constexpr const char* Firework = "mineFirework";
    static constexpr std::int32_t ShowingRows = 7;
    static constexpr std::int32_t FireworkHits = 5;

    std::map<std::int32_t, std::vector<BlockPtr>> dictDataRow;
    BlockDict dictDataPos;

    // The cell under a point of the board's root (cells are 100 units square, row 1's
    // top at 100): row 1 - round(y / 100), column round((x - 50) / 100), halves to even.
    static Position PointToCell(float x, float y);

    // Rows as the server sends them (one record per row, cells by column).
    void ParseMap(const google::protobuf::RepeatedPtrField<pb::MineMapColumn>& rows, bool clean);
    // Ignored when the position is held already.
    void AddData(BlockPtr cell);
    void Clear();

    // Null when not held.
    MinecraftBlockData* Find(Position pos) const;
    // The row's cells (empty when not loaded).
    const std::vector<BlockPtr>& Row(std::int32_t row) const;
    bool HasRow(std::int32_t row) const { return dictDataRow.count(row) > 0; }

    // The first row, from the top, with no open cell; the top row when every row has
    // one; 0 with nothing loaded.
    std::int32_t CalculateCurLine() const;
    bool IsHighlight(Position pos) const;
    bool CanDig(Position pos) const;

    // Applies one use against the front `curLine`; true when a reward came out.
    bool Dig(const DigParam& param, std::int32_t curLine, DigResult& result);
    BlockDict GetBombDict(Position pos, std::int32_t curLine) const;
    // Up to five distinct diggable cells of the seven rows ending at the front, picked
    // with the engine's random source.
    BlockDict GetFireworkList(Position pos, std::int32_t curLine) const;
    // Zero-point neighbours of the positions open, and theirs in turn.
    BlockDict TriggerOpen(const std::vector<Position>& positions);

private:
    bool IsOpenAt(Position pos) const;
};

}  // namespace game::mining
