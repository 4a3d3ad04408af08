// The union championship ("unionStarComp/"), for the own fixture union 77 ("Reef",
// members 1001 to 1005).
//
// - "unionStarComp/check": "maxRewardRank" 3, "cfgReward" places 1 to 3 (diamonds 300,
//   200, 100), "expireTime" 3600, "unionRank" 2, "isReward" 1 once the caller claimed.
// - "unionStarComp/unionRank": "rankList" of six unions in place order, "Reef" second with
//   900 stars and "Lagoon" last without stars; with "rows" set, that many made-up unions
//   with falling stars and "Reef" at "mineAt" (0: not listed).
// - "unionStarComp/memberRank": "members": the five members out of order, 1004 not taking
//   part; "join" and "stars" (by uid) change them.
// - "unionStarComp/reward": 300 diamonds once per caller; a second claim answers 120301.
// - "POST /dev/unionchamp/set" {"expire": -5, "maxRewardRank": 9, "unionRank": 4,
//   "rows": 20, "mineAt": 15, "mineStar": 0, "join": {"1002": 0}, "stars": {"1002": 5},
//   "claimed": false, "path": "check", "ret": 5, "times": 1}: edits the fixture ("claimed"
//   false forgets every claim); "ret"
//   with "path" and "times" answers that code to the next requests of that path.
// - "POST /dev/unionchamp/reset": the fixture as above.

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "tools/devserver/Features.h"
#include "tools/devserver/GameApi.h"
#include "tools/devserver/Server.h"

namespace devserver {

namespace {

using ordered_json = nlohmann::ordered_json;

// Serves four championship requests from one in-memory ChampState, which two dev endpoints edit or
// put back while the server runs. Registration hands the same state to every handler, and each
// locks its mutex before touching it; the helpers that take a ChampState lock nothing themselves
// and rely on that. A game request first asks TakeRet for a scripted code and builds its normal
// reply only on 0. A claim made through the reward request shows up in later checks by the same
// caller.
constexpr int kUnionId = 77;
constexpr int kClaimed = 120301;

struct Member {
    std::int64_t uid;
    const char* name;
    int position;
    int star;
    bool join;
};

struct ChampState {
    std::mutex mutex;
    int expire = 3600;
    int maxRewardRank = 3;
    // Only the check reply reports this rank; the place in the rank list comes from mineAt, so a
    // test that wants both to agree sets both.
    int unionRank = 2;
    // Unset selects the fixed list of unions, while 0 gives an empty list.
    std::optional<int> rows;
    int mineAt = 2;
    int mineStar = 900;
    // Join and stars hold overrides only: a uid missing here keeps its value from the fixture in
    // Members.
    std::map<std::int64_t, bool> join;
    std::map<std::int64_t, int> stars;
    std::map<std::int64_t, bool> claimed;
    std::map<std::string, std::pair<int, int>> scripted;  // path -> (code, times)

