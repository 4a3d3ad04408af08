#pragma once
// The mining exchange: one box per table row ("MinecraftExchange.bytes"), each costing one
// piece of every number its "pieceCombine" lists (numbers count from 1: number n is the
// piece of index n - 1), and the counters of exchanges made and allowed.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "features/reward/RewardData.h"

namespace pb {
class MinecraftExchangeConfigAry;
class MinePieceExchangeCountData;
}  // namespace pb

namespace game::mining {

struct ExchangeConfig {
    std::shared_ptr<RewardData> rewardData;
    // The piece numbers in text order; a part that is no number reads 0 (no piece).
    std::vector<std::int32_t> exchangeStrategy;
    // The row's text as it stands: the exchange id on the wire.
    std::string rewardKey;
};

class MinecraftExchangeData {
public:
    // The owned count of a piece index.
    using PieceCount = std::function<std::int32_t(std::int32_t index)>;

    std::vector<ExchangeConfig> exchangeConfig;
    std::int32_t HasExchangeGiftCount = 0;
    std::int32_t MaxExchangeGiftCount = 0;

    explicit MinecraftExchangeData(PieceCount pieceCount = {}) : _pieceCount(std::move(pieceCount)) {}

    static std::vector<std::int32_t> ParseStrategy(const std::string& pieceCombine);
    // Fills the rows from a table with at least one row; false (nothing changed) otherwise.
    bool LoadConfig(const pb::MinecraftExchangeConfigAry& table);

    bool IsReachExchangeGiftLimit() const { return HasExchangeGiftCount >= MaxExchangeGiftCount; }
    // The pieces are owned; the limit is not looked at.
    bool IsCanExchange(std::size_t index) const;
    bool IsHaveExchange() const;
    void SetExchangeCount(const pb::MinePieceExchangeCountData* counts);
    void SetMaxExchangeCount(std::int32_t max) { MaxExchangeGiftCount = max; }

private:
    PieceCount _pieceCount;
};

}  // namespace game::mining
