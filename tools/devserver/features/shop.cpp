// The shop's remote calls, on the catalogue tables the configuration CDN serves
// ("cdn/PayPrice.bytes" and "cdn/ProductInfo.bytes" of the fixture folder, or those
// posted to "/dev/shop/tables") and a small purchase state per player (by "Vusk-Uid").
//
// 360701 (store delivery): the receipt ("Receipt", the store's purchase record in JSON)
//   must be one the fixtures know: its "orderId" listed in "shop/receipts.json"
//   ({"orders": ["GPA.1000-1", ...]}; built in: "GPA.1000-1" to "GPA.1000-99"), its
//   "productId" a store id of the price table, and "Signature" equal to "sig:" followed
//   by the order id (the billing stand-in signs so). Granted: code 0, `Pid` and
//   `RewardList` of the product `ConfigID` names, which must be sold under the receipt's
//   store id (several products share a price row, and rows share store ids); with no
//   `ConfigID` (0 or less) the first product of that store id. The editor store's store id
//   is the request's `ProductID`. A receipt granted before: 2000302. Refusals:
//   E_PAYCENTER_GET_ORDERID_DATA (unknown receipt or bad signature),
//   E_PAYCENTER_BUYITEM_EMPTY (a store id no product has, or a `ConfigID` no product of
//   that store id has: the receipt stays ungranted), E_PAYCENTER_BUYTYPE_ERROR
//   (`PayChannel` 3, the editor store, while test packs are off).
// 360703 (exchange): a coin- or free-priced product, `Count` times (at least 1): the
//   coins are taken from the player's balance (the one "game/update/" reads back, for a
//   signed-in player; else "shop/exchange.json": {"coins": n, "limits": {"<pid>": n}};
//   built in: 1,000,000 coins, no limits), the reward is the product's, `Count` times,
//   and a coin price answers the coins left as the "money" amount; what is bought (not coins,
//   boxes or medals) joins the balances, and a prop's new total is an amount too; the pass's product (trade
//   type 8), traded or delivered, unlocks the pass handlers' record. Refusals: E_PAYCENTER_BUYITEM_EMPTY (unknown product),
//   E_PAYCENTER_BUYTYPE_ERROR (a cash product), E_PAY_MONEY_NOT_ENOUGH,
//   E_PAY_OVER_BUY_LIMIT (the day's limit of the product would be passed). A
//   "guardCardBox" or "limitCardBox" item carries the box's cards as its inner rewards, one
//   "guardCard" of each listed id per box, from "POST /dev/shop/boxes" {"<box type>": [card
//   id, ...]} (the limited boxes' ids, 71 to 73, are apart from the guard boxes' types; a
//   guard box not listed holds what the card table deals for its kind, CardGains.h's
//   BoxCards, a limited box not listed none); the cards join the player's collection of the card
//   handlers, and a card new to it adds its stars to the balances (CardGains.h).
//
// 10006 (local payment order): a product of the tables and a channel id: code 0, the
//   order id "LP-<n>" and `extra` a myOrderExtra with txnId n; the order is kept with the
//   player, product and channel. Unknown product: E_PAYCENTER_BUYITEM_EMPTY.
// 10004 (store order): `pid` a product id of the tables: code 0 and a new `orderId` (on
//   the local orders' count), kept with the player, product and pay type. Unknown or
//   unreadable product: E_PAYCENTER_BUYITEM_EMPTY.
// The payment providers (served beside the game's routes; HTTPS when the server is
// fronted by TLS): "POST /api/complementary/thaicashcardwebpay" (point card, answers
//   {"result": 200}), "POST /api/onlineBank/megabankDeposite" (bank, answers
//   {"responsecode": "00", "url": "<https page>"}), "GET /sms/pay/s2s" (SMS, answers
//   {"code": 200, "short_code": "4545", "sms_text": "PAY <order>"}), each reply replaceable
//   from "shop/providers.json" ({"card": {...}, "bank": {...}, "sms": {...}}) or by
//   "/dev/shop/providers". After a successful answer for a known order the push channel
//   carries "localPayReward" to the order's player: {"message": {"data": {"orderId", "reward"
//   (the product's), "amount": []}, "payStatus": 0}}; after a failing answer
//   "localPayFailed".
//
// Dev routes:
// - "POST /dev/shop/tables" {"PayPrice": {...}, "ProductInfo": {...}}: the tables in
//   protobuf's JSON form, in place of the fixture folder's.
// - "POST /dev/shop/testpack" {"on": true}: accept the editor store's deliveries.
// - "POST /dev/shop/providers" {"card": {...}, "bank": {...}, "sms": {...}, "push": false}:
//   the providers' next answers; "push": false keeps the pushes back.
// - "POST /dev/shop/country" {"country": "vn"}: the country the login reply names (a world
//   sets it before the server listens).
// - "POST /dev/shop/player" {"uid": 1234, "coins": 500}: a player's coin balance.
// - "POST /dev/shop/energy" {"energy": 0}: the energy the login reply gives (a world
//   sets it before the server listens).
// - "POST /dev/shop/coins" {"coins": 150}: the coins the login reply gives (likewise).
// - "POST /dev/shop/diamonds" {"diamonds": 500}: the diamonds the login reply gives (likewise).
//
// Gift bags, from "shop/giftbags.json" or what "POST /dev/shop/giftbags" posts (the same
// form; each key replaces that key): {"bigItem": {ActBigItemData}, "multiPayInfo":
// {multiPayPackInfoItem}, "multiPayFlush": {multiPayPackInfoItem}, "achieve": {"DiaLog": 1,
// "Detail": {ActAchievePackageData}}, "codes": {"306400": 1, ...}}, messages in protobuf's
// JSON form. 306400 and 306402 answer the multi-pay bag (none without the key), 306406
// the achievement grant (DiaLog 0 without the key), 306408 the super bag's state (no
// BigItemData without the key); a code under "codes" refuses that command with it.
// "GET /dev/shop/giftbags/calls": the commands received, comma-separated.
// "GET /cdn/img/changeLog/GiftBagInset_<letters>.png": a bag's inset picture (1 x 1), as
// the language CDN's "CdnImageUrl" names it by "GiftBagInset.<inset name>".
//
// Staged packs, from "shop/packs.json" or what "POST /dev/shop/packs" posts (each key
// replaces that key): {"multiStage": {MultiStagePackInfoRsp}, "bigPack": {BigPackDetailRsp},
// "starBox": {the "action/detail/" reply of the id "starBox"}, "starBoxBuy": {the
// "starBox/buy" reply}, "codes": {"360600": 1, ...}}, messages in protobuf's JSON form.
// 306300 answers the multi-stage pack's state, 360600 the big pack's detail (a code under
// "codes" refuses that command with it); "action/detail/" with the id "starBox" answers
// the grow box's detail (other ids go to the other features' handlers), "starBox/buy" the
// server's reward for the box. "GET /dev/shop/packs/calls": the commands and paths
// received, comma-separated.

