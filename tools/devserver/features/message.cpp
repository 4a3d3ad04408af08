// The message centre's server side.
//
// 3700501 (lists): the lists posted to "/dev/message/list" (a serialised
// MsgCenterListRsp; its head and server time are the server's), else the fixture named
// by "POST /dev/message/fixture" {"name": "all" | "mails" | "none"} ("all": one message
// of every kind with sub-messages, mails with and without rewards, a questionnaire
// mail), else the one the fixture file "message/lists.json" names (the same form), else
// no message and no mail. The reply's server time is the clock's.
// 3700503 (claims) answers code 0 with the rewards of the messages and mails it names, as
// the lists hold them, each once per player (credited to the balances); 3700507 (read
// mails) code 0.
// "msgcenter/report" answers ret 0; "userinvite/eachReward/" ret 0 with "rewardTimes"
// and "rewardLimit" (1 and 3 unless "POST /dev/message/invite" {"rewardTimes": n,
// "rewardLimit": n} says otherwise) and 50 coins as "data".
// "POST /dev/message/ret" {"cmd": n | "path": "...", "ret": code, "times": n} queues codes
// for the next calls of one kind; ret -1 answers a remote call without a head.
// "POST /dev/message/push": a "NewMessage" push frame.
// "GET /dev/message/calls": every call received, a JSON array in arrival order:
// {"cmd": 3700501, "MessageType": n}, {"cmd": 3700503 | 3700507, "ids": [...]},
// {"path": "msgcenter/report", "id": "..."}, {"path": "userinvite/eachReward/", "fuid": "..."}.

#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "cmd.pb.h"
#include "engine/Clock.h"
#include "interface.pb.h"
#include "struct.pb.h"
#include "tools/devserver/Features.h"
#include "tools/devserver/GameApi.h"
#include "tools/devserver/PushServer.h"
#include "tools/devserver/Server.h"
#include "tools/devserver/features/Balances.h"
#include "tools/devserver/features/ScriptedReplies.h"
#include "tools/devserver/features/DevRoutes.h"

