// The boss raid's server side (form posts "dungeon/..."; push frames "dungeon").
//
// The raid comes from the fixture "activity/dungeon.json" (or the object posted to
// "/dev/dungeon/state", which starts the raid afresh): "entrance" (the entrance reply's
// "data" members beyond those the state keeps: "attack_num", "summon_num", "call_limit",
// "get_call_time", "reward_tips", "platFriend", "dunGuide", "dungeon_info", "has_reward"),
// "shells", "summons" (prop summons) and "free" (free summons), "boss" ({"hp",
// "remain_time"}: each summoned boss), "own" (an own boss at the start: {"dungeon_id",
// "hp", "remain_hp", "remain_time"}), "others" (friends' bosses by id: {"uid", "hp",
// "remain_hp", "remain_time", "player_list"}), "companion" ({"uid", "name", "shots":
// [{"after": n, "damage": d}]}: after the player's n-th accepted shot on a boss the
// companion's shot of d is pushed as an "attack" frame and applied), "fail" (a failed own
// raid at the entrance: {"hp", "remain_hp"}), "friends", "rewards" and "detail" (the
// replies' "data" arrays; a "friends" entry whose "dungeon_id" names a boss of the raid
// answers that boss's hit points, time, ranking and outcome as they stand).
//
// "dungeon/attack" checks the payload: 17 digits after the digit substitution, the
// leading "1", a damage of at most 400, a multiple of 1, 2 or 4, a time within 300 s of
// the server's, and the signature (MD5 of payload, boss id, salt): 127506 for a payload
// it cannot accept, 127505 for a bad signature, 127509 at zero shells, 127508 for a boss
// already down. An accepted shot lowers the hit points, counts the shooter's damage in
// the ranking and spends a shell; the boss at zero pushes "over" with the shooter's rank
// and reward ({"money": 1000}: property key to number). "dungeon/join" answers 127504 for an unknown boss and 127516 for a dead own
// one. "dungeon/invite" records the uids; "dungeon/reward" claims a claimable entry once
// (127515 after): "data" {"reward"} is its "result" times its "multiple" (nothing for an
// entry not of type "reward"), credited to the player's balances.
//
// - "POST /dev/dungeon/ret" {"path", "ret", "times"}: the next replies of the path.
// - "POST /dev/dungeon/push" {"type", "message"}: a "dungeon" frame to every session.
// - "POST /dev/dungeon/clock" {"client": true}: the attack's time is checked against the
//   device's clock its "ClientTime" gives (read as UTC), not the server's: for a client
//   on a virtual clock. Kept while the servers run.
// - "GET /dev/dungeon/calls": every call, [{"path", "form": {...}}]; "GET
//   /dev/dungeon/pushes": every frame pushed, in order; "GET /dev/dungeon/state": the
//   bosses as they stand.

#include <algorithm>
#include <array>
#include <cstdio>
#include <ctime>
#include <iomanip>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>
#include <openssl/evp.h>

#include "engine/Clock.h"
#include "tools/devserver/Features.h"
#include "tools/devserver/GameApi.h"
#include "tools/devserver/PushServer.h"
#include "tools/devserver/Server.h"
#include "tools/devserver/features/Balances.h"
#include "tools/devserver/features/DevRoutes.h"
#include "tools/devserver/features/PerGameApi.h"
#include "tools/devserver/features/RaidCompanion.h"

#if !defined(ISLAND_DUNGEON_DIGITS) || !defined(ISLAND_DUNGEON_SALT)
#error "ISLAND_DUNGEON_DIGITS and ISLAND_DUNGEON_SALT come from the build configuration"
#endif