#include <charconv>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <system_error>
#include <vector>

#include <nlohmann/json.hpp>

#include "cmd.pb.h"
#include "error.pb.h"
#include "interface.pb.h"
#include "struct.pb.h"
#include "table.pb.h"
#include "tools/devserver/AccountLogin.h"
#include "tools/devserver/Features.h"
#include "tools/devserver/FormText.h"
#include "tools/devserver/GameApi.h"
#include "tools/devserver/ProtoFromJson.h"
#include "tools/devserver/PushServer.h"
#include "tools/devserver/Server.h"
#include "tools/devserver/features/Balances.h"
#include "tools/devserver/features/CardGains.h"
#include "tools/devserver/features/JsonReplies.h"
#include "tools/devserver/features/PassPurchase.h"
#include "tools/devserver/features/TinyPng.h"

namespace devserver {

namespace {

using json = nlohmann::json;

struct Player {
    std::int64_t coins = 0;
    std::map<std::int32_t, std::int32_t> boughtToday;  // by pid
};

struct ShopState {
    std::mutex mutex;
    std::optional<pb::PayPriceConfigAry> prices;
    std::optional<pb::ProductInfoConfigAry> products;
    std::set<std::string> granted;  // order ids
    std::map<std::int64_t, Player> players;
    bool testPacks = false;
    std::optional<std::set<std::string>> knownOrders;
    std::optional<json> exchange;
    std::map<std::int32_t, std::vector<std::int32_t>> boxCards;  // by box type
    struct LocalOrder {
        std::int64_t uid = 0;
        std::int32_t pid = 0;
        std::string channel;
    };
    std::map<std::string, LocalOrder> localOrders;  // by order id
    struct StoreOrder {
        std::int64_t uid = 0;
        std::int32_t pid = 0;
        int type = 0;  // PayType
    };
    std::map<std::int64_t, StoreOrder> storeOrders;  // by order number
    std::int64_t nextOrder = 1;  // local and store orders count on from one number
    std::optional<json> providers;
    bool pushAfterProvider = true;
};

std::int64_t UidOf(const GameCall& call) {
    const std::string text = call.Header("Vusk-Uid");
    std::int64_t uid = 0;
    std::from_chars(text.data(), text.data() + text.size(), uid);
    return uid;
}

template <class Rsp>
std::string Refused(std::int32_t code) {
    Rsp rsp;
    rsp.mutable_head()->set_code(code);
    return rsp.SerializeAsString();
}

// The tables, read once from the fixture folder unless posted.
void LoadTables(Server& server, ShopState& state) {
    if (!state.prices) {
        if (auto bytes = server.ReadFixture("cdn/PayPrice.bytes")) {
            pb::PayPriceConfigAry table;
            if (table.ParseFromString(*bytes)) state.prices = table;
        }
    }
    if (!state.products) {
        if (auto bytes = server.ReadFixture("cdn/ProductInfo.bytes")) {
            pb::ProductInfoConfigAry table;
            if (table.ParseFromString(*bytes)) state.products = table;
        }
    }
    if (!state.knownOrders) {
        std::set<std::string> orders;
        const json fixture = json::parse(server.ReadFixture("shop/receipts.json").value_or(""), nullptr, false);
        if (fixture.is_object() && fixture.contains("orders") && fixture["orders"].is_array()) {
            for (const json& order : fixture["orders"])
                if (order.is_string()) orders.insert(order.get<std::string>());
        } else {
            for (int i = 1; i <= 99; ++i) orders.insert("GPA.1000-" + std::to_string(i));
        }
        state.knownOrders = orders;
    }
    if (!state.exchange) {
        const json fixture = json::parse(server.ReadFixture("shop/exchange.json").value_or(""), nullptr, false);
        state.exchange = fixture.is_object() ? fixture : json{{"coins", 1000000}, {"limits", json::object()}};
    }
}

const pb::PayPriceConfig* PriceRow(const ShopState& state, std::int32_t priceId) {
    if (!state.prices) return nullptr;
    const pb::PayPriceConfig* found = nullptr;
    for (const auto& row : state.prices->ary())
        if (row.priceid() == priceId) found = &row;  // a later row replaces an earlier
    return found;
}

bool SoldUnder(const ShopState& state, const pb::ProductInfoConfig& product, const std::string& storeId) {
    const pb::PayPriceConfig* price = PriceRow(state, product.priceid());
    return price && !storeId.empty() && (price->androidid() == storeId || price->rovidoid() == storeId);
}

const pb::ProductInfoConfig* ProductOfStoreId(const ShopState& state, const std::string& storeId) {
    if (!state.products) return nullptr;
    for (const auto& product : state.products->ary())
        if (SoldUnder(state, product, storeId)) return &product;
    return nullptr;
}

const pb::ProductInfoConfig* ProductOfPid(const ShopState& state, std::int32_t pid) {
    if (!state.products) return nullptr;
    const pb::ProductInfoConfig* found = nullptr;
    for (const auto& product : state.products->ary())
        if (product.pid() == pid) found = &product;
    return found;
}

Player& PlayerOf(ShopState& state, std::int64_t uid) {
    auto it = state.players.find(uid);
    if (it == state.players.end()) {
        Player player;
        player.coins = state.exchange->value("coins", std::int64_t{1000000});
        it = state.players.emplace(uid, player).first;
    }
    return it->second;
}

std::string Deliver(Server& server, ShopState& state, const GameCall& call) {
    pb::PayCenterDeliveryReq req;
    if (!req.ParseFromString(call.body)) return Refused<pb::PayCenterDeliveryRsp>(pb::E_PAYCENTER_GET_ORDERID_DATA);
    std::lock_guard lock(state.mutex);
    LoadTables(server, state);
    std::string orderId, storeId;
    if (req.paychannel() == pb::PayChannelTypeEngineEditor) {
        if (!state.testPacks) return Refused<pb::PayCenterDeliveryRsp>(pb::E_PAYCENTER_BUYTYPE_ERROR);
        storeId = req.productid();
    } else {
        const json receipt = json::parse(req.receipt(), nullptr, false);
        if (!receipt.is_object()) return Refused<pb::PayCenterDeliveryRsp>(pb::E_PAYCENTER_GET_ORDERID_DATA);
        orderId = receipt.value("orderId", std::string());
        storeId = receipt.value("productId", std::string());
        if (!state.knownOrders->count(orderId) || req.signature() != "sig:" + orderId)
            return Refused<pb::PayCenterDeliveryRsp>(pb::E_PAYCENTER_GET_ORDERID_DATA);
        if (state.granted.count(orderId)) return Refused<pb::PayCenterDeliveryRsp>(pb::E_MALL_PAY_ALREADY_REWARD);
    }
    // The receipt pays for a store id, which several products share: the request names the
    // one bought. Only a request that names none (an order lost with the device's data)
    // falls back to the store id, and a product the receipt does not pay for is refused.
    const pb::ProductInfoConfig* product = nullptr;
    if (req.configid() > 0) {
        product = ProductOfPid(state, req.configid());
        if (product && !SoldUnder(state, *product, storeId)) product = nullptr;
    } else {
        product = ProductOfStoreId(state, storeId);
    }
    if (!product) return Refused<pb::PayCenterDeliveryRsp>(pb::E_PAYCENTER_BUYITEM_EMPTY);
    if (!orderId.empty()) state.granted.insert(orderId);
    pb::PayCenterDeliveryRsp rsp;
    rsp.mutable_head()->set_code(0);
    rsp.set_pid(product->pid());
    for (const auto& item : product->buyitem()) *rsp.mutable_rewardlist()->add_reward() = item;
    return rsp.SerializeAsString();
}

// Rewards that are no count the player holds: coins (the exchange answers their total
// apart), boxes opened at once, the pass's medals.
bool NotAProp(const std::string& type) {
    return type == "money" || type == "guardCardBox" || type == "limitCardBox" || type == "passMedal";
}

std::string Exchange(Server& server, const GameApi& api, ShopState& state, const GameCall& call) {
    pb::PayExchangeReq req;
    if (!req.ParseFromString(call.body)) return Refused<pb::PayExchangeRsp>(pb::E_PAYCENTER_BUYITEM_EMPTY);
    std::lock_guard lock(state.mutex);
    LoadTables(server, state);
    const pb::ProductInfoConfig* product = ProductOfPid(state, req.configid());
    const pb::PayPriceConfig* price = product ? PriceRow(state, product->priceid()) : nullptr;
    if (!product || !price) return Refused<pb::PayExchangeRsp>(pb::E_PAYCENTER_BUYITEM_EMPTY);
    if (price->buytype() == pb::BuyTypeCash) return Refused<pb::PayExchangeRsp>(pb::E_PAYCENTER_BUYTYPE_ERROR);
    const std::int64_t count = std::max<std::int32_t>(req.count(), 1);
    Player& player = PlayerOf(state, UidOf(call));
    const json limits = state.exchange->value("limits", json::object());
    const std::string key = std::to_string(product->pid());
    if (limits.contains(key) && limits[key].is_number_integer() &&
        player.boughtToday[product->pid()] + count > limits[key].get<std::int64_t>())
        return Refused<pb::PayExchangeRsp>(pb::E_PAY_OVER_BUY_LIMIT);
    const std::int64_t cost = price->buytype() == pb::BuyTypeMoney ? price->price() * count : 0;
    // The coins are the ones the spins, builds and the login left, when the player signed
    // in: "game/update/" reads the same balance back.
    if (const auto balance = MoneyOf(api, UidOf(call))) player.coins = *balance;
    if (cost > player.coins) return Refused<pb::PayExchangeRsp>(pb::E_PAY_MONEY_NOT_ENOUGH);
    player.coins -= cost;
    player.boughtToday[product->pid()] += static_cast<std::int32_t>(count);
    if (product->tradetype() == pb::TradeTypePass) NotePassBought(api);
    pb::PayExchangeRsp rsp;
    rsp.mutable_head()->set_code(0);
    if (cost != 0) {
        BalanceNote note;
        note.money = player.coins;
        NoteBalances(api, UidOf(call), note);
        // The coins left, as a total: the client sets its balance to it.
        pb::CommonAmountItem* total = rsp.mutable_rewardlist()->add_amount();
        total->set_type("money");
        total->set_num(player.coins);
    }
    for (const auto& item : product->buyitem()) {
        pb::CommonRewardItem* granted = rsp.mutable_rewardlist()->add_reward();
        *granted = item;
        granted->set_num(item.num() * count);
        // What is bought joins the player's balances; a prop (hearts, shells) comes with its
        // new total, which the client sets (energy it adds as the reward says).
        if (!NotAProp(item.type())) {
            CreditRewards(api, UidOf(call), {{item.type(), item.num() * count}});
            const bool counted = item.type() == "tili" || item.type() == "star" || item.type() == "diamond";
            if (const auto total = counted ? std::nullopt : HeldOf(api, UidOf(call), item.type())) {
                pb::CommonAmountItem* amount = rsp.mutable_rewardlist()->add_amount();
                amount->set_type(item.type());
                amount->set_num(*total);
            }
        }
        if (item.maxnum() != 0) granted->set_maxnum(item.maxnum() * count);
        // The client deals the cards a box holds from its inner rewards.
        if (item.type() != "guardCardBox" && item.type() != "limitCardBox") continue;
        // A guard box not posted holds what the card table deals for its kind, as the
        // game server's does; a limited box holds only posted cards (its groups are the event's).
        auto posted = state.boxCards.find(item.param());
        const std::vector<std::int32_t> held =
            posted != state.boxCards.end()     ? posted->second
            : item.type() == "guardCardBox" ? BoxCards(api, UidOf(call), static_cast<int>(item.param()))
                                            : std::vector<std::int32_t>{};
        if (held.empty()) continue;
        std::vector<std::int32_t> dealt;
        for (std::int64_t box = 0; box < item.num() * count; ++box)
            for (const std::int32_t card : held) {
                pb::CommonRewardItem* inner = granted->add_innerreward();
                inner->set_type("guardCard");
                inner->set_num(1);
                inner->set_param(card);
                dealt.push_back(card);
            }
        // The cards join the player's collection, a new card's stars the balances.
        GainCards(api, UidOf(call), dealt);
    }
    return rsp.SerializeAsString();
}

std::string LocalOrder(Server& server, ShopState& state, const GameCall& call) {
    pb::LocalPayOrderReq req;
    if (!req.ParseFromString(call.body)) return Refused<pb::LocalPayOrderRsp>(pb::E_PAYCENTER_BUYITEM_EMPTY);
    std::lock_guard lock(state.mutex);
    LoadTables(server, state);
    if (!ProductOfPid(state, req.pid()) || req.channel().empty())
        return Refused<pb::LocalPayOrderRsp>(pb::E_PAYCENTER_BUYITEM_EMPTY);
    const std::int64_t n = state.nextOrder++;
    const std::string id = "LP-" + std::to_string(n);
    state.localOrders[id] = {UidOf(call), req.pid(), req.channel()};
    pb::myOrderExtra extra;
    extra.set_txnid(n);
    pb::LocalPayOrderRsp rsp;
    rsp.mutable_head()->set_code(0);
    rsp.set_selforderid(id);
    rsp.set_extra(extra.SerializeAsString());
    return rsp.SerializeAsString();
}

// A store order: a product of the tables by its id (`pid`, decimal) gets a fresh order
// number, kept with the player; each order is a new one.
std::string StoreOrder(Server& server, ShopState& state, const GameCall& call) {
    pb::PayOrderReq req;
    if (!req.ParseFromString(call.body)) req.Clear();
    const std::string& text = req.pid();
    std::int32_t pid = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), pid);
    std::lock_guard lock(state.mutex);
    LoadTables(server, state);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || !ProductOfPid(state, pid))
        return Refused<pb::PayOrderRsp>(pb::E_PAYCENTER_BUYITEM_EMPTY);
    const std::int64_t n = state.nextOrder++;
    state.storeOrders[n] = {UidOf(call), pid, static_cast<int>(req.type())};
    pb::PayOrderRsp rsp;
    rsp.mutable_head()->set_code(0);
    rsp.set_orderid(n);
    return rsp.SerializeAsString();
}