namespace devserver {

namespace {

using json = nlohmann::json;
using ordered_json = nlohmann::ordered_json;

struct MessageState {
    std::mutex mutex;
    std::optional<std::string> posted;  // a serialised list reply
    std::optional<std::string> fixture;  // none until posted or read
    ScriptedCodes codes;  // by command number or path
    json calls = json::array();
    int rewardTimes = 1;
    int rewardLimit = 3;
    std::map<std::int64_t, std::set<std::int64_t>> claimed;  // by player: the ids claimed
};

void Coins(pb::CommonRewardItem& item, std::int64_t num) {
    item.set_type("money");
    item.set_num(num);
}

pb::MessageCenterMessageItem& Message(pb::MsgCenterListRsp& rsp, std::uint32_t type, std::int32_t id,
                                      std::uint32_t time) {
    pb::MessageCenterMessageItem& item = *rsp.add_messagelist();
    item.set_type(type);
    item.set_id(id);
    item.set_time(time);
    item.set_uid(5000 + static_cast<std::uint32_t>(id));
    item.set_name("Sender" + std::to_string(id));
    item.set_star(30);
    item.set_sex(1);
    return item;
}

void AllKinds(pb::MsgCenterListRsp& rsp, std::uint32_t now) {
    // A reward to claim first, then the other kinds.
    const std::uint32_t kinds[] = {102, 2, 3, 4, 5, 6, 10, 11, 14, 101, 103, 104, 106, 108, 109, 117, 118, 201, 400, 401, 1001};
    std::int32_t id = 1;
    for (std::uint32_t kind : kinds) {
        pb::MessageCenterMessageItem& item = Message(rsp, kind, id++, now - 120);
        switch (kind) {
            case 2: {
                pb::MessageCenterMessageItemAttackCommon attack;
                attack.set_firetype(pb::SlotFireTypeRevenge);
                item.set_specdata(attack.SerializeAsString());
                auto* fish = item.add_submessagelist();
                fish->set_subtype(1);
                fish->set_petid(1);
                fish->set_petaddmoney(300);
                auto* shield = item.add_submessagelist();
                shield->set_subtype(100);
                shield->set_name("Guardian");
                break;
            }
            case 5: {
                pb::MessageCenterMessageItemSteal steal;
                steal.set_stealmoney(1200);
                item.set_specdata(steal.SerializeAsString());
                break;
            }
            case 6: {
                pb::MessageCenterMessageItemSystemMessage notice;
                notice.set_desc("Maintenance tonight");
                notice.set_title("Notice");
                notice.set_img("maintenance.png");
                item.set_specdata(notice.SerializeAsString());
                break;
            }
            case 11: {
                pb::MessageCenterMessageItemUnion event;
                event.set_familyname("Reef");
                event.set_sign("AgreeJoin");
                event.set_icon(3);
                item.set_specdata(event.SerializeAsString());
                break;
            }
            case 102:
            case 103: {
                pb::MessageCenterMessageItemSystemReward reward;
                Coins(*reward.add_reward(), 1000);
                item.set_specdata(reward.SerializeAsString());
                break;
            }
            case 106: {
                pb::MessageCenterMessageItemCanEditReward reward;
                Coins(*reward.add_reward(), 500);
                reward.set_title("Gift");
                item.set_specdata(reward.SerializeAsString());
                break;
            }
            case 117: item.set_subtype(2); break;
            case 1001: {
                pb::MessageCenterMessageItemAsk ask;
                ask.set_askurl("https://survey.example/ask");
                item.set_specdata(ask.SerializeAsString());
                break;
            }
            default: break;
        }
    }
}

pb::MessageCenterMailItem& Mail(pb::MsgCenterListRsp& rsp, std::uint32_t id, std::uint32_t now) {
    pb::MessageCenterMailItem& mail = *rsp.add_maillist();
    mail.set_type(800);
    mail.set_id(id);
    mail.set_time(now - 86400);
    mail.set_enddate(now + 7 * 86400);
    mail.set_maintitle("Mail " + std::to_string(id));
    mail.set_subtitle("From the team");
    mail.set_content("Thank you for playing.");
    mail.set_subtype(1);
    return mail;
}

void Mails(pb::MsgCenterListRsp& rsp, std::uint32_t now) {
    Mail(rsp, 9001, now);  // unread, no reward
    Coins(*Mail(rsp, 9002, now).mutable_reward()->add_reward(), 2000);  // unread, a reward
    pb::MessageCenterMailItem& claimed = Mail(rsp, 9003, now);
    claimed.set_status(1);
    claimed.set_isreward(1);
    Coins(*claimed.mutable_reward()->add_reward(), 10);
    pb::MessageCenterMailItem& questionnaire = Mail(rsp, 9004, now);
    questionnaire.set_subtype(2);
    pb::MessageCenterMailQuestionnaire link;
    link.set_questionnairelink("https://survey.example/q?uid={0}&country={1}&island={2}&x={3}&days={4}");
    questionnaire.set_specdata(link.SerializeAsString());
    Coins(*questionnaire.mutable_reward()->add_reward(), 300);
}

json Ids(const google::protobuf::RepeatedField<std::int64_t>& ids) {
    json list = json::array();
    for (std::int64_t id : ids) list.push_back(id);
    return list;
}

// The lists as the server holds them: the posted ones, else the fixture's.
pb::MsgCenterListRsp Lists(MessageState& state, Server& server, std::uint32_t now) {
    pb::MsgCenterListRsp rsp;
    if (state.posted) {
        rsp.ParseFromString(*state.posted);
        return rsp;
    }
    if (!state.fixture) {
        const auto text = server.ReadFixture("message/lists.json");
        const json body = text ? json::parse(*text, nullptr, false) : json();
        state.fixture = body.is_object() ? body.value("name", "none") : "none";
    }
    if (*state.fixture == "all") AllKinds(rsp, now);
    if (*state.fixture == "all" || *state.fixture == "mails") Mails(rsp, now);
    return rsp;
}

// What the message or mail of that id gives: its reward as its kind writes it.
std::vector<pb::CommonRewardItem> RewardsOf(const pb::MsgCenterListRsp& lists, std::int64_t id) {
    std::vector<pb::CommonRewardItem> items;
    for (const pb::MessageCenterMessageItem& message : lists.messagelist()) {
        if (message.id() != id) continue;
        if (message.type() == 106) {
            pb::MessageCenterMessageItemCanEditReward reward;
            if (reward.ParseFromString(message.specdata())) items.assign(reward.reward().begin(), reward.reward().end());
        } else {
            pb::MessageCenterMessageItemSystemReward reward;
            if (reward.ParseFromString(message.specdata())) items.assign(reward.reward().begin(), reward.reward().end());
        }
        return items;
    }
    for (const pb::MessageCenterMailItem& mail : lists.maillist())
        if (mail.id() == id && mail.isreward() == 0)
            return {mail.reward().reward().begin(), mail.reward().reward().end()};
    return items;
}

// A call on messages by id: recorded with the ids, then answered with the code scripted
// for the command (below 0: an empty reply); `fill(code, call, req, rsp)` completes the reply.
template <class Req, class Rsp, class Fill>
void HandleIdsRpc(GameApi& api, std::int32_t cmd, const std::shared_ptr<MessageState>& state, Fill fill) {
    api.HandleRpc(cmd, [cmd, state, fill](const GameCall& call) {
        Req req;
        req.ParseFromString(call.body);
        std::lock_guard lock(state->mutex);
        state->calls.push_back({{"cmd", cmd}, {"ids", Ids(req.messageid())}});
        const int code = state->codes.Take(std::to_string(cmd));
        Rsp rsp;
        if (code < 0) return rsp.SerializeAsString();
        rsp.mutable_head()->set_code(code);
        fill(code, call, req, rsp);
        return rsp.SerializeAsString();
    });
}

}  // namespace

void RegisterFeature_message(FeatureServers& servers) {
    auto state = servers.Keep<MessageState>();
    Server& server = servers.server;
    PushServer& push = servers.push;

    servers.gameApi.HandleRpc(pb::CMD_MESSAGE_CENTER_LIST_REQ, [&server, state](const GameCall& call) {
        pb::MsgCenterListReq req;
        req.ParseFromString(call.body);
        std::lock_guard lock(state->mutex);
        state->calls.push_back({{"cmd", pb::CMD_MESSAGE_CENTER_LIST_REQ}, {"MessageType", req.messagetype()}});
        const int code = state->codes.Take(std::to_string(pb::CMD_MESSAGE_CENTER_LIST_REQ));
        pb::MsgCenterListRsp rsp;
        if (code < 0) return rsp.SerializeAsString();
        const auto now = static_cast<std::uint32_t>(server.clock().UtcNowMicros() / 1000000);
        rsp = Lists(*state, server, now);
        rsp.mutable_head()->set_code(code);
        if (!state->posted || rsp.servertime() == 0) rsp.set_servertime(now);
        return rsp.SerializeAsString();
    });
    HandleIdsRpc<pb::MsgCenterRewardReq, pb::MsgCenterRewardRsp>(
        servers.gameApi, pb::CMD_MESSAGE_CENTER_REWARD_REQ, state,
        [&server, state, &api = servers.gameApi](int code, const GameCall& call, const pb::MsgCenterRewardReq& req,
                                                 pb::MsgCenterRewardRsp& rsp) {
            if (code != 0) return;
            // The rewards of the messages and mails claimed, each once, as the lists hold them.
            const auto now = static_cast<std::uint32_t>(server.clock().UtcNowMicros() / 1000000);
            const pb::MsgCenterListRsp lists = Lists(*state, server, now);
            auto& claimed = state->claimed[call.CallerUid()];
            std::vector<Credit> credits;
            for (std::int64_t id : req.messageid()) {
                if (!claimed.insert(id).second) continue;
                for (const pb::CommonRewardItem& item : RewardsOf(lists, id)) {
                    *rsp.mutable_rewards()->add_reward() = item;
                    credits.emplace_back(item.type(), item.num());
                }
            }
            CreditRewards(api, call.CallerUid(), credits);
        });
    HandleIdsRpc<pb::MsgCenterMailStatusChangeReq, pb::MsgCenterMailStatusChangeRsp>(
        servers.gameApi, pb::CMD_MESSAGE_CENTER_MAIL_CHANGE_STATUS_REQ, state, [](int, const GameCall&, const auto&, auto&) {});
    servers.gameApi.HandleForm("msgcenter/report", [state](const GameCall& call) {
        std::lock_guard lock(state->mutex);
        state->calls.push_back({{"path", "msgcenter/report"}, {"id", call.Field("id").value_or("")}});
        return ordered_json{{"ret", state->codes.Take("msgcenter/report")}};
    });
    servers.gameApi.HandleForm("userinvite/eachReward/", [state](const GameCall& call) {
        std::lock_guard lock(state->mutex);
        state->calls.push_back({{"path", "userinvite/eachReward/"}, {"fuid", call.Field("fuid").value_or("")}});
        const int ret = state->codes.Take("userinvite/eachReward/");
        if (ret != 0) return ordered_json{{"ret", ret}};
        return ordered_json{{"ret", 0},
                            {"rewardTimes", state->rewardTimes},
                            {"rewardLimit", state->rewardLimit},
                            {"data", {{"reward", ordered_json::array({{{"type", "money"}, {"num", 50}}})}}}};
    });

    server.Handle("POST", "/dev/message/list", [state](const Request& request) {
        pb::MsgCenterListRsp rsp;
        if (!rsp.ParseFromString(request.body)) return Response::Text(400, "want a serialised MsgCenterListRsp");
        std::lock_guard lock(state->mutex);
        state->posted = request.body;
        return Response::Text(200, std::to_string(rsp.messagelist_size()));
    });
    server.Handle("POST", "/dev/message/fixture", [state](const Request& request) {
        const json body = json::parse(request.body, nullptr, false);
        const std::string name = body.is_object() ? body.value("name", "") : "";
        if (name != "all" && name != "mails" && name != "none") return Response::Text(400, "want {\"name\": all|mails|none}");
        std::lock_guard lock(state->mutex);
        state->posted.reset();
        state->fixture = name;
        return Response::Text(200, name);
    });
    server.Handle("POST", "/dev/message/ret", [state](const Request& request) {
        const json body = json::parse(request.body, nullptr, false);
        if (!body.is_object() || !body.contains("ret") || !body["ret"].is_number_integer() ||
            !(body.contains("cmd") || body.contains("path")))
            return Response::Text(400, "want {\"cmd\": n | \"path\": p, \"ret\": n, \"times\": n}");
        const std::string key = body.contains("cmd") ? std::to_string(body["cmd"].get<int>()) : body["path"].get<std::string>();
        std::lock_guard lock(state->mutex);
        return Response::Text(200, std::to_string(state->codes.Add(key, body["ret"].get<int>(), body.value("times", 1))));
    });
    server.Handle("POST", "/dev/message/invite", [state](const Request& request) {
        const json body = json::parse(request.body, nullptr, false);
        if (!body.is_object()) return Response::Text(400, "want {\"rewardTimes\": n, \"rewardLimit\": n}");
        std::lock_guard lock(state->mutex);
        state->rewardTimes = body.value("rewardTimes", state->rewardTimes);
        state->rewardLimit = body.value("rewardLimit", state->rewardLimit);
        return Response::Text(200, "ok");
    });
    server.Handle("POST", "/dev/message/push", [&push](const Request&) {
        const std::size_t sent = push.Send(R"({"msgType":"NewMessage","userMsgType":1})");
        return Response::Text(200, std::to_string(sent));
    });
    HandleCallsGet(server, "message", state);
}

}  // namespace devserver
