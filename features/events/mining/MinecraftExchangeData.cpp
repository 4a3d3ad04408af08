/*
 * Turns the exchange table into boxes with their piece numbers and tells which of them the owned
 * pieces can pay for. Piece counts are asked through the callback given at construction and are
 * not stored here. Until rows are loaded, no box can be exchanged.
 */
#include "features/events/mining/MinecraftExchangeData.h"

#include <charconv>

#include "struct.pb.h"
#include "table.pb.h"

namespace game::mining {

std::vector<std::int32_t> MinecraftExchangeData::ParseStrategy(const std::string& pieceCombine) {
    std::vector<std::int32_t> numbers;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = pieceCombine.find('_', start);
        const std::string_view part = std::string_view(pieceCombine).substr(start, end == std::string::npos ? std::string::npos : end - start);
        std::int32_t value = 0;
        const auto [ptr, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
        // The whole part must be a number: "1_2a_3" gives 1, 0, 3, and an empty text gives a
        // single 0. The 0 then keeps IsCanExchange from passing.
        numbers.push_back(ec == std::errc() && ptr == part.data() + part.size() ? value : 0);
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return numbers;
}

bool MinecraftExchangeData::LoadConfig(const pb::MinecraftExchangeConfigAry& table) {
    if (table.ary_size() == 0) return false;
    exchangeConfig.clear();
    for (const pb::MinecraftExchangeConfig& row : table.ary())
        exchangeConfig.push_back({std::make_shared<RewardData>(&row.reward()), ParseStrategy(row.piececombine()),
                                  row.piececombine()});
    return true;
}

bool MinecraftExchangeData::IsCanExchange(std::size_t index) const {
    if (index >= exchangeConfig.size()) return false;
    // Each number is checked on its own, so "2_2" passes with one piece of number 2.
    for (const std::int32_t number : exchangeConfig[index].exchangeStrategy)
        if (number < 1 || !_pieceCount || _pieceCount(number - 1) < 1) return false;
    return true;
}

bool MinecraftExchangeData::IsHaveExchange() const {
    for (std::size_t i = 0; i < exchangeConfig.size(); ++i)
        if (IsCanExchange(i)) return true;
    return false;
}

void MinecraftExchangeData::SetExchangeCount(const pb::MinePieceExchangeCountData* counts) {
    // A null record keeps the counters as they were.
    if (!counts) return;
    HasExchangeGiftCount = counts->exchangenum();
    MaxExchangeGiftCount = counts->exchangelimit();
}

}  // namespace game::mining
