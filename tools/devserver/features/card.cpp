// The card collection's server side: each player's cards, kept here and changed by the
// card paths as a game server would, with the least state the client's flows need.
//
// Form posts with bare protobuf replies: "guardCard/info" (the state below),
// "guardCard/complete" (a claimed group answers 145602), "guardCard/send" (a copy from the
// sender's spare ones; to a receiver with cards of its own it arrives as a received copy
// and a message; a union donation, "src" "family", must answer an issued request:
// UnionDonations.h; 145604 without a spare own copy, 145607 when the friend is listed in
// "friendHas", 145608 past the daily maximum or outside the send period; the day is the
// server clock's UTC day), "guardCard/message", "guardCard/exchangeReward" ("cardInfo"
// id:count:type_...; copies must be spare and their stars, from the table
// "GuardCardNew.bytes", reach the offer's: 145613 otherwise, 145614 past its limit),
// "guardCard/upgradeList", "guardCard/upgradeReward", "guardCard/getGodCardExpire",
// "actionCard/config", "actionCard/info", "actionCard/finishReward" and "limitCardBox/get"
// (its refusals first: head code 1, three by default when asked). JSON form posts:
// "guardCard/exchangeGod" (a universal card into any card; 145615 without one). The
// offers' detail ("action/detail/" with the id "guardCardExchange") answers the caller's
// "offers" as its "data"."exchangeInfo".
//
// A card new to a player's collection (a friend's send or push, a universal card's
// exchange, a box the shop dealt: CardGains.h) adds its stars, from the table, to the
// player's balances, as the client adds them when it shows the new card.
//
// Players: a call uses the caller's ("Vusk-Uid") own cards once a control request below
// has named that player with "uid", and the shared cards before. A control request
// without "uid" (or with 0) is about the shared cards, so a one-player test or world that
// names nobody keeps one collection for every caller.
//
// "POST /dev/card/state" sets any of: uid, cards [{cardId, num, recv}], completeGroups,
// sendMax, sendTimes, sendStartTime, sendEndTime (seconds from now), sendFrdType,
// sendCntList [{fuid, count}], openGroup, godCardNum, godCardRemainTime,
// offlineGodCardExpire, ext, cardBoxItem [{cardBoxId, getNum}], friendHas [uid],
// messages [{fuid, cardId, time, type}], offers [{id, star, limit, times, reward}],
// upgrade {cards, rewards}, godCardExpire, actionConfig [{groupID, setID, stars,
// reward}], actionCards [{cardID, num}], actionOpenGroup, limitBoxes [{boxId, cardNum,
// curCount}], limitBoxRefusals; a named player's first request starts from a new
// player's cards. "POST /dev/card/push" {"uid", "fuid", "cardId", "num"} adds the copies
// and sends the "guardCard" push (to that player alone when named); "GET
// /dev/card/state[?uid=N]" shows the cards the player's calls use.

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Clock.h"
#include "error.pb.h"
#include "interface.pb.h"
#include "struct.pb.h"
#include "table.pb.h"
#include "tools/devserver/Features.h"
#include "tools/devserver/GameApi.h"
#include "tools/devserver/PushServer.h"
#include "tools/devserver/Server.h"
#include "tools/devserver/features/Balances.h"
#include "tools/devserver/features/CardGains.h"
#include "tools/devserver/features/PerGameApi.h"
#include "tools/devserver/features/UnionDonations.h"

