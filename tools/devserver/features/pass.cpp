// The battle pass's server side (remote calls 3700700, 3700702, 3700704).
//
// The pass record comes from the fixture "activity/passMedal.json" (or the object posted
// to "/dev/pass/state", which replaces it): "payLock", "passMedal", "reward" ({"free":
// {"<level>": true}, "pay": {...}}) and "diamond" (the player's diamonds, which the boost
// spends). The ladder and the boost price are the tables "cdn/PassReward.bytes" and
// "cdn/PassBase.bytes" of the fixture folder. A claim marks its level once: a second
// claim is refused with 148202, a level beyond the medals (or a paid one while the pass
// is locked) with 148201. Claim all marks every reached level's free reward, and its paid
// one with the pass; with nothing left to claim it is refused with 148202. A boost charges `upgradePrice` diamonds per level bought (too few:
// 100040) and raises the medals to the start of the level asked.
// The shop's trade or delivery of the pass's product sets "payLock" (NotePassBought).
// - "POST /dev/pass/state": a new record; "GET /dev/pass/state": the record as it stands.
// - "POST /dev/pass/tables" {"PassReward": {...}, "PassBase": {...}}: the tables in
//   protobuf's JSON form instead of the fixture folder's.
// - "GET /dev/pass/calls": the calls received, a JSON array of {"cmd": 3700702, "id": 3,
//   "rewardType": 1, "all": false} ({"id": n} for the boost).

#include <algorithm>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "interface.pb.h"
#include "table.pb.h"
#include "tools/devserver/Features.h"
#include "tools/devserver/GameApi.h"
#include "tools/devserver/ProtoFromJson.h"
#include "tools/devserver/Server.h"
#include "tools/devserver/features/Balances.h"
#include "tools/devserver/features/DevRoutes.h"
#include "tools/devserver/features/JsonReplies.h"
#include "tools/devserver/features/PassPurchase.h"
#include "tools/devserver/features/PerGameApi.h"