// The form of a provider request: the POST body, or the GET query.
std::map<std::string, std::string> ProviderForm(const Request& request) {
    std::map<std::string, std::string> out;
    const std::string& text = request.method == "GET" ? request.query : request.body;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('&', start);
        if (end == std::string::npos) end = text.size();
        const std::string_view pair(text.data() + start, end - start);
        const std::size_t eq = pair.find('=');
        if (!pair.empty())
            out[FormDecode(pair.substr(0, eq))] = eq == std::string_view::npos ? "" : FormDecode(pair.substr(eq + 1));
        start = end + 1;
    }
    return out;
}

json ProviderAnswer(Server& server, ShopState& state, const std::string& kind, const std::string& orderId) {
    if (!state.providers) state.providers = FixtureObject(server, "shop/providers.json");
    if (state.providers->contains(kind) && (*state.providers)[kind].is_object()) return (*state.providers)[kind];
    if (kind == "card") return {{"result", 200}, {"errorDescr", ""}};
    if (kind == "bank") return {{"responsecode", "00"}, {"descriptionvn", ""}, {"url", "https://bank.example/pay/" + orderId}};
    return {{"code", 200}, {"message", ""}, {"short_code", "4545"}, {"sms_text", "PAY " + orderId}};
}

// The provider answered; the game server learns of the payment and tells the player.
void PushResult(const GameApi& api, PushServer& push, ShopState& state, const std::string& orderId, bool paid) {
    auto order = state.localOrders.find(orderId);
    if (order == state.localOrders.end() || !state.pushAfterProvider) return;
    json frame;
    if (paid) {
        json reward = json::array();
        if (const pb::ProductInfoConfig* product = ProductOfPid(state, order->second.pid))
            for (const auto& item : product->buyitem())
                reward.push_back({{"type", item.type()}, {"num", item.num()}, {"maxNum", item.maxnum()}});
        frame = {{"msgType", "localPayReward"},
                 {"message", {{"data", {{"orderId", orderId}, {"reward", reward}, {"amount", json::array()}}},
                              {"payStatus", 0}}}};
        // The paid product is the player's, as the client adds it when the push comes.
        CreditRewards(api, order->second.uid, CreditsOf(reward));
    } else {
        frame = {{"msgType", "localPayFailed"}, {"message", {{"orderId", orderId}}}};
    }
    push.SendTo({order->second.uid}, frame.dump());
}

