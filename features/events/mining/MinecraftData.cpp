/*
 * Builds the mining board from server rows and applies prop uses to it in memory. One map groups
 * the cells by row and the other finds them by position; both point to the same shared cells, so a
 * dig made through one shows in the other. A use first picks its targets by prop, then hits them,
 * then lets the cascade open zero-point cells around them. Reach depends on which cells are open
 * at that moment, which is why the targets are collected before the first hit.
 */
#include "features/events/mining/MinecraftData.h"

#include <cmath>
#include <deque>

#include "engine/Random.h"
#include "struct.pb.h"

namespace game::mining {

namespace {

// Row returns a reference, so a row that is not loaded needs an empty list that outlives the call.
const std::vector<BlockPtr> kNoRow;

MinecraftBlockType TypeOf(pb::MapGridType type, MinecraftBlockType fallback) {
    switch (type) {
        case pb::MapGridEmpty: return MinecraftBlockType::Empty;
        case pb::MapGridNormal: return MinecraftBlockType::Ice;
        case pb::MapGridCement: return MinecraftBlockType::Rock;
        default: return fallback;
    }
}

}  // namespace

// ---- cells ----

std::vector<Position> Position::Around() const {
    std::vector<Position> around = Neighbor();
    around.push_back({row - 1, col - 1});
    around.push_back({row - 1, col + 1});
    around.push_back({row + 1, col - 1});
    around.push_back({row + 1, col + 1});
    return around;
}

// A type the switch does not know becomes Empty, the fallback passed here.
MinecraftBlockData::MinecraftBlockData(const pb::MineMapItem& item, Position pos)
    : Pos(pos),
      Type(TypeOf(item.type(), MinecraftBlockType::Empty)),
      Reward(&item.reward()),
      Remaining2Dig(item.num()),
      IsExcavate(item.isexcavate()) {
    if (Type == MinecraftBlockType::Ice) {
        IsSpecialEdge = engine::Random::value() > 0.8f;
        // Adding 1 before rounding leaves out face 0: a draw of 0.3 gives 1 and a draw of 0.7
        // gives 2.
        if (engine::Random::value() > 0.8f)
            BarrierIndex = static_cast<std::int32_t>(std::nearbyint(engine::Random::value() + 1.0f));
    } else if (Type == MinecraftBlockType::Rock) {
        IsSpecialEdge = engine::Random::value() > 0.8f;
    }
}

BlockPtr MinecraftBlockData::Default(Position pos) {
    auto cell = std::make_shared<MinecraftBlockData>();
    cell->Pos = pos;
    if (pos.row < 1) {
        cell->Type = MinecraftBlockType::Empty;
        cell->IsExcavate = true;
    } else {
        cell->Type = MinecraftBlockType::Rock;
        cell->Remaining2Dig = 1;
    }
    return cell;
}

BlockPtr MinecraftBlockData::Copy() const {
    auto copy = std::make_shared<MinecraftBlockData>();
    copy->Pos = Pos;
    copy->Type = Type;
    copy->Reward.DetailRwardList = RewardData(Reward).DetailRwardList;
    copy->Remaining2Dig = Remaining2Dig;
    copy->IsExcavate = IsExcavate;
    return copy;
}

// Rock never counts as open, even at zero points, and neither does a cell that still holds its
// reward; Dig and TryTriggerOpen clear the reward as they open a cell.
bool MinecraftBlockData::IsOpen() const {
    return Type != MinecraftBlockType::Rock && IsExcavate && Remaining2Dig < 1 && !HasReward();
}

// The excavated flag is set by the first hit, not by the opening. A cell with 2 points hit for 1
// keeps 1 point and its reward and returns false; the next hit brings it to 0, clears the reward
// and returns whether there was one.
bool MinecraftBlockData::Dig(std::int32_t strength) {
    IsExcavate = true;
    Remaining2Dig -= strength;
    if (Remaining2Dig > 0) return false;
    Remaining2Dig = 0;
    const bool held = HasReward();
    Reward.Clear();
    return held;
}

// A cell passes at most once, because opening sets the flag tested here; this is what makes the
// cascade end.
bool MinecraftBlockData::TryTriggerOpen() {
    if (Type == MinecraftBlockType::Rock || IsExcavate || Remaining2Dig > 0) return false;
    Reward.Clear();
    IsExcavate = true;
    return true;
}

// ---- the board ----

Position MinecraftData::PointToCell(float x, float y) {
    // nearbyint rounds in the default mode: to nearest, halves to even.
    return {1 - static_cast<std::int32_t>(std::nearbyint(y / 100.0f)),
            static_cast<std::int32_t>(std::nearbyint((x - 50.0f) / 100.0f))};
}

// Without `clean`, cells already held stay as they are, so digs made on the device survive when
// more rows arrive.
void MinecraftData::ParseMap(const google::protobuf::RepeatedPtrField<pb::MineMapColumn>& rows, bool clean) {
    if (clean) Clear();
    for (const pb::MineMapColumn& row : rows)
        for (int col = 0; col < row.mapcolumn_size(); ++col)
            AddData(std::make_shared<MinecraftBlockData>(row.mapcolumn(col), Position{row.row(), col}));
}

void MinecraftData::AddData(BlockPtr cell) {
    if (!cell || dictDataPos.count(cell->Pos)) return;
    // Both maps must gain the cell together. The row takes its copy of the pointer first, since
    // the next line moves it away.
    dictDataRow[cell->Row()].push_back(cell);
    dictDataPos.emplace(cell->Pos, std::move(cell));
}

void MinecraftData::Clear() {
    dictDataRow.clear();
    dictDataPos.clear();
}

MinecraftBlockData* MinecraftData::Find(Position pos) const {
    auto it = dictDataPos.find(pos);
    return it == dictDataPos.end() ? nullptr : it->second.get();
}

const std::vector<BlockPtr>& MinecraftData::Row(std::int32_t row) const {
    auto it = dictDataRow.find(row);
    return it == dictDataRow.end() ? kNoRow : it->second;
}

bool MinecraftData::IsOpenAt(Position pos) const {
    const MinecraftBlockData* cell = Find(pos);
    return cell && cell->IsOpen();
}

std::int32_t MinecraftData::CalculateCurLine() const {
    if (dictDataRow.empty()) return 0;
    // The map is ordered by row number: with an open cell in rows 1 and 2 and none in row 3, the
    // front is 3.
    for (const auto& [row, cells] : dictDataRow) {
        bool anyOpen = false;
        for (const BlockPtr& cell : cells) anyOpen = anyOpen || cell->IsOpen();
        if (!anyOpen) return row;
    }
    return dictDataRow.begin()->first;
}

// Row 1 is reachable from above, so its closed cells need no open neighbour. Elsewhere one open
// cell on a side is enough and diagonals do not count. A position the board does not hold is
// judged by its neighbours too.
bool MinecraftData::IsHighlight(Position pos) const {
    if (const MinecraftBlockData* cell = Find(pos)) {
        if (pos.row == 1) return !cell->IsOpen();
        if (cell->IsOpen()) return false;
    }
    for (const Position& next : pos.Neighbor())
        if (IsOpenAt(next)) return true;
    return false;
}

bool MinecraftData::CanDig(Position pos) const {
    const MinecraftBlockData* cell = Find(pos);
    // Zero-point cells are refused here; they open through the cascade and cost no prop.
    return cell && IsHighlight(pos) && !cell->IsOpen() && cell->Remaining2Dig > 0;
}

// False means either that nothing was hit or that no reward came out; the caller tells them apart
// by whether dictDig is empty.
bool MinecraftData::Dig(const DigParam& param, std::int32_t curLine, DigResult& result) {
    MinecraftBlockData* target = Find(param.pos);
    if (!target) return false;
    if (param.propName == Shovel) {
        if (!CanDig(param.pos)) return false;
        result.dictDig.emplace(param.pos, dictDataPos.at(param.pos));
    } else if (param.propName == Bomb) {
        result.dictDig = GetBombDict(param.pos, curLine);
    } else if (param.propName == Firework) {
        result.dictDig = GetFireworkList(param.pos, curLine);
    } else {
        return false;
    }
    bool rewarded = false;
    std::vector<Position> hit;
    for (auto& [pos, cell] : result.dictDig) {
        // Dig stands before the `||` so that every target is hit; the other way round, the first
        // reward would stop the later hits.
        rewarded = cell->Dig(1) || rewarded;
        hit.push_back(pos);
    }
    result.dictTriggerOpen = TriggerOpen(hit);
    if (rewarded) return true;
    // The opened cells have already lost their rewards, so the copies are asked instead.
    for (const auto& [pos, copy] : result.dictTriggerOpen)
        if (copy->HasReward()) return true;
    return false;
}

BlockDict MinecraftData::GetBombDict(Position pos, std::int32_t curLine) const {
    BlockDict hits;
    if (!IsOpenAt(pos)) return hits;
    for (const Position& next : pos.Around()) {
        // Keeps the blast within the showing rows: with the front at 9, rows 3 to 9 can be hit.
        if (next.row <= curLine - ShowingRows || next.row > curLine) continue;
        auto it = dictDataPos.find(next);
        if (it == dictDataPos.end() || it->second->IsOpen() || it->second->Type == MinecraftBlockType::Rock) continue;
        hits.emplace(next, it->second);
    }
    return hits;
}

BlockDict MinecraftData::GetFireworkList(Position pos, std::int32_t curLine) const {
    BlockDict hits;
    if (!IsOpenAt(pos)) return hits;
    std::vector<BlockPtr> candidates;
    for (std::int32_t row = curLine; row > curLine - ShowingRows; --row)
        for (const BlockPtr& cell : Row(row))
            if (CanDig(cell->Pos)) candidates.push_back(cell);
    // Each pick leaves the candidates, so no cell is hit twice, and with fewer than five
    // candidates the loop ends early.
    for (int i = 0; i < FireworkHits && !candidates.empty(); ++i) {
        const int pick = engine::Random::Range(0, static_cast<int>(candidates.size()));
        hits.emplace(candidates[pick]->Pos, candidates[pick]);
        candidates.erase(candidates.begin() + pick);
    }
    return hits;
}

BlockDict MinecraftData::TriggerOpen(const std::vector<Position>& positions) {
    // Breadth first, so a chain of any length costs no stack.
    BlockDict opened;
    // Every hit cell starts the cascade, including one that still has points left.
    std::deque<Position> pending(positions.begin(), positions.end());
    while (!pending.empty()) {
        const Position from = pending.front();
        pending.pop_front();
        for (const Position& next : from.Neighbor()) {
            auto it = dictDataPos.find(next);
            if (it == dictDataPos.end()) continue;
            // The copy has to come before the attempt, which clears the reward; it is dropped
            // again when the cell does not open.
            BlockPtr copy = it->second->Copy();
            if (!it->second->TryTriggerOpen()) continue;
            opened.emplace(next, std::move(copy));
            pending.push_back(next);
        }
    }
    return opened;
}

}  // namespace game::mining
