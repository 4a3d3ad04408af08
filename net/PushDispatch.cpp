/*
 * Keeps one process-wide table from push kind to handler and sends each received frame through it.
 * The state is created on first use, and that same step hooks the table up to owner removal and
 * process reset, so code here reaches it through Dispatcher() or Table(). The typed registrations
 * wrap their callback in a decoding step and then go through Register, which leaves the table with
 * a single handler shape. Dispatch therefore knows nothing of protobuf payloads and treats just
 * one kind specially, rewriting a copy of its frame first.
 */
#include "net/PushDispatch.h"

#include <google/protobuf/message.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <map>
#include <set>
#include <stdexcept>
#include <string>

#include "core/KTDebug.h"
#include "core/ProcessState.h"
#include "core/Services.h"
#include "interface.pb.h"
#include "net/Base64.h"
#include "net/ProtocolHelper.h"

namespace game {

namespace {

// The size must match the entries: a shorter list would still compile and pad the array with empty
// views, which would make "" a known kind. The order here is the order Unhandled() reports.
constexpr std::array<std::string_view, 28> kKnownKinds = {
    BroadcastMsgType::LoginSucc,      BroadcastMsgType::Fire,           BroadcastMsgType::Steal,
    BroadcastMsgType::CKChange,       BroadcastMsgType::NewMessage,     BroadcastMsgType::ServerMsg,
    BroadcastMsgType::AddAsset,       BroadcastMsgType::Architecture,   BroadcastMsgType::EarningOnlineChange,
    BroadcastMsgType::Action,         BroadcastMsgType::Dungeon,        BroadcastMsgType::ReLogin,
    BroadcastMsgType::Family,         BroadcastMsgType::FamilyTreeScore, BroadcastMsgType::Slingshot,
    BroadcastMsgType::PicChange,      BroadcastMsgType::SlingshotChange, BroadcastMsgType::WheelCard,
    BroadcastMsgType::FrdHelp,        BroadcastMsgType::Online,         BroadcastMsgType::GuardCard,
    BroadcastMsgType::Recruitment,    BroadcastMsgType::TradeSend,      BroadcastMsgType::TradeExchange,
    BroadcastMsgType::AdsTopic,       BroadcastMsgType::LocalPayReward, BroadcastMsgType::LocalPayFailed,
    BroadcastMsgType::Invite,
};

// The reward model's property keys: the player properties a reward or a delivery can
// grant.
constexpr std::array<std::string_view, 40> kPropertyKeys = {
    "heart",        "petExp",       "pet",          "money",        "diamond",      "tili",        "summon",
    "dungeongun",   "piece",        "miniShield",   "snowBall",     "magicBottle",  "powPic",      "baby",
    "propRand",     "RandomPiece",  "contribution", "familyTreeWater", "guardCard", "guardCardBox", "custom",
    "wishBall",     "star",         "fruit",        "guardCardGod", "passBoostItem", "passMedal",  "scratchCard",
    "hammy",        "avatarFrame",  "chestBox",     "redCoin",      "actionCard",   "limitCardBox", "lunaScore",
    "mineBomb",     "mineFirework", "mineShovel",   "minePiece",    "petTrialCard",
};

struct Registration {
    PushDispatch::Handler handler;
    // Used as an identity only: it is compared with owner.get() and never dereferenced.
    const void* owner = nullptr;
};

// The transparent std::less<> lets both containers be searched with a string_view without building
// a string. As a set, `refused` lists a kind once however often it was refused.
struct State {
    std::map<std::string, Registration, std::less<>> table;
    std::set<std::string, std::less<>> refused;
};

State& Dispatcher() {
    // Never destroyed: owners held by other libraries' statics leave at exit after this
    // library's statics are gone, and their removal still reaches the table.
    static State& state = *new State;
    // Joins the owners' life cycle on first use: RemoveAllFor(owner) takes its handlers.
    [[maybe_unused]] static const bool scoped = [] {
        // The lambda needs no capture because `state` is static. Removal leaves `refused` as it
        // is; only Reset() clears that.
        Services::AddOwnerScope("PushDispatch", [](Owner owner) {
            std::erase_if(state.table, [&](const auto& entry) { return entry.second.owner == owner.get(); });
        });
        return ProcessState::Join("PushDispatch", &PushDispatch::Reset);
    }();
    return state;
}

std::map<std::string, Registration, std::less<>>& Table() { return Dispatcher().table; }

// Decodes "message" as M, logs it, and hands it on; a payload that does not decode is
// logged with `failure` (and the text, unless `withText` is false) and dropped.
template <class M>
PushDispatch::Handler Decoding(std::string_view msgType, std::string failure, bool withText,
                               PushDispatch::MessageHandler<M> handler) {
    // `msgType` is captured as a view, so it must refer to text that outlives the handler. The
    // callers here pass BroadcastMsgType constants, which do; a view of a temporary string would
    // dangle.
    return [msgType, failure = std::move(failure), withText, handler = std::move(handler)](const Json& frame) {
        M message;
        if (!PushDispatch::DecodeMessage(frame, message)) {
            KTDebug::LogError(PushDispatch::LogTag,
                              withText ? failure + JsonUtils::GetString(frame, "message") : failure);
            return;
        }
        PushDispatch::LogPBMessage(msgType, message);
        // An empty typed handler gets past the check in Register, which sees this non-empty
        // lambda. Without the test here, calling it would throw std::bad_function_call.
        if (handler) handler(frame, message);
    };
}

}  // namespace

bool BroadcastMsgType::IsKnown(std::string_view msgType) {
    return std::find(kKnownKinds.begin(), kKnownKinds.end(), msgType) != kKnownKinds.end();
}

bool PushDispatch::Register(std::string_view msgType, Handler handler, Owner owner) {
    if (!handler || !owner) {
        KTDebug::LogErrorFormat(LogTag, "A handler for the push {0} needs a function and an owner", msgType);
        return false;
    }
    auto& table = Table();
    // Tested explicitly because emplace on an existing key would keep the first handler without
    // any sign that the second was dropped.
    if (table.find(msgType) != table.end()) {
        KTDebug::LogErrorFormat(LogTag, "The push {0} has a handler already; the second is refused", msgType);
        // The kind stays listed even after the first handler leaves, until Reset().
        Dispatcher().refused.emplace(msgType);
        return false;
    }
    // The key is an owned copy, so the caller's `msgType` need not outlive this call.
    table.emplace(std::string(msgType), Registration{std::move(handler), owner.get()});
    return true;
}

bool PushDispatch::RegisterFire(MessageHandler<pb::BroadcastFired> handler, Owner owner) {
    return Register(BroadcastMsgType::Fire,
                    Decoding<pb::BroadcastFired>(BroadcastMsgType::Fire,
                                                 "OnSelfBeAttacked: Parse BroadcastFired error, message = ", true,
                                                 std::move(handler)),
                    owner);
}

bool PushDispatch::RegisterSteal(MessageHandler<pb::BroadcastStolen> handler, Owner owner) {
    return Register(BroadcastMsgType::Steal,
                    Decoding<pb::BroadcastStolen>(BroadcastMsgType::Steal,
                                                  "OnSelfBeStolen: Parse BroadcastStolen error, message =", true,
                                                  std::move(handler)),
                    owner);
}

bool PushDispatch::RegisterCKChange(MessageHandler<pb::BroadcastCKChange> handler, Owner owner) {
    return Register(BroadcastMsgType::CKChange,
                    Decoding<pb::BroadcastCKChange>(BroadcastMsgType::CKChange, "OnCKChange: Parse  error", false,
                                                    std::move(handler)),
                    owner);
}

void PushDispatch::Unregister(std::string_view msgType, Owner owner) {
    auto& table = Table();
    // The owner must match, so a feature whose registration was refused cannot remove the handler
    // of the one that got there first.
    if (auto it = table.find(msgType); it != table.end() && it->second.owner == owner.get()) table.erase(it);
}

std::vector<std::string> PushDispatch::Refused() {
    const auto& refused = Dispatcher().refused;
    return {refused.begin(), refused.end()};
}

bool PushDispatch::HasHandler(std::string_view msgType) { return Table().find(msgType) != Table().end(); }

std::vector<std::string> PushDispatch::Unhandled() {
    std::vector<std::string> kinds;
    for (std::string_view kind : kKnownKinds)
        if (kind != BroadcastMsgType::LoginSucc && !HasHandler(kind)) kinds.emplace_back(kind);
    return kinds;
}

void PushDispatch::Dispatch(const Json& frame) {
    // A frame that is not a JSON object counts as kind "", which is not a known kind, so without a
    // handler for "" it is dropped without a warning.
    const std::string msgType = frame.is_object() ? JsonUtils::GetString(frame, "msgType") : std::string();
    auto& table = Table();
    auto it = table.find(msgType);
    if (it == table.end()) {
        if (BroadcastMsgType::IsKnown(msgType) && msgType != BroadcastMsgType::LoginSucc)
            KTDebug::LogWarningFormat(LogTag, "No handler for the push {0} yet; dropped", msgType);
        return;
    }
    // The handler may replace itself.
    const Handler handler = it->second.handler;
    if (msgType == BroadcastMsgType::LocalPayReward) {
        // The frame is const, so the amounts go into a copy and the caller's frame stays
        // unchanged. Without a "message" member the handler still runs, with the copy as received.
        Json amended = frame;
        if (auto message = amended.find("message"); message != amended.end()) ApplyPayAmounts(*message);
        handler(amended);
        return;
    }
    handler(frame);
}

bool PushDispatch::DecodeMessage(const Json& frame, google::protobuf::Message& message) {
    std::string bytes;
    try {
        bytes = Base64::Decode(JsonUtils::GetString(frame, "message"));
    } catch (const std::invalid_argument&) {
        return false;
    }
    // ParseFromString clears `message` first, and on failure may leave it partly filled, so its
    // content counts only when this returns true.
    return message.ParseFromString(bytes);
}

// Amounts replace, they do not add: with "data" {"money": 10, "amount": [{"type": "money", "num":
// 100}, {"type": "money", "num": 50}]}, "money" ends as 50, the last entry winning. A known key
// that "data" lacks is created.
void PushDispatch::ApplyPayAmounts(Json& message) {
    if (!message.is_object()) return;
    auto data = message.find("data");
    if (data == message.end() || !data->is_object()) return;
    const Json& amounts = JsonUtils::GetArray(*data, "amount");
    // Collected first: the list lives inside the record being changed.
    std::vector<std::pair<std::string, Json>> changes;
    for (const Json& entry : amounts) {
        if (!entry.is_object()) continue;
        const Json& type = JsonUtils::GetJson(entry, "type");
        const Json& num = JsonUtils::GetJson(entry, "num");
        // A number sent as text, such as "5", is skipped, while negative and fractional numbers
        // pass unchanged.
        if (!type.is_string() || !num.is_number() || !IsPropertyKey(type.get<std::string>())) continue;
        changes.emplace_back(type.get<std::string>(), num);
    }
    for (auto& [key, value] : changes) (*data)[key] = std::move(value);
}

// The match is exact and case-sensitive: "RandomPiece" is a key, "randomPiece" is not. "amount" is
// not in the list either, so an entry cannot replace the list it came from.
bool PushDispatch::IsPropertyKey(std::string_view key) {
    return std::find(kPropertyKeys.begin(), kPropertyKeys.end(), key) != kPropertyKeys.end();
}

void PushDispatch::LogPBMessage(std::string_view msgType, const google::protobuf::Message& pbObj) {
    KTDebug::LogInfoFormat(LogTag, true, "{0}\n{1}", msgType, ProtocolHelper::ToString(&pbObj));
}

// Empties the containers in place. The State object stays, and so does its owner scope, which is
// added only once per process.
void PushDispatch::Reset() {
    Table().clear();
    Dispatcher().refused.clear();
}

}  // namespace game