Response Provider(Server& server, const GameApi& api, PushServer& push, ShopState& state, const Request& request, const std::string& kind,
                  const char* orderField) {
    const std::map<std::string, std::string> form = ProviderForm(request);
    auto field = form.find(orderField);
    const std::string orderId = field == form.end() ? std::string() : field->second;
    std::lock_guard lock(state.mutex);
    LoadTables(server, state);
    const json answer = ProviderAnswer(server, state, kind, orderId);
    const bool paid = kind == "card"   ? answer.value("result", 0) == 200
                      : kind == "bank" ? answer.value("responsecode", std::string()) == "00"
                                       : answer.value("code", 0) == 200;
    PushResult(api, push, state, orderId, paid);
    return Response::Bytes(answer.dump(), "application/json");
}

struct GiftBagState {
    std::mutex mutex;
    std::optional<json> bags;
    std::vector<std::int32_t> calls;
};

json GiftBagsOf(Server& server, GiftBagState& state) {
    if (!state.bags) state.bags = FixtureObject(server, "shop/giftbags.json");
    return *state.bags;
}

// The reply of a gift-bag command: a refusal under "codes", else `fill` with the bags.
template <class Rsp, class Fill>
std::string GiftBagReply(Server& server, GiftBagState& state, std::int32_t cmd, Fill fill) {
    std::lock_guard lock(state.mutex);
    state.calls.push_back(cmd);
    const json bags = GiftBagsOf(server, state);
    const std::string key = std::to_string(cmd);
    if (bags.contains("codes") && bags["codes"].is_object() && bags["codes"].contains(key) &&
        bags["codes"][key].is_number_integer())
        return Refused<Rsp>(bags["codes"][key].get<std::int32_t>());
    Rsp rsp;
    rsp.mutable_head()->set_code(0);
    fill(bags, rsp);
    return rsp.SerializeAsString();
}