namespace devserver {

namespace {

using json = nlohmann::json;

constexpr std::int32_t kInfo = 3700700;
constexpr std::int32_t kReward = 3700702;
constexpr std::int32_t kBuy = 3700704;
constexpr std::int32_t kNotReached = 148201;
constexpr std::int32_t kClaimed = 148202;
constexpr std::int32_t kNotEnough = 100040;

struct PassState {
    std::mutex mutex;
    const Server* server = nullptr;  // where the record's fixture is read
    std::optional<json> record;
    std::optional<pb::PassRewardConfigAry> levels;
    std::optional<pb::PassBaseConfigAry> base;
    json calls = json::array();
};

json& Record(PassState& state, const Server& server) {
    if (!state.record) state.record = FixtureObject(server, "activity/passMedal.json");
    json& record = *state.record;
    if (!record.contains("reward") || !record["reward"].is_object()) record["reward"] = json::object();
    for (const char* track : {"free", "pay"})
        if (!record["reward"].contains(track) || !record["reward"][track].is_object()) record["reward"][track] = json::object();
    return record;
}

template <class Table>
void LoadTable(const Server& server, const char* file, std::optional<Table>& into) {
    if (into) return;
    Table table;
    if (auto bytes = server.ReadFixture(file); bytes && table.ParseFromString(*bytes)) into = table;
    else into = Table();
}

// Level ids in ladder order with the medals each needs.
std::vector<std::pair<std::uint32_t, std::int64_t>> Ladder(const pb::PassRewardConfigAry& table) {
    std::vector<std::pair<std::uint32_t, std::int64_t>> ladder;
    for (const auto& row : table.ary()) ladder.emplace_back(static_cast<std::uint32_t>(row.id()), row.needmedal());
    std::sort(ladder.begin(), ladder.end());
    return ladder;
}

// How many levels the medals complete, walking the ladder from the first.
std::size_t Reached(const std::vector<std::pair<std::uint32_t, std::int64_t>>& ladder, std::int64_t medals) {
    std::size_t count = 0;
    for (const auto& [id, need] : ladder) {
        if (medals < need) break;
        medals -= need;
        ++count;
    }
    return count;
}

json Detail(const json& record) {
    return {{"payLock", record.value("payLock", 0)}, {"passMedal", record.value("passMedal", 0)}, {"reward", record["reward"]}};
}

// The row's rewards on a track, as the reply's reward items.
json RowRewards(const pb::PassRewardConfigAry& table, std::uint32_t id, bool free) {
    json items = json::array();
    for (const auto& row : table.ary()) {
        if (static_cast<std::uint32_t>(row.id()) != id) continue;
        for (const auto& item : free ? row.reward().free() : row.reward().pay())
            items.push_back({{"type", item.type()}, {"num", item.num()}, {"param", item.param()}});
    }
    return items;
}

}  // namespace

void NotePassBought(const GameApi& api) {
    const std::shared_ptr<PassState> state = PerGameApi<PassState>::Of(api);
    if (!state) return;
    std::lock_guard lock(state->mutex);
    Record(*state, *state->server)["payLock"] = 1;
}

void RegisterFeature_pass(FeatureServers& servers) {
    auto state = servers.Keep<PassState>();
    Server& server = servers.server;
    state->server = &server;
    PerGameApi<PassState>::Set(servers.gameApi, state);

    HandleRecordedRpc(servers.gameApi, kInfo, state, [&server](const auto& state) {
        return EncodeJsonReply<pb::PassInfoRsp>({{"head", {{"Code", 0}}}, {"data", Detail(Record(*state, server))}});
    });
    servers.gameApi.HandleRpc(kReward, [&server, state, &api = servers.gameApi](const GameCall& call) {
        pb::PassRewardReq req;
        req.ParseFromString(call.body);
        std::lock_guard lock(state->mutex);
        state->calls.push_back(
            {{"cmd", kReward}, {"id", req.id()}, {"rewardType", static_cast<int>(req.rewardtype())}, {"all", req.isreceiveall()}});
        json& record = Record(*state, server);
        LoadTable(server, "cdn/PassReward.bytes", state->levels);
        const auto ladder = Ladder(*state->levels);
        const std::size_t reached = Reached(ladder, record.value("passMedal", std::int64_t{0}));
        const bool unlocked = record.value("payLock", 0) == 1;
        json granted = json::array();
        auto claim = [&](std::uint32_t id, bool free) {
            json& marks = record["reward"][free ? "free" : "pay"];
            const std::string key = std::to_string(id);
            if (marks.value(key, false)) return false;
            marks[key] = true;
            for (const json& item : RowRewards(*state->levels, id, free)) granted.push_back(item);
            return true;
        };
        if (req.isreceiveall()) {
            bool any = false;
            for (std::size_t i = 0; i < reached; ++i) {
                any |= claim(ladder[i].first, true);
                if (unlocked) any |= claim(ladder[i].first, false);
            }
            if (!any) return RefuseReply<pb::PassRewardRsp>(kClaimed);
            CreditRewards(api, call.CallerUid(), CreditsOf(granted));
            return EncodeJsonReply<pb::PassRewardRsp>({{"head", {{"Code", 0}}}, {"data", {{"reward", granted}}}});
        }
        const bool free = req.rewardtype() == pb::PassTypeFree;
        std::size_t position = ladder.size();
        for (std::size_t i = 0; i < ladder.size(); ++i)
            if (ladder[i].first == req.id()) position = i;
        if (position >= reached || (!free && !unlocked)) return RefuseReply<pb::PassRewardRsp>(kNotReached);
        if (!claim(req.id(), free)) return RefuseReply<pb::PassRewardRsp>(kClaimed);
        CreditRewards(api, call.CallerUid(), CreditsOf(granted));
        return EncodeJsonReply<pb::PassRewardRsp>({{"head", {{"Code", 0}}}, {"data", {{"reward", granted}}}});
    });
    servers.gameApi.HandleRpc(kBuy, [&server, state](const GameCall& call) {
        pb::PassBuyReq req;
        req.ParseFromString(call.body);
        std::lock_guard lock(state->mutex);
        state->calls.push_back({{"cmd", kBuy}, {"id", req.id()}});
        json& record = Record(*state, server);
        LoadTable(server, "cdn/PassReward.bytes", state->levels);
        LoadTable(server, "cdn/PassBase.bytes", state->base);
        const auto ladder = Ladder(*state->levels);
        const std::int64_t medals = record.value("passMedal", std::int64_t{0});
        const std::size_t reached = Reached(ladder, medals);
        const std::size_t target = std::min<std::size_t>(req.id(), ladder.size());
        if (target <= reached) return RefuseReply<pb::PassBuyRsp>(kNotReached);
        const std::int64_t price =
            state->base->ary_size() > 0 ? state->base->ary(0).upgradeprops().upgradeprice() : std::int64_t{0};
        const std::int64_t cost = price * static_cast<std::int64_t>(target - reached);
        const std::int64_t diamonds = record.value("diamond", std::int64_t{0});
        if (cost > diamonds) return RefuseReply<pb::PassBuyRsp>(kNotEnough);
        std::int64_t need = 0;
        for (std::size_t i = 0; i < target; ++i) need += ladder[i].second;
        record["passMedal"] = std::max(medals, need);
        record["diamond"] = diamonds - cost;
        return EncodeJsonReply<pb::PassBuyRsp>(
            {{"head", {{"Code", 0}}}, {"data", Detail(record)}, {"diamondNum", record["diamond"]}});
    });
    server.Handle("POST", "/dev/pass/tables", [state](const Request& request) {
        const json parsed = json::parse(request.body, nullptr, false);
        if (!parsed.is_object()) return Response::Text(400, "want {\"PassReward\": ..., \"PassBase\": ...}");
        pb::PassRewardConfigAry levels;
        pb::PassBaseConfigAry base;
        if (parsed.contains("PassReward") && !ProtoFromJson(parsed["PassReward"], levels))
            return Response::Text(400, "bad PassReward");
        if (parsed.contains("PassBase") && !ProtoFromJson(parsed["PassBase"], base))
            return Response::Text(400, "bad PassBase");
        std::lock_guard lock(state->mutex);
        if (parsed.contains("PassReward")) state->levels = levels;
        if (parsed.contains("PassBase")) state->base = base;
        return Response::Text(200, "1");
    });
    HandleStatePost(server, "pass", state, "want a pass record", [](auto& state, json parsed) {
        state.record = std::move(parsed);
    });
    HandleStateGet(server, "pass", state, [&server](auto& state) { return Record(state, server); });
    HandleCallsGet(server, "pass", state);
}

}  // namespace devserver
