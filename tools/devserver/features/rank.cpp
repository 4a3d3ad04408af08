// The leaderboards and the union rankings.
//
// - "rank/get/" ("type": "global", "local" or "friend"): a bare RankRsp from fixture rows.
//   The world board holds ten players, among them the built-in friends 1001 and 1002
//   (union members of "Reef") and the caller; the country board four players with the
//   caller; the friends board the four built-in friends and the caller. The caller's
//   row carries its stars ("stars", 300 unless set) and `self` is its place ("self"
//   overrides it). Another "type" answers 127999.
// - "family/rank" ("history", "type" "star" or "ctb"): a bare FamilyRankRsp. The short
//   fixtures: stars of five unions out of order with the own union 77 ("Reef") third
//   (`mine` 5000, `mineRank` 3); contribution of three unions without union 77 (`mine`
//   80, `mineRank` -1, `expire` three days, `lastRank` 5, `isOn` 1). With "rows" set, a
//   list of that many made-up unions (2000 up, scores falling from 900000) instead.
// - "family/lastSeasonRank": four unions and union 77 with `mineRank` 4.
// - "family/rankReward": 500 diamonds once; a second claim answers 120201.
// - "family/pastRank" ("familyId"): "ctb" 12 and "star" 40 unless set.
// - "POST /dev/rank/set" {"type": "ctb", "rows": 300, "mine": false, "mineRank": -1,
//   "expire": 10, "lastRank": 0, "isOn": 0, "self": 0, "stars": 450, "ret": 5, "times": 1,
//   "pastCtb": 0, "pastStar": 0}: edits one path's fixture ("type" a rank type, or
//   "lastSeason", "reward", "past"); "ret" with "times" answers that code to the next
//   requests of it.
// - "POST /dev/rank/reset": the fixtures as above.

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "interface.pb.h"
#include "struct.pb.h"
#include "tools/devserver/Features.h"
#include "tools/devserver/GameApi.h"
#include "tools/devserver/Server.h"