template <class Message>
bool FromJson(const json& bags, const char* key, Message* out) {
    if (!bags.contains(key) || !bags[key].is_object()) return false;
    return ProtoFromJson(bags[key], *out);
}

void RegisterGiftBags(Server& server, GameApi& api) {
    auto state = std::make_shared<GiftBagState>();
    api.HandleRpc(pb::CMD_ACTION_MULTI_PAY_PACK_INFO_REQ, [&server, state](const GameCall&) {
        return GiftBagReply<pb::MultiPayPackInfoRsp>(
            server, *state, pb::CMD_ACTION_MULTI_PAY_PACK_INFO_REQ, [](const json& bags, pb::MultiPayPackInfoRsp& rsp) {
                if (!FromJson(bags, "multiPayInfo", rsp.mutable_multipayinfo())) rsp.clear_multipayinfo();
            });
    });
    api.HandleRpc(pb::CMD_ACTION_MULTI_PAY_PACK_FLUSH_REQ, [&server, state](const GameCall&) {
        return GiftBagReply<pb::MultiPayPackFlushRsp>(
            server, *state, pb::CMD_ACTION_MULTI_PAY_PACK_FLUSH_REQ, [](const json& bags, pb::MultiPayPackFlushRsp& rsp) {
                if (!FromJson(bags, "multiPayFlush", rsp.mutable_multipayinfo())) rsp.clear_multipayinfo();
            });
    });
    api.HandleRpc(pb::CMD_ACTION_ACHIEVE_PACKAGE_INTO_REQ, [&server, state](const GameCall&) {
        return GiftBagReply<pb::AchievePackageInfoRsp>(
            server, *state, pb::CMD_ACTION_ACHIEVE_PACKAGE_INTO_REQ, [](const json& bags, pb::AchievePackageInfoRsp& rsp) {
                pb::AchievePackageInfoRsp grant;
                if (bags.contains("achieve") && ProtoFromJson(bags["achieve"], grant)) {
                    rsp.set_dialog(grant.dialog());
                    if (grant.has_detail()) *rsp.mutable_detail() = grant.detail();
                }
            });
    });
    api.HandleRpc(pb::CMD_ACTION_GET_BIGITEM_STATUS_REQ, [&server, state](const GameCall&) {
        return GiftBagReply<pb::GetBigItemStatusRsp>(
            server, *state, pb::CMD_ACTION_GET_BIGITEM_STATUS_REQ, [](const json& bags, pb::GetBigItemStatusRsp& rsp) {
                if (!FromJson(bags, "bigItem", rsp.mutable_bigitemdata())) rsp.clear_bigitemdata();
            });
    });
    server.Handle("POST", "/dev/shop/giftbags", [&server, state](const Request& request) {
        const json body = json::parse(request.body, nullptr, false);
        if (!body.is_object()) return Response::Text(400, "want {\"bigItem\": {...}, \"codes\": {...}}");
        std::lock_guard lock(state->mutex);
        json bags = GiftBagsOf(server, *state);
        for (const auto& [key, value] : body.items()) bags[key] = value;
        state->bags = bags;
        return Response::Text(200, "ok");
    });
    constexpr std::string_view insetPrefix = "/cdn/img/changeLog/GiftBagInset_";
    server.Handle("GET", std::string(insetPrefix) + "*", [insetPrefix](const Request& request) {
        std::string_view path = request.path;
        if (!path.starts_with(insetPrefix) || !IsLettersPng(path.substr(insetPrefix.size())))
            return Response::Text(404, "no such picture");
        return Response::Bytes(TinyPng(), "image/png");
    });
    server.Handle("GET", "/dev/shop/giftbags/calls", [state](const Request&) {
        std::lock_guard lock(state->mutex);
        std::string text;
        for (std::int32_t cmd : state->calls) text += (text.empty() ? "" : ",") + std::to_string(cmd);
        return Response::Text(200, text);
    });
}