namespace devserver {

namespace {

using json = nlohmann::json;
using ordered_json = nlohmann::ordered_json;

struct Copies {
    int num = 0;
    int recv = 0;
};

struct CardState {
    std::map<int, Copies> cards;
    std::set<int> completeGroups;
    int sendMax = 3;
    int sendTimes = 0;
    std::int64_t sendDay = -1;
    std::int64_t sendStart = 0;  // server seconds
    std::int64_t sendEnd = 0;
    bool periodSet = false;
    std::string sendFrdType = "1,11,101";
    std::map<std::int64_t, int> sendCnt;
    int openGroup = 99;
    int godCardNum = 0;
    int godCardRemainTime = -1;
    int offlineGodCardExpire = 0;
    int ext = 0;
    json cardBoxItem = json::array();
    std::set<std::int64_t> friendHas;
    json messages = json::array();
    json offers = json::array();
    json upgrade = json::object();
    int godCardExpire = -1;
    json actionConfig = json::array();
    json actionCards = json::array();
    int actionOpenGroup = 99;
    std::set<int> actionComplete;
    json limitBoxes = json::array();
    int limitBoxRefusals = 0;
};

std::int64_t Now(const Server& server) { return server.clock().UtcNowMicros() / 1000000; }

std::string Field(const GameCall& call, const char* name) { return call.Field(name).value_or(""); }

// Stars per card from the guard-card table the CDN serves.
std::map<int, int> TableStars(const Server& server) {
    std::map<int, int> stars;
    pb::GuardCardNewConfigAry table;
    if (auto bytes = server.ReadFixture("cdn/GuardCardNew.bytes"); bytes && table.ParseFromString(*bytes))
        for (const pb::GuardCardNewConfig& group : table.ary())
            for (int i = 0; i < group.card_size(); ++i)
                stars[static_cast<int>(group.groupid()) * 100 + i] = static_cast<int>(group.card(i).star());
    return stars;
}

// Every player's cards; uid 0 holds the shared cards of every player not named yet.
struct CardStore {
    std::mutex mutex;
    std::map<std::int64_t, CardState> players;
    std::optional<std::map<int, int>> stars;  // the table's, read at the first gain
    const Server* server = nullptr;           // whose fixtures hold the table

    // The cards the player's calls use.
    CardState& Of(std::int64_t uid) {
        auto own = players.find(uid);
        return own != players.end() ? own->second : players[0];
    }
    bool HasOwn(std::int64_t uid) const { return uid != 0 && players.count(uid) != 0; }
    // A control request's player: its own cards, made on the first naming.
    CardState& Named(std::int64_t uid) { return players[uid]; }

