#pragma once
// What the devserver last told each player of their coins, energy, stars, shields and
// island, and of an attack they have not shot yet or a raid they have not played yet
// (balances.cpp): enough to answer "game/update/" and the slot detail as a server would
// after a call whose reply the client could not read. The handlers that answer with
// balances note them here (the login, spins, builds, shots, raids, the coins of a
// purchase or an exchange); replies are scripted, so a balance is the last one sent, not
// one computed.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace pb {
class CommonRewardData;
class SlotFireInfo;
class SlotStealTarget;
class UserPlanetInfo;
}  // namespace pb

namespace devserver {

class GameApi;

struct BalanceNote {
    std::optional<std::int64_t> money;
    std::optional<std::int32_t> shield;
    const pb::UserPlanetInfo* planet = nullptr;  // null: unchanged
    // Coins a call gave on top (a purchase), added after `money`; only to a player the
    // balances know.
    std::int64_t moneyAdded = 0;
    std::optional<std::int64_t> energy = std::nullopt;
    std::optional<std::int64_t> star = std::nullopt;
    std::optional<std::int64_t> diamond = std::nullopt;
};

// One reward a call gave: its property key ("money", "tili", "star", "diamond" or a prop's)
// and amount.
using Credit = std::pair<std::string, std::int64_t>;

// The rewards as the client shows and adds them: a reward the served client's version
// takes as another (the rules of the shipped "RewardReplacement.bytes" in force for it) becomes
// that one, its amount times the rule's whole-number rate.
std::vector<Credit> AsShown(const GameApi& api, std::vector<Credit> rewards);

// Adds what a claim, an exchange or a delivery gave to a player the balances know, so a
// later refresh reads the reward the client was shown (AsShown).
void CreditRewards(const GameApi& api, std::int64_t uid, const std::vector<Credit>& rewards);

// Adds what a protobuf reply's reward gives: each item its amounts do not name (the
// client adds those), and the new totals of the coins, energy, stars and diamonds its
// amounts name (the client takes those as they stand). An event's own currency in the
// amounts is the event's to keep, not the balances'.
void CreditReward(const GameApi& api, std::int64_t uid, const pb::CommonRewardData& reward);

// The credits of a reward list as the form replies write it ([{"type", "num"}, ...]),
// each amount times `times`; `Json` is nlohmann's, kept out of this header.
template <class Json>
std::vector<Credit> CreditsOf(const Json& list, std::int64_t times = 1) {
    std::vector<Credit> credits;
    if (!list.is_array()) return credits;
    for (const auto& item : list)
        if (item.is_object() && item.contains("type") && item["type"].is_string())
            credits.emplace_back(item["type"].template get<std::string>(),
                                 item.value("num", std::int64_t{0}) * times);
    return credits;
}

// What the balances hold of one property key ("money", "tili", "star", "diamond" or a
// prop's) for the player, if they know the player: a reply's total of it.
std::optional<std::int64_t> HeldOf(const GameApi& api, std::int64_t uid, const std::string& key);

// The coins the balances hold for the player, if they know the player: what a call that
// spends coins takes its price from.
std::optional<std::int64_t> MoneyOf(const GameApi& api, std::int64_t uid);

// Merges what the note holds into the player's balances. A game API without the
// balances (a test that starts its own servers without the features) ignores it.
void NoteBalances(const GameApi& api, std::int64_t uid, const BalanceNote& note);

// The attack a spin gave the player, until a shot uses it (null: none is left).
void NoteUnusedFire(const GameApi& api, std::int64_t uid, const pb::SlotFireInfo* fire);
// The attack the player still holds, if any.
std::optional<pb::SlotFireInfo> UnusedFire(const GameApi& api, std::int64_t uid);

// The raid a spin gave the player, until a steal plays it (null: none is left).
void NoteUnusedSteal(const GameApi& api, std::int64_t uid, const pb::SlotStealTarget* steal);
// The raid the player still holds, if any.
std::optional<pb::SlotStealTarget> UnusedSteal(const GameApi& api, std::int64_t uid);

}  // namespace devserver
