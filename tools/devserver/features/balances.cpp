// The players' balances as the devserver last sent them (Balances.h), and the game-data
// refresh that reads them back.
//
// "game/update/": {"ret": 0, "money", "tili", "star", "shield", "planet": {"cur_planet",
// "building": [{"lv", "hp"}, ...]}} of the caller as its login, spins, builds, shots and
// exchanges left them (energy and stars by their property keys); {"ret": 100010} (no such
// user) for a caller the devserver has told nothing.
//
// "GET /dev/balances?uid=N": {"money", "tili", "star", "shield", "diamond", "props": {key:
// n}} as the devserver holds them for the player (404 for one it has told nothing).

#include <algorithm>
#include <charconv>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "interface.pb.h"
#include "struct.pb.h"
#include "table.pb.h"
#include "tools/devserver/Features.h"
#include "tools/devserver/GameApi.h"
#include "tools/devserver/Server.h"
#include "tools/devserver/features/Balances.h"
#include "tools/devserver/features/PerGameApi.h"

namespace devserver {

namespace {

using ordered_json = nlohmann::ordered_json;

constexpr int kNoSuchUser = 100010;  // E_GET_USER

struct Player {
    std::int64_t money = 0;
    std::int64_t energy = 0;
    std::int64_t star = 0;
    std::int32_t shield = 0;
    std::int64_t diamond = 0;
    std::map<std::string, std::int64_t> props;  // by property key
    pb::UserPlanetInfo planet;
    std::optional<pb::SlotFireInfo> unusedFire;
    std::optional<pb::SlotStealTarget> unusedSteal;
};

// The version code the run's settings give the client: the replacement rules whose
// highest version is above it are in force for it.
constexpr std::int64_t kServedVersionCode = 1;

// A reward the client shows as another (the shipped "RewardReplacement.bytes"): an amount
// of the origin becomes `rate` times as much of the replacement, the whole-number rate
// the client's reward model takes.
struct Replacement {
    std::string origin;
    std::int64_t originParam = 0;
    std::string replacement;
    std::int64_t rate = 0;
};

struct Book {
    std::mutex mutex;
    std::map<std::int64_t, Player> players;
    const Server* server = nullptr;
    std::optional<std::vector<Replacement>> replacements;  // read at the first credit
};

// "1.2.3" (or "1.2.3.4") as the client's version code; none for a malformed one.
std::optional<std::int64_t> VersionCode(const std::string& version) {
    constexpr std::int64_t kWeights[] = {1000000, 10000, 100, 1};
    std::int64_t code = 0;
    std::size_t part = 0, start = 0;
    for (; part < 4 && start <= version.size(); ++part) {
        const std::size_t end = std::min(version.find('.', start), version.size());
        std::int64_t n = 0;
        const auto [ptr, ec] = std::from_chars(version.data() + start, version.data() + end, n);
        if (ec != std::errc() || ptr != version.data() + end) return std::nullopt;
        code += n * kWeights[part];
        start = end + 1;
    }
    if (part < 3) return std::nullopt;
    return code;
}

std::vector<Replacement> ReadReplacements(const Server* server) {
    std::vector<Replacement> rules;
    pb::RewardReplacementConfigAry table;
    const std::optional<std::string> bytes = server ? server->ReadFixture("cdn/RewardReplacement.bytes") : std::nullopt;
    if (!bytes || !table.ParseFromString(*bytes)) return rules;
    for (const pb::RewardReplacementConfig& row : table.ary()) {
        const std::optional<std::int64_t> highest = VersionCode(row.maxversion());
        if (!highest || kServedVersionCode >= *highest) continue;
        rules.push_back({row.originproperty().type(), row.originproperty().param(), row.replaceproperty().type(),
                         row.replaceproperty().num() / std::max<std::int64_t>(1, row.originproperty().num())});
    }
    return rules;
}

std::shared_ptr<Book> BookOf(const GameApi& api) { return PerGameApi<Book>::Of(api); }

// Building status 0, 1, 2 as the client's island record reads hit points.
double Hp(pb::BuildingStatus status) { return status == 1 ? 0.5 : status == 2 ? 0.0 : 1.0; }

ordered_json Update(const Player& player) {
    ordered_json buildings = ordered_json::array();
    for (const auto& b : player.planet.buildings()) buildings.push_back({{"lv", b.level()}, {"hp", Hp(b.status())}});
    return {{"ret", 0},
            {"money", player.money},
            {"tili", player.energy},
            {"star", player.star},
            {"shield", player.shield},
            {"planet", {{"cur_planet", player.planet.planet()}, {"building", std::move(buildings)}}}};
}

// Keeps `*held` (null: nothing) as the player's unused entry `member`.
template <class T>
void NoteUnused(const GameApi& api, std::int64_t uid, std::optional<T> Player::*member, const T* held) {
    const auto book = BookOf(api);
    if (!book) return;
    std::lock_guard lock(book->mutex);
    Player& player = book->players[uid];
    if (held)
        player.*member = *held;
    else
        (player.*member).reset();
}

template <class T>
std::optional<T> Unused(const GameApi& api, std::int64_t uid, std::optional<T> Player::*member) {
    const auto book = BookOf(api);
    if (!book) return std::nullopt;
    std::lock_guard lock(book->mutex);
    auto it = book->players.find(uid);
    return it == book->players.end() ? std::nullopt : it->second.*member;
}

}  // namespace

void NoteBalances(const GameApi& api, std::int64_t uid, const BalanceNote& note) {
    const auto book = BookOf(api);
    if (!book) return;
    std::lock_guard lock(book->mutex);
    if (!note.money && !note.shield && !note.planet && !note.energy && !note.star && !note.diamond &&
        !book->players.contains(uid))
        return;
    Player& player = book->players[uid];
    if (note.money) player.money = *note.money;
    player.money += note.moneyAdded;
    if (note.energy) player.energy = *note.energy;
    if (note.star) player.star = *note.star;
    if (note.diamond) player.diamond = *note.diamond;
    if (note.shield) player.shield = *note.shield;
    if (note.planet) player.planet = *note.planet;
}

namespace {

// The rewards as the client's reward model turns them; the book's lock held.
std::vector<Credit> Replaced(Book& book, std::vector<Credit> rewards) {
    if (!book.replacements) book.replacements = ReadReplacements(book.server);
    for (auto& [key, num] : rewards)
        for (const Replacement& rule : *book.replacements)
            if (rule.origin == key && rule.originParam == 0) {
                if (rule.rate >= 1) {
                    key = rule.replacement;
                    num *= rule.rate;
                }
                break;
            }
    return rewards;
}

}  // namespace

std::vector<Credit> AsShown(const GameApi& api, std::vector<Credit> rewards) {
    const auto book = BookOf(api);
    if (!book) return rewards;
    std::lock_guard lock(book->mutex);
    return Replaced(*book, std::move(rewards));
}

void CreditRewards(const GameApi& api, std::int64_t uid, const std::vector<Credit>& rewards) {
    const auto book = BookOf(api);
    if (!book) return;
    std::lock_guard lock(book->mutex);
    auto it = book->players.find(uid);
    if (it == book->players.end()) return;
    Player& player = it->second;
    for (const auto& [key, num] : Replaced(*book, rewards)) {
        if (key == "money" || key == "coin")
            player.money += num;
        else if (key == "tili")
            player.energy += num;
        else if (key == "star")
            player.star += num;
        else if (key == "shield")
            player.shield += static_cast<std::int32_t>(num);
        else if (key == "diamond")
            player.diamond += num;
        else if (!key.empty())
            player.props[key] += num;
    }
}

void CreditReward(const GameApi& api, std::int64_t uid, const pb::CommonRewardData& reward) {
    std::vector<Credit> credits;
    for (const auto& item : reward.reward()) {
        bool totalled = false;
        for (const auto& amount : reward.amount()) totalled = totalled || amount.type() == item.type();
        if (!totalled) credits.emplace_back(item.type(), item.num());
    }
    CreditRewards(api, uid, credits);
    BalanceNote totals;
    for (const auto& amount : reward.amount()) {
        if (amount.type() == "money" || amount.type() == "coin") totals.money = amount.num();
        if (amount.type() == "tili") totals.energy = amount.num();
        if (amount.type() == "star") totals.star = amount.num();
        if (amount.type() == "diamond") totals.diamond = amount.num();
    }
    if (MoneyOf(api, uid)) NoteBalances(api, uid, totals);
}

std::optional<std::int64_t> HeldOf(const GameApi& api, std::int64_t uid, const std::string& key) {
    const auto book = BookOf(api);
    if (!book) return std::nullopt;
    std::lock_guard lock(book->mutex);
    auto it = book->players.find(uid);
    if (it == book->players.end()) return std::nullopt;
    const Player& p = it->second;
    if (key == "money" || key == "coin") return p.money;
    if (key == "tili") return p.energy;
    if (key == "star") return p.star;
    if (key == "shield") return p.shield;
    if (key == "diamond") return p.diamond;
    auto prop = p.props.find(key);
    return prop == p.props.end() ? 0 : prop->second;
}

std::optional<std::int64_t> MoneyOf(const GameApi& api, std::int64_t uid) {
    const auto book = BookOf(api);
    if (!book) return std::nullopt;
    std::lock_guard lock(book->mutex);
    auto it = book->players.find(uid);
    if (it == book->players.end()) return std::nullopt;
    return it->second.money;
}

void NoteUnusedFire(const GameApi& api, std::int64_t uid, const pb::SlotFireInfo* fire) {
    NoteUnused(api, uid, &Player::unusedFire, fire);
}

std::optional<pb::SlotFireInfo> UnusedFire(const GameApi& api, std::int64_t uid) {
    return Unused(api, uid, &Player::unusedFire);
}

void NoteUnusedSteal(const GameApi& api, std::int64_t uid, const pb::SlotStealTarget* steal) {
    NoteUnused(api, uid, &Player::unusedSteal, steal);
}

std::optional<pb::SlotStealTarget> UnusedSteal(const GameApi& api, std::int64_t uid) {
    return Unused(api, uid, &Player::unusedSteal);
}

void RegisterFeature_balances(FeatureServers& servers) {
    auto book = servers.Keep<Book>();
    book->server = &servers.server;
    PerGameApi<Book>::Set(servers.gameApi, book);
    // "account/login" (AccountLogin) notes each player's start.
    servers.gameApi.HandleForm("game/update/", [b = book.get()](const GameCall& call) {
        std::lock_guard lock(b->mutex);
        auto it = b->players.find(call.CallerUid());
        if (it == b->players.end()) return ordered_json{{"ret", kNoSuchUser}};
        return Update(it->second);
    });
    // What the devserver holds for a player, to compare with what the client shows.
    servers.server.Handle("GET", "/dev/balances", [b = book.get()](const Request& request) {
        std::int64_t uid = 0;
        const std::string text = request.QueryParam("uid").value_or("");
        std::from_chars(text.data(), text.data() + text.size(), uid);
        std::lock_guard lock(b->mutex);
        auto it = b->players.find(uid);
        if (it == b->players.end()) return Response::Text(404, "no such player");
        const Player& p = it->second;
        nlohmann::json props = nlohmann::json::object();
        for (const auto& [key, num] : p.props) props[key] = num;
        const nlohmann::json out{{"money", p.money}, {"tili", p.energy}, {"star", p.star},   {"shield", p.shield},
                                 {"diamond", p.diamond}, {"props", std::move(props)}};
        return Response::Text(200, out.dump());
    });
}

}  // namespace devserver