namespace devserver {

namespace {

using ordered_json = nlohmann::ordered_json;

constexpr int kUnionId = 77;
constexpr int kRankTypeError = 127999;
constexpr int kClaimed = 120201;

struct Player {
    std::int64_t uid = 0;
    const char* name = "";
    int star = 0;
    const char* familyName = "";
    int icon = 0;
    const char* sex = "m";
};

// One path's fixture settings.
struct Board {
    std::optional<int> rows;
    bool mine = true;
    std::optional<int> mineRank;
    std::optional<int> expire;
    std::optional<int> lastRank;
    std::optional<int> isOn;
    std::optional<int> self;
    std::optional<int> stars;
    int ret = 0;
    int times = 0;
};

struct RankState {
    std::mutex mutex;
    std::map<std::string, Board> boards;
    std::map<std::int64_t, bool> claimed;
    int pastCtb = 12;
    int pastStar = 40;
    void Reset() {
        boards.clear();
        claimed.clear();
        pastCtb = 12;
        pastStar = 40;
    }
    // The scripted code for the next request of a path, if any.
    int TakeRet(const std::string& key) {
        Board& b = boards[key];
        if (b.times <= 0) return 0;
        --b.times;
        return b.ret;
    }
};

std::int64_t IntOf(const std::string& text) {
    try {
        return std::stoll(text);
    } catch (...) {
        return 0;
    }
}

void Fill(pb::userInfoBasic& info, const Player& p) {
    info.set_uid(p.uid);
    info.set_name(p.name);
    info.set_cur_pic(static_cast<std::int32_t>(p.uid % 10));
    info.set_star(p.star);
    info.set_sex(p.sex);
    info.set_familyname(p.familyName);
    info.set_icon(p.icon);
    info.set_avatarframe(1);
}

std::vector<Player> PlayersOf(const std::string& type) {
    if (type == "global")
        return {{9001, "Marlin", 9800, "Coral", 2},  {9002, "Nerissa", 8700, "", 0, "f"}, {1002, "Bruno", 7600, "Reef", 4},
                {9003, "Orca", 6100, "Kelp", 3},      {9004, "Pearl", 5000, "", 0, "f"},   {9005, "Quill", 4200},
                {1001, "Ada", 3900},                   {9006, "Ray", 3100, "Tide", 5},      {9007, "Shelly", 2500, "", 0, "f"},
                {9008, "Triton", 1200}};
    if (type == "local") return {{9101, "Ulla", 4400, "", 0, "f"}, {9102, "Vito", 2600}, {9103, "Wade", 900}};
    return {{1002, "Bruno", 7600, "Reef", 4}, {1001, "Ada", 3900}, {1003, "Chiara", 800, "Reef", 4},
            {1004, "Dmitri", 200, "", 0, "f"}};
}

pb::RankRsp Leaderboard(const std::string& type, const Board& b, std::int64_t caller) {
    pb::RankRsp rsp;
    std::vector<Player> players = PlayersOf(type);
    const int stars = b.stars.value_or(300);
    // The caller stands before the first player with fewer stars.
    Player self{caller, "Me", stars};
    auto at = players.begin();
    while (at != players.end() && at->star >= stars) ++at;
    const int place = static_cast<int>(at - players.begin()) + 1;
    players.insert(at, self);
    int rank = 0;
    for (const Player& p : players) {
        auto* item = rsp.add_list();
        Fill(*item->mutable_basicinfo(), p);
        item->set_rank(++rank);
    }
    rsp.set_self(b.self.value_or(place));
    return rsp;
}

void Item(pb::FamilyRankItemRsp& item, int id, const std::string& name, int score, int icon, int level) {
    item.set_familyid(id);
    item.set_name(name);
    item.set_score(score);
    item.set_icon(icon);
    item.set_level(level);
}

pb::FamilyRankRsp UnionBoard(const std::string& type, const Board& b) {
    pb::FamilyRankRsp rsp;
    const bool stars = type == "star";
    if (b.rows) {
        for (int i = 0; i < *b.rows; ++i)
            Item(*rsp.add_ranklist(), 2000 + i, "Union " + std::to_string(i + 1), 900000 - 1000 * i, i % 6, 1 + i % 5);
    } else if (stars) {
        Item(*rsp.add_ranklist(), 201, "Coral", 9000, 2, 5);
        Item(*rsp.add_ranklist(), 202, "Kelp", 7000, 3, 4);
        Item(*rsp.add_ranklist(), kUnionId, "Reef", 5000, 4, 2);
        Item(*rsp.add_ranklist(), 203, "Tide", 6000, 5, 3);
        Item(*rsp.add_ranklist(), 204, "Lagoon", 100, 1, 1);
    } else {
        Item(*rsp.add_ranklist(), 201, "Coral", 300, 2, 5);
        Item(*rsp.add_ranklist(), 202, "Kelp", 250, 3, 4);
        Item(*rsp.add_ranklist(), 203, "Tide", 100, 5, 3);
    }
    if (b.mine) Item(*rsp.mutable_mine(), kUnionId, "Reef", stars ? 5000 : 80, 4, 2);
    rsp.set_minerank(b.mineRank.value_or(stars ? 3 : -1));
    if (!stars) {
        rsp.set_expire(b.expire.value_or(3 * 86400));
        rsp.set_lastrank(b.lastRank.value_or(5));
        rsp.set_ison(b.isOn.value_or(1));
    }
    return rsp;
}

pb::FamilyRankRsp LastSeason(const Board& b) {
    pb::FamilyRankRsp rsp;
    Item(*rsp.add_ranklist(), 201, "Coral", 900, 2, 5);
    Item(*rsp.add_ranklist(), 202, "Kelp", 700, 3, 4);
    Item(*rsp.add_ranklist(), 203, "Tide", 650, 5, 3);
    Item(*rsp.add_ranklist(), kUnionId, "Reef", 420, 4, 2);
    if (b.mine) Item(*rsp.mutable_mine(), kUnionId, "Reef", 420, 4, 2);
    rsp.set_minerank(b.mineRank.value_or(4));
    return rsp;
}

void Set(Board& b, const ordered_json& body) {
    auto opt = [&body](const char* key, std::optional<int>& out) {
        if (body.contains(key) && body[key].is_number_integer()) out = body[key].get<int>();
    };
    if (body.contains("rows")) {
        if (body["rows"].is_number_integer())
            b.rows = body["rows"].get<int>();
        else
            b.rows.reset();
    }
    if (body.contains("mine") && body["mine"].is_boolean()) b.mine = body["mine"].get<bool>();
    opt("mineRank", b.mineRank);
    opt("expire", b.expire);
    opt("lastRank", b.lastRank);
    opt("isOn", b.isOn);
    opt("self", b.self);
    opt("stars", b.stars);
    if (body.contains("ret") && body["ret"].is_number_integer()) {
        b.ret = body["ret"].get<int>();
        b.times = body.value("times", 1);
    }
}

}  // namespace

void RegisterFeature_rank(FeatureServers& servers) {
    auto state = servers.Keep<RankState>();
    GameApi& api = servers.gameApi;

    api.HandleBareProto("rank/get/", [state](const GameCall& call) {
        std::lock_guard lock(state->mutex);
        const std::string type = call.Field("type").value_or("");
        pb::RankRsp rsp;
        if (type != "global" && type != "local" && type != "friend") {
            rsp.set_ret(kRankTypeError);
            return rsp.SerializeAsString();
        }
        if (const int code = state->TakeRet(type)) {
            rsp.set_ret(code);
            return rsp.SerializeAsString();
        }
        rsp = Leaderboard(type, state->boards[type], IntOf(call.Header("Vusk-Uid")));
        return rsp.SerializeAsString();
    });
    api.HandleBareProto("family/rank", [state](const GameCall& call) {
        std::lock_guard lock(state->mutex);
        const std::string type = call.Field("type").value_or("");
        pb::FamilyRankRsp rsp;
        if (type != "star" && type != "ctb") {
            rsp.set_ret(kRankTypeError);
        } else if (const int code = state->TakeRet(type)) {
            rsp.set_ret(code);
        } else {
            rsp = UnionBoard(type, state->boards[type]);
            // Without a union there is no own row.
            if (IntOf(call.Field("history").value_or("0")) == 0) rsp.clear_mine();
        }
        return rsp.SerializeAsString();
    });
    api.HandleBareProto("family/lastSeasonRank", [state](const GameCall&) {
        std::lock_guard lock(state->mutex);
        pb::FamilyRankRsp rsp;
        if (const int code = state->TakeRet("lastSeason"))
            rsp.set_ret(code);
        else
            rsp = LastSeason(state->boards["lastSeason"]);
        return rsp.SerializeAsString();
    });
    api.HandleForm("family/rankReward", [state](const GameCall& call) {
        std::lock_guard lock(state->mutex);
        if (const int code = state->TakeRet("reward")) return ordered_json{{"ret", code}};
        bool& claimed = state->claimed[IntOf(call.Header("Vusk-Uid"))];
        if (claimed) return ordered_json{{"ret", kClaimed}};
        claimed = true;
        return ordered_json{{"ret", 0}, {"data", {{"reward", ordered_json::array({{{"type", "diamond"}, {"num", 500}}})}}}};
    });
    api.HandleForm("family/pastRank", [state](const GameCall&) {
        std::lock_guard lock(state->mutex);
        if (const int code = state->TakeRet("past")) return ordered_json{{"ret", code}};
        return ordered_json{{"ret", 0}, {"ctb", state->pastCtb}, {"star", state->pastStar}};
    });

    servers.server.Handle("POST", "/dev/rank/set", [state](const Request& request) {
        const auto body = ordered_json::parse(request.body, nullptr, false);
        if (!body.is_object() || !body.contains("type") || !body["type"].is_string())
            return Response::Text(400, "want {\"type\": t, ...}");
        std::lock_guard lock(state->mutex);
        const std::string type = body["type"].get<std::string>();
        if (type == "past") {
            state->pastCtb = body.value("pastCtb", state->pastCtb);
            state->pastStar = body.value("pastStar", state->pastStar);
        }
        Set(state->boards[type], body);
        return Response::Text(200, "ok");
    });
    servers.server.Handle("POST", "/dev/rank/reset", [state](const Request&) {
        std::lock_guard lock(state->mutex);
        state->Reset();
        return Response::Text(200, "ok");
    });
}

}  // namespace devserver