    // NUM copies of the card join `cards`, the player's (RECEIVED: as a friend's); a first
    // copy's stars join the player's balances, as the client adds them when it shows the
    // card (none for a card the table does not know, whose star count the client has as 0).
    void Gain(const GameApi& api, std::int64_t uid, CardState& cards, int cardId, int num, bool received) {
        if (num <= 0) return;
        Copies& copies = cards.cards[cardId];
        const bool first = copies.num == 0;
        copies.num += num;
        if (received) copies.recv += num;
        if (!first) return;
        if (!stars) stars = server ? TableStars(*server) : std::map<int, int>{};
        auto star = stars->find(cardId);
        if (star != stars->end() && star->second > 0) CreditRewards(api, uid, {{"star", star->second}});
    }
};

std::int64_t UidOf(const json& body) { return body.is_object() ? body.value("uid", std::int64_t{0}) : 0; }

void AddReward(pb::CommonRewardData* data, const json& rewards) {
    if (!rewards.is_array()) return;
    for (const json& one : rewards) {
        pb::CommonRewardItem* item = data->add_reward();
        item->set_type(one.value("type", ""));
        item->set_num(one.value("num", 0));
        item->set_param(one.value("param", 0));
    }
}

// The day's sends start again on the server's new UTC day.
void RollDay(CardState& state, std::int64_t now) {
    // The game day of the server zone (UTC+8).
    const std::int64_t day = (now + 8 * 3600) / 86400;
    if (day != state.sendDay) {
        if (state.sendDay >= 0) state.sendTimes = 0;
        state.sendDay = day;
    }
}

void Apply(CardState& state, const json& body, std::int64_t now) {
    if (body.contains("cards")) {
        state.cards.clear();
        for (const json& c : body["cards"]) state.cards[c.value("cardId", 0)] = {c.value("num", 0), c.value("recv", 0)};
    }
    if (body.contains("completeGroups")) state.completeGroups = body["completeGroups"].get<std::set<int>>();
    if (body.contains("sendMax")) state.sendMax = body["sendMax"];
    if (body.contains("sendTimes")) {
        state.sendTimes = body["sendTimes"];
        state.sendDay = (now + 8 * 3600) / 86400;
    }
    if (body.contains("sendStartTime") || body.contains("sendEndTime")) state.periodSet = true;
    if (body.contains("sendStartTime")) state.sendStart = now + body["sendStartTime"].get<std::int64_t>();
    if (body.contains("sendEndTime")) state.sendEnd = now + body["sendEndTime"].get<std::int64_t>();
    if (body.contains("sendFrdType")) state.sendFrdType = body["sendFrdType"];
    if (body.contains("sendCntList"))
        for (const json& c : body["sendCntList"]) state.sendCnt[c.value("fuid", std::int64_t{0})] = c.value("count", 0);
    if (body.contains("openGroup")) state.openGroup = body["openGroup"];
    if (body.contains("godCardNum")) state.godCardNum = body["godCardNum"];
    if (body.contains("godCardRemainTime")) state.godCardRemainTime = body["godCardRemainTime"];
    if (body.contains("offlineGodCardExpire")) state.offlineGodCardExpire = body["offlineGodCardExpire"];
    if (body.contains("ext")) state.ext = body["ext"];
    if (body.contains("cardBoxItem")) state.cardBoxItem = body["cardBoxItem"];
    if (body.contains("friendHas")) state.friendHas = body["friendHas"].get<std::set<std::int64_t>>();
    if (body.contains("messages")) state.messages = body["messages"];
    if (body.contains("offers")) state.offers = body["offers"];
    if (body.contains("upgrade")) state.upgrade = body["upgrade"];
    if (body.contains("godCardExpire")) state.godCardExpire = body["godCardExpire"];
    if (body.contains("actionConfig")) state.actionConfig = body["actionConfig"];
    if (body.contains("actionCards")) state.actionCards = body["actionCards"];
    if (body.contains("actionOpenGroup")) state.actionOpenGroup = body["actionOpenGroup"];
    if (body.contains("limitBoxes")) state.limitBoxes = body["limitBoxes"];
    if (body.contains("limitBoxRefusals")) state.limitBoxRefusals = body["limitBoxRefusals"];
}

std::string Info(CardState& state, std::int64_t now) {
    RollDay(state, now);
    if (!state.periodSet) {
        // A week-long period around the first request.
        state.periodSet = true;
        state.sendStart = now - 600;
        state.sendEnd = now + 7 * 86400;
    }
    pb::GuardCardInfoRsp rsp;
    rsp.set_ret(0);
    for (const auto& [id, copies] : state.cards) {
        pb::GuardCardItem* item = rsp.add_cardlist();
        item->set_cardid(id);
        item->set_num(copies.num);
        item->set_recv(copies.recv);
    }
    for (int group : state.completeGroups) rsp.add_completegrouplist(static_cast<std::uint32_t>(group));
    rsp.set_sendmax(static_cast<std::uint32_t>(state.sendMax));
    rsp.set_sendtimes(static_cast<std::uint32_t>(state.sendTimes));
    rsp.set_sendfrdtype(state.sendFrdType);
    for (const auto& [fuid, count] : state.sendCnt) {
        pb::GuardCardSendItem* item = rsp.add_sendcntlist();
        item->set_fuid(static_cast<std::uint64_t>(fuid));
        item->set_count(static_cast<std::uint32_t>(count));
    }
    rsp.set_sendstarttime(static_cast<std::int32_t>(state.sendStart - now));
    rsp.set_sendendtime(static_cast<std::int32_t>(state.sendEnd - now));
    rsp.set_opengroup(state.openGroup);
    rsp.set_godcardnum(state.godCardNum);
    rsp.set_ext(state.ext);
    for (const json& box : state.cardBoxItem) {
        pb::GuardCardBoxNumItem* item = rsp.add_cardboxitem();
        item->set_cardboxid(box.value("cardBoxId", 0));
        item->set_getnum(box.value("getNum", 0));
    }
    rsp.set_godcardremaintime(state.godCardRemainTime);
    rsp.set_offlinegodcardexpire(state.offlineGodCardExpire);
    state.offlineGodCardExpire = 0;
    return rsp.SerializeAsString();
}

// The copy leaves the sender's cards; a receiver with cards of its own gets it as a
// received copy (one on the shared cards would only move it within them).
int Send(CardStore& store, const GameApi& api, const GameCall& call, std::int64_t now) {
    CardState& state = store.Of(call.CallerUid());
    RollDay(state, now);
    const int cardId = call.IntField("cardId");
    const std::int64_t fuid = call.UidField("fuid");
    auto card = state.cards.find(cardId);
    if (card == state.cards.end() || card->second.num < 2) return pb::E_GUARD_CARD_SEND_NO_CARD;
    if (card->second.num == card->second.recv) return pb::E_GUARD_CARD_SEND_RECV_CAN_NOT_SEND;
    if (state.friendHas.count(fuid)) return pb::E_GUARD_CARD_SEND_FRD_HAD_CARD;
    if (state.sendTimes >= state.sendMax || now < state.sendStart || now >= state.sendEnd)
        return pb::E_GUARD_CARD_SEND_OVER_SEND_LIMIT;
    --card->second.num;
    ++state.sendTimes;
    ++state.sendCnt[fuid];
    state.messages.push_back({{"fuid", fuid}, {"cardId", cardId}, {"time", 0}, {"type", 0}});
    if (store.HasOwn(fuid) && &store.Of(fuid) != &state) {
        CardState& receiver = store.Of(fuid);
        store.Gain(api, fuid, receiver, cardId, 1, true);
        receiver.messages.push_back({{"fuid", call.CallerUid()}, {"cardId", cardId}, {"time", 0}, {"type", 1}});
    }
    return 0;
}

struct Given {
    int cardId = 0, count = 0, type = 0;
};

std::vector<Given> ParseCardInfo(const std::string& text) {
    std::vector<Given> out;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('_', start);
        if (end == std::string::npos) end = text.size();
        const std::string entry = text.substr(start, end - start);
        Given given;
        if (std::sscanf(entry.c_str(), "%d:%d:%d", &given.cardId, &given.count, &given.type) == 3) out.push_back(given);
        start = end + 1;
    }
    return out;
}

int Exchange(CardState& state, const Server& server, const GameCall& call, pb::CommonRewardData* data) {
    const int offerId = call.IntField("exchangeID");
    json* offer = nullptr;
    for (json& one : state.offers)
        if (one.value("id", 0) == offerId) offer = &one;
    if (!offer) return pb::E_GUARD_CARD_EXCHANGE_REWARD;
    if (offer->value("times", 0) >= offer->value("limit", 0)) return pb::E_GUARD_CARD_EXCHANGE_OVER_LIMIT;
    const std::map<int, int> stars = TableStars(server);
    const std::vector<Given> given = ParseCardInfo(Field(call, "cardInfo"));
    int total = 0;
    for (const Given& g : given) {
        auto card = state.cards.find(g.cardId);
        const int spare = card == state.cards.end() ? 0 : card->second.num - std::max(card->second.recv, 1);
        if (g.count < 0 || g.count > spare) return pb::E_GUARD_CARD_EXCHANGE_NOT_ENOUGH;
        auto star = stars.find(g.cardId);
        total += g.count * (star == stars.end() ? 1 : star->second);
    }
    if (total < offer->value("star", 0)) return pb::E_GUARD_CARD_STAR_LESS_THAN_NEED;
    for (const Given& g : given) state.cards[g.cardId].num -= g.count;
    (*offer)["times"] = offer->value("times", 0) + 1;
    AddReward(data, offer->value("reward", json::array()));
    return 0;
}

// The bare-proto paths answered from the caller's cards, under the store's lock.
struct CardProtos {
    GameApi& api;
    std::shared_ptr<CardStore> store;