    // Repeats the member initializers above, so a changed default has to be changed in both
    // places. The mutex stays untouched because the caller holds it.
    void Reset() {
        expire = 3600;
        maxRewardRank = 3;
        unionRank = 2;
        rows.reset();
        mineAt = 2;
        mineStar = 900;
        join.clear();
        stars.clear();
        claimed.clear();
        scripted.clear();
    }
    // Uses up one of the path's times and returns its code, or 0 when nothing is scripted. With
    // code 5 and times 2, two requests get 5 and the third is answered normally. A scripted code
    // of 0 also uses up a time but leads to the normal reply.
    int TakeRet(const std::string& path) {
        auto it = scripted.find(path);
        if (it == scripted.end() || it->second.second <= 0) return 0;
        --it->second.second;
        return it->second.first;
    }
};

// Text without a leading number, or with one out of range, makes stoll throw and becomes uid 0, so
// callers without a usable uid share one claim.
std::int64_t IntOf(const std::string& text) {
    try {
        return std::stoll(text);
    } catch (...) {
        return 0;
    }
}

ordered_json Diamonds(int num) { return ordered_json::array({{{"type", "diamond"}, {"num", num}}}); }

ordered_json Union(int id, const std::string& name, int icon, int level, int star) {
    return {{"familyName", name}, {"familyID", id}, {"familyIcon", icon}, {"familyLevel", level}, {"addStar", star}};
}

ordered_json RankList(const ChampState& s) {
    ordered_json list = ordered_json::array();
    if (s.rows) {
        // Places count from 1. With 20 rows and mineAt 15, place 14 has 3600 stars, "Reef" shows
        // mineStar whatever its neighbours have, and place 16 has 3400. A mineAt beyond the rows
        // leaves "Reef" out, as 0 does.
        for (int i = 1; i <= *s.rows; ++i) {
            if (i == s.mineAt)
                list.push_back(Union(kUnionId, "Reef", 4, 2, s.mineStar));
            else
                list.push_back(Union(3000 + i, "Union " + std::to_string(i), i % 6, 1 + i % 5, 5000 - 100 * i));
        }
        return list;
    }
    list.push_back(Union(201, "Coral", 2, 5, 1500));
    // The fixed list only asks whether mineAt is 0; any other value leaves "Reef" second.
    if (s.mineAt != 0) list.push_back(Union(kUnionId, "Reef", 4, 2, s.mineStar));
    list.push_back(Union(202, "Kelp", 3, 4, 700));
    list.push_back(Union(203, "Tide", 5, 3, 400));
    list.push_back(Union(205, "Shoal", 1, 2, 90));
    list.push_back(Union(204, "Lagoon", 1, 1, 0));
    return list;
}

// Ada and Bruno tie at 300 stars and Dmitri has the most without taking part, so the order and the
// filtering are left to the receiver. "star" is a separate figure from "addStar": 2001 against 300
// for uid 1001.
ordered_json Members(const ChampState& s) {
    static const Member fixture[] = {{1003, "Chiara", 3, 120, true},
                                     {1001, "Ada", 1, 300, true},
                                     {1004, "Dmitri", 4, 500, false},
                                     {1002, "Bruno", 2, 300, true},
                                     {1005, "Eve", 4, 0, true}};
    ordered_json list = ordered_json::array();
    for (const Member& m : fixture) {
        auto j = s.join.find(m.uid);
        auto st = s.stars.find(m.uid);
        list.push_back({{"uid", m.uid},
                        {"name", m.name},
                        {"star", 1000 + m.uid},
                        {"position", m.position},
                        {"online", m.uid == 1001 ? 1 : 0},
                        {"lasttime", 0},
                        {"addStar", st != s.stars.end() ? st->second : m.star},
                        {"isJoinComp", (j != s.join.end() ? j->second : m.join) ? 1 : 0}});
    }
    return list;
}

void Set(ChampState& s, const ordered_json& body) {
    // Missing keys and values that are not integers leave the field as it was. The contains test
    // must come first, since indexing a const json object requires the key to exist.
    auto opt = [&body](const char* key, int& out) {
        if (body.contains(key) && body[key].is_number_integer()) out = body[key].get<int>();
    };
    opt("expire", s.expire);
    opt("maxRewardRank", s.maxRewardRank);
    opt("unionRank", s.unionRank);
    opt("mineAt", s.mineAt);
    opt("mineStar", s.mineStar);
    // Any value that is not an integer, such as null, brings back the fixed list; leaving the key
    // out changes nothing.
    if (body.contains("rows")) {
        if (body["rows"].is_number_integer())
            s.rows = body["rows"].get<int>();
        else
            s.rows.reset();
    }
    for (const char* key : {"join", "stars"}) {
        if (!body.contains(key) || !body[key].is_object()) continue;
        for (const auto& [uid, value] : body[key].items()) {
            // Uids are object keys and therefore text: {"1002": 0} stores false for 1002. Values
            // must be integers, so true and false are skipped. Entries add to earlier ones, and a
            // uid outside the fixture is stored but never listed.
            if (std::string(key) == "join" && value.is_number_integer()) s.join[IntOf(uid)] = value.get<int>() > 0;
            if (std::string(key) == "stars" && value.is_number_integer()) s.stars[IntOf(uid)] = value.get<int>();
        }
    }
    if (body.contains("claimed") && body["claimed"].is_boolean()) {
        // Only false acts; true marks nobody as claimed.
        if (!body["claimed"].get<bool>()) s.claimed.clear();
    }
    if (body.contains("path") && body["path"].is_string() && body.contains("ret") && body["ret"].is_number_integer())
        s.scripted[body["path"].get<std::string>()] = {body["ret"].get<int>(), body.value("times", 1)};
}

}  // namespace

void RegisterFeature_unionchamp(FeatureServers& servers) {
    auto state = servers.Keep<ChampState>();
    GameApi& api = servers.gameApi;

    api.HandleForm("unionStarComp/check", [state](const GameCall& call) {
        std::lock_guard lock(state->mutex);
        if (const int code = state->TakeRet("check")) return ordered_json{{"ret", code}};
        ordered_json rewards = ordered_json::array();
        int place = 0;
        // Pairs places with amounts: 1 with 300, 2 with 200, 3 with 100. The list keeps these
        // three entries whatever maxRewardRank says.
        for (int num : {300, 200, 100}) rewards.push_back({{"id", ++place}, {"rewardList", Diamonds(num)}});
        const bool claimed = state->claimed[IntOf(call.Header("Vusk-Uid"))];
        return ordered_json{{"ret", 0},
                            {"data",
                             {{"maxRewardRank", state->maxRewardRank},
                              {"cfgReward", rewards},
                              {"expireTime", state->expire},
                              {"unionRank", state->unionRank},
                              {"isReward", claimed ? 1 : 0}}}};
    });
    api.HandleForm("unionStarComp/unionRank", [state](const GameCall&) {
        std::lock_guard lock(state->mutex);
        if (const int code = state->TakeRet("unionRank")) return ordered_json{{"ret", code}};
        return ordered_json{{"ret", 0}, {"data", {{"rankList", RankList(*state)}}}};
    });
    api.HandleForm("unionStarComp/memberRank", [state](const GameCall&) {
        std::lock_guard lock(state->mutex);
        if (const int code = state->TakeRet("memberRank")) return ordered_json{{"ret", code}};
        return ordered_json{{"ret", 0}, {"data", {{"members", Members(*state)}}}};
    });
    api.HandleForm("unionStarComp/reward", [state](const GameCall& call) {
        std::lock_guard lock(state->mutex);
        // Runs before the claim is recorded, so a scripted failure leaves the caller free to claim
        // afterwards.
        if (const int code = state->TakeRet("reward")) return ordered_json{{"ret", code}};
        // A reference into the map, which adds false for a new caller; setting it below records
        // the claim.
        bool& claimed = state->claimed[IntOf(call.Header("Vusk-Uid"))];
        if (claimed) return ordered_json{{"ret", kClaimed}};
        claimed = true;
        return ordered_json{{"ret", 0}, {"data", {{"reward", Diamonds(300)}}}};
    });

    servers.server.Handle("POST", "/dev/unionchamp/set", [state](const Request& request) {
        // With exceptions turned off, malformed text yields a discarded value, which is not an
        // object and so gets the 400.
        const auto body = ordered_json::parse(request.body, nullptr, false);
        if (!body.is_object()) return Response::Text(400, "want {\"expire\": s, ...}");
        std::lock_guard lock(state->mutex);
        Set(*state, body);
        return Response::Text(200, "ok");
    });
    servers.server.Handle("POST", "/dev/unionchamp/reset", [state](const Request&) {
        std::lock_guard lock(state->mutex);
        state->Reset();
        return Response::Text(200, "ok");
    });
}

}  // namespace devserver