struct PackState {
    std::mutex mutex;
    std::optional<json> packs;
    std::vector<std::string> calls;
};

json PacksOf(Server& server, PackState& state) {
    if (!state.packs) state.packs = FixtureObject(server, "shop/packs.json");
    return *state.packs;
}

template <class Rsp>
std::string PackReply(Server& server, PackState& state, std::int32_t cmd, const char* key) {
    std::lock_guard lock(state.mutex);
    state.calls.push_back(std::to_string(cmd));
    const json packs = PacksOf(server, state);
    const std::string code = std::to_string(cmd);
    if (packs.contains("codes") && packs["codes"].is_object() && packs["codes"].contains(code) &&
        packs["codes"][code].is_number_integer())
        return Refused<Rsp>(packs["codes"][code].get<std::int32_t>());
    Rsp rsp;
    FromJson(packs, key, &rsp);
    rsp.mutable_head()->set_code(0);
    return rsp.SerializeAsString();
}

nlohmann::ordered_json PackForm(Server& server, PackState& state, const std::string& path, const char* key) {
    std::lock_guard lock(state.mutex);
    state.calls.push_back(path);
    const json packs = PacksOf(server, state);
    if (!packs.contains(key) || !packs[key].is_object()) return nlohmann::ordered_json{{"ret", 1}};
    return nlohmann::ordered_json::parse(packs[key].dump());
}