    // `fill(state, call, rsp)` writes the reply.
    template <class Rsp, class Fill>
    void Handle(std::string path, Fill fill) const {
        api.HandleBareProto(std::move(path), [store = store, fill](const GameCall& call) {
            std::lock_guard lock(store->mutex);
            CardState& state = store->Of(call.CallerUid());
            Rsp rsp;
            fill(state, call, rsp);
            return rsp.SerializeAsString();
        });
    }
};

}  // namespace

void RegisterFeature_card(FeatureServers& servers) {
    auto store = servers.Keep<CardStore>();
    Server& server = servers.server;
    GameApi& api = servers.gameApi;
    PerGameApi<CardStore>::Set(api, store);
    store->server = &server;
    PushServer& push = servers.push;
    const CardProtos cards{api, store};

    api.HandleBareProto("guardCard/info", [&server, store](const GameCall& call) {
        std::lock_guard lock(store->mutex);
        CardState& state = store->Of(call.CallerUid());
        return Info(state, Now(server));
    });
    cards.Handle<pb::GuardCardCompleteRsp>("guardCard/complete", [&api](CardState& state, const GameCall& call, auto& rsp) {
        const int group = call.IntField("groupId");
        if (!state.completeGroups.insert(group).second) {
            rsp.set_ret(pb::E_GUARD_CARD_HAD_COMPLETE);
        } else {
            rsp.set_ret(0);
            const json reward = json::array({{{"type", "money"}, {"num", 1000 * group}}});
            AddReward(rsp.mutable_data(), reward);
            CreditRewards(api, call.CallerUid(), CreditsOf(reward));
        }
    });
    const GameApi* shared = &api;
    api.HandleBareProto("guardCard/send", [&server, store, shared](const GameCall& call) {
        std::lock_guard lock(store->mutex);
        pb::GuardCardSendRsp rsp;
        // A union donation must answer a request the union issued (UnionDonations.h).
        const bool donation = Field(call, "src") == "family";
        const UnionDonationSend donor{call.CallerUid(), call.UidField("fuid"), "guard", call.IntField("cardId"),
                                      Field(call, "fysendMsgID")};
        const int refused = donation ? CheckUnionDonation(*shared, donor, false) : 0;
        rsp.set_ret(refused != 0 ? refused : Send(*store, *shared, call, Now(server)));
        if (rsp.ret() == 0 && donation) rsp.set_ret(CheckUnionDonation(*shared, donor));
        rsp.set_issuc(rsp.ret() == 0 ? 1 : 0);
        if (rsp.ret() == 0 && donation) rsp.set_fysendaddctb(5);
        return rsp.SerializeAsString();
    });
    cards.Handle<pb::GuardCardMessageRsp>("guardCard/message", [](CardState& state, const GameCall&, auto& rsp) {
        rsp.set_ret(0);
        for (const json& m : state.messages) {
            pb::GuardCardMessageItem* item = rsp.add_list();
            item->set_fuid(m.value("fuid", std::uint64_t{0}));
            item->set_cardid(m.value("cardId", 0u));
            item->set_time(m.value("time", 0u));
            item->set_type(m.value("type", 0u));
        }
        rsp.set_isempty(rsp.list_size() == 0 ? 1 : 0);
    });
    // The exchange's offers, which its window asks for through the activity detail.
    api.ShareForm("action/detail/", [store](const GameCall& call) -> std::optional<nlohmann::ordered_json> {
        if (call.Field("id").value_or("") != "guardCardExchange") return std::nullopt;
        std::lock_guard lock(store->mutex);
        const CardState& state = store->Of(call.CallerUid());
        const auto offers = nlohmann::ordered_json::parse(state.offers.dump());
        return nlohmann::ordered_json{{"ret", 0}, {"data", {{"exchangeInfo", offers}}}};
    });
    cards.Handle<pb::GuardCardExchangeRewardRsp>("guardCard/exchangeReward",
                                                 [&server](CardState& state, const GameCall& call, auto& rsp) {
                                                     rsp.set_ret(Exchange(state, server, call, rsp.mutable_data()));
                                                     if (rsp.ret() != 0) rsp.clear_data();
                                                 });
    cards.Handle<pb::GuardCardUpgradeInfoRsp>(
        "guardCard/upgradeList", [](CardState& state, const GameCall&, auto& rsp) {
            rsp.set_ret(0);
            for (const json& id : state.upgrade.value("cards", json::array())) rsp.add_cards(id.get<int>());
            AddReward(rsp.mutable_rewards(), state.upgrade.value("rewards", json::array()));
        });
    cards.Handle<pb::GuardCardUpgradeRewardRsp>(
        "guardCard/upgradeReward", [](CardState& state, const GameCall&, auto& rsp) {
            rsp.set_ret(0);
            AddReward(rsp.mutable_data(), state.upgrade.value("rewards", json::array()));
            state.upgrade = json::object();
        });
    cards.Handle<pb::GuardGodCardExpireRsp>("guardCard/getGodCardExpire",
                                            [](CardState& state, const GameCall&, auto& rsp) {
                                                rsp.set_ret(0);
                                                rsp.set_expire(state.godCardExpire);
                                            });
    api.HandleForm("guardCard/exchangeGod", [&api, store](const GameCall& call) -> ordered_json {
        std::lock_guard lock(store->mutex);
        CardState& state = store->Of(call.CallerUid());
        if (state.godCardNum < 1) return {{"ret", pb::E_GUARD_CARD_GOD_NUM_NOT_ENOUGH}};
        const int cardId = call.IntField("id");
        const int type = call.IntField("type");
        --state.godCardNum;
        if (type == 0) store->Gain(api, call.CallerUid(), state, cardId, 1, false);
        const char* key = type == 0 ? "guardCard" : "actionCard";
        return {{"ret", 0},
                {"data", {{"guardCardGod", state.godCardNum},
                          {"reward", ordered_json::array({{{"type", key}, {"num", 1}, {"param", cardId}}})}}}};
    });
    cards.Handle<pb::ActionCardConfigRsp>("actionCard/config", [](CardState& state, const GameCall&, auto& rsp) {
        rsp.set_ret(0);
        for (const json& row : state.actionConfig) {
            pb::ActionCardConfig* group = rsp.mutable_data()->add_cardcfg();
            group->set_groupid(row.value("groupID", 0));
            group->set_setid(row.value("setID", 0));
            for (const json& star : row.value("stars", json::array())) group->add_card()->set_star(star.get<int>());
        }
    });
    cards.Handle<pb::ActionCardInfoRsp>("actionCard/info", [](CardState& state, const GameCall&, auto& rsp) {
        rsp.set_ret(0);
        for (const json& c : state.actionCards) {
            pb::ActionCardItem* item = rsp.add_cardlist();
            item->set_cardid(c.value("cardID", 0));
            item->set_num(c.value("num", 0));
        }
        for (int group : state.actionComplete) rsp.add_completegrouplist(group);
        rsp.set_opengroup(state.actionOpenGroup);
    });
    cards.Handle<pb::ActionCardFinishRewardRsp>(
        "actionCard/finishReward", [](CardState& state, const GameCall& call, auto& rsp) {
            const int group = call.IntField("groupID");
            if (!state.actionComplete.insert(group).second) {
                rsp.set_ret(pb::E_ACTION_CARD_GROUP_ALREADY_REWARD);
                return;
            }
            // A granted group names its reward (its "reward" in the config, else none), as a
            // real server's reply does: never an empty body, which is no reply to a claim.
            rsp.set_ret(0);
            pb::CommonRewardData* data = rsp.mutable_data();
            for (const json& row : state.actionConfig)
                if (row.value("groupID", -1) == group) AddReward(data, row.value("reward", json::array()));
        });

    cards.Handle<pb::LimitCardBoxRsp>("limitCardBox/get", [](CardState& state, const GameCall&, auto& rsp) {
        if (state.limitBoxRefusals > 0) {
            --state.limitBoxRefusals;
            rsp.mutable_head()->set_code(1);
            return;
        }
        rsp.mutable_head()->set_code(0);
        for (const json& box : state.limitBoxes) {
            pb::LimitCardBoxCount* count = rsp.add_buycount();
            count->set_boxid(box.value("boxId", 0));
            count->set_cardnum(box.value("cardNum", 0));
            count->set_curcount(box.value("curCount", 0));
        }
    });

    server.Handle("POST", "/dev/card/state", [&server, store](const Request& request) {
        const json body = json::parse(request.body, nullptr, false);
        if (!body.is_object()) return Response::Text(400, "want a JSON object of card state");
        std::lock_guard lock(store->mutex);
        try {
            Apply(store->Named(UidOf(body)), body, Now(server));
        } catch (const std::exception& e) {
            return Response::Text(400, e.what());
        }
        return Response::Text(200, "ok");
    });
    server.Handle("GET", "/dev/card/state", [store](const Request& request) {
        std::int64_t uid = 0;
        if (const auto text = request.QueryParam("uid")) {
            try {
                uid = std::stoll(*text);
            } catch (const std::exception&) {
                return Response::Text(400, "uid is a number");
            }
        }
        std::lock_guard lock(store->mutex);
        const CardState& state = store->Of(uid);
        json cards = json::array();
        for (const auto& [id, copies] : state.cards)
            cards.push_back({{"cardId", id}, {"num", copies.num}, {"recv", copies.recv}});
        return Response::Text(200, json{{"cards", cards}, {"sendTimes", state.sendTimes}, {"godCardNum", state.godCardNum}}.dump());
    });
    server.Handle("POST", "/dev/card/push", [&api, &push, store](const Request& request) {
        const json body = json::parse(request.body, nullptr, false);
        if (!body.is_object()) return Response::Text(400, "want {\"uid\", \"fuid\", \"cardId\", \"num\"}");
        const std::int64_t uid = UidOf(body);
        {
            std::lock_guard lock(store->mutex);
            store->Gain(api, uid, store->Named(uid), body.value("cardId", 0), body.value("num", 1), true);
        }
        json frame = {{"msgType", "guardCard"},
                      {"fuid", body.value("fuid", std::int64_t{0})},
                      {"cardId", body.value("cardId", 0)},
                      {"num", body.value("num", 1)}};
        const std::size_t sent = uid != 0 ? push.SendTo({uid}, frame.dump()) : push.Send(frame.dump());
        return Response::Text(200, std::to_string(sent));
    });
}

