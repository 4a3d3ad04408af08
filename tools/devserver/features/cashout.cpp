// The cash-out event's server side (remote calls 304000, 304002, 304004, 304006, 304008,
// 304012, 304014 and the push "earningOnlineChange").
//
// The state comes from the fixture "activity/earningOnline.json" (or the object posted to
// "/dev/cashout/state", which replaces it):
//   "coin"           the red-coin balance;
//   "rewardedInfo"   the invitation counts and invited friends (EarningOnlineRewardedInfo's JSON);
//   "stages"         per stage {"stage", "price" (red coins), "personLimit", "totalLimit"
//                    (0: none), "num", "todayTotal"}: what an application is checked against;
//   "applies"        the applications (EarningOnlineApplyInfo's JSON), newest last;
//   "lotteryReward"  a wheel prize still to cash out (a CommonRewardItem), or absent;
//   "lotteryCost"    red coins per spin; "wheel": the spins dealt in order, the last
//                    repeating: {"case": n, "reward": [items]};
//   "phoneCard"      the top-up card a phone application gets (EarningOnlineApplyPhoneInfo's JSON);
//   "rewards"        per reward type ("1" to "7") the items the reward call pays, or a
//                    number: the error code it refuses with;
//   "auditStatus"    the status "/dev/cashout/audit" pushes unless told;
//   "invited"        the site uids the invitation call (304002) was sent, in order.
// An application is refused with 158201 without the price, 158203 beyond the player's
// limit and 158200 when all players' limit is reached today; it costs the price, counts on
// both counters and joins "applies" in audit, with the time of the call and the login's
// country. The cash-out of a wheel prize spends the
// waiting prize and is refused with 115001 when none waits. A spin with a prize waiting is refused with
// 115017 and that prize; a red-coin prize joins the balance. The share rewards (type 4
// for an application, 5 for a payout) pay once per application each, then 158205. "POST /dev/cashout/audit" {"id", "AuditStatus"}
// (defaults: the newest application, "auditStatus") changes an application and pushes
// the change. "GET /dev/cashout/state": the state; "GET /dev/cashout/calls": the calls, a
// JSON array of {"cmd": 304008, ...} with the request's fields (account fields masked).

#include <algorithm>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "interface.pb.h"
#include "engine/Clock.h"
#include "tools/devserver/AccountLogin.h"
#include "tools/devserver/Features.h"
#include "tools/devserver/GameApi.h"
#include "tools/devserver/PushServer.h"
#include "tools/devserver/Server.h"
#include "tools/devserver/features/Balances.h"
#include "tools/devserver/features/JsonReplies.h"
#include "tools/devserver/features/DevRoutes.h"