namespace devserver {

namespace {

using ordered_json = nlohmann::ordered_json;

constexpr int kPlayerDataEmpty = 127504;
constexpr int kSign = 127505;
constexpr int kAttackDamage = 127506;
constexpr int kBossDie = 127508;
constexpr int kNoShell = 127509;
constexpr int kHadReward = 127515;
constexpr int kJoinButDeath = 127516;
constexpr int kNoSummon = 127500;
constexpr int kMaxDamage = 400;
constexpr std::int64_t kTimeSlack = 300;

struct Boss {
    std::string id;
    long long owner = 0;
    int hp = 0;
    int remainHp = 0;
    std::int64_t overAt = 0;
    int shots = 0;  // the player's accepted shots
    std::vector<std::pair<std::string, int>> ranking;  // uid, damage; highest first
    std::map<std::string, std::string> names;
};

struct RaidState {
    std::mutex mutex;
    ordered_json raid;
    bool loaded = false;
    std::map<std::string, Boss> bosses;
    std::string own;  // the player's own boss id
    int shells = 0;
    int summons = 0;
    int freeSummons = 0;
    int created = 0;
    std::vector<std::string> claimed;
    // The attack's time is judged against the device's clock ("ClientTime") instead.
    bool clientClock = false;
    std::map<std::string, std::vector<int>> scripted;
    ordered_json calls = ordered_json::array();
    ordered_json pushes = ordered_json::array();
};

long long Number(const ordered_json& json, const char* key, long long fallback = 0) {
    if (!json.is_object() || !json.contains(key)) return fallback;
    const ordered_json& value = json[key];
    if (value.is_number()) return value.get<long long>();
    if (value.is_string()) return std::atoll(value.get<std::string>().c_str());
    return fallback;
}

ordered_json Member(const ordered_json& json, const char* key, ordered_json fallback = ordered_json::array()) {
    return json.is_object() && json.contains(key) ? json[key] : fallback;
}

std::int64_t Now(const Server& server) { return server.clock().UtcNowMicros() / 1'000'000; }

std::string Md5(const std::string& text) {
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int size = 0;
    EVP_Digest(text.data(), text.size(), digest.data(), &size, EVP_md5(), nullptr);
    std::string hex;
    char byte[3];
    for (unsigned int i = 0; i < size; ++i) {
        std::snprintf(byte, sizeof byte, "%02x", digest[i]);
        hex += byte;
    }
    return hex;
}

// The clear digits of a substituted payload; empty when a character is not a digit.
std::string Restore(const std::string& payload) {
    const std::string table = ISLAND_DUNGEON_DIGITS;
    std::string clear;
    for (char c : payload) {
        const auto at = table.find(c);
        if (at == std::string::npos || c < '0' || c > '9') return {};
        clear += static_cast<char>('0' + at);
    }
    return clear;
}

// "yyyy-MM-dd HH:mm:ss" read as UTC.
std::optional<std::int64_t> DeviceTime(const std::string& text) {
    std::tm tm{};
    std::istringstream in(text);
    in >> std::get_time(&tm, "%Y-%m-%d %H:%M:%S");
    if (in.fail()) return std::nullopt;
    return static_cast<std::int64_t>(timegm(&tm));
}

void Sort(Boss& boss) {
    std::stable_sort(boss.ranking.begin(), boss.ranking.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
}

void AddDamage(Boss& boss, const std::string& uid, int damage) {
    auto it = std::find_if(boss.ranking.begin(), boss.ranking.end(), [&](const auto& row) { return row.first == uid; });
    if (it == boss.ranking.end())
        boss.ranking.emplace_back(uid, damage);
    else
        it->second += damage;
    Sort(boss);
}

ordered_json PlayerList(const Boss& boss) {
    ordered_json rows = ordered_json::array();
    for (const auto& [uid, damage] : boss.ranking) {
        const auto name = boss.names.find(uid);
        rows.push_back({{"uid", uid}, {"name", name == boss.names.end() ? "Player " + uid : name->second}, {"damage", damage}});
    }
    return rows;
}

int RankOf(const Boss& boss, const std::string& uid) {
    for (std::size_t i = 0; i < boss.ranking.size(); ++i)
        if (boss.ranking[i].first == uid) return static_cast<int>(i) + 1;
    return 0;
}

void Load(RaidState& state, const Server& server, std::optional<ordered_json> posted = {}) {
    ordered_json raid;
    if (posted) {
        raid = *posted;
    } else if (auto text = server.ReadFixture("activity/dungeon.json")) {
        raid = ordered_json::parse(*text, nullptr, false);
    }
    if (!raid.is_object()) raid = ordered_json::object();
    state.raid = raid;
    state.bosses.clear();
    state.own.clear();
    state.claimed.clear();
    state.created = 0;
    state.shells = static_cast<int>(Number(raid, "shells"));
    state.summons = static_cast<int>(Number(raid, "summons"));
    state.freeSummons = static_cast<int>(Number(raid, "free"));
    const std::int64_t now = Now(server);
    if (const ordered_json own = Member(raid, "own", ordered_json::object()); !own.empty()) {
        Boss boss;
        boss.id = own.value("dungeon_id", std::string("own"));
        boss.hp = static_cast<int>(Number(own, "hp"));
        boss.remainHp = static_cast<int>(Number(own, "remain_hp", boss.hp));
        boss.overAt = now + Number(own, "remain_time", 3600);
        state.own = boss.id;
        state.bosses[boss.id] = boss;
    }
    const ordered_json others = Member(raid, "others", ordered_json::object());
    for (const auto& [id, other] : others.items()) {
        Boss boss;
        boss.id = id;
        boss.owner = Number(other, "uid");
        boss.hp = static_cast<int>(Number(other, "hp"));
        boss.remainHp = static_cast<int>(Number(other, "remain_hp", boss.hp));
        boss.overAt = now + Number(other, "remain_time", 3600);
        for (const ordered_json& row : Member(other, "player_list")) {
            const std::string uid = row.value("uid", std::string());
            boss.names[uid] = row.value("name", std::string());
            AddDamage(boss, uid, static_cast<int>(Number(row, "damage")));
        }
        state.bosses[id] = boss;
    }
    state.loaded = true;
}

RaidState& Loaded(RaidState& state, const Server& server) {
    if (!state.loaded) Load(state, server);
    return state;
}

ordered_json BossData(const RaidState& state, const Boss& boss, const Server& server) {
    return {{"dungeon_id", boss.id},
            {"hp", boss.hp},
            {"remain_hp", boss.remainHp},
            {"remain_time", std::max<std::int64_t>(0, boss.overAt - Now(server))},
            {"remain_attack", state.shells},
            {"attack_num", Number(Member(state.raid, "entrance", ordered_json::object()), "attack_num", 10)},
            {"addRate", 0},
            {"player_list", PlayerList(boss)}};
}

void Push(RaidState& state, PushServer& push, const std::string& type, const ordered_json& message) {
    ordered_json frame{{"msgType", "dungeon"}, {"type", type}, {"message", message}};
    push.Send(frame.dump());
    state.pushes.push_back(std::move(frame));
}

// The boss fell to `uid`'s shot: the raid's result for the shooter.
ordered_json RaidResult(const Boss& boss, const std::string& uid) {
    int damage = 0;
    for (const auto& row : boss.ranking)
        if (row.first == uid) damage = row.second;
    return {{"dungeon_id", boss.id}, {"damage", damage}, {"addRate", 0}, {"rank", RankOf(boss, uid)}, {"status", 1},
            {"reward", {{"money", 1000}}}};
}

// What claiming `id` gives, as the reward display reads it ([{"type", "num"}]): the
// listed entry's result, or a fallen boss's reward for its shooter.
bool HasRewardRow(const RaidState& raid, const std::string& id) {
    for (const ordered_json& row : Member(raid.raid, "rewards"))
        if (row.value("dungeon_id", std::string()) == id) return true;
    return false;
}

ordered_json ClaimedReward(const RaidState& raid, const std::string& id) {
    for (const ordered_json& row : Member(raid.raid, "rewards"))
        if (row.value("dungeon_id", std::string()) == id) return Member(row, "result");
    ordered_json reward = ordered_json::array();
    if (auto it = raid.bosses.find(id); it != raid.bosses.end() && it->second.remainHp <= 0) {
        const ordered_json result = RaidResult(it->second, "");
        for (const auto& [type, num] : result.at("reward").items()) reward.push_back({{"type", type}, {"num", num}});
    }
    return reward;
}

}  // namespace

std::optional<RaidCompanion> RaidCompanionOf(const GameApi& api, const Server& server) {
    const std::shared_ptr<RaidState> state = PerGameApi<RaidState>::Of(api);
    if (!state) return std::nullopt;
    std::lock_guard lock(state->mutex);
    const ordered_json companion = Member(Loaded(*state, server).raid, "companion", ordered_json::object());
    if (!companion.is_object() || companion.empty()) return std::nullopt;
    return RaidCompanion{companion.value("uid", std::string("0")), companion.value("name", std::string("Companion"))};
}

void RegisterFeature_bossraid(FeatureServers& servers) {
    auto state = servers.Keep<RaidState>();
    PerGameApi<RaidState>::Set(servers.gameApi, state);
    Server& server = servers.server;
    PushServer& push = servers.push;

    // Records the call and answers a scripted code when one is due (0: none).
    auto take = [state](const GameCall& call) {
        ordered_json form = ordered_json::object();
        for (const auto& [name, value] : call.form)
            if (name == "uid" || name == "dungeon_id" || name == "data" || name == "sign" || name == "list" ||
                name == "all" || name == "ClientTime" || name == "ProgressBarTime" || name == "ProgressBarNumber")
                form[name] = value;
        state->calls.push_back({{"path", call.path}, {"form", form}});
        auto it = state->scripted.find(call.path);
        if (it == state->scripted.end() || it->second.empty()) return 0;
        const int ret = it->second.front();
        it->second.erase(it->second.begin());
        return ret;
    };

    servers.gameApi.HandleForm("dungeon/entrance", [state, &server, take](const GameCall& call) {
        std::lock_guard lock(state->mutex);
        RaidState& raid = Loaded(*state, server);
        if (const int ret = take(call)) return ordered_json{{"ret", ret}};
        ordered_json data = Member(raid.raid, "entrance", ordered_json::object());
        data["remain_attack"] = raid.shells;
        data["props_summon"] = raid.summons;
        data["call_num"] = raid.freeSummons;
        data["my_dungeon"] = "";
        if (auto own = raid.bosses.find(raid.own); own != raid.bosses.end()) {
            const std::int64_t left = own->second.overAt - Now(server);
            if (own->second.remainHp > 0 && left > 0) {
                data["my_dungeon"] = own->second.id;
                data["hp"] = own->second.hp;
                data["remain_hp"] = own->second.remainHp;
                data["downTime"] = left;
            }
        }
        // Without a boss of the player's own its hit points and time are none.
        for (const char* none : {"hp", "remain_hp", "downTime"})
            if (!data.contains(none)) data[none] = 0;
        ordered_json reply = {{"ret", 0}, {"data", data}};
        if (const ordered_json fail = Member(raid.raid, "fail", ordered_json::object()); !fail.empty()) {
            reply["fail"] = 1;
            reply["hp"] = Number(fail, "hp");
            reply["remain_hp"] = Number(fail, "remain_hp");
        }
        return reply;
    });

    servers.gameApi.HandleForm("dungeon/create", [state, &server, take](const GameCall& call) {
        std::lock_guard lock(state->mutex);
        RaidState& raid = Loaded(*state, server);
        if (const int ret = take(call)) return ordered_json{{"ret", ret}};
        if (raid.freeSummons > 0)
            --raid.freeSummons;
        else if (raid.summons > 0)
            --raid.summons;
        else
            return ordered_json{{"ret", kNoSummon}};
        const ordered_json spec = Member(raid.raid, "boss", ordered_json::object());
        Boss boss;
        boss.id = "d" + std::to_string(call.CallerUid()) + "-" + std::to_string(++raid.created);
        boss.owner = call.CallerUid();
        boss.hp = boss.remainHp = static_cast<int>(Number(spec, "hp", 1000));
        boss.overAt = Now(server) + Number(spec, "remain_time", 3600);
        raid.own = boss.id;
        raid.bosses[boss.id] = boss;
        // A new boss has no damage yet: the battle's ranking comes with the shots.
        ordered_json data = BossData(raid, boss, server);
        data.erase("player_list");
        data["props_summon"] = raid.summons;
        data["call_num"] = raid.freeSummons;
        data["dunGuide"] = Number(Member(raid.raid, "entrance", ordered_json::object()), "dunGuide");
        return ordered_json{{"ret", 0}, {"data", data}};
    });

    servers.gameApi.HandleForm("dungeon/join", [state, &server, take](const GameCall& call) {
        std::lock_guard lock(state->mutex);
        RaidState& raid = Loaded(*state, server);
        if (const int ret = take(call)) return ordered_json{{"ret", ret}};
        auto it = raid.bosses.find(call.Field("dungeon_id").value_or(""));
        if (it == raid.bosses.end()) return ordered_json{{"ret", kPlayerDataEmpty}};
        const Boss& boss = it->second;
        if (boss.remainHp <= 0 || boss.overAt <= Now(server)) return ordered_json{{"ret", kJoinButDeath}};
        ordered_json data = BossData(raid, boss, server);
        data["boss_status"] = 0;
        return ordered_json{{"ret", 0}, {"data", data}};
    });

    servers.gameApi.HandleForm("dungeon/attack", [state, &server, &push, take](const GameCall& call) {
        std::lock_guard lock(state->mutex);
        RaidState& raid = Loaded(*state, server);
        if (const int ret = take(call)) return ordered_json{{"ret", ret}};
        const std::string id = call.Field("dungeon_id").value_or("");
        const std::string payload = call.Field("data").value_or("");
        auto it = raid.bosses.find(id);
        if (it == raid.bosses.end()) return ordered_json{{"ret", kAttackDamage}};
        Boss& boss = it->second;
        const std::string clear = Restore(payload);
        if (clear.size() != 17 || clear[0] != '1') return ordered_json{{"ret", kAttackDamage}};
        const int damage = std::stoi(clear.substr(1, 4));
        const int multiple = std::stoi(clear.substr(5, 2));
        const std::int64_t time = std::stoll(clear.substr(7));
        std::int64_t now = Now(server);
        if (raid.clientClock)
            if (const auto device = DeviceTime(call.Field("ClientTime").value_or(""))) now = *device;
        if (damage > kMaxDamage || (multiple != 1 && multiple != 2 && multiple != 4) ||
            std::llabs(time - now) > kTimeSlack)
            return ordered_json{{"ret", kAttackDamage}};
        if (call.Field("sign").value_or("") != Md5(payload + id + ISLAND_DUNGEON_SALT)) return ordered_json{{"ret", kSign}};
        if (raid.shells <= 0) return ordered_json{{"ret", kNoShell}};
        if (boss.remainHp <= 0) return ordered_json{{"ret", kBossDie}};
        --raid.shells;
        const std::string shooter = std::to_string(call.CallerUid());
        boss.names.emplace(shooter, "Me");
        boss.remainHp = std::max(0, boss.remainHp - damage);
        AddDamage(boss, shooter, damage);
        ++boss.shots;
        // The companion's scripted shots after this one.
        const ordered_json companion = Member(raid.raid, "companion", ordered_json::object());
        for (const ordered_json& shot : Member(companion, "shots")) {
            if (Number(shot, "after") != boss.shots || boss.remainHp <= 0) continue;
            const std::string uid = companion.value("uid", std::string("0"));
            const int hit = static_cast<int>(Number(shot, "damage"));
            boss.names.emplace(uid, companion.value("name", std::string("Companion")));
            boss.remainHp = std::max(0, boss.remainHp - hit);
            AddDamage(boss, uid, hit);
            Push(raid, push, "attack",
                 {{"dungeon_id", boss.id}, {"uid", uid}, {"name", boss.names[uid]}, {"damage", hit},
                  {"ramain_hp", boss.remainHp}, {"addRate", 0}, {"status", 0}, {"weak_time", 0}});
        }
        // A shot's reply is the battle as it stands: the boss it names and the battle's
        // time are the shooter's already (the raid data reads neither from it).
        ordered_json data = BossData(raid, boss, server);
        data.erase("dungeon_id");
        data.erase("remain_time");
        data["status"] = 0;
        data["weak_time"] = 0;
        data["doubleTime"] = 0;
        if (boss.remainHp <= 0) {
            const ordered_json result = RaidResult(boss, shooter);
            Push(raid, push, "over", result);
            data["dungeon_info"] = result;
            data["dungeon_info"].erase("dungeon_id");
        }
        return ordered_json{{"ret", 0}, {"data", data}};
    });

    servers.gameApi.HandleForm("dungeon/detail", [state, &server, take](const GameCall& call) {
        std::lock_guard lock(state->mutex);
        RaidState& raid = Loaded(*state, server);
        if (const int ret = take(call)) return ordered_json{{"ret", ret}};
        if (raid.raid.contains("detail")) return ordered_json{{"ret", 0}, {"data", raid.raid["detail"]}};
        auto it = raid.bosses.find(call.Field("dungeon_id").value_or(""));
        return ordered_json{{"ret", 0}, {"data", it == raid.bosses.end() ? ordered_json::array() : PlayerList(it->second)}};
    });

    servers.gameApi.HandleForm("dungeon/invite", [state, &server, take](const GameCall& call) {
        std::lock_guard lock(state->mutex);
        Loaded(*state, server);
        if (const int ret = take(call)) return ordered_json{{"ret", ret}};
        return ordered_json{{"ret", 0}};
    });

    servers.gameApi.HandleForm("dungeon/friends", [state, &server, take](const GameCall& call) {
        std::lock_guard lock(state->mutex);
        RaidState& raid = Loaded(*state, server);
        if (const int ret = take(call)) return ordered_json{{"ret", ret}};
        // An entry on a boss of the raid shows that boss as it stands.
        ordered_json rows = Member(raid.raid, "friends");
        for (ordered_json& row : rows) {
            if (!row.is_object()) continue;
            auto it = raid.bosses.find(row.value("dungeon_id", std::string()));
            if (it == raid.bosses.end()) continue;
            const Boss& boss = it->second;
            row["hp"] = boss.hp;
            row["remain_hp"] = boss.remainHp;
            const std::int64_t left = std::max<std::int64_t>(0, boss.overAt - Now(server));
            row["remain_time"] = left;
            if (boss.remainHp <= 0)
                row["status"] = -1;
            else if (left == 0)
                row["status"] = -2;
            row["dmgList"] = PlayerList(boss);
        }
        return ordered_json{{"ret", 0}, {"data", rows}};
    });

    servers.gameApi.HandleForm("dungeon/rewards", [state, &server, take](const GameCall& call) {
        std::lock_guard lock(state->mutex);
        RaidState& raid = Loaded(*state, server);
        if (const int ret = take(call)) return ordered_json{{"ret", ret}};
        ordered_json rows = Member(raid.raid, "rewards");
        for (ordered_json& row : rows)
            if (std::find(raid.claimed.begin(), raid.claimed.end(), row.value("dungeon_id", std::string())) != raid.claimed.end())
                row["type"] = "rewardDone";
        return ordered_json{{"ret", 0}, {"data", rows}};
    });

    servers.gameApi.HandleForm("dungeon/reward", [state, &server, take, &api = servers.gameApi](const GameCall& call) {
        std::lock_guard lock(state->mutex);
        RaidState& raid = Loaded(*state, server);
        if (const int ret = take(call)) return ordered_json{{"ret", ret}};
        const std::string id = call.Field("dungeon_id").value_or("");
        if (std::find(raid.claimed.begin(), raid.claimed.end(), id) != raid.claimed.end()) return ordered_json{{"ret", kHadReward}};
        // The entry's reward, times its multiple: what the claim gives and the player gets.
        ordered_json reward = ordered_json::array();
        for (const ordered_json& row : Member(raid.raid, "rewards")) {
            if (row.value("dungeon_id", std::string()) != id) continue;
            if (row.value("type", std::string()) != "reward") continue;  // taken or run out: nothing to give
            const std::int64_t multiple = std::max<std::int64_t>(1, row.value("multiple", std::int64_t{1}));
            for (ordered_json one : row.value("result", ordered_json::array())) {
                one["num"] = one.value("num", std::int64_t{0}) * multiple;
                reward.push_back(std::move(one));
            }
        }
        raid.claimed.push_back(id);
        // A fallen boss's entry that is not a reward row gives the boss's own reward.
        if (reward.empty() && !HasRewardRow(raid, id)) reward = ClaimedReward(raid, id);
        CreditRewards(api, call.CallerUid(), CreditsOf(reward));
        return ordered_json{{"ret", 0}, {"data", {{"reward", std::move(reward)}}}};
    });

    server.Handle("POST", "/dev/dungeon/state", [state, &server](const Request& request) {
        const ordered_json posted = ordered_json::parse(request.body, nullptr, false);
        if (!posted.is_object()) return Response::Text(400, "not an object");
        std::lock_guard lock(state->mutex);
        Load(*state, server, posted);
        state->calls = ordered_json::array();
        state->pushes = ordered_json::array();
        return Response::Text(200, "ok");
    });
    server.Handle("POST", "/dev/dungeon/ret", [state](const Request& request) {
        const ordered_json posted = ordered_json::parse(request.body, nullptr, false);
        if (!posted.is_object()) return Response::Text(400, "not an object");
        std::lock_guard lock(state->mutex);
        auto& queue = state->scripted[posted.value("path", std::string())];
        for (long long i = 0; i < std::max<long long>(1, Number(posted, "times", 1)); ++i)
            queue.push_back(static_cast<int>(Number(posted, "ret")));
        return Response::Text(200, "ok");
    });
    server.Handle("POST", "/dev/dungeon/clock", [state](const Request& request) {
        const ordered_json posted = ordered_json::parse(request.body, nullptr, false);
        if (!posted.is_object()) return Response::Text(400, "not an object");
        std::lock_guard lock(state->mutex);
        state->clientClock = posted.value("client", false);
        return Response::Text(200, "ok");
    });
    server.Handle("POST", "/dev/dungeon/push", [state, &push](const Request& request) {
        const ordered_json posted = ordered_json::parse(request.body, nullptr, false);
        if (!posted.is_object()) return Response::Text(400, "not an object");
        std::lock_guard lock(state->mutex);
        Push(*state, push, posted.value("type", std::string()), Member(posted, "message", ordered_json::object()));
        return Response::Text(200, "ok");
    });
    HandleCallsGet(server, "dungeon", state);
    server.Handle("GET", "/dev/dungeon/pushes", [state](const Request&) {
        std::lock_guard lock(state->mutex);
        return Response::Text(200, state->pushes.dump());
    });
    server.Handle("GET", "/dev/dungeon/state", [state, &server](const Request&) {
        std::lock_guard lock(state->mutex);
        Loaded(*state, server);
        ordered_json bosses = ordered_json::object();
        for (const auto& [id, boss] : state->bosses)
            bosses[id] = {{"hp", boss.hp}, {"remain_hp", boss.remainHp}, {"player_list", PlayerList(boss)}};
        return Response::Text(200, ordered_json{{"own", state->own}, {"shells", state->shells}, {"bosses", bosses}}.dump());
    });
}

}  // namespace devserver
