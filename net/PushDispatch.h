#pragma once
// Where the push client hands each received frame: one table of handlers keyed by the
// frame's "msgType". The feature that owns a kind of push registers its handler when it
// is built; a known kind without a handler is logged and dropped, any other "msgType"
// (the heartbeat echo "hb", "") does nothing.
//
// Some kinds get a first step here, before their handler:
// - "Fire", "Steal", "CKChange" carry a protobuf message as Base64 text in "message";
//   it is decoded (a frame that does not decode is logged and dropped) and logged, and
//   the handler gets the decoded message;
// - "localPayReward": each entry of "message"."data"."amount" sets the member of
//   "message"."data" named by its "type" to its "num", for known property keys only,
//   so a frame cannot overwrite anything else of the delivery record.
// Engine thread only; one frame is handled completely before the next.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/JsonUtils.h"
#include "core/Owner.h"

namespace google::protobuf {
class Message;
}
namespace pb {
class BroadcastFired;
class BroadcastStolen;
class BroadcastCKChange;
}  // namespace pb

namespace game {

// The kinds of push, as the frame's "msgType" names them (exact, case-sensitive).
struct BroadcastMsgType {
    static constexpr std::string_view LoginSucc = "LoginSucc";
    static constexpr std::string_view Fire = "Fire";
    static constexpr std::string_view Steal = "Steal";
    static constexpr std::string_view CKChange = "CKChange";
    static constexpr std::string_view NewMessage = "NewMessage";
    static constexpr std::string_view ServerMsg = "ServerMsg";
    static constexpr std::string_view AddAsset = "AddAsset";
    static constexpr std::string_view Architecture = "Architecture";
    static constexpr std::string_view EarningOnlineChange = "earningOnlineChange";
    static constexpr std::string_view Action = "Action";
    static constexpr std::string_view Dungeon = "dungeon";
    static constexpr std::string_view ReLogin = "ReLogin";
    static constexpr std::string_view Family = "family";
    static constexpr std::string_view FamilyTreeScore = "familyTreeScore";
    static constexpr std::string_view Slingshot = "slingshot";
    static constexpr std::string_view PicChange = "picChange";
    static constexpr std::string_view SlingshotChange = "slingshotChange";
    static constexpr std::string_view WheelCard = "wheelCard";
    static constexpr std::string_view FrdHelp = "frdHelp";
    static constexpr std::string_view Online = "online";
    static constexpr std::string_view GuardCard = "guardCard";
    static constexpr std::string_view Recruitment = "recruitment";
    static constexpr std::string_view TradeSend = "trade_send";
    static constexpr std::string_view TradeExchange = "trade_exchange";
    static constexpr std::string_view AdsTopic = "adsTopic";
    static constexpr std::string_view LocalPayReward = "localPayReward";
    static constexpr std::string_view LocalPayFailed = "localPayFailed";
    static constexpr std::string_view Invite = "invite";

    // Whether the server sends pushes of this kind.
    static bool IsKnown(std::string_view msgType);
};

class PushDispatch {
public:
    static constexpr const char* LogTag = "WebSocketClient";

    // Gets the whole frame ("localPayReward": with its amounts applied).
    using Handler = std::function<void(const Json& frame)>;
    template <class Message>
    using MessageHandler = std::function<void(const Json& frame, const Message& message)>;

    // One handler per kind, as one provider per service: while a handler is in place, a
    // second is refused with an error (false) and its kind listed in Refused(). `owner`
    // names who registered it; Services::RemoveAllFor(owner), or the owner's OwnerToken
    // going, removes every handler it registered. At a logout the game controller
    // withdraws the last managers' registrations before the next login's managers are
    // made, so those find every kind free.
    static bool Register(std::string_view msgType, Handler handler, Owner owner);
    static bool RegisterFire(MessageHandler<pb::BroadcastFired> handler, Owner owner);
    static bool RegisterSteal(MessageHandler<pb::BroadcastStolen> handler, Owner owner);
    static bool RegisterCKChange(MessageHandler<pb::BroadcastCKChange> handler, Owner owner);
    // Removes the kind's handler if `owner` registered it (one kind of several, before
    // the owner goes).
    static void Unregister(std::string_view msgType, Owner owner);
    static bool HasHandler(std::string_view msgType);
    // The kinds the server sends that have no handler, in table order ("LoginSucc", which
    // the push client answers itself, is not among them).
    static std::vector<std::string> Unhandled();

    // Hands the frame to the handler of its "msgType". A handler's exception reaches the
    // caller.
    static void Dispatch(const Json& frame);

    // The Base64 protobuf payload of the frame's "message"; false when it is not Base64
    // or not a message of that type.
    static bool DecodeMessage(const Json& frame, google::protobuf::Message& message);
    // Sets the members of message "data" from its "amount" list, for known property
    // keys and numeric amounts; anything else is skipped.
    static void ApplyPayAmounts(Json& message);
    // The player property keys a reward or a delivery may name.
    static bool IsPropertyKey(std::string_view key);
    // Logs (collected) the push kind and the dump of its decoded payload.
    static void LogPBMessage(std::string_view msgType, const google::protobuf::Message& pbObj);

    // The kinds whose second handler was refused since the last reset, sorted.
    static std::vector<std::string> Refused();

    // An empty table, nothing refused (tests).
    static void Reset();
};

}  // namespace game