namespace devserver {

namespace {

using json = nlohmann::json;

constexpr std::int32_t kInfo = 304000;
constexpr std::int32_t kInvite = 304002;
constexpr std::int32_t kReward = 304004;
constexpr std::int32_t kApplyList = 304006;
constexpr std::int32_t kApply = 304008;
constexpr std::int32_t kCheck = 304012;
constexpr std::int32_t kWheel = 304014;
constexpr std::int32_t kDayLimit = 158200;
constexpr std::int32_t kCoinNotEnough = 158201;
constexpr std::int32_t kPersonLimit = 158203;
constexpr std::int32_t kShareLimit = 158205;
constexpr std::int32_t kPrizeWaiting = 115017;
constexpr std::int32_t kNoPrize = 115001;  // E_OBJ_NOT_EXIST
constexpr int kPhone = 2;

struct CashoutState : EventBoard {
    CashoutState() : EventBoard("activity/earningOnline.json") {}
    std::set<std::pair<int, std::int64_t>> sharedPaid;
};

template <class Rsp>
std::string Encode(const json& reply) {
    return EncodeJsonReply<Rsp>(reply, true);
}

template <class Rsp>
std::string Refuse(std::int32_t code, const json& extra = json::object()) {
    if (extra.empty()) return RefuseReply<Rsp>(code);
    json reply = extra;
    reply["Head"] = {{"Code", code}};
    return Encode<Rsp>(reply);
}

json* StageOf(json& state, std::int64_t stage) {
    if (!state.contains("stages")) return nullptr;
    for (json& row : state["stages"])
        if (row.value("stage", std::int64_t{0}) == stage) return &row;
    return nullptr;
}

json Withdraws(const json& state) {
    json out = json::array();
    for (const json& row : MemberOr(state, "stages"))
        out.push_back({{"Stage", row.value("stage", 0)}, {"Num", row.value("num", 0)}, {"TodayTotalApplyNum", row.value("todayTotal", 0)}});
    return out;
}

std::int64_t Coin(const json& state) { return state.value("coin", std::int64_t{0}); }

// Red coins a reward pays join the balance, as the server's own rewards do.
void Pay(json& state, const json& items) {
    for (const json& item : items)
        if (item.value("type", "") == "redCoin") state["coin"] = Coin(state) + item.value("num", std::int64_t{0});
}

}  // namespace

void RegisterFeature_cashout(FeatureServers& servers) {
    auto s = servers.Keep<CashoutState>();
    Server& server = servers.server;
    PushServer& push = servers.push;

    HandleRecordedRpc(servers.gameApi, kInfo, s, [&server](const auto& s) {
        json& state = s->Board(server);
        json reply = {{"Head", {{"Code", 0}}},
                      {"Coin", Coin(state)},
                      {"RewardedInfo", MemberOr(state, "rewardedInfo", json::object())},
                      {"Withdraws", Withdraws(state)}};
        if (state.contains("lotteryReward") && state["lotteryReward"].is_object()) reply["LotteryReward"] = state["lotteryReward"];
        return Encode<pb::EarningOnlineInfoRpcRsp>(reply);
    });

    servers.gameApi.HandleRpc(kReward, [&server, s, &api = servers.gameApi](const GameCall& call) {
        pb::EarningOnlineRewardRpcReq req;
        req.ParseFromString(call.body);
        std::lock_guard lock(s->mutex);
        s->calls.push_back({{"cmd", kReward}, {"type", static_cast<int>(req.type())}, {"subType", req.subtype()}, {"applyID", req.applyid()}});
        json& state = s->Board(server);
        // Each application pays its share reward once for the application and once for
        // the payout, and counts the share on the application.
        const bool share = req.type() == pb::EarningOnlineRewardTypeWithdraw || req.type() == pb::EarningOnlineRewardTypeWithdrawSuccess;
        if (share) {
            if (!s->sharedPaid.insert({static_cast<int>(req.type()), req.applyid()}).second)
                return Refuse<pb::EarningOnlineRewardRpcRsp>(kShareLimit);
            const char* counter = req.type() == pb::EarningOnlineRewardTypeWithdraw ? "WithdrawShareCount" : "WithdrawSuccessShareCount";
            if (state.contains("applies") && state["applies"].is_array())
                for (json& a : state["applies"])
                    if (a.value("ApplyID", std::int64_t{0}) == req.applyid()) a[counter] = a.value(counter, 0) + 1;
        }
        json info = MemberOr(state, "rewardedInfo", json::object());
        if (req.type() == pb::EarningOnlineRewardTypeInviteSend) {
            const char* counter = req.subtype() == 1 ? "FBSendNum" : req.subtype() == 2 ? "MsSendNum" : "LocalSendNum";
            info[counter] = info.value(counter, 0) + 1;
        } else if (req.type() == pb::EarningOnlineRewardTypeInviteSuccess) {
            for (json& invite : info["Invites"])
                if (invite.value("Stage", 0) == req.subtype()) invite["IsReward"] = true;
            info["SuccessRewardNum"] = info.value("SuccessRewardNum", 0) + 1;
        }
        state["rewardedInfo"] = info;
        const json paid = MemberOr(state, "rewards", json::object()).value(std::to_string(static_cast<int>(req.type())), json::array());
        if (paid.is_number_integer()) return Refuse<pb::EarningOnlineRewardRpcRsp>(paid.get<std::int32_t>());
        const json items = paid;
        Pay(state, items);
        // What is not red coins (the event's own) is the player's: coins, energy, props,
        // and the red coins a replacement in force shows as coins.
        std::vector<Credit> credits;
        for (const Credit& credit : AsShown(api, CreditsOf(items)))
            if (credit.first != "redCoin") credits.push_back(credit);
        CreditRewards(api, call.CallerUid(), credits);
        return Encode<pb::EarningOnlineRewardRpcRsp>(
            {{"Head", {{"Code", 0}}}, {"Reward", {{"reward", items}}}, {"RewardedInfo", info}});
    });

    // Invitations sent: every site uid counts, a second sending to one counting again.
    servers.gameApi.HandleRpc(kInvite, [&server, s](const GameCall& call) {
        pb::EarningOnlineInviteRpcReq req;
        req.ParseFromString(call.body);
        std::lock_guard lock(s->mutex);
        json siteUids = json::array();
        for (const std::string& uid : req.siteuids()) siteUids.push_back(uid);
        s->calls.push_back({{"cmd", kInvite}, {"siteuids", siteUids}});
        json& invited = s->Board(server)["invited"];
        if (!invited.is_array()) invited = json::array();
        for (const json& uid : siteUids) invited.push_back(uid);
        return Encode<pb::EarningOnlineInviteRpcRsp>({{"Head", {{"Code", 0}}}});
    });

    HandleRecordedRpc(servers.gameApi, kApplyList, s, [&server](const auto& s) {
        json& state = s->Board(server);
        return Encode<pb::EarningOnlineApplyListRpcRsp>({{"Head", {{"Code", 0}}}, {"List", MemberOr(state, "applies")}});
    });

    AccountLogin* login = servers.login;
    servers.gameApi.HandleRpc(kApply, [&server, s, login](const GameCall& call) {
        pb::EarningOnlineApplyRpcReq req;
        req.ParseFromString(call.body);
        std::lock_guard lock(s->mutex);
        // The account fields are the player's own: the call log shows only that they came.
        s->calls.push_back({{"cmd", kApply},
                            {"channel", req.channel()},
                            {"hasChannelNum", !req.channelnum().empty()},
                            {"hasName", !req.name().empty()},
                            {"stage", req.stage()},
                            {"applyType", req.applytype()},
                            {"applyID", req.applyid()},
                            {"channelType", static_cast<int>(req.channeltype())}});
        json& state = s->Board(server);
        json* stage = StageOf(state, req.stage());
        std::int64_t price = 0;
        std::int64_t amount = 0;
        if (req.applytype() == 0) {
            if (!stage) return Refuse<pb::EarningOnlineApplyRpcRsp>(kPersonLimit);
            price = stage->value("price", std::int64_t{0});
            amount = stage->value("amount", std::int64_t{0});
            const std::int64_t total = stage->value("totalLimit", std::int64_t{0});
            if (total > 0 && stage->value("todayTotal", std::int64_t{0}) >= total)
                return Refuse<pb::EarningOnlineApplyRpcRsp>(kDayLimit);
            if (stage->value("num", std::int64_t{0}) >= stage->value("personLimit", std::int64_t{0}))
                return Refuse<pb::EarningOnlineApplyRpcRsp>(kPersonLimit);
            if (Coin(state) < price) return Refuse<pb::EarningOnlineApplyRpcRsp>(kCoinNotEnough);
            (*stage)["num"] = stage->value("num", 0) + 1;
            (*stage)["todayTotal"] = stage->value("todayTotal", 0) + 1;
        } else {
            // The cash-out of a wheel prize: the waiting prize is spent, so a second one has
            // nothing to cash out.
            if (!state.contains("lotteryReward") || !state["lotteryReward"].is_object())
                return Refuse<pb::EarningOnlineApplyRpcRsp>(kNoPrize);
            amount = state["lotteryReward"].value("num", std::int64_t{0});
            state.erase("lotteryReward");
        }
        state["coin"] = Coin(state) - price;
        json& applies = state["applies"];
        if (!applies.is_array()) applies = json::array();
        std::int64_t id = 0;
        for (const json& a : applies) id = std::max(id, a.value("ApplyID", std::int64_t{0}));
        ++id;
        // The player's country (the login's) and the time of the call, as the log shows them.
        const std::int64_t now = server.clock().UtcNowMicros() / 1'000'000;
        json entry = {{"ApplyID", id},        {"ApplyTime", now},            {"AuditStatus", 0},
                      {"Channel", req.channel()}, {"ChannelNum", req.channelnum()}, {"Name", req.name()},
                      {"Stage", req.stage()},  {"WithDrawAmount", amount},    {"ChannelType", static_cast<int>(req.channeltype())}};
        if (login) entry["Country"] = login->options().country;
        json reply = {{"Head", {{"Code", 0}}}, {"Coin", Coin(state)}, {"ApplyID", id}};
        if (static_cast<int>(req.channeltype()) == kPhone) {
            const json card = MemberOr(state, "phoneCard", json::object());
            entry["PhoneInfo"] = card;
            entry["AuditStatus"] = 1;
            reply["PhoneInfo"] = card;
        }
        applies.push_back(entry);
        return Encode<pb::EarningOnlineApplyRpcRsp>(reply);
    });

    HandleRecordedRpc(servers.gameApi, kCheck, s, [&server](const auto& s) {
        return Encode<pb::EarningOnlineCheckRpcRsp>({{"Head", {{"Code", 0}}}, {"Withdraws", Withdraws(s->Board(server))}});
    });

    HandleRecordedRpc(servers.gameApi, kWheel, s, [&server](const auto& s) {
        json& state = s->Board(server);
        if (state.contains("lotteryReward") && state["lotteryReward"].is_object())
            return Refuse<pb::EarningOnlineWheelRpcRsp>(kPrizeWaiting, {{"Reward", {{"reward", json::array({state["lotteryReward"]})}}}});
        const json wheel = MemberOr(state, "wheel");
        if (wheel.empty()) return Refuse<pb::EarningOnlineWheelRpcRsp>(1);
        const std::int64_t cost = state.value("lotteryCost", std::int64_t{0});
        if (Coin(state) < cost) return Refuse<pb::EarningOnlineWheelRpcRsp>(kCoinNotEnough);
        const json& spin = wheel[std::min(s->dealt, wheel.size() - 1)];
        ++s->dealt;
        state["coin"] = Coin(state) - cost;
        const json items = spin.value("reward", json::array());
        Pay(state, items);
        // A money prize waits until it is cashed out.
        if (!items.empty() && (items[0].value("type", "") == "thb" || items[0].value("type", "") == "phoneCard"))
            state["lotteryReward"] = items[0];
        return Encode<pb::EarningOnlineWheelRpcRsp>(
            {{"Head", {{"Code", 0}}}, {"Case", spin.value("case", 0)}, {"Reward", {{"reward", items}}}, {"Coin", Coin(state)}});
    });

    HandleBoardRoutes(server, "cashout", s, "want a state object", [](CashoutState& state) {
        state.dealt = 0;
        state.sharedPaid.clear();
    });
    server.Handle("POST", "/dev/cashout/audit", [&server, &push, s](const Request& request) {
        json ask = json::parse(request.body.empty() ? std::string("{}") : request.body, nullptr, false);
        if (!ask.is_object()) return Response::Text(400, "want {\"id\", \"AuditStatus\"}");
        std::lock_guard lock(s->mutex);
        json& state = s->Board(server);
        json& applies = state["applies"];
        if (!applies.is_array()) applies = json::array();
        const std::int64_t id = ask.value("id", applies.empty() ? std::int64_t{0} : applies.back().value("ApplyID", std::int64_t{0}));
        const int status = ask.value("AuditStatus", state.value("auditStatus", 1));
        for (json& a : applies)
            if (a.value("ApplyID", std::int64_t{0}) == id) {
                a["AuditStatus"] = status;
                // Paid (or paid again): the payout's time is the application's hour after.
                if (status == 1 || status == 3) a["FinishTime"] = a.value("ApplyTime", std::int64_t{0}) + 3600;
            }
        push.Send(json{{"msgType", "earningOnlineChange"}, {"id", id}, {"AuditStatus", status}}.dump());
        return Response::Text(200, std::to_string(id));
    });
}

}  // namespace devserver