void RegisterPacks(Server& server, GameApi& api) {
    auto state = std::make_shared<PackState>();
    api.HandleRpc(pb::CMD_ACTION_MULTI_STAGE_PACK_INFO_REQ, [&server, state](const GameCall&) {
        return PackReply<pb::MultiStagePackInfoRsp>(server, *state, pb::CMD_ACTION_MULTI_STAGE_PACK_INFO_REQ,
                                                    "multiStage");
    });
    api.HandleRpc(pb::CMD_ACTION_BIG_PACK_INFO_REQ, [&server, state](const GameCall&) {
        return PackReply<pb::BigPackDetailRsp>(server, *state, pb::CMD_ACTION_BIG_PACK_INFO_REQ, "bigPack");
    });
    api.HandleForm("action/detail/", [&server, state](const GameCall& call) -> nlohmann::ordered_json {
        if (call.Field("id").value_or("") != "starBox") return nullptr;
        return PackForm(server, *state, "action/detail/", "starBox");
    });
    api.HandleForm("starBox/buy", [&server, state](const GameCall&) {
        return PackForm(server, *state, "starBox/buy", "starBoxBuy");
    });
    server.Handle("POST", "/dev/shop/packs", [&server, state](const Request& request) {
        const json body = json::parse(request.body, nullptr, false);
        if (!body.is_object()) return Response::Text(400, "want {\"bigPack\": {...}, \"codes\": {...}}");
        std::lock_guard lock(state->mutex);
        json packs = PacksOf(server, *state);
        for (const auto& [key, value] : body.items()) packs[key] = value;
        state->packs = packs;
        return Response::Text(200, "ok");
    });
    server.Handle("GET", "/dev/shop/packs/calls", [state](const Request&) {
        std::lock_guard lock(state->mutex);
        std::string text;
        for (const std::string& call : state->calls) text += (text.empty() ? "" : ",") + call;
        return Response::Text(200, text);
    });
}

}  // namespace

