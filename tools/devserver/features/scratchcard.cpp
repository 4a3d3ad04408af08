// The scratch-card event's server side: form posts "watchGo/scratchCard/info", "open" and
// "exchange" with bare protobuf replies.
//
// The state comes from the fixture "activity/scratchCard.json" (or the object posted to
// "/dev/scratchcard/state", which replaces it): "config" and "condition" (the reply
// messages' JSON forms), "remainderCard", "ticket", "multiple", "diamond", "bonusPool",
// "scrolls" (news lines) and "cards" (dealt in order, the last repeating: {"wins": [...],
// "positions": [...], "reward": [...items]}). An info call with no card out and a card
// left deals the next one (status Open, one card fewer); "card" in the state is the card
// out, its positions opened by "open" one by one. The sixth open (the card's last
// covered position) ends the card (status End) with its reward, whose scratch cards
// join the count and whose other items the player's balances; an open of an opened or unknown position answers 148406. "exchange"
// charges the price of the kind sent in diamonds (148405 without enough): 0 and 1 buy
// "defaultBuyCardNum" cards, 2 pays the collect bar's cards and empties it, 3 keeps the
// multiple with "retainMultipleRewardCard" cards. With "over" set every call answers
// 148407. "GET /dev/scratchcard/state": the state as it stands; "GET
// /dev/scratchcard/calls": the calls received, a JSON array of {"path", "positions" or
// "type"}.

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "interface.pb.h"
#include "tools/devserver/Features.h"
#include "tools/devserver/GameApi.h"
#include "tools/devserver/ProtoFromJson.h"
#include "tools/devserver/Server.h"
#include "tools/devserver/features/Balances.h"
#include "tools/devserver/features/DevRoutes.h"
#include "tools/devserver/features/JsonReplies.h"

