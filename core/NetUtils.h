#pragma once
// What every request to the game server carries and how its outcome is judged: the
// context fields of form requests, the head of remote calls with their sequence
// numbers, server paths turned into full addresses and names, and the standard
// bad-network tip.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/WWWForm.h"

namespace google::protobuf {
class MessageLite;
}
namespace pb {
class Rpc;
}

namespace game {

// What a finished (or unfinished) HTTP request reports.
struct WebRequestResult {
    bool isDone = false;
    bool isNetworkError = false;
    std::string error;
    long responseCode = 0;
};

class NetUtils {
public:
    // Adds the player's context fields ("_mtkey", "_skey", "_uid", "_version",
    // "_device", "_channel", "_country", "_curplanet", "_star") when a player record
    // exists, then "language"; a null form becomes a new one.
    static std::shared_ptr<WWWForm> AddDefaultFields(std::shared_ptr<WWWForm> form);
    // Gives the call a new head: command, the next sequence number, the time in Unix
    // milliseconds and the player's context.
    static void AddPBDefaultHead(pb::Rpc& rpc, std::int32_t cmd);
    // The serialised envelope of a call: the bytes of an Rpc with that new head and the
    // body's serialisation, written straight into one text.
    static std::string RpcEnvelope(std::int32_t cmd, const google::protobuf::MessageLite& body);
    // The next sequence number. Numbering starts at the Unix second of first use, so
    // runs do not repeat each other's numbers.
    static std::int32_t GetReqIndex();

    static std::string AddCGIBaseURL(std::string_view url);
    static std::string ConvertFullUrlToGameUrl(std::string_view url);
    // "account/login" -> "account_login"; a path without "/" stays as it is.
    static std::string GetFunctionName(std::string_view gameUrl);
    static std::string GetFunctionNameFromFullUrl(std::string_view fullUrl);
    // Finished without a network error or error text, and no HTTP status of 400 to 599.
    static bool IsWebRequestSuccess(const WebRequestResult* request);
    // One of the three "Common.badNetworks" texts as a top tip for 2 seconds; none while a
    // lost reply's tip stands (LostReplyTipStands), which is that failure's one tip.
    static void BadNetwork();
    // The tip of a call that changes what the server holds and whose reply was lost: the
    // game reads the state back, so it asks for no second try. "Common.replyLost", else
    // LostReplyText.
    static void LostReply();
    static constexpr const char* LostReplyText =
        "The server's answer did not arrive. The game is checking with the server and shows what it holds.";
    // In the frame LostReply showed its tip and while the state is read back after it
    // (between BeginReadBack and EndReadBack): the tip is the one a player sees for that
    // failure, so the default error tips of the caller and of the reads stay in the log.
    static bool LostReplyTipStands();
    // How many tips failed calls have shown (a bad network, a lost reply, a server's code
    // through the error-code helper): a flow that sees the count move while it runs has
    // had its failure's one tip.
    static int FailureTips();
    static void CountFailureTip();
    static void BeginReadBack();
    static void EndReadBack();

    // Numbering starts again from the clock at the next use (tests).
    static void Reset();
};

}  // namespace game