void RegisterFeature_shop(FeatureServers& servers) {
    auto state = servers.Keep<ShopState>();
    Server& server = servers.server;
    GameApi& api = servers.gameApi;

    api.HandleRpc(pb::CMD_PAY_CENTER_DELIVERY_REQ, [&server, &api, state](const GameCall& call) {
        std::string reply = Deliver(server, *state, call);
        // The coins granted join the player's balance, as "game/update/" reads it back.
        pb::PayCenterDeliveryRsp rsp;
        if (rsp.ParseFromString(reply) && rsp.head().code() == 0) {
            bool pass = false;
            {
                std::lock_guard lock(state->mutex);
                const pb::ProductInfoConfig* product = ProductOfPid(*state, rsp.pid());
                pass = product && product->tradetype() == pb::TradeTypePass;
            }
            if (pass) NotePassBought(api);
            // Everything granted, energy and props too: a refresh after a lost reply reads it.
            std::vector<Credit> credits;
            for (const auto& item : rsp.rewardlist().reward()) credits.emplace_back(item.type(), item.num());
            CreditRewards(api, UidOf(call), credits);
        }
        return reply;
    });
    api.HandleRpc(pb::CMD_PAY_EXCHANGE_REQ,
                  [&server, &api, state](const GameCall& call) { return Exchange(server, api, *state, call); });
    api.HandleRpc(pb::CMD_LOCAL_PAY_ORDER_REQ,
                  [&server, state](const GameCall& call) { return LocalOrder(server, *state, call); });
    api.HandleRpc(pb::CMD_PAY_ORDER_REQ,
                  [&server, state](const GameCall& call) { return StoreOrder(server, *state, call); });
    RegisterGiftBags(server, api);
    RegisterPacks(server, api);
    PushServer& push = servers.push;
    server.Handle("POST", "/api/complementary/thaicashcardwebpay", [&server, &api, &push, state](const Request& request) {
        return Provider(server, api, push, *state, request, "card", "cpOrderId");
    });
    server.Handle("POST", "/api/onlineBank/megabankDeposite", [&server, &api, &push, state](const Request& request) {
        return Provider(server, api, push, *state, request, "bank", "cpOrderId");
    });
    server.Handle("GET", "/sms/pay/s2s", [&server, &api, &push, state](const Request& request) {
        return Provider(server, api, push, *state, request, "sms", "orderid");
    });
    AccountLogin* login = servers.login;
    server.Handle("POST", "/dev/shop/country", [login](const Request& request) {
        const json body = json::parse(request.body, nullptr, false);
        if (!login || !body.is_object() || !body.contains("country") || !body["country"].is_string())
            return Response::Text(400, "want {\"country\": \"vn\"} on a server with a login");
        login->options().country = body["country"].get<std::string>();
        return Response::Text(200, login->options().country);
    });
    server.Handle("POST", "/dev/shop/energy", [login](const Request& request) {
        const json body = json::parse(request.body, nullptr, false);
        if (!login || !body.is_object() || !body.contains("energy") || !body["energy"].is_number_integer())
            return Response::Text(400, "want {\"energy\": 0} on a server with a login");
        login->options().energy = body["energy"].get<std::int64_t>();
        return Response::Text(200, std::to_string(login->options().energy));
    });
    server.Handle("POST", "/dev/shop/coins", [login](const Request& request) {
        const json body = json::parse(request.body, nullptr, false);
        if (!login || !body.is_object() || !body.contains("coins") || !body["coins"].is_number_integer() ||
            body["coins"].get<std::int64_t>() < 0)
            return Response::Text(400, "want {\"coins\": 150} on a server with a login");
        login->options().money = body["coins"].get<std::int64_t>();
        return Response::Text(200, std::to_string(login->options().money));
    });
    server.Handle("POST", "/dev/shop/diamonds", [login](const Request& request) {
        const json body = json::parse(request.body, nullptr, false);
        if (!login || !body.is_object() || !body.contains("diamonds") || !body["diamonds"].is_number_integer() ||
            body["diamonds"].get<std::int64_t>() < 0)
            return Response::Text(400, "want {\"diamonds\": 500} on a server with a login");
        login->options().diamond = body["diamonds"].get<std::int64_t>();
        return Response::Text(200, std::to_string(login->options().diamond));
    });
    server.Handle("POST", "/dev/shop/providers", [state](const Request& request) {
        const json body = json::parse(request.body, nullptr, false);
        if (!body.is_object()) return Response::Text(400, "want {\"card\": {...}, \"push\": false}");
        std::lock_guard lock(state->mutex);
        state->providers = json::object();
        for (const char* kind : {"card", "bank", "sms"})
            if (body.contains(kind)) (*state->providers)[kind] = body[kind];
        state->pushAfterProvider = body.value("push", true);
        return Response::Text(200, "ok");
    });

    server.Handle("POST", "/dev/shop/tables", [state](const Request& request) {
        const json body = json::parse(request.body, nullptr, false);
        if (!body.is_object() || !body.contains("PayPrice") || !body.contains("ProductInfo"))
            return Response::Text(400, "want {\"PayPrice\": {...}, \"ProductInfo\": {...}}");
        pb::PayPriceConfigAry prices;
        pb::ProductInfoConfigAry products;
        if (!ProtoFromJson(body["PayPrice"], prices) || !ProtoFromJson(body["ProductInfo"], products))
            return Response::Text(400, "the tables do not decode");
        std::lock_guard lock(state->mutex);
        state->prices = prices;
        state->products = products;
        return Response::Text(200, std::to_string(products.ary_size()));
    });
    server.Handle("POST", "/dev/shop/boxes", [state](const Request& request) {
        const json body = json::parse(request.body, nullptr, false);
        if (!body.is_object()) return Response::Text(400, "want {\"<box type>\": [card id, ...]}");
        std::map<std::int32_t, std::vector<std::int32_t>> boxes;
        for (const auto& [type, cards] : body.items()) {
            std::int32_t box = 0;
            const auto parsed = std::from_chars(type.data(), type.data() + type.size(), box);
            if (parsed.ec != std::errc() || parsed.ptr != type.data() + type.size() || !cards.is_array())
                return Response::Text(400, "want {\"<box type>\": [card id, ...]}");
            for (const json& card : cards) {
                if (!card.is_number_integer()) return Response::Text(400, "a card id is a number");
                boxes[box].push_back(card.get<std::int32_t>());
            }
        }
        std::lock_guard lock(state->mutex);
        for (auto& [box, cards] : boxes) state->boxCards[box] = std::move(cards);
        return Response::Text(200, std::to_string(boxes.size()));
    });
    server.Handle("POST", "/dev/shop/testpack", [state](const Request& request) {
        const json body = json::parse(request.body, nullptr, false);
        if (!body.is_object()) return Response::Text(400, "want {\"on\": true}");
        std::lock_guard lock(state->mutex);
        state->testPacks = body.value("on", false);
        return Response::Text(200, state->testPacks ? "on" : "off");
    });
    server.Handle("POST", "/dev/shop/player", [&server, &api, state](const Request& request) {
        const json body = json::parse(request.body, nullptr, false);
        if (!body.is_object() || !body.contains("uid")) return Response::Text(400, "want {\"uid\": n, \"coins\": n}");
        std::lock_guard lock(state->mutex);
        LoadTables(server, *state);
        const std::int64_t uid = body["uid"].get<std::int64_t>();
        Player& player = PlayerOf(*state, uid);
        if (body.contains("coins")) {
            player.coins = body["coins"].get<std::int64_t>();
            BalanceNote note;
            note.money = player.coins;
            NoteBalances(api, uid, note);
        }
        return Response::Text(200, std::to_string(player.coins));
    });
}

}  // namespace devserver