namespace devserver {

namespace {

using json = nlohmann::json;

constexpr std::int32_t kActionCheck = 148407;
constexpr std::int32_t kDiamond = 148405;
constexpr std::int32_t kParam = 148406;
constexpr int kStatusOpen = 1;
constexpr int kStatusEnd = 2;

template <class Rsp>
std::string Encode(const json& reply) {
    Rsp rsp;
    if (!ProtoFromJson(reply, rsp)) {
        rsp.Clear();
        rsp.set_ret(static_cast<pb::VUSK_ERR>(kParam));
    }
    return rsp.SerializeAsString();
}

template <class Rsp>
std::string Refuse(std::int32_t code) {
    Rsp rsp;
    rsp.set_ret(static_cast<pb::VUSK_ERR>(code));
    return rsp.SerializeAsString();
}

json Member(const json& state, const char* name, json fallback = json::object()) {
    return MemberOr(state, name, std::move(fallback));
}

std::int64_t Num(const json& state, const char* name) { return state.value(name, std::int64_t{0}); }

json& Condition(json& state) {
    if (!state.contains("condition") || !state["condition"].is_object()) state["condition"] = json::object();
    return state["condition"];
}

// Statuses are kept as numbers.
int Status(json& state) {
    const json& condition = Condition(state);
    const auto it = condition.find("status");
    return it != condition.end() && it->is_number_integer() ? it->get<int>() : 0;
}

// The next card of the list, its positions numbered as they stand.
void Deal(json& state) {
    const json cards = Member(state, "cards", json::array());
    if (cards.empty() || Num(state, "remainderCard") < 1) return;
    const std::size_t dealt = static_cast<std::size_t>(Num(state, "dealt"));
    json card = cards[std::min(dealt, cards.size() - 1)];
    state["dealt"] = dealt + 1;
    state["remainderCard"] = Num(state, "remainderCard") - 1;
    if (!state.value("keepMultiple", false)) state["multiple"] = 1;
    state["keepMultiple"] = false;
    state["card"] = std::move(card);
    Condition(state)["status"] = kStatusOpen;
}

json InfoReply(json& state) {
    if (Status(state) != kStatusOpen) Deal(state);
    json card = Member(state, "card");
    card.erase("reward");
    return {{"ret", 0},
            {"config", Member(state, "config")},
            {"condition", Condition(state)},
            {"data",
             {{"remainderCard", Num(state, "remainderCard")},
              {"ticket", Num(state, "ticket")},
              {"multiple", std::max<std::int64_t>(Num(state, "multiple"), 1)},
              {"card", card}}},
            {"bonusPool", Num(state, "bonusPool")},
            {"scrolls", Member(state, "scrolls", json::array())}};
}

json OpenReply(json& state, int position) {
    if (Status(state) != kStatusOpen || !state.contains("card")) return {{"ret", kParam}};
    json& positions = state["card"]["positions"];
    if (!positions.is_array() || position < 0 || static_cast<std::size_t>(position) >= positions.size() ||
        positions[static_cast<std::size_t>(position)].value("isOpen", false))
        return {{"ret", kParam}};
    json& cell = positions[static_cast<std::size_t>(position)];
    cell["isOpen"] = true;
    const json kind = Member(cell, "status", 0);
    if (kind == 2 || kind == "ScratchCardPositionTypeMultiple")
        state["multiple"] = std::max<std::int64_t>(Num(state, "multiple"), 1) + 1;
    bool allOpen = true;
    for (const json& p : positions) allOpen = allOpen && p.value("isOpen", false);
    json reply = {{"ret", 0}, {"condition", Condition(state)}};
    if (!allOpen) return reply;
    Condition(state)["status"] = kStatusEnd;
    const json reward = Member(state["card"], "reward", json::array());
    json data = {{"reward", reward}};
    std::int64_t cards = 0;
    for (const json& item : reward)
        if (item.value("type", "") == "scratchCard") cards += item.value("num", std::int64_t{0});
    if (cards) {
        state["remainderCard"] = Num(state, "remainderCard") + cards;
        data["amount"] = json::array({{{"type", "scratchCard"}, {"num", state["remainderCard"]}}});
    }
    reply["condition"] = Condition(state);
    reply["config"] = Member(state, "config");
    reply["rewardData"] = data;
    return reply;
}

json ExchangeReply(json& state, int type) {
    const json buy = Member(Member(state, "config"), "buy");
    const char* priceKey[] = {"price", "discountedPrice", "exchangeTicketPrice", "retainMultiplePrice"};
    if (type < 0 || type > 3) return {{"ret", kParam}};
    const std::int64_t price = buy.value(priceKey[type], std::int64_t{0});
    if (price > Num(state, "diamond")) return {{"ret", kDiamond}};
    state["diamond"] = Num(state, "diamond") - price;
    std::int64_t cards = 0;
    if (type <= 1) {
        cards = buy.value("defaultBuyCardNum", std::int64_t{0});
    } else if (type == 2) {
        cards = Member(Member(state, "config"), "ticketCfg").value("card", std::int64_t{0});
        state["ticket"] = 0;
    } else {
        cards = buy.value("retainMultipleRewardCard", std::int64_t{0});
        state["keepMultiple"] = true;
    }
    state["remainderCard"] = Num(state, "remainderCard") + cards;
    return {{"ret", 0}, {"remainderCard", state["remainderCard"]}};
}

}  // namespace

void RegisterFeature_scratchcard(FeatureServers& servers) {
    auto s = servers.Keep<EventBoard>("activity/scratchCard.json");
    Server& server = servers.server;
    GameApi& api = servers.gameApi;

    api.HandleBareProto("watchGo/scratchCard/info", [&server, s](const GameCall&) {
        std::lock_guard lock(s->mutex);
        s->calls.push_back({{"path", "info"}});
        json& state = s->Board(server);
        if (state.value("over", false)) return Refuse<pb::ScratchCardInfoRsp>(kActionCheck);
        return Encode<pb::ScratchCardInfoRsp>(InfoReply(state));
    });
    api.HandleBareProto("watchGo/scratchCard/open", [&server, &api, s](const GameCall& call) {
        std::lock_guard lock(s->mutex);
        const int position = call.IntField("positions");
        s->calls.push_back({{"path", "open"}, {"positions", position}});
        json& state = s->Board(server);
        if (state.value("over", false)) return Refuse<pb::ScratchCardOpenRsp>(kActionCheck);
        const json reply = OpenReply(state, position);
        // The card's reward joins the player's balances; its cards are the event's own.
        if (reply.contains("rewardData")) {
            std::vector<Credit> credits;
            for (const Credit& credit : CreditsOf(Member(reply["rewardData"], "reward", json::array())))
                if (credit.first != "scratchCard") credits.push_back(credit);
            CreditRewards(api, call.CallerUid(), credits);
        }
        return Encode<pb::ScratchCardOpenRsp>(reply);
    });
    api.HandleBareProto("watchGo/scratchCard/exchange", [&server, s](const GameCall& call) {
        std::lock_guard lock(s->mutex);
        const int type = call.IntField("type");
        s->calls.push_back({{"path", "exchange"}, {"type", type}});
        json& state = s->Board(server);
        if (state.value("over", false)) return Refuse<pb::ScratchCardExchangeRsp>(kActionCheck);
        return Encode<pb::ScratchCardExchangeRsp>(ExchangeReply(state, type));
    });
    HandleBoardRoutes(server, "scratchcard", s, "want a state object", [](EventBoard& state) { state.calls = json::array(); });
    server.Handle("POST", "/dev/scratchcard/over", [&server, s](const Request&) {
        std::lock_guard lock(s->mutex);
        s->Board(server)["over"] = true;
        return Response::Text(200, "1");
    });
}

}  // namespace devserver