void GainCards(const GameApi& api, std::int64_t uid, const std::vector<std::int32_t>& cardIds) {
    const auto store = PerGameApi<CardStore>::Of(api);
    if (!store) return;
    std::lock_guard lock(store->mutex);
    for (const std::int32_t cardId : cardIds) store->Gain(api, uid, store->Of(uid), cardId, 1, false);
}

std::vector<std::int32_t> BoxCards(const GameApi& api, std::int64_t uid, int kind) {
    const auto store = PerGameApi<CardStore>::Of(api);
    if (!store || kind < 0 || kind > 16) return {};
    std::lock_guard lock(store->mutex);
    int count = 1 << kind;
    for (const json& box : store->Of(uid).cardBoxItem)
        if (box.is_object() && box.value("cardBoxId", 0) == kind) {
            count = box.value("getNum", 0);
            break;
        }
    const std::map<int, std::pair<int, int>> starsOfKind = {{1, {1, 2}}, {2, {3, 4}}, {3, {4, 5}}};
    const auto range = starsOfKind.find(kind);
    if (!store->stars) store->stars = store->server ? TableStars(*store->server) : std::map<int, int>{};
    std::vector<std::int32_t> pool;
    for (const auto& [card, star] : *store->stars)
        if (range == starsOfKind.end() || (star >= range->second.first && star <= range->second.second))
            pool.push_back(card);
    std::vector<std::int32_t> dealt;
    for (int i = 0; !pool.empty() && i < count; ++i) dealt.push_back(pool[static_cast<std::size_t>(i) % pool.size()]);
    return dealt;
}

}  // namespace devserver
